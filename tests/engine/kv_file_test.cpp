/*
 * Text goes into a KvFile through parse_kv, or from disk through read_kv_file, and the typed
 * getters are then checked against it. Both loaders return an optional, so each test asserts a
 * value before using it where it goes on to read keys. Values are held as raw text and converted
 * when a getter is called, with nullopt for a missing key or text of the wrong form. The
 * conversion tests therefore store raw text with set and skip the parser.
 */
#include "engine/kv_file.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace wendleby::engine {
namespace {

using namespace std::string_literals;
using IntList = std::vector<int64_t>;
using StringList = std::vector<std::string>;

// Keys come back in stored order, so comparisons also pin the order. A missing section gives an
// empty list, which fails a comparison instead of dereferencing null.
std::vector<std::string> keys_of(const KvFile& file, std::string_view section) {
    std::vector<std::string> keys;
    if (const KvSection* s = file.section(section)) {
        for (const KvEntry& entry : s->entries()) keys.push_back(entry.key);
    }
    return keys;
}

TEST(KvFile, ReadsTheLegacyFixture) {
    auto file = read_kv_file(std::string(WENDLEBY_TEST_FIXTURES) + "/kv/legacy_save.cfg");
    ASSERT_TRUE(file.has_value());

    // A reopened section merges into the first one; the duplicate "coins" keeps its place with the new value.
    EXPECT_EQ(file->section_order, (std::vector<std::string>{"player", "farm"}));
    EXPECT_EQ(keys_of(*file, "player"), (std::vector<std::string>{"name", "coins", "debt", "speed",
                                                                  "tutorial_done", "levels", "energy"}));
    EXPECT_EQ(keys_of(*file, "farm"), (std::vector<std::string>{"fields", "crops", "grid", "weather"}));

    EXPECT_EQ(file->get_string("player", "name"), "Amy \"the\" farmer");
    EXPECT_EQ(file->get_int("player", "coins"), 1300);
    EXPECT_EQ(file->get_int("player", "debt"), -56);
    EXPECT_EQ(file->get_real("player", "speed"), 1.5);
    EXPECT_EQ(file->get_bool("player", "tutorial_done"), true);
    EXPECT_EQ(file->get_int_list("player", "levels"), (IntList{1, 2, 3, 4, 5}));
    EXPECT_EQ(file->get_int("player", "energy"), 80);

    EXPECT_EQ(file->raw("farm", "fields"), "[[1, 2], [3, 4]]");
    EXPECT_EQ(file->get_int_list("farm", "fields"), std::nullopt);  // Nested, not a flat list.
    // Commas and brackets inside quotes are plain text: the second item keeps its comma, and the
    // third holds an escaped quote followed by a bracket.
    EXPECT_EQ(file->get_string_list("farm", "crops"), (StringList{"萝卜", "白菜, 大", "a\"]b"}));
    EXPECT_EQ(file->raw("farm", "grid"), "[\n[0, 1],\n[2, 3]\n]");
    EXPECT_EQ(file->get_string("farm", "weather"), "sunny");

    // A line without an equals sign must leave no key, neither under its own text nor under the
    // empty name. Lookups do not cross sections: coins exists in player, not in farm.
    EXPECT_FALSE(file->has("player", "this line has no equals sign"));
    EXPECT_FALSE(file->has("player", ""));
    EXPECT_FALSE(file->has("farm", "coins"));
    EXPECT_EQ(file->section("broken header"), nullptr);
    EXPECT_EQ(file->get_int("player", "missing"), std::nullopt);
    EXPECT_EQ(file->get_int("missing", "coins"), std::nullopt);
}

TEST(KvFile, KeysBeforeAnySectionGoUnderTheEmptySection) {
    auto file = parse_kv("version=3\n[player]\ncoins=5\n");
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->section_order, (std::vector<std::string>{"", "player"}));
    EXPECT_EQ(file->get_int("", "version"), 3);
    EXPECT_EQ(file->get_int("player", "coins"), 5);
}

