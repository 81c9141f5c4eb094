// Skeleton files (data/skeletons).
#include <string>

#include "engine/anim/SkeletonData.h"
#include "fuzz/FuzzSupport.h"

// Builds a skeleton from parsed input and, if one results, asks for the duration of "idle"
// whatever the input holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto doc = mcfuzz::Parse(data, size);
    if (!doc) return 0;
    std::string error;
    auto skeleton = mc::SkeletonData::FromJson(*doc, "Fuzz", "fuzz.json", error);
    if (skeleton) skeleton->AnimationDuration("idle");
    return 0;
}
