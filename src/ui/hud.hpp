// The interface over the field: the HUD frame with its three layers (the run display, the screen layer
// and the top layer), the 480 by 270 stage fitted into the window and the handheld's safe area, the skin,
// the widget kit every screen is built with, the modal frame, the info popover and touch scrolling.
//
// Files: hud.cpp (build, layers, layout, per-frame update, input hook, `tool_icon`, `_short_num`),
// hud_skin.cpp (`_build_unified_theme`), hud_kit.cpp (box builders, node helpers, `_open_overlay`,
// `_modal`, `hide_modal`, `_add_seal_badge`, the bottom button row), hud_popover.cpp, hud_touch_scroll.cpp,
// hud_run.cpp (the run display: top bar, clock and its flash, beat gems, stock slots, coins, pause button,
// status strip, fever meter, gift chips), hud_notices.cpp (species banner, guide toast, achievement
// toasts, fever barrage, their ageing);
// the screens, one file each: hud_title.cpp (the title), hud_pause.cpp (pause, exit and reset
// confirmations), hud_slots.cpp (new game, save manager, slot deletion), hud_settings.cpp (settings,
// `set_active_theme`), hud_results.cpp (the results screen, `_currency_row`, `_add_tool_slot`),
// hud_records.cpp (medals and records), hud_ceremony.cpp (the festival ceremony), hud_themes.cpp,
// hud_credits.cpp, hud_guidebook.cpp, hud_pilgrimage.cpp, hud_taptap.cpp (the TapTap screens),
// hud_shop.cpp (the star chart's host and the tech refund dialog).
//
// Screens keep no state between shows: each show builds its screen whole with the kit below. Handles to
// nodes that a rebuild may free (`panel`, `pause_button`, the popover, scroller targets) are weak: they
// read as null once their node is gone.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/controls.hpp"
#include "engine/scroll.hpp"
#include "engine/texture.hpp"
#include "engine/theme.hpp"
#include "engine/tween.hpp"
#include "harvest/gifts.hpp"
#include "scenery/backdrop.hpp"
#include "workday/services.hpp"

namespace wendleby {

// A handle to a node that reads null once the node is destroyed.
template <class T>
class NodeRef {
  public:
    NodeRef() = default;
    NodeRef(T* node) : ptr_(node), token_(node ? node->alive_token() : std::weak_ptr<void>{}) {}  // NOLINT
    // Null once the node is destroyed or queued for it (taken out of the tree by a rebuild).
    T* get() const { return token_.expired() || ptr_->is_queued_for_deletion() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = NodeRef(); }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

class Hud : public HudService {
  public:
    // --- shared constants ---
    static constexpr std::string_view PIXEL_FONT = "assets/fonts/fusion_pixel/fusion-pixel-12px-proportional-zh_hans.otf.woff2";
    static constexpr std::string_view COIN = "assets/icons/coin.png";
    static constexpr std::string_view GOLD_STAR = "assets/pixel_search/gold-star.png";
    static constexpr std::string_view CROWN_FEATHER = "assets/pixel_search/crown-feather.png";
    static constexpr std::string_view WHEAT_ICON = "assets/pixel_search/wheat.png";
    static constexpr std::string_view FEVER_ICON = "assets/pixel_search/tech-s4-fever.png";
    static constexpr std::string_view GIFT_BOX_ICON = "assets/pixel_search/tech-l1-gift.png";
    static constexpr std::string_view HARVEST_SEAL_ICON = "assets/pixel_search/harvest-seal.png";
    static constexpr std::array<std::string_view, 4> SEASON_ICONS = {
        "assets/pixel_search/season-spring.png", "assets/pixel_search/season-summer.png",
        "assets/pixel_search/season-autumn.png", "assets/pixel_search/season-winter.png"};
    // By star-core id "SC1" to "SC12", in that order.
    static constexpr std::array<std::string_view, 12> CORE_ICONS = {
        "assets/pixel_search/core-sc1-seal.png",      "assets/pixel_search/core-sc2-capital.png",
        "assets/pixel_search/core-sc3-legacy.png",    "assets/pixel_search/core-sc4-hourglass.png",
        "assets/pixel_search/core-sc5-starlight.png", "assets/pixel_search/core-sc6-starrain.png",
        "assets/pixel_search/core-sc7-plume.png",     "assets/pixel_search/core-sc8-blessing.png",
        "assets/pixel_search/core-sc9-rhythm.png",    "assets/pixel_search/core-sc10-ember.png",
        "assets/pixel_search/core-sc11-bond.png",     "assets/pixel_search/core-sc12-fortune.png"};
    // Coins, stars, plumes: the wallet's order.
    static constexpr std::array<std::string_view, 3> CURRENCY_ICONS = {COIN, GOLD_STAR, CROWN_FEATHER};
    static constexpr std::array<std::string_view, 3> CURRENCY_NAMES = {"金币", "金星", "冠羽"};
    static constexpr int ACHIEVEMENTS_PER_PAGE = 12;

