// The profile of one save slot: wallet, node ranks, codex, season state, star cores and themes, with every
// rule that reads them. The controller holds one as `profile` and replaces it by a fresh one whenever the
// active slot changes, a slot is created or deleted, or the profile is reset.
//
// The class is implemented by topic:
//   progression.cpp             construction, rank queries, set_stat_level, cost, wallet
//   progression_values.cpp      value, workday length, species entry delay, day caps, info texts
//   progression_codex.cpp       the species codex
//   progression_themes.cpp      theme unlocks, the selected theme and manor facility queries
//   progression_purchase.cpp    requirement texts, buying ranks and the tech refund
//   progression_gates.cpp       ring seals and unsealing
//   progression_records.cpp     the day record (records, codex, festival and season clear)
//   progression_medals.cpp      the 48 medal conditions and their rewards
//   progression_cores.cpp       buying star cores and the starter ranks they grant
//   progression_pilgrimage.cpp  the season's end: seals for the season and the reset into the next one
//   progression_document.cpp    the profile document: snapshot, restore with migration, tutorial flags
//   save_slots.cpp              loading and saving the profile of a save slot, its summary
//
// The profile owns no threads and draws nothing; it changes only when a caller calls one of its operations
// or writes one of its members. Queries never fail: an id that names nothing gives rank 0, ring 1, offset 0,
// an empty cost or empty texts. The per-hit queries (value, level, season_rule, codex_value_mult, core_*)
// allocate nothing.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalog.hpp"
#include "data/currency.hpp"
#include "data/day_result.hpp"
#include "data/rank_map.hpp"
#include "data/save_slots.hpp"
#include "data/seasons.hpp"
#include "data/themes.hpp"

namespace wendleby {

struct ProfileLookup;

// The profile as one record with text keys (see Progression::snapshot): the body of every profile file and
// the undo copy taken before each change between days.
using ProfileDocument = nlohmann::ordered_json;

// The texts of an info popover.
struct InfoText {
    std::string title;
    std::string tooltip;
    std::string body;  // lines joined by '\n'

    bool empty() const { return title.empty() && tooltip.empty() && body.empty(); }
    bool operator==(const InfoText&) const = default;
};

// The lifetime tally per species id. The profile's own lists always hold 8 entries; a record from elsewhere
// may be shorter, and a missing entry reads as 0.
struct Codex {
    std::vector<int64_t> completed;  // animals finished in all days (leaders defeated for the herd leader)
    std::vector<int64_t> best_day;   // most finished in one day
    std::vector<int64_t> golden;     // golden animals finished in all days
    bool operator==(const Codex&) const = default;
};

// One species' codex page.
struct CodexInfo {
    int kind = 0;
    std::string_view name;
    int64_t count = 0;
    int tier = 0;
    int64_t next_threshold = -1;
    double value_mult = 1.0;
    std::string_view perk_name;
    std::string_view perk_desc;
    bool perk_unlocked = false;
    std::string title;
    std::string body;
};

// An old profile key and the node or family it stands for today.
struct LegacyKey {
    std::string_view key;
    std::string_view target;
};

// What a tech refund would change, computed before it is made. ranks 0 is the empty record: nothing would
// be taken back.
struct RefundPreview {
    RankMap levels{Catalog::data().node_keys()};  // every node rank after the refund
    CurrencyAmounts refund;                       // what is paid back
    std::vector<std::string_view> affected;       // nodes whose rank drops, in document order
    int ranks = 0;                                // ranks removed in all

    bool empty() const { return ranks == 0; }
};

// How far the profile is towards one ring's seal.
struct GateProgress {
    int ring = 0;
    RingGate gate;       // the empty record when the ring has no gate
    bool ready = false;  // this is the next ring and every condition is met
    std::string text;    // every condition with its state, joined by " · "
};

// The outcome of a pilgrimage. When ok is false nothing else is filled in and nothing changed.
struct PilgrimageResult {
    bool ok = false;
    PilgrimagePreview preview;  // computed before the season was reset
    int64_t earned = 0;         // the preview's total
    int season_index = 0;       // of the new season
    int64_t season_count = 0;
    SeasonRule season_rule;  // the new season's rule
};

class Progression {
  public:
    using Catalog = wendleby::Catalog;

