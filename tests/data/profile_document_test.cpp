// The profile document: snapshot, restore with its checks and migrations, the number guard, tutorial flags
// and the progress test.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "data/progression.hpp"
#include "data/testing_profiles.hpp"
#include "engine/json_io.hpp"

namespace wendleby {
namespace {

using Json = nlohmann::ordered_json;

// A failed parse is a non-fatal failure, so the caller goes on with a null document. The optional
// keeps that apart from the text null, which parses well and gives a null value too.
Json parse(std::string_view text) {
    std::optional<Json> doc = engine::parse_json(text);
    EXPECT_TRUE(doc.has_value()) << text;
    return doc ? *doc : Json();
}

// Copies the entries into a vector, so that one comparison checks ids, ranks and iteration order
// together.
std::vector<RankMap::Entry> ranks(const RankMap& map) {
    return {map.begin(), map.end()};
}

// ordered_json iterates in insertion order, so the loop sees the keys just as snapshot() added
// them. A key added, dropped or moved fails the comparison with the whole list.
TEST(ProfileDocument, SnapshotWritesTheKeysInOrder) {
    const Json doc = testing_profiles::rich().snapshot();
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected = {"version",
                                               "currencies",
                                               "unlocked_ring",
                                               "levels",
                                               "granted_tech",
                                               "codex",
                                               "duration",
                                               "tool",
                                               "festival",
                                               "filter_enabled",
                                               "days",
                                               "season_days",
                                               "total_play_seconds",
                                               "season_index",
                                               "season_count",
                                               "season_seals",
                                               "total_seals_earned",
                                               "season_cleared",
                                               "season_clear_day",
                                               "ceremony_shown_season",
                                               "star_cores",
                                               "selected_theme",
                                               "unlocked_themes",
                                               "seasons_cleared_set",
                                               "records",
                                               "achievements",
                                               "tutorial_flags"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(doc["version"], 4);
    // Comparing the dumped text also fixes the inner key order and shows that amounts are written
    // as integers, with no fraction or exponent.
    EXPECT_EQ(doc["currencies"].dump(), R"({"coins":1234567,"stars":321,"plumes":45})");
    EXPECT_EQ(doc["levels"].begin().key(), "N1_1") << "ranks are written in catalog order";
}

// Equal snapshots alone would not prove the round trip: a field that snapshot() left out would be
// missing on both sides. The live members are therefore compared as well.
TEST(ProfileDocument, RestoreOfASnapshotGivesTheSameProfile) {
    const Progression rich = testing_profiles::rich();
    const Json first = rich.snapshot();
    Progression p;
    ASSERT_TRUE(p.restore(first));
    EXPECT_EQ(p.snapshot(), first);
    EXPECT_EQ(ranks(p.levels), ranks(rich.levels));
    EXPECT_EQ(ranks(p.granted_tech), ranks(rich.granted_tech));
    EXPECT_EQ(p.codex, rich.codex);
    EXPECT_EQ(p.records, rich.records);
    EXPECT_EQ(p.unlocked_themes, rich.unlocked_themes);
    // Restore puts conditions on these values: a theme must be unlocked, a tool needs its node and
    // the festival needs X3. They survive only because the rich profile meets those conditions.
    EXPECT_EQ(p.selected_theme, "maple_wheat");
    EXPECT_EQ(p.tool_index, 2);
    EXPECT_TRUE(p.festival);
    EXPECT_FALSE(p.filter_enabled);
}

// Restore must decide to refuse before it writes anything. It refuses a root that is no object, a
// version that is missing, not a number or outside 1 to 4, and levels that are missing or no
// object.
TEST(ProfileDocument, RejectedDocumentsLeaveTheProfileUnchanged) {
    const char* rejected[] = {
        R"({"version": "4", "levels": {}})",
        R"({"version": 5, "levels": {}})",
        R"({"version": 0, "levels": {}})",
        R"({"version": -1, "levels": {}})",
        R"({"version": true, "levels": {}})",
        R"({"version": 1000, "levels": {}})",
        R"({"version": 4, "levels": []})",
        R"({"version": 4, "levels": 3})",
        R"({"version": 4})",
        R"({"levels": {}})",
        R"([{"version": 4, "levels": {}}])",
        R"("version")",
        R"(null)",
    };
    for (const char* text : rejected) {
        Progression p = testing_profiles::rich();
        // The medals of the latest day are not among the snapshot's keys, so comparing snapshots
        // would miss a change to them. They are set here and checked on their own.
        p.last_unlocked_achievements = {3};
        const Json before = p.snapshot();
        EXPECT_FALSE(p.restore(parse(text))) << text;
        EXPECT_EQ(p.snapshot(), before) << text;
        EXPECT_EQ(p.last_unlocked_achievements, std::vector<int>{3}) << text;
    }
}

// A version loses its fraction before the range check, so 4.99 counts as 4 and is not refused as
// too new. Damaged optional parts, such as records holding 7, do not refuse the document either.
TEST(ProfileDocument, AcceptedVersions) {
    const std::pair<const char*, int> accepted[] = {
        {R"({"version": 1, "levels": {}})", 1},
        {R"({"version": 2, "levels": {}})", 2},
        {R"({"version": 3.7, "levels": {}})", 3},
        {R"({"version": 4.99, "levels": {}})", 4},
        {R"({"version": 4, "levels": {}, "records": 7, "codex": "x"})", 4}};
    // The number paired with each text is used only in the failure message; the coins show that
    // the restore took place.
    for (const auto& [text, version] : accepted) {
        Progression p;
        // A mark that none of the documents mentions. It must fall to 0, which shows that restore
        // resets what a document lacks instead of keeping the old value.
        p.coins = 99;
        EXPECT_TRUE(p.restore(parse(text))) << text;
        EXPECT_EQ(p.coins, 0) << text << " (version " << version << ")";
    }
    // 3.7 reads as 3, so the stored ring is ignored as in every version before 4.
    Progression p;
    // Read as version 4, the stored ring 6 would stand, since it lies within 1 to 7. Under version
    // 3 the ring comes from the owned nodes, and E4 alone gives 1.
    ASSERT_TRUE(p.restore(parse(R"({"version": 3.7, "unlocked_ring": 6, "levels": {"E4": 1}})")));
    EXPECT_EQ(p.unlocked_ring, 1);
}

// One document of an older or damaged kind, and what the profile must hold after restoring it.
struct MigrationCase {
    // Names the case in the restore assertion and in the trace around its checks.
    const char* what;
    // Null for the medal case, whose sixty entries the test loop builds itself.
    const char* document;
    // An ASSERT inside the check leaves only that function; the loop then goes on with the next
    // case.
    std::function<void(const Progression&)> check;
};

// Each document is restored into a fresh profile, so the cases don't depend on their order. The
// version in a document matters: it selects which old rules apply, such as the ring taken from the
// nodes before version 4.
TEST(ProfileDocument, MigrationAndClamping) {
    const MigrationCase cases[] = {
        {"version 1 with old keys",
         R"({"version": 1, "coins": 500, "unlocked_ring": 7,
             "levels": {"power": 5, "arrival": 2, "opening": 2}})",
         [](const Progression& p) {
             EXPECT_EQ(p.coins, 500);
             // The total 5 of the old key fills the N1 nodes in turn, 2, 2 and 1. The result is in
             // catalog order, so E1_1 comes before E2_1 although the document names arrival first.
             EXPECT_EQ(ranks(p.levels),
                       (std::vector<RankMap::Entry>{
                           {"N1_1", 2}, {"N1_2", 2}, {"N1_3", 1}, {"E1_1", 2}, {"E2_1", 2}}));
             // The stored 7 is ignored in version 1. N1_3 lies in ring 3 and is the furthest node
             // reached.
             EXPECT_EQ(p.unlocked_ring, 3);
         }},
        {"two old keys of one family take the larger total",
         R"({"version": 2, "levels": {"duration": 2, "time": 3}})",
         [](const Progression& p) {
             // Both keys mean W2. Their totals 2 and 3 give 3, not the sum 5, and the duration
             // choice, which the document lacks, follows to 3.
             EXPECT_EQ(p.level("W2"), 3);
             EXPECT_EQ(p.duration_index, 3);
         }},
        {"a node repeated by its old key", R"({"version": 3, "levels": {"E7_1": 1, "E7": 1}})",
         [](const Progression& p) {
             // E7_1 is an old name of E7, so the two entries describe one rank and must not add up
             // to 2.
             EXPECT_EQ(ranks(p.levels), (std::vector<RankMap::Entry>{{"E7", 1}}));
         }},
        {"the two-rank llama node splits", R"({"version": 2, "levels": {"E7": 2}})",
         [](const Progression& p) {
             // A rank of 2 on E7 in this version stands for two of today's nodes: the first rank
             // stays on E7 and the second becomes E12.
             EXPECT_EQ(ranks(p.levels), (std::vector<RankMap::Entry>{{"E7", 1}, {"E12", 1}}));
             // The ring is worked out after the split, because it is E12 that opens ring 5.
             EXPECT_EQ(p.unlocked_ring, 5);
         }},
        {"no split when E12 is stored", R"({"version": 2, "levels": {"E7": 2, "E12": 1}})",
         [](const Progression& p) {
             // With E12 already there, the second rank of E7 is simply cut off and E12 stays at 1.
             EXPECT_EQ(ranks(p.levels), (std::vector<RankMap::Entry>{{"E7", 1}, {"E12", 1}}));
         }},
        {"ranks cut to the count, bad ranks dropped",
         R"({"version": 4, "levels": {"N1_1": 9, "N1_2": -3, "N1_3": "x", "N2_1": true, "nope": 4,
                                      "N3": 2.9}})",
         [](const Progression& p) {
             // N1_1 is cut from 9 to its 2 ranks. The negative, text, boolean and unknown entries
             // leave no entry at all. N3 is a family key: 2.9 reads as 2 and is spread over two
             // nodes.
             EXPECT_EQ(ranks(p.levels), (std::vector<RankMap::Entry>{{"N1_1", 2}, {"N3_1", 1}, {"N3_2", 1}}));
         }},
        {"version 4 opens the ring of its highest node",
         R"({"version": 4, "unlocked_ring": 2, "levels": {"E12": 1}})",
         [](const Progression& p) { EXPECT_EQ(p.unlocked_ring, 5); }},
        {"version 4 keeps a stored ring above its nodes, within 1..7",
         R"({"version": 4, "unlocked_ring": 99, "levels": {}})",
         [](const Progression& p) { EXPECT_EQ(p.unlocked_ring, 7); }},
        {"a wallet past the file bound", R"({"version": 1, "coins": 3000000000, "levels": {}})",
         [](const Progression& p) { EXPECT_EQ(p.coins, 2147483647); }},
        {"currencies past the bound, negative, and wrong",
         R"({"version": 4, "coins": 5, "levels": {},
             "currencies": {"coins": 3e9, "stars": -4, "plumes": "many"}})",
         [](const Progression& p) {
             // In version 4 the currencies object counts and the loose coins value of 5 is
             // ignored. Then 3e9 is cut to the bound, while -4 and the text become 0.
             EXPECT_EQ(p.wallet(), (CurrencyAmounts{2147483647, 0, 0}));
         }},
        {"the shears without their node", R"({"version": 4, "tool": 2, "levels": {"S1": 1}})",
         [](const Progression& p) { EXPECT_EQ(p.tool_index, 0); }},
        {"the lasso with its node", R"({"version": 4, "tool": 1.5, "levels": {"S1": 1}})",
         [](const Progression& p) { EXPECT_EQ(p.tool_index, 1); }},
        {"the festival without X3", R"({"version": 4, "festival": true, "levels": {}})",
         [](const Progression& p) { EXPECT_FALSE(p.festival); }},
        {"the festival with X3; the switch only off for false",
         R"({"version": 4, "festival": true, "filter_enabled": 0, "levels": {"X3": 1}})",
         [](const Progression& p) {
             // Owning X3 is what lets the stored festival choice stand; the case before has the
             // same choice without the node and loses it.
             EXPECT_TRUE(p.festival);
             // The stored 0 is a number, not the boolean false, so the switch stays on.
             EXPECT_TRUE(p.filter_enabled);
         }},
        {"an older profile that has played has seen the first hints",
         R"({"version": 3, "days": 4, "levels": {}})",
         [](const Progression& p) {
             // The document has no flags, and 4 days played are enough to add these three. With 0
             // days, as in the next case, none are added.
             EXPECT_EQ(p.tutorial_flags, (std::vector<std::string>{"day_move", "first_heavy", "shop_open"}));
             // Without a season day count of its own, the profile takes over the total of 4 days.
             EXPECT_EQ(p.season_days, 4);
         }},
        {"no days, no hints", R"({"version": 3, "days": 0, "levels": {}})",
         [](const Progression& p) { EXPECT_TRUE(p.tutorial_flags.empty()); }},
        {"stored flags: texts once, empty ones dropped",
         R"({"version": 4, "days": 4, "levels": {}, "tutorial_flags": ["a", 3, "a", "", "b"]})",
         [](const Progression& p) {
             // Four days have been played here too, but a stored list is used as it is, so the
             // first hints are not added.
             EXPECT_EQ(p.tutorial_flags, (std::vector<std::string>{"a", "b"}));
         }},
        {"a season clear from the festival records",
         R"({"version": 3, "levels": {}, "records": {"festival_day": 12, "best_season_clear": 9}})",
         [](const Progression& p) {
             // Nothing in the document says the season was cleared; it follows from the festival
             // records. The day is the best clear, 9, and not the festival day 12, and the clear
             // also earns the theme.
             EXPECT_TRUE(p.season_cleared);
             EXPECT_EQ(p.season_clear_day, 9);
             EXPECT_TRUE(p.is_theme_unlocked("festival_manor"));
         }},
        {"a stored clear wins over the records",
         R"({"version": 4, "levels": {}, "season_cleared": "yes", "season_clear_day": 30,
             "records": {"festival_day": 12}})",
         [](const Progression& p) {
             // The key is present, so the records are not asked, even though a text is no valid
             // boolean and reads as false.
             EXPECT_FALSE(p.season_cleared);
             EXPECT_EQ(p.season_clear_day, 30);
             // The records are still completed by themselves: the missing best clear is taken from
             // the festival day.
             EXPECT_EQ(p.records["best_season_clear"], 12);
         }},
        {"sixty medal texts keep the first 48", nullptr,
         [](const Progression& p) {
             // This must be an ASSERT, because front() and back() may not be called on an empty
             // vector.
             ASSERT_EQ(p.achievements.size(), 48u);
             EXPECT_EQ(p.achievements.front(), "0");
             EXPECT_EQ(p.achievements.back(), "47");
         }},
        {"only the plain medal indices count, each once",
         R"({"version": 4, "levels": {}, "achievements": ["07", "7", "junk", "3", 5, "7", "48", "-1", " 2"]})",
         [](const Progression& p) {
             // A medal is a text that writes an index from 0 to 47 in its plain form. So "07", "
             // 2", the number 5 and "48" are dropped, and the second "7" is skipped. Document
             // order is kept: 7 stays ahead of 3.
             EXPECT_EQ(p.achievements, (std::vector<std::string>{"7", "3"}));
         }},
        {"cleared seasons bounded, once each",
         R"({"version": 4, "levels": {}, "seasons_cleared_set": ["x", 2, 2, 7]})",
         [](const Progression& p) {
             // Unlike bad medals, bad entries here are brought into the range 0 to 3 and not
             // dropped: the text gives 0 and 7 gives 3. Repeats are removed.
             EXPECT_EQ(p.seasons_cleared_set, (std::vector<int>{0, 2, 3}));
         }},
        {"seasons and seals, with their defaults",
         R"({"version": 4, "levels": {}, "season_index": 9, "season_count": 2, "season_seals": 11,
             "ceremony_shown_season": -7})",
         [](const Progression& p) {
             EXPECT_EQ(p.season_index, 3);
             EXPECT_EQ(p.season_count, 2);
             // No total is stored, so it starts from the 11 seals the season holds.
             EXPECT_EQ(p.total_seals_earned, 11);
             // -1 is the lowest value allowed here, where the other counters stop at 0.
             EXPECT_EQ(p.ceremony_shown_season, -1);
         }},
        {"star cores: known ids, levels within their count",
         R"({"version": 4, "levels": {}, "star_cores": {"SC1": 9, "SC2": 0, "SC4": 1.5, "SC99": 2, "sc5": 1}})",
         [](const Progression& p) {
             // SC1 is cut to 3 and 1.5 reads as 1. A level of 0 leaves no entry, and ids must
             // match exactly, so "sc5" is as unknown as SC99.
             EXPECT_EQ(ranks(p.star_cores), (std::vector<RankMap::Entry>{{"SC1", 3}, {"SC4", 1}}));
         }},
        {"free starter ranks as stored, only on owned starter nodes",
         R"({"version": 4, "levels": {"N1_1": 1, "S1": 1, "N2_1": 1},
             "granted_tech": {"N1_1": 1, "S1": 0, "N2_1": 1, "E1_1": 1}})",
         [](const Progression& p) {
             // Each other entry fails one condition: S1 has a free rank of 0, N2_1 is owned but no
             // starter node, and E1_1 is a starter node that is not owned.
             EXPECT_EQ(ranks(p.granted_tech), (std::vector<RankMap::Entry>{{"N1_1", 1}}));
         }},
        {"free starter ranks derived from the heritage core",
         R"({"version": 3, "season_count": 1, "star_cores": {"SC3": 2},
             "levels": {"N1_1": 1, "E1_1": 1, "S1": 1, "W2_1": 1}})",
         [](const Progression& p) {
             // Without stored marks, owned starter nodes count as free once the profile has a
             // pilgrimage and SC3. W2_1 is owned but no starter node, so it gets no mark.
             EXPECT_EQ(ranks(p.granted_tech),
                       (std::vector<RankMap::Entry>{{"N1_1", 1}, {"E1_1", 1}, {"S1", 1}}));
         }},
        {"themes: known ids once, then the earned ones; a locked selection falls back",
         R"({"version": 4, "unlocked_ring": 3, "levels": {}, "selected_theme": "maple_wheat",
             "unlocked_themes": ["nowhere", "creek_valley", "creek_valley", 4]})",
         [](const Progression& p) {
             // "qinghe" leads the list although the document does not name it. The unknown id, the
             // repeat and the number are dropped.
             EXPECT_EQ(p.unlocked_themes, (std::vector<std::string>{"qinghe", "creek_valley"}));
             // "maple_wheat" is a known theme but not unlocked here, so it cannot stay selected.
             EXPECT_EQ(p.selected_theme, "qinghe");
         }},
        {"the codex: bounded entries, at most eight, bad lists left at zero",
         R"({"version": 4, "levels": {}, "records": {"leaders": 9},
             "codex": {"completed": [1, -2, 3.5, "x", 5, 6, 7, 8, 9, 10], "best_day": 4}})",
         [](const Progression& p) {
             // A bad entry becomes 0 in its own place, because the position says which species it
             // belongs to; dropping it would shift the rest. Entries after the eighth are cut. The
             // 9 leaders are not used, as a codex is present.
             EXPECT_EQ(p.codex.completed, (std::vector<int64_t>{1, 0, 3, 0, 5, 6, 7, 8}));
             EXPECT_EQ(p.codex.best_day, std::vector<int64_t>(8, 0));
             EXPECT_EQ(p.codex.golden, std::vector<int64_t>(8, 0));
         }},
        {"without a codex the defeated leaders fill the herd leader's entry",
         R"({"version": 2, "levels": {}, "records": {"leaders": 9}})",
         [](const Progression& p) {
             // The entry at index 6 belongs to the herd leader, and only that one can be recovered
             // from the records.
             EXPECT_EQ(p.codex.completed, (std::vector<int64_t>{0, 0, 0, 0, 0, 0, 9, 0}));
         }},
    };
    for (const MigrationCase& c : cases) {
        Json doc;
        if (c.document != nullptr) {
            doc = parse(c.document);
        } else {
            // The nested braces build an object because every inner pair starts with a text.
            // Json::object() and Json::array() are spelled out since empty braces would give null.
            doc = {{"version", 4}, {"levels", Json::object()}, {"achievements", Json::array()}};
            for (int i = 0; i < 60; ++i) doc["achievements"].push_back(std::to_string(i));
        }
        Progression p;
        // The trace is not yet set up at this point, so the assertion names the case itself.
        ASSERT_TRUE(p.restore(doc)) << c.what;
        SCOPED_TRACE(c.what);
        c.check(p);
    }
}

