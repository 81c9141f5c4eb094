// Numbers, nesting and list sizes a data file may use: anything beyond is a data error naming the
// file and field, never a crash inside physics, an endless load or a message the size of the file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Host.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Fields.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsSettings.h"

namespace {

using nlohmann::json;

// One field of each kind a component can bind.
struct Probe {
    // Each kind of field reaches the reader by its own path, so every one needs its own check that
    // a number is in bounds.
    float f = 0;
    int i = 0;
    // The narrowest integer here: 256 and -1 both fit an int but not this field, so the limit has
    // to come from the field's own type.
    uint8_t small = 0;
    mc::Vec2 v2;
    mc::Vec3 v3;
    mc::Color c;
    std::vector<float> list;
    void Bind(mc::FieldIO& io) {
        io("f", f);
        io("i", i);
        io("small", small);
        io("v2", v2);
        io("v3", v3);
        io("c", c);
        io("list", list);
    }
};

// Returns the error text, or an empty string when the document is accepted. Only DataError is
// caught, so any other exception type escapes and fails the calling test.
std::string ReadProbe(const json& j) {
    Probe p;
    mc::ReadContext ctx;
    try {
        mc::FieldTraits<Probe>::Read(j, p, ctx, "probe");
    } catch (const mc::DataError& e) {
        return e.what();
    }
    return {};
}

TEST(DataBounds, EveryNumberIsFiniteAndInRangeForEachFieldKind) {
    // 1e39 fits a double but is past the largest float, about 3.4e38. 1000001 and -2e6 are
    // ordinary floats that are merely too large for game data; -1000000 and 1e6 still pass further
    // down.
    const char* bad[] = {"1e39", "-1e39", "1e308", "-1e308", "1000001", "-2e6"};
    const char* fields[] = {"f", "v2", "v3", "c", "list"};
    for (const char* number : bad) {
        for (const char* field : fields) {
            const std::string f(field);
            // The bad number lands in a different slot per kind: last in v2 and list, first in v3,
            // third in c. A reader that checks just the first element would miss some, as with
            // {"v2": [0, 1e39]}.
            std::string value = number;
            if (f == "v2") value = "[0, " + value + "]";
            if (f == "v3") value = "[" + value + ", 0, 0]";
            if (f == "c") value = "[1, 1, " + value + "]";
            if (f == "list") value = "[1, 2, " + value + "]";
            json j = json::parse("{\"" + f + "\": " + value + "}");
            std::string error = ReadProbe(j);
            EXPECT_NE(error.find(f), std::string::npos) << field << " = " << value << ": " << error;
            EXPECT_NE(error.find("out of range"), std::string::npos)
                << field << " = " << value << ": " << error;
        }
    }
    // Whole numbers must fit the field's type.
    for (const char* j : {R"({"i": 3000000000})", R"({"i": -3000000000})", R"({"small": 256})",
                          R"({"small": -1})", R"({"i": 18446744073709551615})"}) {
        // 3000000000 is above 2147483647, the top of a 32-bit int. 18446744073709551615 is 2^64 -
        // 1, which the JSON library keeps as unsigned; taken as a signed 64-bit number it would
        // turn into -1 and seem to fit.
        std::string error = ReadProbe(json::parse(j));
        EXPECT_NE(error.find("out of range"), std::string::npos) << j << ": " << error;
    }
    // Real values pass.
    EXPECT_EQ(ReadProbe(json::parse(
                  R"({"f": -1000000, "i": 2147483647, "small": 255, "v2": [1e6, -3.5], "v3": [1, 2],
                      "c": [0, 0.5, 1, 1], "list": [0.25, 14000]})")),
              "");
}

TEST(DataBounds, OtherNumberReadersUseTheSameBounds) {
    // The physics settings, an ease curve and an object's place in a scene read numbers their own way.
    mc::PhysicsSettings settings;
    std::string error;
    // This parser reports through its return value and the error string rather than by throwing,
    // so both are checked.
    EXPECT_FALSE(mc::PhysicsSettings::Parse(json::parse(R"({"gravity": [0, -1e39]})"), "physics.json",
                                            settings, error));
    EXPECT_NE(error.find("physics.json"), std::string::npos) << error;
    EXPECT_NE(error.find("gravity"), std::string::npos) << error;

    mc::Host host;
    // One object each for position, scale and rotation. Scale is written as a single number, not
    // an array, so that form is bounded too.
    for (const char* object :
         {R"({"name": "Far", "position": [1e39, 0]})", R"({"name": "Big", "scale": 1e308})",
          R"({"name": "Turned", "rotation": -1e39})"}) {
        json doc = json::parse(std::string(R"({"objects": [)") + object + "]}");
        std::string why;
        EXPECT_FALSE(mc::SceneLoader::BuildScene(host, doc, "scenes/Bad.json", why)) << object;
        EXPECT_NE(why.find("scenes/Bad.json"), std::string::npos) << why;
        EXPECT_NE(why.find("out of range"), std::string::npos) << why;
    }
    // BuildScene is called here without BeginBuild and DiscardBuild around it, so the host is
    // emptied by hand.
    host.DestroyAll();
}

// Nested(3) gives "[[[]]]": valid JSON whose depth equals the argument.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(DataBounds, NestingIsBoundedBeforeAnythingIsBuilt) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // The first two cases pin the limit as inclusive: exactly kMaxDataDepth passes, one more
    // fails. The object around Nested(70) counts as a level as well. In the last case an escaped
    // quote stands inside the string, so a depth count that took it for the closing quote would go
    // on to count the brackets after it.
    const Case cases[] = {
        {Nested(mc::DataFiles::kMaxDataDepth), true},
        {Nested(mc::DataFiles::kMaxDataDepth + 1), false},
        {Nested(50000), false},
        {"{\"a\": " + Nested(70) + "}", false},
        // Beyond double range the JSON reader itself refuses it: a data error too, not an escape.
        {"{\"position\": [9e999, 0]}", false},
        // Brackets inside strings are text, not nesting.
        {"{\"a\": \"" + std::string(500, '[') + "\\\"[[\"}", true},
    };
    for (const Case& c : cases) {
        std::string error;
        try {
            // The text comes from memory; the path serves as the name that the error must repeat.
            mc::DataFiles::ParseJson(c.text, "templates/Deep.json");
        } catch (const mc::DataError& e) {
            error = e.what();
        }
        // Prints the length rather than the text, because Nested(50000) is 100000 characters long.
        EXPECT_EQ(error.empty(), c.accepted) << c.text.size() << " characters: " << error;
        if (!c.accepted) {
            EXPECT_NE(error.find("templates/Deep.json"), std::string::npos) << error;
        }
    }
}

