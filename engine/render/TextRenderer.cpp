/*
 * Turns UTF-8 text into positioned glyphs and draws them through SDL textures or a software
 * canvas. Measure and Draw both run Layout, which decodes the text, applies tags, fetches fonts
 * and glyphs from the caches and fills _placed and _lines; Draw then walks those two buffers. They
 * are overwritten by the next Layout, so one result must be used before another text is measured.
 * Placed entries point into the font and glyph caches, so Clear must not run between Layout and
 * the end of drawing.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace mc {

// Needs i < s.size(), since the first byte is read unchecked. It moves i forward by at least one
// byte on each path, which is what lets Layout's loop end on malformed text.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    // The lead byte's high bits give the number of continuation bytes: 0xC3 gives 1, 0xE2 gives 2,
    // 0xF0 gives 3. A stray continuation byte such as 0x80 gives -1.
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // The negative case is tested first, before extra is cast to an unsigned type. The second test
    // catches a sequence cut off by the end of the text.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte: five, four or three for one, two or three extra
    // bytes. For C3 A9, 0xC3 leaves 3, and (3 << 6) | 0x29 is U+00E9.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Skip the lead byte alone, so the byte that broke the sequence is decoded afresh: C3
            // 41 reads as U+FFFD and then 'A'.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

namespace {

constexpr int kMaxFonts = 48;
constexpr int kMaxStack = 8;

bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    uint32_t v = 0;
    auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    // Stopping early means a character that is not a hex digit, so "12345G" is refused rather than
    // read as a shorter number.
    if (ec != std::errc() || p != hex.data() + hex.size()) return false;
    // Six digits carry no alpha, so an opaque one is appended: FF8000 becomes 0xFF8000FF.
    if (hex.size() == 6) v = (v << 8) | 0xFF;
    out = Color::FromRGBA8(v);
    return true;
}

// Matches exactly, so "Red" is not found. On failure `out` is left alone.
bool NamedColor(std::string_view name, Color& out) {
    struct Named {
        std::string_view name;
        uint32_t rgba;
    };
    static constexpr std::array<Named, 12> kNames{{{"white", 0xFFFFFFFF},
                                                   {"black", 0x000000FF},
                                                   {"red", 0xFF0000FF},
                                                   {"green", 0x00FF00FF},
                                                   {"blue", 0x0000FFFF},
                                                   {"yellow", 0xFFFF00FF},
                                                   {"orange", 0xFFA500FF},
                                                   {"cyan", 0x00FFFFFF},
                                                   {"magenta", 0xFF00FFFF},
                                                   {"grey", 0x808080FF},
                                                   {"gray", 0x808080FF},
                                                   {"purple", 0x800080FF}}};
    for (auto& n : kNames)
        if (n.name == name) {
            out = Color::FromRGBA8(n.rgba);
            return true;
        }
    return false;
}

enum class Tag { None, ColorOpen, ColorClose, BoldOpen, BoldClose, SizeOpen, SizeClose };

// A known tag starting at s[i] ('<'); on success `length` is its length and `color`/`size` its value.
Tag ParseTag(std::string_view s, size_t i, size_t& length, Color& color, int& size) {
    size_t end = s.find('>', i);
    if (end == std::string_view::npos) return Tag::None;
    std::string_view body = s.substr(i + 1, end - i - 1);
    // Set before the tag is recognised, so `length` means something only when the result is not
    // Tag::None.
    length = end - i + 1;
    if (body == "b") return Tag::BoldOpen;
    if (body == "/b") return Tag::BoldClose;
    if (body == "/color") return Tag::ColorClose;
    if (body == "/size") return Tag::SizeClose;
    if (body.rfind("color=", 0) == 0) {
        std::string_view v = body.substr(6);
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // A leading '#' selects the hex reader and everything else, an empty value included, goes
        // to the name table. Quotes are already off, so "red" in quotes and plain red behave
        // alike.
        if (!v.empty() && v[0] == '#' ? ParseHexColor(v.substr(1), color) : NamedColor(v, color))
            return Tag::ColorOpen;
        return Tag::None;
    }
    if (body.rfind("size=", 0) == 0) {
        std::string_view v = body.substr(5);
        int n = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole value must be a positive number: "20" passes, while "20px", "0" and "-4" fall
        // through to Tag::None and the tag is shown as text.
        if (ec == std::errc() && p == v.data() + v.size() && n > 0) {
            size = n;
            return Tag::SizeOpen;
        }
    }
    return Tag::None;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string regularPath, std::string boldPath)
    : _renderer(renderer) {
    _paths[0] = std::move(regularPath);
    // Without a bold file, bold requests open the regular one. This reads _paths[0], so it must
    // follow the line above.
    _paths[1] = boldPath.empty() ? _paths[0] : std::move(boldPath);
    if (TTF_Init() != 0) {
        _error = std::string("cannot start the font library: ") + TTF_GetError();
        Log::Error(_error);
        return;
    }
    // GetFont hands out pointers into this vector; reserving the room up front keeps push_back
    // from moving the fonts while the count stays within kMaxFonts.
    _fonts.reserve(kMaxFonts);
    // Opens the regular font once just to learn whether it can be used; the sizes really needed
    // are opened later by GetFont.
    if (TTF_Font* probe = TTF_OpenFont(_paths[0].c_str(), 16)) {
        TTF_CloseFont(probe);
        _ok = true;
    } else {
        _error = "cannot open the font '" + _paths[0] + "': " + TTF_GetError();
        Log::Error(_error);
    }
}

// Textures go first, then fonts, and the library last, because TTF_CloseFont needs it running. The
// SDL renderer must still exist here if glyph textures are cached.
TextRenderer::~TextRenderer() {
    Clear();
    for (auto& f : _fonts)
        if (f.font) TTF_CloseFont(f.font);
    _fonts.clear();
    TTF_Quit();
}

// With no SDL renderer, glyphs measured before a canvas was set are cached with metrics but no
// mask. Clearing makes GetGlyph rasterise them when they are next used.
void TextRenderer::UseSoftCanvas(SoftCanvas* canvas) {
    // Glyphs made as textures have no masks: start over when switching to software.
    if (!_soft && canvas) Clear();
    _soft = canvas;
}

void TextRenderer::Clear() {
    for (auto& [key, g] : _glyphs)
        if (g.texture) SDL_DestroyTexture(g.texture);
    _glyphs.clear();
}

// Finds or opens the font for a pixel size and weight. Sizes are clamped to 4..300, so a tag
// asking for 1000 gets 300. Once the cache is full, or when a file cannot be opened, the nearest
// open size of the same weight stands in, so callers must read the size and metrics from the
// returned font. Null means no font could be had.
TextRenderer::Font* TextRenderer::GetFont(int size, bool bold) {
    if (!_ok) return nullptr;
    size = std::clamp(size, 4, 300);
    Font* nearest = nullptr;
    for (auto& f : _fonts) {
        if (f.size == size && f.bold == bold) return &f;
        if (f.bold == bold && (!nearest || std::abs(f.size - size) < std::abs(nearest->size - size)))
            nearest = &f;
    }
    if (static_cast<int>(_fonts.size()) >= kMaxFonts && nearest) return nearest;
    TTF_Font* font = TTF_OpenFont(_paths[bold ? 1 : 0].c_str(), size);
    // A font opened by this fallback is still stored as bold, so later bold requests find it
    // without trying the file again.
    if (!font && bold) font = TTF_OpenFont(_paths[0].c_str(), size);
    if (!font) return nearest;
    TTF_SetFontKerning(font, 1);
    Font f;
    f.font = font;
    f.size = size;
    f.bold = bold;
    f.ascent = TTF_FontAscent(font);
    f.lineSkip = TTF_FontLineSkip(font);
    f.index = static_cast<int>(_fonts.size());
    _fonts.push_back(f);
    return &_fonts.back();
}

const TextRenderer::Glyph* TextRenderer::GetGlyph(Font& font, char32_t c) {
    // Font index in the high half, code point in the low: 'A' (0x41) in font 2 has the key
    // 0x200000041. Indexes stay valid as keys because fonts are not removed before destruction.
    uint64_t key = (static_cast<uint64_t>(font.index) << 32) | static_cast<uint64_t>(c);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return &it->second;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font.font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = advance;
        // Only a negative left bearing moves the image: minx -2 gives -2, minx 3 gives 0.
        g.offsetX = std::min(0, minx);
    }
    // Blanks and newlines need no image, just the advance. With neither a renderer nor a canvas,
    // every glyph stops here, which is enough for measuring.
    if ((_renderer || _soft) && !IsSpace(c) && c != '\n') {
        SDL_Color white{255, 255, 255, 255};
        if (SDL_Surface* s = TTF_RenderGlyph32_Blended(font.font, static_cast<Uint32>(c), white)) {
            g.w = s->w;
            g.h = s->h;
            if (_renderer) {
                g.texture = SDL_CreateTextureFromSurface(_renderer, s);
                if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
            } else if (s->format->BytesPerPixel == 4 && SDL_LockSurface(s) == 0) {
                // Blended glyphs are white; the alpha channel is the coverage.
                g.mask.width = s->w;
                g.mask.height = s->h;
                g.mask.alpha.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
                const Uint32 amask = s->format->Amask;
                const int shift = s->format->Ashift;
                for (int y = 0; y < s->h; ++y) {
                    // Source rows are `pitch` bytes apart, which can be more than w * 4, while the
                    // mask is packed at w bytes a row.
                    const auto* row = reinterpret_cast<const Uint32*>(
                        static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
                    for (int x = 0; x < s->w; ++x)
                        g.mask.alpha[static_cast<size_t>(y) * static_cast<size_t>(s->w) +
                                     static_cast<size_t>(x)] =
                            static_cast<uint8_t>((row[x] & amask) >> shift);
                }
                SDL_UnlockSurface(s);
            }
            SDL_FreeSurface(s);
        }
    }
    // A glyph that failed to render is cached too, so it is not tried again before Clear. Elements
    // of an unordered_map keep their address when it grows, so Layout may hold these pointers
    // while adding more glyphs.
    return &_glyphs.emplace(key, g).first->second;
}

bool TextRenderer::HasGlyph(char32_t c, bool bold) {
    Font* f = GetFont(32, bold);
    return f && TTF_GlyphIsProvided32(f->font, static_cast<Uint32>(c)) != 0;
}

// Places glyphs from left to right in one pass, with x measured from the start of their line, then
// sizes the lines in a second pass. Alignment is left to Draw. Without a base font both buffers
// stay empty and the size is zero.
Vec2 TextRenderer::Layout(std::string_view text, const TextStyle& style, float maxWidth) {
    _placed.clear();
    _lines.clear();
    const int baseSize = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    Font* base = GetFont(baseSize, style.bold);
    if (!base) return {};

    Color colors[kMaxStack];
    int sizes[kMaxStack];
    int colorDepth = 0, sizeDepth = 0, boldDepth = 0;
    // Slot 0 holds the style's own values and is never popped, so an unmatched closing tag changes
    // nothing.
    colors[0] = style.color;
    sizes[0] = baseSize;

    const bool wrap = style.wrap && maxWidth > 0;
    int line = 0;
    float penX = 0;
    size_t lineStart = 0;  // first glyph of the current line in _placed
    size_t breakAt = 0;    // first glyph after the last space on this line (0: none)
    float breakX = 0;
    char32_t prev = 0;
    const Font* prevFont = nullptr;

    auto newLine = [&]() {
        ++line;
        penX = 0;
        lineStart = _placed.size();
        breakAt = 0;
        prev = 0;
    };

    size_t i = 0;
    while (i < text.size()) {
        if (style.richText && text[i] == '<') {
            size_t len = 0;
            Color c;
            int sz = 0;
            Tag tag = ParseTag(text, i, len, c, sz);
            if (tag != Tag::None) {
                switch (tag) {
                    case Tag::ColorOpen:
                        if (colorDepth + 1 < kMaxStack)
                            colors[++colorDepth] = {c.r, c.g, c.b, c.a * style.color.a};
                        break;
                    case Tag::ColorClose:
                        colorDepth = std::max(0, colorDepth - 1);
                        break;
                    case Tag::BoldOpen:
                        ++boldDepth;
                        break;
                    case Tag::BoldClose:
                        boldDepth = std::max(0, boldDepth - 1);
                        break;
                    case Tag::SizeOpen:
                        if (sizeDepth + 1 < kMaxStack) sizes[++sizeDepth] = sz;
                        break;
                    case Tag::SizeClose:
                        sizeDepth = std::max(0, sizeDepth - 1);
                        break;
                    case Tag::None:
                        break;
                }
                i += len;
                continue;
            }
        }
        char32_t cp = NextCodePoint(text, i);
        if (cp == '\r') continue;
        if (cp == '\n') {
            newLine();
            continue;
        }
        Font* font = GetFont(sizes[sizeDepth], style.bold || boldDepth > 0);
        if (!font) continue;
        const Glyph* g = GetGlyph(*font, cp);
        float kern = 0;
        // Kerning applies within one font only, so a change of size or weight between two letters
        // drops it. After a newline prev is 0 and there is no pair.
        if (prev && prevFont == font)
            kern = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font->font, static_cast<Uint32>(prev),
                                                                     static_cast<Uint32>(cp)));
        bool space = IsSpace(cp);
        float x = penX + kern;
        // A space never starts a new line and may hang past the edge. The last test lets the first
        // glyph of a line stay even if it is wider than maxWidth, which avoids an empty line
        // before it.
        if (wrap && !space && x + static_cast<float>(g->advance) > maxWidth && _placed.size() > lineStart) {
            if (breakAt > lineStart) {
                // Move the word after the last space down to a new line.
                ++line;
                // With maxWidth 50 and advances of 10, "ab cdef" breaks at 'e' (x 50): breakX is
                // 30, so 'c' and 'd' move from 30 and 40 to 0 and 10, and 'e' lands at 20.
                for (size_t k = breakAt; k < _placed.size(); ++k) {
                    _placed[k].x -= breakX;
                    _placed[k].line = line;
                }
                lineStart = breakAt;
                breakAt = 0;
                x -= breakX;
                penX -= breakX;
            } else {
                // No space to break at, so the word is split before this glyph, which starts the
                // new line at 0 without kerning.
                newLine();
                x = 0;
            }
        }
        _placed.push_back(Placed{g, font, x, line, colors[colorDepth], space});
        penX = x + static_cast<float>(g->advance);
        if (space) {
            // Recorded after the space is placed, so the space stays on the upper line and the
            // next word starts at breakX.
            breakAt = _placed.size();
            breakX = penX;
        }
        prev = cp;
        prevFont = font;
    }

    // One more than the last line index, so empty text still has one line and a trailing newline
    // adds a blank one.
    _lines.resize(static_cast<size_t>(line) + 1);
    for (auto& l : _lines) {
        l.width = 0;
        l.ascent = static_cast<float>(base->ascent);
        l.height = 0;
    }
    for (const Placed& p : _placed) {
        Line& l = _lines[static_cast<size_t>(p.line)];
        // Spaces do not widen a line, so trailing ones do not shift centred or right-aligned text.
        if (!p.space) l.width = std::max(l.width, p.x + static_cast<float>(p.glyph->advance));
        l.ascent = std::max(l.ascent, static_cast<float>(p.font->ascent));
        l.height = std::max(l.height, static_cast<float>(p.font->lineSkip));
    }
    Vec2 size{0, 0};
    for (auto& l : _lines) {
        // A line without glyphs takes the base font's height, which keeps blank lines visible.
        if (l.height <= 0) l.height = static_cast<float>(base->lineSkip);
        size.x = std::max(size.x, l.width);
        size.y += l.height;
    }
    return size;
}

Vec2 TextRenderer::Measure(std::string_view utf8, const TextStyle& style, float maxWidth) {
    return Layout(utf8, style, maxWidth);
}

// Lays the text out against the width of the box, then places each line by its own width and the
// block by its total height. Nothing is clipped here: text taller than the box sticks out, evenly
// on both sides when centred.
void TextRenderer::Draw(std::string_view utf8, float rx, float ry, float rw, float rh,
                        const TextStyle& style) {
    if ((!_renderer && !_soft) || style.color.a <= 0) return;
    Vec2 size = Layout(utf8, style, rw);
    // Alignments count row by row, three to a row: value 5 gives row 1 and column 2, middle right.
    int row = static_cast<int>(style.align) / 3;  // 0 upper, 1 middle, 2 lower
    int col = static_cast<int>(style.align) % 3;  // 0 left, 1 centre, 2 right
    float top = row == 0 ? ry : row == 1 ? ry + (rh - size.y) * 0.5f : ry + rh - size.y;
    size_t next = 0;
    for (size_t li = 0; li < _lines.size(); ++li) {
        const Line& l = _lines[li];
        float left = col == 0 ? rx : col == 1 ? rx + (rw - l.width) * 0.5f : rx + rw - l.width;
        float baseline = top + l.ascent;
        // `next` carries on from line to line, which works because Layout keeps _placed in line
        // order: a wrap moves only the glyphs at the end.
        for (; next < _placed.size() && static_cast<size_t>(_placed[next].line) == li; ++next) {
            const Placed& p = _placed[next];
            if (p.color.a <= 0) continue;
            float gx = std::floor(left + p.x + static_cast<float>(p.glyph->offsetX) + 0.5f);
            // Subtracting each font's own ascent puts mixed sizes on one baseline: with ascents 30
            // and 15, the smaller glyph starts 15 pixels lower. Rounding to whole pixels avoids
            // blurring from resampling.
            float gy = std::floor(baseline - static_cast<float>(p.font->ascent) + 0.5f);
            if (_soft) {
                if (!p.glyph->mask.alpha.empty())
                    _soft->Glyph(p.glyph->mask, static_cast<int>(gx), static_cast<int>(gy), p.color);
                continue;
            }
            SDL_Texture* tex = p.glyph->texture;
            if (!tex) continue;
            SDL_FRect dst{gx, gy, static_cast<float>(p.glyph->w), static_cast<float>(p.glyph->h)};
            uint32_t rgba = p.color.ToRGBA8();
            // The texture is white and shared by every use of the glyph, so its tint and alpha
            // must be set again before each copy.
            SDL_SetTextureColorMod(tex, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                                   static_cast<Uint8>(rgba >> 8));
            SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(rgba));
            SDL_RenderCopyF(_renderer, tex, nullptr, &dst);
        }
        top += l.height;
    }
}

}  // namespace mc
