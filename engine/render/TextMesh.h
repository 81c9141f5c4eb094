#pragma once
// Text in the world (floating damage numbers, labels on level objects), drawn through the camera
// with the other world renderers.
#include <string>

#include "engine/render/Renderer2D.h"
#include "engine/ui/UiPainter.h"

namespace mc {

class TextMesh : public Renderer2D, public Colored {
public:
    // Configuration.
    std::string text;
    std::string key;              // in the strings table; when set, the data's text comes from there
    float characterSize = 0.5f;   // line height in world units
    Color tint = Color::White();  // data field "color"
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = true;
    bool richText = true;

    void SetText(std::string s) { text = std::move(s); }
    Color color() const override { return tint; }
    void SetColor(Color c) override { tint = c; }

    void Bind(FieldIO& io) override;
    void Draw(RenderContext& ctx) override;
};

}  // namespace mc
