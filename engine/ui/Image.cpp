/*
 * Draws a tinted sprite, whole or partly filled, inside an element's rect. Paint multiplies the
 * group alpha into the colour, has DrawRect fit the sprite, and passes the resulting screen quad
 * to the painter. The sprite comes from SetSprite or from Bind, which also checks fill settings
 * read from data.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/data/Fields.h"

namespace mc {

void Image::SetSprite(const Sprite* sprite, std::string name) {
    _sprite.sprite = sprite;
    _sprite.name = std::move(name);
}

bool Image::SetSprite(std::string_view name) {
    std::string error;
    const Sprite* s = UiSprites::Load(name, error);
    // A null sprite without error text is not a failure: it is stored with its name and the call
    // returns true.
    if (!s && !error.empty()) {
        Log::Warning("image '", gameObject().name(), "': ", error);
        return false;
    }
    SetSprite(s, std::string(name));
    return true;
}

Rect Image::DrawRect(const Rect& local) const {
    if (!preserveAspect) return local;
    Vec2 s = UiSprites::Size(_sprite.sprite);
    if (s.x <= 0 || s.y <= 0 || local.w <= 0 || local.h <= 0) return local;
    // The smaller ratio fits both sides: a 200×100 sprite in a 100×100 rect gets k = 0.5, is drawn
    // 100×50 and starts 25 above local.y.
    float k = std::min(local.w / s.x, local.h / s.y);
    float w = s.x * k, h = s.y * k;
    return {local.x + (local.w - w) * 0.5f, local.y + (local.h - h) * 0.5f, w, h};
}

void Image::Paint(UiPainter& painter, const UiPaintState& state) {
    Color tint = drawColor();
    tint.a *= state.alpha;
    if (tint.a <= 0 || state.localRect.w <= 0 || state.localRect.h <= 0) return;
    ScreenQuad q = ToScreenQuad(state.toScreen, DrawRect(state.localRect));
    if (imageType == ImageType::Filled) {
        ImageFill fill{fillMethod, _fillAmount, fillOrigin, fillClockwise};
        painter.DrawSprite(_sprite.sprite, q.rect, tint, q.degrees, &fill);
    } else {
        painter.DrawSprite(_sprite.sprite, q.rect, tint, q.degrees, nullptr);
    }
}

void Image::Bind(FieldIO& io) {
    Graphic::Bind(io);
    io("sprite", _sprite);
    io.Enum("imageType", imageType, {"Simple", "Filled"});  // "type" names the component
    io.Enum("fillMethod", fillMethod, {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    io("fillAmount", _fillAmount);
    io("fillOrigin", fillOrigin);
    io("fillClockwise", fillClockwise);
    io("preserveAspect", preserveAspect);
    if (io.reading()) {
        _fillAmount = Clamp01(_fillAmount);
        // Origin 2 is therefore valid for a radial fill but throws for Horizontal, while an
        // out-of-range fill amount is just clamped.
        int maxOrigin = fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical ? 1 : 3;
        if (fillOrigin < 0 || fillOrigin > maxOrigin)
            throw DataError("field 'fillOrigin': expected 0.." + std::to_string(maxOrigin) +
                            " for this fill method");
    }
}

}  // namespace mc
