/*
 * Checks how markup text is cut into styled runs and how tags are stripped. The Runs helper feeds
 * a string through ForEachRichRun with a 20-point style and copies what the callback sees into
 * Piece values, which compare with == and print through operator<< when an expectation fails. The
 * remaining tests cover alpha, a style with rich text switched off, and StripRichText.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace {

using mc::Color;

struct Piece {
    std::string text;
    uint32_t rgba;
    float size;
    bool bold;
    bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Piece& r) {
    return os << "{\"" << r.text << "\" " << std::hex << r.rgba << std::dec << " " << r.size
              << (r.bold ? " b" : "") << "}";
}

std::vector<Piece> Runs(const char* text, Color base = Color::White()) {
    mc::TextStyle style;
    style.fontSize = 20;
    style.color = base;
    std::vector<Piece> runs;
    mc::ForEachRichRun(text, style, [&](const mc::RichRun& r) {
        // The text is copied into a std::string, so a Piece does not depend on the callback's data
        // after it returns.
        runs.push_back({std::string(r.text), r.color.ToRGBA8(), r.fontSize, r.bold});
    });
    return runs;
}

TEST(RichText, TagsSplitTheTextIntoStyledRuns) {
    const uint32_t W = 0xFFFFFFFF;
    struct Case {
        const char* text;
        std::vector<Piece> runs;
    };
    // Closing a tag restores the enclosing style, so "c" is red again after the green "b". Unknown
    // or malformed tags stay in the text, the i tag is removed without a style change, and an
    // empty bold pair yields no run.
    const Case cases[] = {
        {"plain", {{"plain", W, 20, false}}},
        {"Get <color=#F6E91BFF>500</color> coins",
         {{"Get ", W, 20, false}, {"500", 0xF6E91BFF, 20, false}, {" coins", W, 20, false}}},
        {"<b>Bold</b> and <size=40>big</size>",
         {{"Bold", W, 20, true}, {" and ", W, 20, false}, {"big", W, 40, false}}},
        {"<color=red>a<color=#00FF00>b</color>c</color>d",
         {{"a", 0xFF0000FF, 20, false},
          {"b", 0x00FF00FF, 20, false},
          {"c", 0xFF0000FF, 20, false},
          {"d", W, 20, false}}},
        {"line one\n<i>line</i> two",
         {{"line one\n", W, 20, false}, {"line", W, 20, false}, {" two", W, 20, false}}},
        {"a <colour=red>b", {{"a <colour=red>b", W, 20, false}}},
        {"x < y > z", {{"x < y > z", W, 20, false}}},
        {"<color=#GG0000>z<size=-3>w", {{"<color=#GG0000>z<size=-3>w", W, 20, false}}},
        {"\u221e <b></b></color>", {{"\u221e ", W, 20, false}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Runs(c.text), c.runs) << c.text;
}

TEST(RichText, TagColoursFadeWithTheLabel) {
    auto runs = Runs("<color=#FF000080>hit</color> ok", {1, 1, 1, 0.5f});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].rgba & 0xFF, 0x40u);  // 0x80 × 0.5
    // Untagged text carries the base alpha alone: 0.5 × 255 = 127.5, which rounds to 0x80.
    EXPECT_EQ(runs[1].rgba & 0xFF, 0x80u);
}

TEST(RichText, PlainStylesAndStripping) {
    mc::TextStyle plain;
    plain.richText = false;
    int n = 0;
    mc::ForEachRichRun("<b>kept</b>", plain, [&](const mc::RichRun& r) {
        ++n;
        EXPECT_EQ(r.text, "<b>kept</b>");
    });
    EXPECT_EQ(n, 1);
    EXPECT_EQ(mc::StripRichText("Get <color=#F6E91BFF>500</color> <b>coins</b>"), "Get 500 coins");
    EXPECT_EQ(mc::StripRichText("5 < 6"), "5 < 6");
}

}  // namespace
