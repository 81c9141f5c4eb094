// The player's texts by key: the table's refusals, the missing-key path, and the shipped English table
// against the data that uses it and the font that draws it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/DataFiles.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/StringTable.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"

namespace {

using nlohmann::json;

// Checks text lookup by key, first on small tables written in the tests, then on the shipped
// English table. LogLines collects what is logged above Info level while it lives, so a test can
// count or read the complaints a lookup or load makes. For the shipped data, CollectKeys walks the
// scenes and templates for the keys they name, and ShownCharacters reduces each text to the
// characters the font has to draw.
struct LogLines {
    std::vector<std::string> lines;
    LogLines() {
        // The hook keeps a raw pointer to this object, so it must stay where it is until the
        // destructor clears the hook.
        mc::Log::SetHook(
            [](mc::LogLevel level, std::string_view line, void* user) {
                // The line arrives as a view, so it is copied into a string to outlive the call.
                if (level != mc::LogLevel::Info) static_cast<LogLines*>(user)->lines.emplace_back(line);
            },
            this);
    }
    // Clears the hook and does not restore an earlier one, so two of these must not overlap in one
    // test.
    ~LogLines() { mc::Log::SetHook(nullptr, nullptr); }
};

TEST(StringTable, AMissingKeyShowsTheKeyAndIsLoggedOnce) {
    mc::StringTable table;
    std::string error;
    ASSERT_TRUE(table.LoadFrom(json{{"menu.play", "PLAY"}}, "text/test.json", error)) << error;
    LogLines log;
    EXPECT_EQ(table.Get("menu.play"), "PLAY");
    const std::string& first = table.Get("menu.nothing");
    EXPECT_EQ(first, "menu.nothing");
    EXPECT_EQ(table.Get("menu.nothing"), "menu.nothing");
    // Compares addresses, not text: a later lookup of the same missing key must return the same
    // string object, or a reference held from the first lookup could go stale.
    EXPECT_EQ(&table.Get("menu.nothing"), &first) << "the shown key stays valid for the label holding it";
    ASSERT_EQ(log.lines.size(), 1u) << "logged the first time only";
    EXPECT_NE(log.lines[0].find("'menu.nothing'"), std::string::npos) << log.lines[0];
    // Showing a missing key must not turn it into an entry of the table.
    EXPECT_FALSE(table.Has("menu.nothing"));
}

TEST(StringTable, FormatFillsTheNumberedMarkersInOrder) {
    mc::StringTable table;
    std::string error;
    ASSERT_TRUE(table.LoadFrom(
        json{{"shop.bonus", "You have received:\n{0} and {1} coins."}, {"odd", "{1}{0}{2}{x}"}},
        "text/test.json", error));
    EXPECT_EQ(table.Format("shop.bonus", {"Rook", "200"}), "You have received:\nRook and 200 coins.");
    // {1} gives b and {0} gives a; {2} has no third argument and {x} is not a number, so both are
    // kept as written.
    EXPECT_EQ(table.Format("odd", {"a", "b"}), "ba{2}{x}") << "a marker with no argument stays";
    LogLines quiet;
    EXPECT_EQ(table.Format("shop.none", {"x"}), "shop.none");
}

TEST(StringTable, ALabelGivenByKeyInTheDataShowsTheTextOfTheTable) {
    mc::Host host;
    mc::SceneLoader::Install(host);
    std::string error;
    // The host's own table is filled before the scene is built, so the text is there whenever a
    // label looks it up.
    ASSERT_TRUE(host.strings().LoadFrom(json{{"menu.play", "PLAY"}}, "text/test.json", error));
    json doc = json::parse(R"({"objects": [
        {"name": "Play", "components": [{"type": "Text", "key": "menu.play", "fontSize": 30}]},
        {"name": "Count", "components": [{"type": "Text", "text": "0", "fontSize": 30}]},
        {"name": "Lost", "components": [{"type": "Text", "key": "menu.lost", "fontSize": 30}]}]})");
    LogLines log;
    // Objects are created between BeginBuild and EndBuild, and what EndBuild returns is then
    // activated; the labels are read only after that.
    host.BeginBuild();
    ASSERT_TRUE(mc::SceneLoader::BuildScene(host, doc, "scenes/Test.json", error)) << error;
    host.ActivateBuilt(host.EndBuild());
    // Nothing is checked for null here, so the name must be one of the three objects above.
    auto textOf = [&](const char* name) { return host.Find(name)->GetComponent<mc::Text>()->text(); };
    EXPECT_EQ(textOf("Play"), "PLAY");
    EXPECT_EQ(textOf("Count"), "0") << "a text set in the data without a key stays";
    EXPECT_EQ(textOf("Lost"), "menu.lost") << "a key with no text shows itself";
    // The single line belongs to the key that has no text; the label with plain text must not
    // cause a lookup that complains.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(StringTable, ABrokenTableIsRefusedNamingTheFileAndField) {
    struct Case {
        const char* doc;
        const char* names;
    };
    // In turn: a root that is not an object, a number as text, a null as text, and an empty key.
    const Case cases[] = {
        {R"(["PLAY"])", "text/test.json"},
        {R"({"menu.play": "PLAY", "menu.count": 3})", "'menu.count'"},
        {R"({"menu.play": null})", "'menu.play'"},
        {R"({"": "nameless"})", "field ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        mc::StringTable table;
        std::string error;
        EXPECT_FALSE(table.LoadFrom(json::parse(c.doc), "text/test.json", error));
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
        EXPECT_NE(error.find("text/test.json"), std::string::npos) << error;
        // The second document also has a good entry, and a refusal must not leave even that one
        // behind.
        EXPECT_EQ(table.size(), 0u) << "nothing half-loaded";
        LogLines quiet;
        EXPECT_EQ(table.Get("menu.play"), "menu.play");
    }
}