    // Tool names by tool index (hand, lasso, shears, twin palms) and the node that unlocks each.
    static constexpr std::array<std::string_view, 4> TOOLS{"牧场手掌", "麻绳套索", "弹簧羊毛剪", "金穗双掌"};
    static constexpr std::array<std::string_view, 4> TOOL_NODES{"", "S1", "S3", "S5"};
    // Species names by species id.
    static constexpr std::array<std::string_view, 8> ANIMALS{"鸡",   "羊", "牛",       "猪",
                                                             "羊驼", "鹅", "牧群领主", "兔子"};
    // Each later species' early-shift node by species id; "" for the chicken and the herd leader.
    static constexpr std::array<std::string_view, 8> SPECIES_EARLY_NODE{"",    "E6B", "E11B", "E12B",
                                                                        "E7B", "E5B", "",     "E4B"};
    static constexpr int MAX_RING = 7;
    // The upgrade keys of earlier profile versions. Every id given to a rank query is translated first.
    static constexpr std::array<LegacyKey, 28> LEGACY_KEYS{{
        {"power", "N1"},
        {"speed", "N2"},
        {"range", "N3"},
        {"opening", "E1"},
        {"arrival", "E2"},
        {"batch", "E3"},
        {"rabbit", "E4"},
        {"goose", "E5"},
        {"sheep", "E6"},
        {"cow", "E11"},
        {"replacement", "E8"},
        {"staff", "S1"},
        {"value", "W1"},
        {"duration", "W2"},
        {"rounds", "W2"},
        {"time", "W2"},
        {"W3", "W2"},
        {"quality", "W4"},
        {"E7_1", "E7"},
        {"E7_2", "E12"},
        {"execute_ratio", "K1"},
        {"execute_chance", "K1"},
        {"stalk_hits", "K2"},
        {"stalk_damage", "K2"},
        {"intercept_ratio", "K3"},
        {"intercept_exec_bonus", "K3"},
        {"S2_1", "S2"},
        {"S2_2", "P1_2"},
    }};

    // A fresh profile on the run's one catalog document.
    Progression();

    // ---- Wallet, ranks and choices
    // -------------------------------------------------------------------------
    int64_t coins = 0;
    int64_t stars = 0;
    int64_t plumes = 0;
    int unlocked_ring = 1;       // highest open ring, 1 to MAX_RING
    RankMap levels;              // node id -> rank, only ranks above 0
    RankMap granted_tech;        // node id -> lowest ranks granted free by a star core
    int duration_index = 0;      // copy of the W2 family rank
    int tool_index = 0;          // the equipped tool; always one for which tool_available holds
    bool festival = false;       // the next workday is a festival day; only while X3 is owned
    bool filter_enabled = true;  // the selective-herding switch of family E15

    // ---- Lookup tables: views of the shared catalog document ---------------------------------------------
    NodeDefinitions definitions;  // node id -> CatalogNode, document order
    RingGates gates;              // ring 2 to 7 -> RingGate
    FamilyNodes family_nodes;     // family id -> its nodes, document order
    NodeOffsets node_offsets;     // node id -> family rank where the node's first rank begins
    CatalogParams params;

    // ---- Codex, days, records, medals, hints
    // ------------------------------------------------------------------
    Codex codex;
    int64_t days = 0;
    int64_t total_play_seconds = 0;
    nlohmann::ordered_json records = nlohmann::ordered_json::object();  // keys appear when first written
    std::vector<std::string> achievements;        // decimal medal indices, in the order won
    std::vector<int> last_unlocked_achievements;  // medals won by the latest day record (not saved)
    std::vector<std::string> tutorial_flags;

    // ---- Season state and star cores ---------------------------------------------------------------------
    int season_index = 0;  // 0 spring, 1 summer, 2 autumn, 3 winter; in force only once season_count > 0
    int64_t season_count = 0;
    int64_t season_days = 0;
    bool season_cleared = false;
    int64_t season_clear_day = 0;
    int64_t season_seals = 0;
    int64_t total_seals_earned = 0;
    int64_t ceremony_shown_season = -1;
    std::vector<int> seasons_cleared_set;
    RankMap star_cores;  // core id -> level, only bought cores

    // ---- Themes -------------------------------------------------------------------------------------------
    std::string selected_theme = "qinghe";
    std::vector<std::string> unlocked_themes{"qinghe"};  // in the order of unlocking