// The bound must hold on the way through snapshot and restore, not only for documents read from a
// file. The second restore shows that an earlier snapshot still brings back the empty wallet.
TEST(ProfileDocument, UndoClampsAWalletPastTheBound) {
    Progression p;
    const Json before = p.snapshot();
    p.coins = 3'000'000'000;
    ASSERT_TRUE(p.restore(p.snapshot()));
    EXPECT_EQ(p.coins, 2147483647);
    ASSERT_TRUE(p.restore(before));
    EXPECT_EQ(p.coins, 0);
}

// Known records are repaired by kind: counters are bounded, with 0 for what is no number, and
// values of the wrong shape are removed. Keys it does not know, like note, pass through untouched.
TEST(ProfileDocument, RecordsAreNormalised) {
    const Json doc = parse(R"({"version": 4, "levels": {}, "records": {
        "gold": 3e12, "stars": "lots", "finished": -4, "group": 6.9,
        "festival_day": 14,
        "stock": [1, 2, 3],
        "leader_time": "fast",
        "partner_gold": [5, "x", 1e15, 9],
        "partner_mvp_counts": 2,
        "note": {"kept": true}}})");
    Progression p;
    ASSERT_TRUE(p.restore(doc));
    // The dump also fixes the order: stored keys keep their places and the derived best clear
    // comes last. partner_gold is cut to three entries, with the text as 0 and 1e15 at the bound.
    EXPECT_EQ(p.records.dump(),
              R"({"gold":2147483647,"stars":0,"finished":0,"group":6,"festival_day":14,)"
              R"("partner_gold":[5,0,2147483647],"note":{"kept":true},"best_season_clear":14})");

    // An empty second text means the key is removed. A time of 0 is kept, and fractions stay as
    // they are.
    const std::pair<const char*, const char*> leader_times[] = {
        {"12.5", "12.5"}, {"0", "0"}, {"-1", ""}, {"true", ""}, {"[3]", ""}};
    for (const auto& [stored, kept] : leader_times) {
        Progression q;
        ASSERT_TRUE(q.restore(parse(
            std::string(R"({"version": 4, "levels": {}, "records": {"leader_time": )") + stored + "}}")));
        const auto it = q.records.find("leader_time");
        // A removed key is compared as an empty string, which no kept value can match, since the
        // dump of a JSON value always has some text.
        EXPECT_EQ(it == q.records.end() ? std::string() : it->dump(), kept) << stored;
    }

    // A stock list is accepted with 7 or 8 entries, and 7 are not filled up to 8. A list of 9 is
    // removed as a whole, not cut as partner_gold is.
    const std::pair<const char*, const char*> stocks[] = {
        {"[1, 2, 3, 4, 5, 6, 7]", "[1,2,3,4,5,6,7]"},
        {"[1, -2, 3, 4, 5, 6, 7, 8.5]", "[1,0,3,4,5,6,7,8]"},
        {"[1, 2, 3, 4, 5, 6, 7, 8, 9]", ""},
        {"{}", ""}};
    for (const auto& [stored, kept] : stocks) {
        Progression q;
        ASSERT_TRUE(q.restore(
            parse(std::string(R"({"version": 4, "levels": {}, "records": {"stock": )") + stored + "}}")));
        const auto it = q.records.find("stock");
        EXPECT_EQ(it == q.records.end() ? std::string() : it->dump(), kept) << stored;
    }
}

