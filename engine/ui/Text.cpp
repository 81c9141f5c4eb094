/*
 * Holds a label's string, writes numbers into it and reads them back, and hands it to the painter
 * with a style scaled to pixels. No number is stored beside the string: the readers parse whatever
 * SetText, SetNumber or Bind last put there. Conversion goes through std::to_chars and
 * std::from_chars, so the locale never changes the digits or the decimal point.
 */
#include "engine/ui/Text.h"

#include <charconv>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/data/Fields.h"
#include "engine/data/StringTable.h"

namespace mc {
namespace {
// The result points into the caller's string, so it must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}
}  // namespace

void Text::SetNumber(int64_t value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    _text.assign(buf, r.ptr);
}

void Text::SetNumber(double value, int decimals) {
    char buf[64];
    decimals = Clamp(decimals, 0, 9);
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // Fixed notation spells out every digit: 1e100 needs 101 of them, overruns the 64 bytes and
    // leaves the label showing 0.
    if (r.ec != std::errc()) {
        _text.assign(1, '0');
        return;
    }
    _text.assign(buf, r.ptr);
}

bool Text::TryGetNumber(double& out) const {
    std::string_view s = Trim(_text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The parse must reach the end, so "12px" is refused. from_chars also accepts "inf" and "nan",
    // hence the finite check.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

int64_t Text::GetInt(int64_t fallback) const {
    std::string_view s = Trim(_text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // A label reading "3.00" yields the fallback, since parsing stops at the point; so does a
    // number beyond 64 bits.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return fallback;
    return v;
}

TextStyle Text::style(float pixelScale) const {
    TextStyle st;
    st.fontSize = fontSize * pixelScale;
    st.color = drawColor();
    st.align = alignment;
    st.bold = bold;
    st.wrap = wrap;
    st.richText = richText;
    return st;
}

void Text::Paint(UiPainter& painter, const UiPaintState& state) {
    if (_text.empty()) return;
    TextStyle st = style(PixelScale(state.toScreen));
    st.color.a *= state.alpha;
    if (st.color.a <= 0 || st.fontSize <= 0) return;
    ScreenQuad q = ToScreenQuad(state.toScreen, state.localRect);
    painter.DrawText(_text, q.rect, st);
}

void Text::Bind(FieldIO& io) {
    Graphic::Bind(io);
    io("text", _text);
    // Bound after the text, so a key's string replaces any literal text in the data.
    io("key", _key);
    // A label given by key shows the text of the player's language.
    if (io.reading() && !_key.empty() && io.readContext().host)
        _text = io.readContext().host->strings().Get(_key);
    io("fontSize", fontSize);
    io.Enum("alignment", alignment,
            {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
             "LowerLeft", "LowerCenter", "LowerRight"});
    io("bold", bold);
    io("wrap", wrap);
    io("richText", richText);
    // Written as a negation so that NaN is rejected too.
    if (io.reading() && !(fontSize > 0)) throw DataError("field 'fontSize': must be above 0");
}

}  // namespace mc