    // ---- Rank queries (ids are translated through LEGACY_KEYS, except for node_stat_offset) ---------------
    // The family id of the node; an id that is no node comes back as it is (after translation).
    std::string stat_of(std::string_view id) const;
    // The node's ring; 1 for an id that is no node, family ids included.
    int ring_of(std::string_view id) const;
    int node_stat_offset(std::string_view id) const;
    // A node's rank; for a family id the sum of its nodes' ranks; 0 for anything else.
    int level(std::string_view id) const;
    // The price of the node's next rank; the empty record when it is maxed or the id is no node.
    CurrencyAmounts cost(std::string_view id) const;
    // Sets a node's rank (clamped to its rank count), or spreads a family total over its nodes in document
    // order, each filled before the next. Gives the highest ring that holds a rank afterwards, at least 1.
    int set_stat_level(std::string_view id, int total_rank);

    // ---- Stat values ------------------------------------------------------------------------------------
    // The stat named by key at the family's current rank (rank < 0) or at the given family rank. Whole-number
    // stats come back as whole doubles. A key that is no stat gives level(key).
    double value(std::string_view key, int rank = -1) const;
    // Whole seconds of a workday at the W2 family rank (or at_rank when 0 or more), index clamped to 0..5.
    int workday_seconds(int at_rank = -1) const;
    // Seconds species kind waits before it enters the day.
    double species_entry_delay(int kind, int at_rank = -1) const;
    // The most stars and plumes one day may pay at a duration tier 0 to 5.
    int star_cap_for_tier(int tier, bool is_festival = false) const;
    int plume_cap_for_tier(int tier) const;
    // The info popover of "coins", "stars" or "plumes"; empty texts for any other key.
    InfoText currency_info(std::string_view key) const;
    // The info popover of tool tid 0 to 3 with its status; empty texts for any other tid.
    static InfoText tool_info(int tid, bool unlocked, bool active);
    // A percentage figure: the whole number when pct is whole (within 0.00001, relative above 1), else one
    // decimal.
    static std::string _fmt_pct(double pct);
    bool tool_available(int index) const;

    CurrencyAmounts wallet() const { return {coins, stars, plumes}; }
    // Adds to coins, stars and plumes, each held within [0, COUNTER_MAX].
    void add_to_wallet(const CurrencyAmounts& amount);

    // The medal bonus in percent for a number of medals: 2 each for the first 20, 0.5 each beyond, at
    // most 50.
    static double achievement_bonus_for_count(int64_t count);
    double achievement_value_bonus() const;

    // ---- Species codex ----------------------------------------------------------------------------------
    // How many of the species' four thresholds count reaches, in order; 0 for a kind outside 0..7.
    static int codex_tier_for(int kind, int64_t count);
    // The first threshold above count; -1 when all are reached or for a kind outside 0..7.
    static int64_t codex_next_for(int kind, int64_t count);
    // The codex page of kind (clamped to 0..7) from any codex record.
    static CodexInfo codex_info_from(const Codex& codex, int kind);
    int64_t codex_completed(int kind) const;
    int codex_tier(int kind) const;
    double codex_value_mult(int kind) const;
    bool codex_perk_unlocked(int kind) const { return codex_tier(kind) == 4; }
    // How many of the 8 species stand at minimum_tier or higher.
    int codex_tiers_at_least(int minimum_tier) const;

    // ---- Seasons and star cores ---------------------------------------------------------------------------
    const SeasonRule& season_rule() const { return Seasons::active_rule(season_index, season_count); }
    const SeasonRule& next_season_rule() const { return Seasons::season_def(season_index + 1); }
    std::string_view season_display_name() const { return season_rule().name; }

    int core_level(std::string_view core_id) const { return star_cores.get(core_id); }
    double core_value_mult() const { return Seasons::value_mult_for(core(Seasons::SC5)); }
    double core_rare_mult() const { return Seasons::rare_mult_bonus_for(core(Seasons::SC6)); }
    LeaderBonusDrops core_leader_bonus_drops() const {
        return Seasons::leader_bonus_drops_for(core(Seasons::SC7));
    }
    double core_power_mult() const { return Seasons::power_mult_for(core(Seasons::SC9)); }
    int core_radius_bonus() const { return Seasons::radius_bonus_for(core(Seasons::SC9)); }
    double core_fever_dur_bonus() const { return Seasons::fever_dur_bonus_for(core(Seasons::SC10)); }
    double core_fever_cd_reduction() const { return Seasons::fever_cd_reduction_for(core(Seasons::SC10)); }
    double core_partner_dmg_mult() const { return Seasons::partner_dmg_mult_for(core(Seasons::SC11)); }
    double core_partner_spd_mult() const { return Seasons::partner_spd_mult_for(core(Seasons::SC11)); }
    double core_gift_cd_reduction() const { return Seasons::gift_cd_reduction_for(core(Seasons::SC12)); }
    int core_gift_extra_cap() const { return Seasons::gift_extra_cap_for(core(Seasons::SC12)); }
    double core_gift_dur_bonus() const { return Seasons::gift_dur_bonus_for(core(Seasons::SC12)); }