// record_day adds to what restore left, so the repairs must leave shapes it can add to. A text in
// the gold list or an object in place of the counts would otherwise meet the arithmetic here.
TEST(ProfileDocument, ADayRecordedOverDamagedRecordsAddsUp) {
    Progression p;
    ASSERT_TRUE(p.restore(parse(R"({"version": 4, "levels": {}, "records": {
        "leader_time": "fast", "partner_gold": [7, "x"], "partner_mvp_counts": {"dog": 1}}})")));
    DayResult day;
    day.gold = 10;
    day.leader_time = 40.0;
    day.partner_gold = std::array<int64_t, 3>{1, 2, 3};
    day.partner_mvp = 2;
    p.record_day(day);
    EXPECT_EQ(p.records["leader_time"], 40.0);
    // The damaged list counts as 7, 0, 0, and the day adds 1, 2, 3.
    EXPECT_EQ(p.records["partner_gold"].dump(), "[8,2,3]");
    // The stored object was removed, so the counts start again from zeros, and partner 2 is the
    // third place.
    EXPECT_EQ(p.records["partner_mvp_counts"].dump(), "[0,0,1]");
}

TEST(ProfileDocument, RestoreReplacesEverythingItHolds) {
    // The live profile carries state the document does not: free-rank marks, cleared seasons, medals, flags.
    Progression p = testing_profiles::rich();
    p.last_unlocked_achievements = {14};
    Progression plain;
    // One paid rank, so the plain profile differs from a new one and has no free-rank mark.
    plain.set_stat_level("N1_1", 1);
    // Restore has to replace maps and lists, not merge into them: a rank or medal left from the
    // rich profile would show in the snapshot.
    ASSERT_TRUE(p.restore(plain.snapshot()));
    EXPECT_EQ(p.snapshot(), plain.snapshot());
    EXPECT_TRUE(p.granted_tech.empty());
    EXPECT_TRUE(p.seasons_cleared_set.empty());
    EXPECT_EQ(p.last_unlocked_achievements, std::vector<int>{14})
        << "the latest day's medals are no part of it";
}

