// Input recordings (--replay FILE).
#include <string>

#include "engine/input/InputReplay.h"
#include "fuzz/FuzzSupport.h"

// Parses the raw text as a recording; a rejected one ends the run, an accepted one has its events
// taken.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mc::InputReplay replay;
    std::string error;
    if (!replay.Parse(mcfuzz::Text(data, size), "fuzz.rec", error)) return 0;
    std::vector<mc::InputEvent> events;
    replay.Take(1000000, events);
    return 0;
}