    static constexpr std::string_view TEX_PANEL_MODAL = "assets/ui/panel_modal.png";
    static constexpr std::string_view TEX_PANEL_PAPER = "assets/ui/panel_paper.png";
    static constexpr std::string_view TEX_PANEL_WOOD = "assets/ui/panel_wood.png";
    static constexpr std::string_view TEX_BTN_LIGHT = "assets/ui/btn_light.png";
    static constexpr std::string_view TEX_BTN_DARK = "assets/ui/btn_dark.png";
    static constexpr std::string_view TEX_BANNER = "assets/ui/banner_ribbon.png";
    static constexpr std::string_view TEX_BEAT_ON = "assets/ui/beat_gem_on.png";
    static constexpr std::string_view TEX_BEAT_OFF = "assets/ui/beat_gem_off.png";
    static constexpr std::string_view TEX_MEDAL_FRAME = "assets/ui/medal_frame.png";

    // Palette.
    static const engine::Color INK;          // #203e31 default text, dark text on paper
    static const engine::Color MUTED;        // #4e6150 secondary text, captions, hints
    static const engine::Color PAPER;        // #fff1ce light text on dark strips, ribbon titles
    static const engine::Color PAPER_DIM;    // #e5d7b0
    static const engine::Color GOLD;         // #f2cf7c
    static const engine::Color GOLD_BRIGHT;  // #ffe59c
    static const engine::Color FOREST_DARK;  // #213d32 the title screen's dark green
    static const engine::Color DANGER_INK;   // #8d352c

    // The stage every screen is laid out on.
    static constexpr engine::Vec2 STAGE_SIZE{480, 270};

    // What the device reports for the safe area (physical pixels). SDL offers no safe-area query here,
    // so the default answers no safe area and the insets stay zero; the rule that reads it is whole.
    struct DeviceScreen {
        bool has_display = false;
        bool handheld = false;
        engine::Vec2 screen_size;
        engine::Rect2 safe_area;  // from (sx, sy) to (ex, ey)
    };
    std::function<DeviceScreen()> device_screen;

    // Makes the picture behind a screen opened from the title. The default is a plain `FOREST_DARK`
    // fill; main.cpp may put the title backdrop in its place.
    using BackdropFactory =
        std::function<std::unique_ptr<Backdrop>(std::string_view name, std::string_view theme_id, bool modal_mode)>;
    BackdropFactory backdrop_factory;

    Hud();
    ~Hud() override;