// Undo puts back a whole snapshot and does not reverse single steps, so it must cover all that a
// pilgrimage and a core purchase change together.
TEST(ProfileDocument, UndoOfAPilgrimageGivesBackTheSeason) {
    Progression p = testing_profiles::rich();
    const Json before = p.snapshot();
    ASSERT_TRUE(p.perform_pilgrimage().ok);
    ASSERT_TRUE(p.buy_core("SC2"));
    // Without this check the test could pass even if the two steps had changed nothing.
    ASSERT_NE(p.snapshot(), before);
    ASSERT_TRUE(p.restore(before));
    EXPECT_EQ(p.snapshot(), before);
}

TEST(ProfileDocument, LevelsAreReadInDocumentOrder) {
    // A family key spreads its total over the family's nodes; a node key raises one node. Which comes first
    // is the document's order, kept by the parser.
    Progression first, second;
    ASSERT_TRUE(first.restore(parse(R"({"version": 2, "levels": {"N1_2": 2, "power": 1}})")));
    ASSERT_TRUE(second.restore(parse(R"({"version": 2, "levels": {"power": 1, "N1_2": 2}})")));
    // N1_2 at 2 makes the family total 2. The family key then asks for 1, the larger total 2 wins
    // and is spread from the first node, so N1_2 ends up empty.
    EXPECT_EQ(ranks(first.levels), (std::vector<RankMap::Entry>{{"N1_1", 2}}));
    // Here the family key puts 1 on N1_1 first, and the node key then raises N1_2 alone, which
    // gives 3 ranks in all.
    EXPECT_EQ(ranks(second.levels), (std::vector<RankMap::Entry>{{"N1_1", 1}, {"N1_2", 2}}));
}

