#pragma once
// A label. The string may hold line breaks and, with rich text on, <color=#RRGGBB(AA)>, <b> and
// <size=N> tags. Font sizes are canvas units, so labels scale with the canvas and the element.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace mc {

class Text : public Graphic {
public:
    // Configuration.
    float fontSize = 24;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool richText = true;

    Text() { raycastTarget = false; }  // labels never swallow presses unless asked to

    const std::string& text() const { return _text; }
    /// The key in the strings table the data gave for this label; empty when the text is set in code.
    const std::string& key() const { return _key; }
    void SetText(std::string_view s) { _text.assign(s.data(), s.size()); }

    /// Number display: whole numbers as they are, others with `decimals` digits after the point.
    void SetNumber(int64_t value);
    void SetNumber(double value, int decimals);
    /// Reads back the number the label shows (leading and trailing spaces allowed); false when the
    /// text is not a number, `out` then unchanged.
    bool TryGetNumber(double& out) const;
    /// The shown number as a whole number, or `fallback` when the text is not one.
    int64_t GetInt(int64_t fallback = 0) const;

    TextStyle style(float pixelScale = 1) const;

    void Paint(UiPainter& painter, const UiPaintState& state) override;
    void Bind(FieldIO& io) override;

private:
    std::string _text;
    std::string _key;
};

}  // namespace mc