TEST(StringTable, AnUnknownOrUnsafeLanguageLeavesKeysShowingAndNeverReadsOutsideTheTexts) {
    // Besides an unknown name and an empty one, two of these hold path parts: joined to a folder
    // unchecked, "../scenes/Start" would lead out of it.
    for (const char* language : {"xx", "../scenes/Start", "", "en/../../etc"}) {
        SCOPED_TRACE(language);
        LogLines log;
        mc::StringTable table;
        EXPECT_FALSE(table.Load(language));
        EXPECT_EQ(table.size(), 0u);
        EXPECT_FALSE(log.lines.empty()) << "the reason is logged";
        EXPECT_EQ(table.Get("ui.play"), "ui.play");
    }
}

// Every key the shipped data names, with where it was found.
void CollectKeys(const json& node, const std::string& file,
                 std::vector<std::pair<std::string, std::string>>& out) {
    // Goes by the shape of the data and not by its place in the file, so nested children and
    // components are covered at whatever depth they sit.
    if (node.is_object()) {
        auto type = node.find("type");
        auto key = node.find("key");
        if (type != node.end() && type->is_string() && key != node.end() && key->is_string() &&
            (*type == "Text" || *type == "TextMesh"))
            out.emplace_back(key->get<std::string>(), file);
        // These fields hold a key directly and are looked for on every object, whatever its type;
        // the field name is added to the file so a failure says where to look.
        for (const char* field : {"ZoneDetail", "ZoneRequest"})
            if (auto it = node.find(field); it != node.end() && it->is_string())
                out.emplace_back(it->get<std::string>(), file + " " + field);
        if (auto tips = node.find("tipContents"); tips != node.end() && tips->is_array())
            for (const auto& t : *tips)
                if (t.is_string()) out.emplace_back(t.get<std::string>(), file + " tipContents");
        // Also visits the values just collected, but strings are neither objects nor arrays, so
        // the walk ends there and no key is added twice.
        for (const auto& [name, child] : node.items()) CollectKeys(child, file, out);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectKeys(child, file, out);
    }
}

TEST(ShippedTexts, EveryKeyTheScenesAndTemplatesNameIsInTheEnglishTable) {
    mc::StringTable table;
    ASSERT_TRUE(table.Load("en"));
    std::vector<std::pair<std::string, std::string>> keys;
    for (const char* dir : {"scenes", "templates"})
        for (const std::string& file : mc::DataFiles::List(dir, ".json"))
            CollectKeys(mc::DataFiles::ReadJson(file), file, keys);
    // Without this, a walk that found no keys would let the loop below pass having checked
    // nothing.
    ASSERT_FALSE(keys.empty()) << "the menus' labels are given by key";
    for (const auto& [key, file] : keys) EXPECT_TRUE(table.Has(key)) << "'" << key << "' in " << file;
}

// The characters a text shows: UTF-8 decoded, rich-text tags and line breaks left out.
std::set<char32_t> ShownCharacters(const std::string& s) {
    std::set<char32_t> out;
    bool inTag = false;
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 14, so three.
        // Whatever is left counts as four, which relies on valid UTF-8.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        // Keeps the payload bits of the lead byte; each following byte adds six. For C3 A9 that is
        // 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t c = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        // The size test stops a sequence cut off at the end from reading past the string.
        for (int k = 1; k < len && i + static_cast<size_t>(k) < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        i += static_cast<size_t>(len);
        // The order keeps both brackets out: '<' starts the tag before the insert and '>' ends it
        // after. "a<b>c" gives a and c, and a '<' that is never closed hides the rest of the text.
        if (c == '<') inTag = true;
        if (!inTag && c != '\n') out.insert(c);
        if (c == '>') inTag = false;
    }
    return out;
}

TEST(ShippedTexts, TheFontDrawsEveryCharacterTheEnglishTableUses) {
    mc::StringTable table;
    ASSERT_TRUE(table.Load("en"));
    // Built with a null argument, as the test only asks which glyphs exist and draws nothing.
    mc::TextRenderer font(nullptr);
    ASSERT_TRUE(font.ok()) << font.error();
    std::set<char32_t> used;
    table.ForEach([&](const std::string&, const std::string& text) {
        for (char32_t c : ShownCharacters(text)) used.insert(c);
    });
    // Guards against a nearly empty table, with which the glyph checks would prove little.
    ASSERT_GT(used.size(), 26u);
    for (char32_t c : used) {
        EXPECT_TRUE(font.HasGlyph(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
        // The bold face is asked separately, because a character present in the regular one may be
        // absent there.
        EXPECT_TRUE(font.HasGlyph(c, true)) << "bold U+" << std::hex << static_cast<uint32_t>(c);
    }
}

}  // namespace