    // ---- Purchases and the tech refund (ids translated through LEGACY_KEYS, the refund's node id not) -----
    // Why the node cannot be bought yet: "尚未开放" for an id that names no node, "需破锁：..." while its
    // ring is sealed, else the missing prerequisites. Empty when only the wallet decides; the node's own rank
    // is not looked at, so ask cost() first to tell a maxed node.
    std::string requirement(std::string_view id) const;
    // requirement(id) is empty, told without building the text (allocates nothing).
    bool requirement_met(std::string_view id) const;
    // The wallet holds every currency of costs; false for the empty record (a maxed node).
    bool can_afford(const CurrencyAmounts& costs) const;
    // Nodes that could be bought right now.
    int affordable_node_count() const;
    // Buys the node's next rank: pays for it, then equips a tool node's tool, renews the workday length,
    // turns on the festival for X3 and brings the theme unlocks up to date. False (nothing changed) when the
    // node is maxed, locked, too dear or no node.
    bool buy(std::string_view id);
    // One rank of node_id together with every node that thereby loses its prerequisites, or the whole
    // season's tech for the empty id. The empty record when nothing would be taken back.
    RefundPreview preview_tech_refund(std::string_view node_id = "") const;
    // Applies preview_tech_refund: ranks, free-rank marks, wallet, workday length, tool and festival.
    bool refund_tech(std::string_view node_id = "");

    // ---- Ring seals ---------------------------------------------------------------------------------------
    // The name of the highest open ring, such as "Ⅰ · 雏鸡晨牧".
    std::string_view current_ring_name() const;
    // The gate that opens ring; the empty record for ring 1 and past MAX_RING.
    RingGate gate_for_ring(int ring) const;
    // The gate of the next ring; the empty record once every ring is open.
    RingGate next_gate() const { return gate_for_ring(unlocked_ring + 1); }
    GateProgress gate_progress(int ring) const;
    // gate_progress(ring).ready without the text (allocates nothing).
    bool gate_ready(int ring) const;
    // A seal's witness count as the profile judges it: count x the SC1 multiplier, rounded half away from
    // zero and at least 1; the count itself while the multiplier is 1.
    int64_t witness_target(int64_t count) const;
    bool can_unseal_next_ring() const;
    // Opens exactly one ring when its seal can be broken, and brings the theme unlocks up to date.
    bool unseal_next_ring();

    // ---- Day record and medals
    // ------------------------------------------------------------------------------ Folds a settled day into
    // the day counters, records, codex and season state, unlocks themes and judges the medals
    // (last_unlocked_achievements). True when the day beat a record, won the festival for the first time,
    // cleared the season or cleared it faster than ever. The wallet is the caller's business.
    bool record_day(const DayResult& result);
    // Unlocks every medal whose condition holds and that is not yet held, pays its reward, and gives the
    // newly unlocked indices in ascending order.
    std::vector<int> evaluate_achievements(const AchievementContext& context);

    // ---- Star cores
    // ------------------------------------------------------------------------------------------ Seals for
    // the core's next level; 0 at its top level or for an id that names no core.
    int core_cost(std::string_view core_id) const {
        return Seasons::core_next_cost(core_id, core_level(core_id));
    }
    bool can_buy_core(std::string_view core_id) const;
    // Raises the core one level for its seals. At the very start of a later season SC2 and SC3 act at once;
    // otherwise they wait for the next pilgrimage.
    bool buy_core(std::string_view core_id);

    // ---- Seasons and the pilgrimage
    // -------------------------------------------------------------------------- The pilgrimage screen is
    // offered at all.
    bool pilgrimage_unlocked() const;
    bool can_pilgrimage() const { return season_cleared; }
    PilgrimagePreview preview_pilgrimage() const;
    // Closes a cleared season: pays its seals, resets the season's wallet, ranks, ring, tool and festival,
    // moves to the next season and applies the star cores that act at a season's start.
    PilgrimageResult perform_pilgrimage();

