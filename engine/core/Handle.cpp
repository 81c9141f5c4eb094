/*
 * Hands out table slots to tracked objects and takes them back, with freed slots chained through
 * nextFree and reused last in, first out.
 */
#include "engine/core/Handle.h"

#include <cstdio>
#include <cstdlib>

namespace mc {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    // Slot 0 is there from the start, so index 0 can also mark the end of the free list.
    static std::vector<Slot> slots(1);
    return slots;
}

namespace {
uint32_t g_freeHead = 0;
}

uint32_t HandleTable::Acquire(void* target) {
    auto& slots = Slots();
    uint32_t index;
    if (g_freeHead != 0) {
        index = g_freeHead;
        g_freeHead = slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
        s_slots = slots.data();
        s_count = static_cast<uint32_t>(slots.size());
    }
    slots[index].target = target;
    slots[index].nextFree = 0;
    return index;
}

void HandleTable::DereferencedNull() {
    std::fputs("fatal: a handle to a destroyed or missing object was dereferenced\n", stderr);
    std::abort();
}

void HandleTable::Release(uint32_t index) {
    auto& slots = Slots();
    slots[index].target = nullptr;
    // Handles to the old target keep the previous number, so they stay null after the slot is
    // reused.
    ++slots[index].generation;
    slots[index].nextFree = g_freeHead;
    g_freeHead = index;
}

}  // namespace mc
