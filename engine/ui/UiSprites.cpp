/*
 * Keeps two process-wide function pointers, one that finds a sprite by name and one that measures
 * it, and reads sprite names from JSON through the first. A read passes through Load to the
 * loader, so the loader must be set beforehand for names to resolve to sprites.
 */
#include "engine/ui/UiSprites.h"

#include <nlohmann/json.hpp>

#include "engine/data/Fields.h"

namespace mc {
namespace {
UiSprites::Loader g_loader = nullptr;
UiSprites::Sizer g_sizer = nullptr;
}  // namespace

void UiSprites::SetLoader(Loader loader) {
    g_loader = loader;
}
void UiSprites::SetSizer(Sizer sizer) {
    g_sizer = sizer;
}
UiSprites::Loader UiSprites::loader() {
    return g_loader;
}
UiSprites::Sizer UiSprites::sizer() {
    return g_sizer;
}
bool UiSprites::hasLoader() {
    return g_loader != nullptr;
}

const Sprite* UiSprites::Load(std::string_view name, std::string& error) {
    if (!g_loader || name.empty()) return nullptr;
    const Sprite* s = g_loader(name, error);
    // The fallback text matters because Read refuses a name only when error is non-empty.
    if (!s && error.empty()) error = "no sprite named '" + std::string(name) + "'";
    return s;
}

Vec2 UiSprites::Size(const Sprite* sprite) {
    return sprite && g_sizer ? g_sizer(sprite) : Vec2{};
}

void FieldTraits<SpriteRef>::Read(const nlohmann::json& j, SpriteRef& v, ReadContext&,
                                  std::string_view field) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) ThrowFieldError(field, "a sprite name", j);
    std::string name = j.get<std::string>();
    std::string error;
    const Sprite* s = UiSprites::Load(name, error);
    if (!s && !error.empty()) throw DataError("field '" + std::string(field) + "': " + error);
    // An empty string gives no error, so it reads as a null sprite.
    v = {s, std::move(name)};
}

}  // namespace mc
