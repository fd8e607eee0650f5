/*
 * Covers JSON parsing under byte and depth limits, the same limits applied to files, dumping, and
 * typed getters that return no value instead of throwing. Text goes through parse_json into an
 * ordered value, which the getters then read by key. Most cases sit on either side of a limit or a
 * type boundary.
 */
#include "engine/json_io.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/files.hpp"

namespace wendleby::engine {
namespace {

using Json = nlohmann::ordered_json;

TEST(JsonIo, ParseKeepsKeyOrderThroughDump) {
    const std::string text = R"({"zeta":1,"alpha":[true,null,"农场"],"mid":{"b":2.5,"a":-3}})";
    auto value = parse_json(text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(dump_json(*value), text);
    // The first 14 characters reach just past the first member, enough to show the line break and
    // the two-space indent.
    EXPECT_EQ(dump_json(*value, 2).substr(0, 14), "{\n  \"zeta\": 1,");
}

TEST(JsonIo, ParseRejectsBadOrOversizedText) {
    struct Case {
        std::string text;
        size_t max_bytes;
        int max_depth;
        bool ok;
    };
    // Both limits are inclusive: "[1,2,3]" is 7 bytes, so it passes at 7 and fails at 6. Depth
    // counts the containers open at once: a bare number needs 0, "[]" needs 1 and "[[[]]]" needs
    // 3.
    const std::vector<Case> cases = {
        {"", 100, 8, false},
        {"{", 100, 8, false},
        {"[1,]", 100, 8, false},
        {R"({"a":})", 100, 8, false},
        {"nul", 100, 8, false},
        {"1e99999", 100, 8, false},
        {"\"\xff\"", 100, 8, false},  // Invalid UTF-8 inside a string.
        {"[1] [2]", 100, 8, false},
        {"[1,2,3]", 7, 8, true},
        {"[1,2,3]", 6, 8, false},
        {"[[[]]]", 100, 3, true},
        {"[[[[]]]]", 100, 3, false},
        {R"({"a":{"b":{}}})", 100, 3, true},
        {R"({"a":{"b":{"c":[]}}})", 100, 3, false},
        {"[[],[],[],[]]", 100, 2, true},  // Siblings do not add up.
        {"42", 100, 0, true},
        {"[]", 100, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_json(c.text, c.max_bytes, c.max_depth).has_value(), c.ok);
    }
}

TEST(JsonIo, DepthCountIgnoresBracketsInsideStrings) {
    // Brackets and an escaped quote inside a string must not confuse the depth count...
    EXPECT_TRUE(parse_json(R"({"a":"[[[[{{{{ \" [[[[ \\"})", 100, 1).has_value());
    // ...and an escaped backslash right before the closing quote really closes the string.
    EXPECT_FALSE(parse_json(R"(["\\", [[1]]])", 100, 2).has_value());
    // The string ends after its escaped backslash, so the brackets behind it count: [1] inside the
    // outer array makes depth 2, while [[1]] above makes 3.
    EXPECT_TRUE(parse_json(R"(["\\", [1]])", 100, 2).has_value());
}

TEST(JsonIo, HugeNestingIsRejectedQuicklyWithoutParsing) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(parse_json(std::string(300000, '[')).has_value());
    // The balanced text has 600000 bytes, below the limit of 1048576 passed here, so it is the
    // depth that gets it refused.
    EXPECT_FALSE(parse_json(std::string(300000, '[') + std::string(300000, ']'), 1u << 20).has_value());
    EXPECT_FALSE(parse_json(std::string(300000, '{')).has_value());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::seconds(2));
}

TEST(JsonIo, ReadJsonFileAppliesTheSameLimits) {
    const std::string dir = std::string(WENDLEBY_TEST_OUTPUT) + "/json_io/";
    ASSERT_TRUE(make_dirs(dir));
    ASSERT_EQ(write_text(dir + "good.json", R"({"coins":1234})"), 0);
    ASSERT_EQ(write_text(dir + "bad.json", R"({"coins":)"), 0);

    auto good = read_json_file(dir + "good.json");
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(json_number(*good, "coins"), 1234.0);
    // The file holds 14 bytes, over the limit of 5. The next call allows enough bytes but a depth
    // of 0, which even a single object exceeds.
    EXPECT_FALSE(read_json_file(dir + "good.json", 5).has_value());
    EXPECT_FALSE(read_json_file(dir + "good.json", 100, 0).has_value());
    EXPECT_FALSE(read_json_file(dir + "bad.json").has_value());
    EXPECT_FALSE(read_json_file(dir + "missing.json").has_value());
}

TEST(JsonIo, DumpReplacesInvalidUtf8AndKeepsChineseReadable) {
    Json value = Json::object();
    // Neither byte can occur in UTF-8, and each becomes its own replacement character, three bytes
    // long in the output.
    value["name"] = std::string("\xff\xfe ok");
    value["farm"] = "小镇农场";
    const std::string out = dump_json(value);
    EXPECT_EQ(out, "{\"name\":\"\xEF\xBF\xBD\xEF\xBF\xBD ok\",\"farm\":\"小镇农场\"}");
}

TEST(JsonIo, TypedGettersNeverThrowAndCheckTypes) {
    auto parsed = parse_json(R"({"int":3,"real":1.5,"whole":3.0,"neg":-2,"yes":true,"text":"萝卜",
        "nothing":null,"list":[1],"huge":18446744073709551615,"big":1e300})");
    ASSERT_TRUE(parsed.has_value());
    Json obj = *parsed;
    // JSON text has no notation for NaN or infinity, so they are added to the value after parsing.
    obj["nan"] = std::numeric_limits<double>::quiet_NaN();
    obj["inf"] = std::numeric_limits<double>::infinity();

    EXPECT_EQ(json_number(obj, "int"), 3.0);
    EXPECT_EQ(json_number(obj, "real"), 1.5);
    EXPECT_EQ(json_number(obj, "neg"), -2.0);
    EXPECT_EQ(json_number(obj, "big"), 1e300);
    // A double cannot hold 2^64 - 1 exactly; both sides round to 2^64.
    EXPECT_EQ(json_number(obj, "huge"), 18446744073709551615.0);
    for (const char* key : {"yes", "text", "nothing", "list", "nan", "inf", "absent"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(json_number(obj, key), std::nullopt);
    }

    EXPECT_EQ(json_int(obj, "int"), 3);
    EXPECT_EQ(json_int(obj, "neg"), -2);
    // A real with no fraction is accepted as an integer. Below, 1.5 is refused for its fraction,
    // and 2^64 - 1 and 1e300 because they lie above the signed 64-bit range.
    EXPECT_EQ(json_int(obj, "whole"), 3);
    for (const char* key : {"real", "huge", "big", "yes", "text", "nan", "absent"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(json_int(obj, key), std::nullopt);
    }

    EXPECT_EQ(json_string(obj, "text"), "萝卜");
    EXPECT_EQ(json_string(obj, "int"), std::nullopt);
    EXPECT_EQ(json_bool(obj, "yes"), true);
    EXPECT_EQ(json_bool(obj, "int"), std::nullopt);
    EXPECT_EQ(json_bool(obj, "nothing"), std::nullopt);

    // Must stop on null, as the next line dereferences the result.
    ASSERT_NE(json_member(obj, "list"), nullptr);
    EXPECT_TRUE(json_member(obj, "list")->is_array());
    EXPECT_EQ(json_member(obj, "absent"), nullptr);
    // A lookup in something other than an object finds nothing, even in a string whose text equals
    // the key.
    for (const Json& not_object : {Json::array({1, 2}), Json(nullptr), Json("list"), Json(7)}) {
        EXPECT_EQ(json_member(not_object, "list"), nullptr);
        EXPECT_EQ(json_number(not_object, "list"), std::nullopt);
        EXPECT_EQ(json_string(not_object, "list"), std::nullopt);
    }
}

}  // namespace
}  // namespace wendleby::engine