TEST(DataBounds, MessagesDescribeABadValueWithoutCopyingIt) {
    // 16u << 20 is 16777216 characters, so a message that quoted the value would be just as long.
    const std::string huge(16u << 20, 'x');
    json cases[] = {json(huge), json::parse(Nested(60)), json(std::vector<int>(100000, 7))};
    for (const json& value : cases) {
        // All three values have the wrong type for a float: a string, a deeply nested array and a
        // long array.
        json j = {{"f", value}};
        std::string error = ReadProbe(j);
        // The output is cut to 200 characters so that a failure here does not flood the log.
        EXPECT_NE(error.find("field 'f'"), std::string::npos) << error.substr(0, 200);
        EXPECT_LT(error.size(), 200u) << error.substr(0, 200);
    }
}

TEST(DataBounds, ListsAndObjectCountsHaveLimits) {
    // The limit is inclusive: kMaxDataList entries load, and one more is refused.
    json ok = {{"list", std::vector<float>(mc::kMaxDataList, 1.0f)}};
    EXPECT_EQ(ReadProbe(ok), "");
    json tooMany = {{"list", std::vector<float>(mc::kMaxDataList + 1, 1.0f)}};
    EXPECT_NE(ReadProbe(tooMany).find("more than"), std::string::npos);

    mc::Host host;
    struct Case {
        json doc;
        const char* mentions;
    };
    json manyComponents = json::array();
    // The type is unknown on purpose. The expected message is about the count, so the count must
    // be checked before the types are looked up.
    for (int i = 0; i < 1000; ++i) manyComponents.push_back({{"type", "NoSuchType"}});
    json manyObjects = json::array();
    for (int i = 0; i < 20000; ++i) manyObjects.push_back({{"name", "Spawner"}});
    const Case cases[] = {
        {{{"objects", {{{"name", "Bullet"}, {"components", manyComponents}}}}}, "more than 64 components"},
        {{{"objects", manyObjects}}, "more than 4096 objects"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(mc::SceneLoader::BuildScene(host, c.doc, "scenes/Big.json", why));
        EXPECT_NE(why.find(c.mentions), std::string::npos) << why;
        EXPECT_NE(why.find("scenes/Big.json"), std::string::npos) << why;
    }
    host.DestroyAll();
}

}  // namespace
