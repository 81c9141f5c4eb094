// Animator files (data/anims).
#include "engine/anim/AnimatorController.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto doc = mcfuzz::Parse(data, size);
    if (!doc) return 0;
    // What the animator loader catches, and nothing more.
    try {
        auto controller = mc::AnimatorController::FromJson(*doc, "fuzz.json");
    } catch (const mc::DataError&) {
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