    // --- the service ---
    bool offers(std::string_view operation) const override;
    void update_run(const RunFeed& feed) override;
    void show_guide_toast(std::string_view text, double duration) override;
    void show_species_banner(int kind, std::string_view text) override;
    void clear_run_effects() override;
    void flash_clock_extend(double total_extra, double max_extra) override;
    void trigger_fever_barrage(int duration_sec) override;
    void enqueue_achievement_toast(int medal_idx, std::string_view title, std::string_view desc) override;
    void set_active_theme(std::string_view theme_id) override;
    void apply_safe_layout() override { apply_safe_layout(std::nullopt, std::nullopt); }
    void hide_modal() override;
    void show_start(const Plan& plan, bool animate_intro = false) override;
    void show_pause(std::string_view message = "随时可调整设置或返回当前牧场") override;
    void show_settings(const Settings& settings, bool from_title = true) override;
    void show_results(const ResultsInfo& info) override;
    void show_themes(const Progression& profile, bool from_title = true, bool from_settings = true) override;
    void show_credits(bool from_title = true) override;
    void show_guidebook(const Progression& profile, std::string_view section) override;
    void show_pilgrimage(const Progression& profile, std::string_view tab, std::string_view selected_core,
                         bool confirm_armed, std::string_view notice_text, bool from_title) override;
    void show_achievements_and_records(const Progression& profile, std::string_view tab, int page,
                                       bool from_title) override;
    void show_festival_ceremony(const CeremonyInfo& info) override;
    // --- the TapTap screens (hud_taptap.cpp) ---
    void show_taptap_confirmation(bool review) override;
    void show_taptap_play(std::string_view message, std::string_view button_text, bool from_title) override;
    void show_exit_confirmation() override;
    void show_reset_confirmation(bool from_title = false) override;
    void show_new_game(int empty_slot, int active_slot) override;
    void show_saves(const std::array<SlotInfo, 3>& slots, int active_slot) override;
    void show_delete_slot_confirmation(int slot) override;
    // The star chart and the tech refund dialog (hud_shop.cpp).
    void show_astrolabe(const Progression& profile, const Plan& plan, std::string_view notice, int unseal_ring = 0,
                        std::string_view onboarding_tip = {}, bool auto_focus_gate = false,
                        std::string_view upgraded_node = {}, bool upgraded_maxed = false) override;
    void show_tech_refund(const Progression& profile, std::string_view node_id, const RefundPreview& preview) override;
    engine::Vec2 stock_target_pos(int kind) const override;
    engine::Vec2 clock_target_pos() const override;

    // --- frame and layout (hud.cpp) ---
    // Fits the stage into the window and the safe area. `override_insets` (left, top, right, bottom) is
    // kept for every later layout when its first value is 0 or more; `override_size` stands in for the
    // window when both sides are at least 10.
    void apply_safe_layout(std::optional<std::array<double, 4>> override_insets,
                           std::optional<engine::Vec2> override_size);
    std::array<double, 4> _device_insets(engine::Vec2 window) const;
    // The notices' ageing, once per rendered frame in every state (hud_notices.cpp).
    void step_run_effects(double delta);
    static engine::TextureRegion tool_icon(int index);
    static std::string _short_num(int64_t n);
    static void _short_num(std::string& out, int64_t n);

    void _ready() override;
    void _process(double delta) override;
    void _input(engine::InputEvent& event) override;

    // --- skin (hud_skin.cpp) ---
    static engine::ThemeRef _build_unified_theme();

    // --- widget kit (hud_kit.cpp) ---
    // Box styles. Pad p gives inner margins p left and right and p / 2 above and below; the pressed sink
    // makes them p / 2 + 1 above and max(0, p / 2 − 1) below. A nine-patch without pad or sink keeps
    // its cut margins; a flat box has margins from pad 0 up (pad 0: none at all), else its border width.
    static std::shared_ptr<engine::StyleBoxTexture> _nine_rect(std::string_view image, int left, int top, int right,
                                                               int bottom, engine::Color tint = engine::Color::white(),
                                                               double pad = 0, bool pressed_sink = false);
    static std::shared_ptr<engine::StyleBoxTexture> _nine(std::string_view image, int margin,
                                                          engine::Color tint = engine::Color::white(), double pad = 0);
    static std::shared_ptr<engine::StyleBoxTexture> _nine_pressed(std::string_view image, int margin,
                                                                  engine::Color tint = engine::Color::white(),
                                                                  double pad = 0);
    static std::shared_ptr<engine::StyleBoxFlat> _flat(engine::Color fill, engine::Color border, int radius,
                                                       int width = 1, double pad = -1, bool pressed_sink = false);
    static std::shared_ptr<engine::StyleBoxFlat> _flat_pressed(engine::Color fill, engine::Color border, int radius,
                                                               int width = 1, double pad = 2);

