#pragma once
// Rich-text tags as labels use them, for painters to draw and for code that measures or reads text:
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=NAME> … </color>   NAME: white black red green blue
//                                                              yellow orange grey
//   <b> … </b>   <size=N> … </size>   <i> … </i> (accepted, drawn upright)
// A tag colour's alpha is multiplied by the base colour's, so a fading label fades its coloured
// words too. Anything that is not one of these tags (a lone '<', a misspelt or malformed tag) is
// text. Closing a tag that is not open drops it. Nesting beyond 8 levels of one kind is text.
#include <string>
#include <string_view>

#include "engine/ui/UiPainter.h"

namespace mc {

/// A stretch of text in one style. Transient: `text` points into the parsed string.
struct RichRun {
    std::string_view text;  // may hold line breaks
    Color color;
    float fontSize = 0;
    bool bold = false;
};

class RichTextReader {
public:
    /// With `style.richText` off the whole string is one run.
    RichTextReader(std::string_view text, const TextStyle& style);
    /// The next non-empty run; false at the end.
    bool Next(RichRun& run);

private:
    enum class TagKind { None, BoldOn, BoldOff, Italic, ColorOn, ColorOff, SizeOn, SizeOff };
    struct Tag {
        TagKind kind = TagKind::None;
        size_t end = 0;  // index just past '>'
        Color color;
        float size = 0;
    };
    static constexpr int kDepth = 8;

    bool ParseTag(size_t at, Tag& tag) const;
    void Apply(const Tag& tag);

    std::string_view _text;
    size_t _pos = 0;
    bool _rich = true;
    Color _base;
    float _baseSize = 0;
    bool _baseBold = false;
    Color _colors[kDepth];
    int _colorDepth = 0;
    float _sizes[kDepth] = {};
    int _sizeDepth = 0;
    int _boldDepth = 0;
};

/// Calls f(const RichRun&) for each run in order.
template <class F>
void ForEachRichRun(std::string_view text, const TextStyle& style, F&& f) {
    RichTextReader reader(text, style);
    RichRun run;
    while (reader.Next(run)) f(run);
}

/// The text as shown, without its tags.
std::string StripRichText(std::string_view text);

}  // namespace mc