TEST(ProfileDocument, BoundedReadsAnyValue) {
    struct Case {
        const char* stored;  // nullptr: missing
        // Both bounds are inclusive: 9 read within 1 to 7 gives 7.
        int64_t minimum, maximum, expected;
    };
    // What is no number gives the minimum, which need not be 0: null within 2 to 9 gives 2.
    // Numbers lose their fraction towards zero and are then bounded, so -0.9 gives 0. The largest
    // unsigned 64-bit value must give the maximum; read as signed it would be -1 and give 0.
    const Case cases[] = {
        {"3.7", 0, 999, 3},
        {"\"4\"", 0, 999, 0},
        {"true", 0, 9, 0},
        {"null", 2, 9, 2},
        {"[1]", 0, 9, 0},
        {"{}", 0, 9, 0},
        {nullptr, -1, 9, -1},
        {"-5", 0, 10, 0},
        {"-0.9", -1, 5, 0},
        {"-1.5", -1, 5, -1},
        {"1e300", 0, 2147483647, 2147483647},
        {"-1e300", 0, 2147483647, 0},
        {"18446744073709551615", 0, 2147483647, 2147483647},
        {"-9223372036854775808", 0, 7, 0},
        {"9", 1, 7, 7},
    };
    for (const Case& c : cases) {
        if (c.stored == nullptr) {
            // The missing case can't go through parse(), because a string_view must not be made
            // from a null pointer.
            EXPECT_EQ(Progression::_bounded(nullptr, c.minimum, c.maximum), c.expected);
        } else {
            EXPECT_EQ(Progression::_bounded(parse(c.stored), c.minimum, c.maximum), c.expected) << c.stored;
        }
    }
    // JSON text can't express infinity or NaN, so these values are built directly. Infinity counts
    // as no number and gives the minimum, while the finite 1e300 gives the maximum.
    EXPECT_EQ(Progression::_bounded(Json(std::numeric_limits<double>::infinity()), 0, 9), 0);
    // NaN compares false with both bounds, so it needs a check of its own before the conversion to
    // an integer.
    EXPECT_EQ(Progression::_bounded(Json(std::numeric_limits<double>::quiet_NaN()), 0, 9), 0);
}