    // Node helpers: each makes a node on `parent` at `rect` (the parent's coordinates). They touch no HUD
    // state, so the star chart builds with them too.
    // A panel drawn with `style`; ignores the pointer.
    static engine::Panel* _panel(engine::Control* parent, const engine::Rect2& rect, std::shared_ptr<const engine::StyleBox> style);
    // A label, vertically centred, left-aligned, in its own size and colour, neither wrapped nor trimmed.
    static engine::Label* _label(engine::Control* parent, std::string_view text, const engine::Rect2& rect, int size,
                          engine::Color color = INK);
    // A picture fitted into `rect` keeping its aspect, centred, nearest; ignores the pointer. Shown at a
    // size that is no whole multiple of its pixels, the picture's variant drawn for that size is used
    // when one exists ("coin_14.png" beside "coin.png").
    static engine::TextureRect* _icon(engine::Control* parent, std::string_view image, const engine::Rect2& rect);
    // A label on `panel` at x 12 and `y`, as wide as the panel less 24, centred both ways.
    engine::Label* _center(std::string_view text, double y, int size, engine::Color color = INK);
    // A button in a skin variation ("" the plain button), with the pointing hand, focusable; every press
    // calls `action`.
    static engine::Button* _button(engine::Control* parent, std::string_view caption, const engine::Rect2& rect,
                            std::function<void()> action, std::string_view variation = {});
    // The picture file for `image` shown `shown` pixels wide, or `image` itself.
    static std::string _sized_variant(std::string_view image, int natural, int shown);

    // Screen builders. The overlay build clears the screen layer (keeping the background when asked and
    // both of its parts still exist) and shows it.
    void _open_overlay(bool preserve_bg = false);
    // Opens a modal screen on `bounds` (stage coordinates) and returns its panel for the screen's controls.
    engine::Control* _modal(const engine::Rect2& bounds, std::string_view ribbon_title = {}, bool from_title = false,
                            std::string_view modal_key = {});
    static double _ribbon_width(std::string_view title, double bounds_width);
    // The small box `SealBadge` on the top right corner of `button` (from 32 left of the corner to 4
    // right of it, 6 above and below the top edge), growing leftward and downward for a longer text.
    // It is placed by the button's present size: call it once the button has its final size.
    engine::Panel* _add_seal_badge(engine::Button* button, std::string_view text);

    // --- the results screen (hud_results.cpp) ---
    // Product slots of (species id, count): rows of four, each centred, or "今日暂无产出".
    void _draw_result_products(const std::vector<std::pair<int, int64_t>>& items);
    // Three equal cells (coins, stars, plumes) on `panel` at `bounds` (panel coordinates); returns the
    // amount labels in that order. Cells with a non-empty info open the popover on a press.
    std::array<engine::Label*, 3> _currency_row(const engine::Rect2& bounds, const std::array<int64_t, 3>& values,
                                                engine::Color color = INK,
                                                const std::array<InfoText, 3>* infos = nullptr);
    // A tool slot toggle: pressed exactly when `active`; only an unlocked, unequipped slot calls
    // `on_select`, any other press puts the pressed state back and calls `on_inspect`.
    engine::Button* _add_tool_slot(engine::Control* parent, const engine::Rect2& bounds, int tid, bool unlocked,
                                   bool active, std::function<void()> on_select,
                                   std::function<void()> on_inspect = {});
    // A paper strip and a dark strip on `parent` (the screens' two kinds of band).
    engine::Panel* _paper_strip(engine::Control* parent, const engine::Rect2& rect);
    engine::Panel* _dark_strip(engine::Control* parent, const engine::Rect2& rect);
    // The `SEASON_ICONS` index a season's name asks for: by its first character, 夏 1, 秋 2, 冬 3, else 0.
    static int _season_icon_index(std::string_view season_name);