    // ---- Themes and manor facilities -------------------------------------------------------------------
    // True for "qinghe" and every id in unlocked_themes.
    bool is_theme_unlocked(std::string_view theme_id) const;
    // Lists every theme that has become eligible and falls back to "qinghe" when the selection is locked.
    // Never removes a theme.
    void sync_theme_unlocks();
    // Selects an unlocked theme of the table; false (nothing changed) for anything else.
    bool set_selected_theme(std::string_view theme_id);
    // Which facilities are built, evaluated from the current state on every call.
    ManorFlags manor_facility_flags() const;
    int manor_built_count() const { return manor_facility_flags().built_count(); }

    // ---- The profile document (progression_document.cpp) -------------------------------------------------
    static constexpr int VERSION = 4;                 // the document format snapshot writes
    static constexpr size_t MAX_TUTORIAL_FLAGS = 16;  // restore keeps at most this many
    // The whole profile as one self-contained record (27 keys, "version" 4); a copy in every part.
    ProfileDocument snapshot() const;
    // Rebuilds the profile from a document of version 1 to 4, clamping, migrating and filling defaults.
    // False, with the profile left exactly as it was, when the document is no record, its "version" is not
    // 1 to 4 or its "levels" is no record; true for anything else. The transient last_unlocked_achievements
    // is no part of the document and is kept.
    bool restore(const ProfileDocument& data);
    // The test restore starts with: a record with a "version" of 1 to 4 and a "levels" record.
    static bool accepts(const ProfileDocument& data);
    // A whole number from any stored value: a finite number clamped to [minimum, maximum] and truncated
    // toward zero; minimum for anything else and for a missing value (nullptr).
    static int64_t _bounded(const nlohmann::ordered_json* value, int64_t minimum, int64_t maximum);
    static int64_t _bounded(const nlohmann::ordered_json& value, int64_t minimum, int64_t maximum) {
        return _bounded(&value, minimum, maximum);
    }
    // Sets a one-time hint flag; false when the flag is empty or already set.
    bool mark_tutorial(std::string_view flag);
    // The profile holds anything worth a file: days, currencies, ranks, a ring past the first, seasons,
    // seals, star cores, a second theme or a cleared season.
    bool has_progress() const;

    // ---- Save slots (save_slots.cpp) -------------------------------------------------------------------
    // This profile summarised for the save screens as slot (0 to 2).
    SlotInfo slot_info(int slot, bool exists = true) const;
    // Fills this profile from the first source that restores: the slot file, its backup, then (when
    // legacy_path is not empty) the older key-value file. Leaves the profile as it was when none does, and
    // never writes a file.
    ProfileSource load_profile(std::string_view path = SAVE_PATH, std::string_view legacy_path = LEGACY_PATH);
    // Writes the snapshot to path.tmp (flushed and synced), copies a valid old slot file over path.bak
    // through path.bak.tmp, then renames path.tmp over the slot file. True when the slot file now holds this
    // profile; on false the slot file keeps its previous body and the temporary files are removed. The
    // profile itself is never changed.
    bool save_profile(std::string_view path = SAVE_PATH,
                      const SaveFileOps& ops = SaveFileOps::standard()) const;

  private:
    // Reads a document that accepts() took into this fresh profile: everything restore does after its check.
    void _fill_from(const ProfileDocument& data);
    // Three lists of 8 zeros.
    void _reset_codex();
    static std::vector<int64_t> _zero_species_array();

    int core(Seasons::CoreIndex index) const { return star_cores.at(index); }

    // The node's parents are met under ranks (read straight from the map): every one in AND mode, any one in
    // OR mode, always without parents. False for an id that names no node.
    bool _refund_parents_met(std::string_view id, const RankMap& ranks) const;
    // The SC3 starter kit at level: free N1_1 and E1_1; ring 2, a free lasso, equipped; a free W2_1.
    void _apply_sc3_level(int level);
    // Gives the node rank 1 free of charge, only when it has no rank yet.
    void _grant_starter_tech(std::string_view node_id);
    // The sum of the ranks of a family's nodes, by family position.
    int family_rank(int family_index) const;

    const ProfileLookup* lookup_;
};

}  // namespace wendleby
