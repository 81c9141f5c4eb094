/*
 * Splits marked-up text into runs that share one colour, size and weight. Next applies the tags at
 * the current position to small stacks of open styles, then extends a run up to the next tag that
 * ParseTag accepts. Anything ParseTag refuses stays in the text as written. Runs are slices of the
 * input rather than copies, so the text must outlive them.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace mc {
namespace {
bool ParseHex(std::string_view s, Color& out) {
    if (s.size() != 6 && s.size() != 8) return false;
    uint32_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    // The whole string must be hex digits; a partial parse is refused.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    // Six digits carry no alpha, so an opaque one is appended: FF8000 becomes FF8000FF.
    if (s.size() == 6) v = (v << 8) | 0xFFu;
    out = Color::FromRGBA8(v);
    return true;
}

bool ParseNamed(std::string_view s, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},      {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Named& n : kNames)
        if (s == n.name) {
            out = n.color;
            return true;
        }
    return false;
}
}  // namespace

RichTextReader::RichTextReader(std::string_view text, const TextStyle& style)
    : _text(text),
      _rich(style.richText),
      _base(style.color),
      _baseSize(style.fontSize),
      _baseBold(style.bold) {}

// Changes no reader state, so Next can also use it to look ahead. It returns false for an
// unclosed, unknown or malformed tag, and for an opening tag when its stack is full, which keeps
// the pushes in Apply within their arrays.
bool RichTextReader::ParseTag(size_t at, Tag& tag) const {
    size_t gt = _text.find('>', at + 1);
    if (gt == std::string_view::npos) return false;
    std::string_view body = _text.substr(at + 1, gt - at - 1);
    tag = {};
    tag.end = gt + 1;
    if (body == "b")
        tag.kind = _boldDepth < kDepth ? TagKind::BoldOn : TagKind::None;
    else if (body == "/b")
        tag.kind = TagKind::BoldOff;
    else if (body == "i" || body == "/i")
        tag.kind = TagKind::Italic;
    else if (body == "/color")
        tag.kind = TagKind::ColorOff;
    else if (body == "/size")
        tag.kind = TagKind::SizeOff;
    else if (body.starts_with("color=")) {
        std::string_view v = body.substr(6);
        bool ok = !v.empty() && (v[0] == '#' ? ParseHex(v.substr(1), tag.color) : ParseNamed(v, tag.color));
        if (ok && _colorDepth < kDepth) tag.kind = TagKind::ColorOn;
    } else if (body.starts_with("size=")) {
        std::string_view v = body.substr(5);
        float size = 0;
        auto r = std::from_chars(v.data(), v.data() + v.size(), size);
        // The number must fill the whole value and be above zero, so "size=24px" is shown as plain
        // text.
        if (r.ec == std::errc() && r.ptr == v.data() + v.size() && size > 0 && _sizeDepth < kDepth) {
            tag.kind = TagKind::SizeOn;
            tag.size = size;
        }
    }
    return tag.kind != TagKind::None;
}

void RichTextReader::Apply(const Tag& tag) {
    switch (tag.kind) {
        case TagKind::BoldOn:
            ++_boldDepth;
            break;
        case TagKind::BoldOff:
            // A closing tag with nothing open is dropped without effect, so the depth cannot go
            // below zero.
            if (_boldDepth > 0) --_boldDepth;
            break;
        case TagKind::ColorOn:
            _colors[_colorDepth++] = tag.color;
            break;
        case TagKind::ColorOff:
            if (_colorDepth > 0) --_colorDepth;
            break;
        case TagKind::SizeOn:
            _sizes[_sizeDepth++] = tag.size;
            break;
        case TagKind::SizeOff:
            if (_sizeDepth > 0) --_sizeDepth;
            break;
        // Italic tags are recognised, which removes them from the text, but they change no style.
        case TagKind::Italic:
        case TagKind::None:
            break;
    }
}

bool RichTextReader::Next(RichRun& run) {
    if (!_rich) {
        if (_pos >= _text.size()) return false;
        run = {_text.substr(_pos), _base, _baseSize, _baseBold};
        _pos = _text.size();
        return !run.text.empty();
    }
    Tag tag;
    while (_pos < _text.size()) {
        if (_text[_pos] == '<' && ParseTag(_pos, tag)) {
            Apply(tag);
            _pos = tag.end;
            continue;
        }
        size_t start = _pos;
        // The character at _pos is already known to be text, even if it is a '<', so a run holds
        // at least one character and the loop always advances. For "a<b>c" the runs are "a" and
        // then a bold "c".
        size_t i = _pos + 1;
        for (; i < _text.size(); ++i)
            if (_text[i] == '<' && ParseTag(i, tag)) break;
        Color c = _colorDepth > 0 ? _colors[_colorDepth - 1] : _base;
        // A tag replaces the base colour but not its fade: a base alpha of 0.5 draws an opaque tag
        // colour at 0.5.
        if (_colorDepth > 0) c.a *= _base.a;
        run = {_text.substr(start, i - start), c, _sizeDepth > 0 ? _sizes[_sizeDepth - 1] : _baseSize,
               _baseBold || _boldDepth > 0};
        // Stops on the tag without applying it; the next call parses it again and applies it then,
        // so this run keeps the style it began with.
        _pos = i;
        return true;
    }
    return false;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // The input length is enough room, since leaving out tags can only shorten the text.
    out.reserve(text.size());
    TextStyle style;
    ForEachRichRun(text, style, [&](const RichRun& r) { out.append(r.text); });
    return out;
}

}  // namespace mc