    // A row of buttons along the foot of `panel`: BOTTOM_ROW_FOOT above its lower edge, BOTTOM_ROW_SIDE
    // from its sides, BOTTOM_ROW_GAP apart, equal widths, left to right as given.
    struct RowButton {
        std::string_view caption;
        std::string_view variation;
        std::function<void()> action;
        std::string_view name = {};
    };
    static constexpr double BOTTOM_ROW_FOOT = 14, BOTTOM_ROW_SIDE = 16, BOTTOM_ROW_GAP = 8;
    std::vector<engine::Button*> _bottom_row(const std::vector<RowButton>& buttons, double height);
    // A small modal screen: centred lines (INK, or MUTED when secondary) and a bottom row of buttons,
    // 26 high; the first button takes the focus. Returns the row.
    struct ScreenLine {
        std::string text;
        double y;
        int size;
        bool secondary = false;
    };
    std::vector<engine::Button*> _small_screen(const engine::Rect2& bounds, std::string_view ribbon, bool from_title,
                                               std::string_view modal_key, const std::vector<ScreenLine>& lines,
                                               const std::vector<RowButton>& buttons);
    // An action that emits `command` with `word`.
    std::function<void()> _command_action(std::string_view word);

    // --- title (hud_title.cpp) ---
    // Builds a title button: node name `id`, filling its row, `height` its minimum; a press sets
    // `title_focus` to `id` and then emits `word`.
    engine::Button* _title_button(engine::Control* parent, std::string_view id, std::string_view caption,
                                  std::string_view word, std::string_view variation, double height);
    engine::HBoxContainer* _title_row(engine::Control* parent, int index);
    engine::Label* _title_label(engine::Control* parent, std::string_view text, int size, engine::Color color,
                                int outline = 0);
    engine::Control* _title_space(engine::Control* parent, double height);
    engine::TextureRect* _title_wheat(engine::Control* parent);
    // The shade over the title backdrop: the gradient baked at the window's size.
    engine::Control* _title_shade(engine::Control* parent);
    void _focus_title(const std::vector<engine::Button*>& candidates,
                      const std::vector<std::vector<engine::Button*>>& rows);
    void _animate_title_intro(engine::Control* column, const std::vector<engine::Control*>& rows);
    // The column's place on the stage and its least width.
    static constexpr engine::Vec2 TITLE_COLUMN_ORIGIN{22, 14};
    static constexpr double TITLE_COLUMN_MIN_WIDTH = 180;
    static constexpr std::string_view TITLE_BACKDROP_NAME = "Tumblefold背景";
    NodeRef<engine::Control> title_column;

    // --- save slots (hud_slots.cpp) ---
    // The save manager for any number of records: the first three make cards.
    void _show_saves(std::span<const SlotInfo> slots, int active_slot);

    // --- info popover (hud_popover.cpp) ---
    void show_info_popover(std::string_view title, std::string_view body, engine::Vec2 anchor);
    void hide_info_popover();
    bool popover_scrollable() const { return popover_scrollable_; }

    // --- touch scrolling (hud_touch_scroll.cpp) ---
    struct TouchScroller {
        NodeRef<engine::Control> target;
        std::vector<NodeRef<engine::Button>> buttons;
        NodeRef<engine::Label> up_ind, down_ind;
        int active_id = -2;  // -2 idle, -1 the mouse, 0+ a finger
        engine::Vec2 start_pos, last_pos;
        bool dragging = false;
        double vel = 0.0;
        uint64_t suppress_until_msec = 0;
        uint64_t last_msec = 0;
    };
    void _bind_touch_scroll(engine::Control* target, const std::vector<engine::Button*>& buttons = {},
                            engine::Control* arrow_host = nullptr);
    void _clear_touch_scrollers();
    bool _should_suppress_scroll_click(const engine::Control* target) const;
    void _step_touch_scrollers(double delta);
    bool _handle_touch_scroll_input(const engine::InputEvent& event);
    static double _scroll_get(const engine::Control* target);
    static double _scroll_max(const engine::Control* target);
    static void _scroll_set(engine::Control* target, double value);
    void _update_scroll_indicators(TouchScroller& s);
    void _refresh_all_scroll_indicators();

