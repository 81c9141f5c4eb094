#pragma once
// A sprite (or a plain tinted rectangle) over the element's rect. A filled image shows a fraction
// of itself: horizontal and vertical fills crop from the origin side, radial fills sweep a wedge.
#include <string>
#include <string_view>

#include "engine/data/AssetRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSprites.h"

namespace mc {

enum class ImageType { Simple, Filled };

class Image : public Graphic {
public:
    // Configuration.
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Draws the sprite at its own proportions, centred in the rect.
    bool preserveAspect = false;

    const Sprite* sprite() const { return _sprite.sprite; }
    const std::string& spriteName() const { return _sprite.name; }
    void SetSprite(const Sprite* sprite, std::string name = {});
    template <class Ref>  // an AssetRef<Sprite>
    requires requires(const Ref& r) {
        r.get();
        r.name();
    }
    void SetSprite(const Ref& ref) { SetSprite(ref.get(), ref.name()); }
    /// Looks the sprite up by name; false (sprite unchanged) when the lookup knows no such sprite.
    bool SetSprite(std::string_view name);

    float fillAmount() const { return _fillAmount; }
    /// Clamped to [0, 1].
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }

    /// The rect the sprite covers inside `local` (smaller than it when preserving the aspect).
    Rect DrawRect(const Rect& local) const;

    void Paint(UiPainter& painter, const UiPaintState& state) override;
    void Bind(FieldIO& io) override;

private:
    SpriteRef _sprite;
    float _fillAmount = 1;
};

}  // namespace mc