TEST(KvFile, UnclosedArrayIsDroppedAndTheLinesAroundItSurvive) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Each text leaves list open in section a, between x and z, which must both survive. In the
    // third case the closing bracket belongs to y, so it must not complete list. In the fourth the
    // only bracket after the opening one is inside a string, so it closes nothing.
    const std::vector<Case> cases = {
        {"next key ends it", "[a]\nx=1\nlist=[1, 2,\n3\ny=2\n[b]\nz=3\n"},
        {"header then key", "[a]\nx=1\ny=2\nlist=[1,\n[b]\nz=3\n"},
        {"next array opens", "[a]\nx=1\nlist=[1,\n2,\ny=[\n]\n[b]\nz=3\n"},
        {"string hides no bracket", "[a]\nx=1\nlist=[\"]\", 1\ny=2\n[b]\nz=3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = parse_kv(c.text);
        ASSERT_TRUE(file.has_value());
        EXPECT_FALSE(file->has("a", "list"));
        EXPECT_EQ(file->get_int("a", "x"), 1);
        EXPECT_EQ(file->get_int("b", "z"), 3);
    }

    auto at_end = parse_kv("[a]\nx=1\nlist=[1,\n2,\n");
    ASSERT_TRUE(at_end.has_value());
    EXPECT_EQ(at_end->get_int("a", "x"), 1);
    EXPECT_FALSE(at_end->has("a", "list"));
}

TEST(KvFile, SurvivesGarbageBytesCrlfAndBom) {
    // The s suffix keeps the whole literal: built from a plain char pointer, the string would end
    // at the embedded NUL and the lines after it would go untested. The byte order mark must not
    // hide the [s] header, and the stray brackets must not add a section.
    const std::string text =
        "\xEF\xBB\xBF[s]\r\n\xff\xfe\0junk\r\nk=\x01\x02\r\nv = 5 \r\n[\r\n]]]\r\n  w=[1,\r\n2]\r\n"s;
    auto file = parse_kv(text);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->section_order, (std::vector<std::string>{"s"}));
    // The control bytes are kept as the value, while the carriage return of the line ending is not
    // part of it.
    EXPECT_EQ(file->raw("s", "k"), "\x01\x02");
    EXPECT_EQ(file->get_int("s", "v"), 5);
    EXPECT_EQ(file->get_int_list("s", "w"), (IntList{1, 2}));
}

TEST(KvFile, SizeLimitAndMissingFile) {
    // The limit is inclusive: exactly kMaxKvFileBytes parses, one byte more is refused.
    EXPECT_FALSE(parse_kv(std::string(kMaxKvFileBytes + 1, '\n')).has_value());
    EXPECT_TRUE(parse_kv(std::string(kMaxKvFileBytes, '\n')).has_value());
    EXPECT_TRUE(parse_kv("").has_value());
    EXPECT_FALSE(read_kv_file(std::string(WENDLEBY_TEST_FIXTURES) + "/kv/missing.cfg").has_value());
    // This path names the fixture directory itself, which must fail like a missing file.
    EXPECT_FALSE(read_kv_file(std::string(WENDLEBY_TEST_FIXTURES) + "/kv").has_value());
}

TEST(KvFile, ManyUnclosedArraysStayLinear) {
    // Every line opens an array that never closes; each must be given up at the next line, not at the end.
    std::string text = "[s]\n";
    // Each round adds two lines, and the quoted one only looks like a key. Scanning from every
    // opening bracket to the end would visit about 200000 * 200000 = 4e10 lines. The text is about
    // 2.2 MB and has to stay within kMaxKvFileBytes, or parse_kv returns nothing.
    for (int i = 0; i < 200000; ++i) text += "k=[\n\"q=[\",\n";
    text += "last=7\n";
    const auto start = std::chrono::steady_clock::now();
    auto file = parse_kv(text);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->get_int("s", "last"), 7);
    EXPECT_LT(elapsed, std::chrono::seconds(5));
}