    // --- the guidebook (hud_guidebook.cpp) ---
    // One entry of the guidebook's list, built with the screen.
    struct GuideEntry {
        std::string name, title, body;
        engine::TextureRegion icon, list_icon, drop_icon;  // drop_icon: the animals tab only
    };
    // The entries of a tab ("animals", "tools" or "gifts"; anything else is "animals").
    static std::vector<GuideEntry> _guide_entries(const Progression& profile, std::string_view tab);
    // The body of a gift entry: condition, box, duration, a blank line and the description.
    static std::string _gift_body(const BuffDef& buff, int pool_level);
    // A real number with its decimals, at least one: 10 -> "10.0", 6.5 -> "6.5", 0.25 -> "0.25".
    static std::string _real_text(double value);
    // A list button's press: ignored right after a drag (the current entry pressed again), else it
    // becomes the selection.
    void _guide_select(int index);
    // Keeps the focused list button inside the list's view (once per frame).
    void _guide_follow_focus();
    // The twelve lines of the credits screen; the first two are the game's makers.
    static const std::array<std::string_view, 12>& credit_lines();
    // --- run display (hud_run.cpp) ---
    // The stock slots' area in the top bar (stage coordinates).
    static constexpr engine::Rect2 STOCK_ZONE{{158, 5}, {186, 31}};
    // The top bar spans y 0 to 40 and the status strip y 250 to 270; the barrage fills the band between.
    static constexpr double TOP_BAR_H = 40;
    static constexpr double STATUS_Y = 250;
    // The clock's centre: the time orbs' target.
    static constexpr engine::Vec2 CLOCK_CENTER{126, 14};
    // The first slot's centre in the row layout: where products fly for a species without a slot.
    static constexpr engine::Vec2 FIRST_SLOT_CENTER{166, 20};
    static constexpr double FEVER_FILL_MAX = 108;
    // The gift strip hangs under the top bar's left end and wraps before it reaches the banner.
    static constexpr engine::Rect2 GIFT_STRIP{{4, 42}, {154, 40}};

    struct StockSlot {
        NodeRef<engine::TextureRect> icon;  // "StockIcon_" and the species id
        NodeRef<engine::Label> label;       // "StockCount_" and the species id
        engine::Vec2 center;                // the icon's centre, stage coordinates
        bool compact = false;               // the two-row grid
        bool used = false;                  // the species has a slot
        int64_t shown = -1;                 // the count now written
        int waiting = -1;                   // 1 dimmed, 0 full, -1 not set yet
    };

    // Rebuilds the slots for these species (ids 0 to 7, repeats dropped, chicken when none is left) unless
    // they are the ones shown.
    void configure_stock_slots(const std::vector<int>& kinds);
    void _update_gift_strip(const std::vector<GiftHudEntry>& list);
    // The clock's tint: its text colour while tinted, none (INK) otherwise.
    std::optional<engine::Color> clock_tint() const { return clock_tint_; }

    NodeRef<engine::Label> clock, clock_extend_label, round_label, coin_label, status, fever_label;
    std::shared_ptr<engine::Tween> clock_extend_tween;
    NodeRef<engine::Control> stock_container, fever_meter;
    NodeRef<engine::ColorRect> fever_fill;
    std::vector<int> stock_kinds;
    std::array<StockSlot, 8> stock_slots;  // by species id
    std::array<NodeRef<engine::TextureRect>, 4> beat_lights;
    NodeRef<engine::FlowContainer> gift_strip;
    std::string _last_gift_sig;
    // The strip's chips in order, kept across the day (the first as many as the gifts shown, the rest
    // hidden), each with the gift it was last filled for.
    struct GiftChip {
        NodeRef<engine::PanelContainer> panel;
        NodeRef<engine::TextureRect> icon;
        NodeRef<engine::Label> label;
        std::string id;
        bool double_edge = false;
        engine::Color color;
        bool shaped = false;
    };
    std::vector<GiftChip> gift_chips_;

    // --- in-day notices (hud_notices.cpp) ---
    struct BarrageLine {
        std::string text;
        double y = 0;  // baseline on the barrage surface
        int size = 10;
        double delay = 0, life = 1;
        engine::Color col, bg;
        bool hero = false;
        double age = 0;
    };
    struct QueuedMedal {
        int idx = 0;
        std::string title, desc;
    };
    void _draw_barrage(engine::Canvas& canvas) const;