// The result tells whether the flag is new: true the first time, false for a repeat or an empty
// name. Flags keep the order in which they were marked.
TEST(ProfileDocument, MarkTutorial) {
    Progression p;
    EXPECT_FALSE(p.mark_tutorial(""));
    EXPECT_TRUE(p.mark_tutorial("first_fever"));
    EXPECT_FALSE(p.mark_tutorial("first_fever"));
    EXPECT_TRUE(p.mark_tutorial("day_move"));
    EXPECT_EQ(p.tutorial_flags, (std::vector<std::string>{"first_fever", "day_move"}));
}

// Each case changes a single thing in a fresh profile, so each one must be enough by itself. The
// cleared season has index 0, which shows that the list being filled counts, not the value in it.
TEST(ProfileDocument, HasProgress) {
    const std::pair<const char*, std::function<void(Progression&)>> cases[] = {
        {"days", [](Progression& p) { p.days = 1; }},
        {"coins", [](Progression& p) { p.coins = 1; }},
        {"stars", [](Progression& p) { p.stars = 1; }},
        {"plumes", [](Progression& p) { p.plumes = 1; }},
        {"a rank", [](Progression& p) { p.levels.set("W1_1", 1); }},
        {"a ring", [](Progression& p) { p.unlocked_ring = 2; }},
        {"a pilgrimage", [](Progression& p) { p.season_count = 1; }},
        {"seals", [](Progression& p) { p.season_seals = 1; }},
        {"a star core", [](Progression& p) { p.star_cores.set("SC7", 1); }},
        {"a theme", [](Progression& p) { p.unlocked_themes.push_back("creek_valley"); }},
        {"a cleared season", [](Progression& p) { p.seasons_cleared_set.push_back(0); }},
    };
    // The base of the test: without it, a function that always returned true would pass the loop
    // below.
    EXPECT_FALSE(Progression().has_progress());
    for (const auto& [what, change] : cases) {
        Progression p;
        change(p);
        EXPECT_TRUE(p.has_progress()) << what;
    }
    // Medals, flags, records and settings alone are not worth a file.
    Progression p;
    p.achievements = {"0"};
    p.tutorial_flags = {"day_move"};
    p.filter_enabled = false;
    EXPECT_FALSE(p.has_progress());
}

}  // namespace
}  // namespace wendleby
