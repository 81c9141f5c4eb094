#pragma once
// Text through SDL_ttf: fonts per pixel size, one cached texture per glyph, layout with wrapping,
// alignment and rich-text tags. Steady-state drawing makes no allocation: glyphs are cached and the
// layout reuses its buffers.
//
// Rich text: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=NAME> ... </color>, <b> ... </b>,
// <size=N> ... </size>. Anything else in angle brackets is shown as it is.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SoftCanvas.h"
#include "engine/ui/UiPainter.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace mc {

class TextRenderer {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    /// `renderer` may be null: then text is measured, and drawn only once a software canvas is given.
    TextRenderer(SDL_Renderer* renderer, std::string regularPath = kDefaultFont,
                 std::string boldPath = kDefaultBoldFont);
    /// Draws glyphs with our software compositor instead of an SDL renderer.
    void UseSoftCanvas(SoftCanvas* canvas);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// False when the regular font could not be opened (then nothing is measured or drawn).
    bool ok() const { return _ok; }
    const std::string& error() const { return _error; }

    /// Pixel size of the laid-out text; wrapped at `maxWidth` when it is above 0 and the style wraps.
    Vec2 Measure(std::string_view utf8, const TextStyle& style, float maxWidth = 0);
    /// Draws inside `rect` given in renderer pixels (origin top-left, y down), aligned as the style says.
    void Draw(std::string_view utf8, float x, float y, float w, float h, const TextStyle& style);
    /// Whether the font has a real glyph for `c` (not the missing-glyph box).
    bool HasGlyph(char32_t c, bool bold = false);
    /// Drops every glyph texture.
    void Clear();
    size_t glyphCount() const { return _glyphs.size(); }

private:
    struct Font {
        TTF_Font* font = nullptr;
        int size = 0;
        bool bold = false;
        int ascent = 0;
        int lineSkip = 0;
        int index = 0;
    };
    struct Glyph {
        SDL_Texture* texture = nullptr;
        SoftMask mask;
        int w = 0, h = 0;
        int offsetX = 0;  // texture's left edge from the pen position
        int advance = 0;
    };
    struct Placed {
        const Glyph* glyph;
        const Font* font;
        float x;
        int line;
        Color color;
        bool space;
    };
    struct Line {
        float width = 0;
        float ascent = 0;
        float height = 0;
    };

    Font* GetFont(int size, bool bold);
    const Glyph* GetGlyph(Font& font, char32_t c);
    /// Lays out into _placed and _lines; returns the overall size.
    Vec2 Layout(std::string_view utf8, const TextStyle& style, float maxWidth);

    SDL_Renderer* _renderer;
    SoftCanvas* _soft = nullptr;
    std::string _paths[2];
    bool _ok = false;
    std::string _error;
    std::vector<Font> _fonts;
    std::unordered_map<uint64_t, Glyph> _glyphs;
    std::vector<Placed> _placed;
    std::vector<Line> _lines;
};

/// Decodes one UTF-8 code point at `i` and advances it; bad bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i);

}  // namespace mc