TEST(KvFile, NumberAndListConversions) {
    struct Case {
        std::string raw;
        std::optional<int64_t> as_int;
        std::optional<double> as_real;
        std::optional<IntList> as_list;
    };
    // The integer limits are exact: 9223372036854775807 fits, one more is refused as an int but
    // still reads as a real. 1e999 overflows a double and gives nullopt, not infinity. An empty
    // list is a valid result, distinct from nullopt, and one bad element refuses the whole list.
    const std::vector<Case> cases = {
        {"1234", 1234, 1234.0, std::nullopt},
        {"-56", -56, -56.0, std::nullopt},
        {"+7", 7, 7.0, std::nullopt},
        {"0", 0, 0.0, std::nullopt},
        {"9223372036854775807", INT64_MAX, 9223372036854775807.0, std::nullopt},
        {"-9223372036854775808", INT64_MIN, -9223372036854775808.0, std::nullopt},
        {"9223372036854775808", std::nullopt, 9223372036854775808.0, std::nullopt},
        {"9999999999999999999999", std::nullopt, 1e22, std::nullopt},
        {"1.5", std::nullopt, 1.5, std::nullopt},
        {"-2.25e2", std::nullopt, -225.0, std::nullopt},
        {".5", std::nullopt, 0.5, std::nullopt},
        {"12abc", std::nullopt, std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt},
        {"\"12\"", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt, std::nullopt},
        {"[1, 2,3]", std::nullopt, std::nullopt, IntList{1, 2, 3}},
        {"[]", std::nullopt, std::nullopt, IntList{}},
        {"[  ]", std::nullopt, std::nullopt, IntList{}},
        {"[-5, +6]", std::nullopt, std::nullopt, IntList{-5, 6}},
        {"[1,\n2,\n3]", std::nullopt, std::nullopt, IntList{1, 2, 3}},
        {"[1,,2]", std::nullopt, std::nullopt, std::nullopt},
        {"[1,]", std::nullopt, std::nullopt, std::nullopt},
        {"[1, [2]]", std::nullopt, std::nullopt, std::nullopt},
        {"[1, \"2\"]", std::nullopt, std::nullopt, std::nullopt},
        {"[1.5]", std::nullopt, std::nullopt, std::nullopt},
        {"[1, 2", std::nullopt, std::nullopt, std::nullopt},
        {"[9999999999999999999999]", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        KvFile file;
        // Storing the text directly lets broken values such as an unclosed "[1, 2" reach the
        // getters, since parse_kv would drop that array.
        file.set("s", "k", c.raw);
        EXPECT_EQ(file.get_int("s", "k"), c.as_int);
        EXPECT_EQ(file.get_real("s", "k"), c.as_real);
        EXPECT_EQ(file.get_int_list("s", "k"), c.as_list);
    }
}

TEST(KvFile, StringConversions) {
    struct Case {
        std::string raw;
        std::optional<std::string> as_string;
        std::optional<StringList> as_list;
    };
    // In these raw literals a backslash is a real character of the stored text. So \n is two
    // characters that decode to one newline, and the unknown escape \q keeps its backslash. In
    // "ends\" the last quote is escaped, which leaves the string unclosed.
    const std::vector<Case> cases = {
        {R"("plain")", "plain", std::nullopt},
        {R"("")", "", std::nullopt},
        {R"("a\"b")", "a\"b", std::nullopt},
        {R"("c:\\dir")", "c:\\dir", std::nullopt},
        {R"("two\nlines")", "two\nlines", std::nullopt},
        {R"("odd\q")", "odd\\q", std::nullopt},
        {R"("unterminated)", std::nullopt, std::nullopt},
        {R"("ends\")", std::nullopt, std::nullopt},
        {R"("a"b")", std::nullopt, std::nullopt},
        {"bare", std::nullopt, std::nullopt},
        {R"(["a", "b, c"])", std::nullopt, StringList{"a", "b, c"}},
        {R"(["x\"]"])", std::nullopt, StringList{"x\"]"}},
        {"[]", std::nullopt, StringList{}},
        {R"(["a", 1])", std::nullopt, std::nullopt},
        {R"(["a", "b)", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        KvFile file;
        file.set("s", "k", c.raw);
        EXPECT_EQ(file.get_string("s", "k"), c.as_string);
        EXPECT_EQ(file.get_string_list("s", "k"), c.as_list);
    }

    KvFile file;
    file.set("s", "yes", "true");
    file.set("s", "no", "false");
    // Capitalised True is nullopt rather than false, so a caller can tell an unreadable value from
    // a stored false.
    file.set("s", "caps", "True");
    EXPECT_EQ(file.get_bool("s", "yes"), true);
    EXPECT_EQ(file.get_bool("s", "no"), false);
    EXPECT_EQ(file.get_bool("s", "caps"), std::nullopt);
}

}  // namespace
}  // namespace wendleby::engine