    NodeRef<engine::Panel> species_banner;
    NodeRef<engine::TextureRect> species_banner_icon;
    // The banner's icon of each species (its size-drawn copy when it has one), looked up on its first banner.
    struct BannerIcon {
        engine::TextureRef texture;
        bool sized = false;
        bool found = false;
    };
    std::array<BannerIcon, 8> species_banner_icons_{};
    NodeRef<engine::Label> species_banner_label;
    double species_banner_age = 99.0;
    NodeRef<engine::Panel> guide_toast;
    NodeRef<engine::Label> guide_toast_label;
    double guide_toast_age = 99.0;
    double guide_toast_life = 4.0;
    NodeRef<engine::DrawSurface> barrage_canvas;
    std::vector<BarrageLine> barrage_items;
    NodeRef<engine::Panel> ach_toast;
    NodeRef<engine::Label> ach_toast_title, ach_toast_desc;
    std::deque<QueuedMedal> ach_toast_queue;
    double ach_toast_age = 99.0;

    // --- members ---
    NodeRef<engine::Control> run_hud, overlay, overlay_bg, overlay_stage, toast_stage;
    NodeRef<engine::Control> panel;
    engine::Rect2 modal_bounds;  // the open modal panel's resting rectangle on the stage
    NodeRef<engine::Button> pause_button;
    engine::Vec2 stage_origin;
    double stage_scale = 1.0;
    std::array<double, 4> safe_insets{0, 0, 0, 0};
    std::array<double, 4> safe_override{-1, -1, -1, -1};
    std::string active_theme_id = "qinghe";
    std::string _active_modal_key;
    bool _active_modal_from_title = false;
    bool _last_modal_was_refresh = false;
    std::shared_ptr<engine::Tween> ui_anim_tween;
    std::string title_focus = "StartGame";
    int achievements_page = 0;
    NodeRef<engine::Control> astrolabe;
    nlohmann::ordered_json tech_refund_view = nlohmann::ordered_json::object();
    NodeRef<engine::Control> popover_backdrop, popover_panel;
    std::vector<TouchScroller> _touch_scrollers;
    // The open guidebook: its tab, entries, selection and the controls a selection changes.
    std::string guide_tab;
    std::vector<GuideEntry> guide_entries;
    int guide_selected = -1;
    std::vector<NodeRef<engine::Button>> guide_buttons;
    NodeRef<engine::Control> guide_scroll;
    NodeRef<engine::Label> guide_title;
    NodeRef<engine::TextBody> guide_body;
    NodeRef<engine::TextureRect> guide_icon, guide_badge;
    engine::ThemeRef skin;

  private:
    void _build();
    void _build_run_display(engine::Control* run);
    void _build_notices(engine::Control* run);
    void _build_barrage(engine::Control* run);
    void _build_ach_toast(engine::Control* top);
    void _layout_stock_slots();
    void _set_clock_tint(std::optional<engine::Color> tint);
    void _start_next_ach_toast();
    void _place_ach_toast(double x, double y, double alpha);
    std::optional<engine::Color> clock_tint_;
    std::string gift_sig_scratch_, gift_chip_text_, ach_toast_text_, coin_text_;
    GiftChip _make_gift_chip(engine::FlowContainer* strip);
    void _fill_gift_chip(GiftChip& chip, const GiftHudEntry& entry);
    // The chips' frames by edge and colour, made once each.
    struct ChipStyle {
        bool double_edge = false;
        engine::Color color;
        std::shared_ptr<const engine::StyleBox> box;
    };
    std::vector<ChipStyle> gift_chip_styles_;
    engine::TextureRef gem_on_, gem_off_;
    bool _close_popover_by_press(const engine::InputEvent& ev);
    bool _swallow_popover_tap(const engine::InputEvent& ev);
    void _layout_stage(engine::Control* c) const;

    bool built_ = false;
    engine::Vec2 last_stage_size_{-1, -1};
    bool popover_scrollable_ = false;
    // The rest of a tap that closed the popover: its releases and its emulated (or touch) twin.
    uint32_t swallow_touch_release_ = 0;
    uint32_t swallow_mouse_release_ = 0;
    uint64_t swallow_emulated_press_until_ = 0;
    uint64_t swallow_touch_press_until_ = 0;
    bool swallow_armed_emulated_ = false;
    bool swallow_armed_touch_ = false;
};

}  // namespace wendleby
