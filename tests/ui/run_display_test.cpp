// The run display and its notices on a headless HUD with injected frame times: the clock and its flash,
// the stock slots and their dimming, the fever meter, the beat gems, the gift chips, the fly-to targets,
// the banner, the guide toast, the medal queue, the barrage, the day reset, and which presses the run
// display keeps (only the pause button's).
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/scene_tree.hpp"
#include "ui/run_display_support.hpp"

namespace wendleby::testing {
namespace {

using engine::Color;
using engine::Control;
using engine::DrawKind;
using engine::Label;
using engine::TextureRect;

Color font_color(const Label* l) {
    return l->get_theme_color("font_color");
}

// Compares red, green and blue but not alpha, so a caller that cares about opacity checks it
// separately. The 1e-3 tolerance is smaller than one 8-bit colour step (1/255, about 0.0039), so a
// hex value that is one step off fails.
void expect_color(Color got, const char* hex, const std::string& what) {
    const Color want = Color::hex(hex);
    EXPECT_NEAR(got.r, want.r, 1e-3) << what;
    EXPECT_NEAR(got.g, want.g, 1e-3) << what;
    EXPECT_NEAR(got.b, want.b, 1e-3) << what;
}

// Walks stock_kinds, the display order, and uses each kind as the index into stock_slots. The
// result is therefore left-to-right order, not kind order: for {0, 7, 5, 1} the third entry is
// slot 5's x.
std::vector<double> icon_xs(Hud& hud) {
    std::vector<double> xs;
    for (int k : hud.stock_kinds) xs.push_back(hud.stock_slots[size_t(k)].icon->position().x);
    return xs;
}

// The text takes the ceiling of the time and the colour takes the time itself: 10.2 reads 00:11
// and stays dark, while exactly 10.0 reads 00:10 and is red. 125.5 rounds up to 126 seconds, hence
// 02:06.
TEST(RunDisplay, ClockReadsWholeSecondsRoundedUpAndTurnsRedFromTen) {
    HudApp h;
    const struct {
        double t;
        const char* text;
        bool red;
    } cases[] = {{10.2, "00:11", false},  {10.0, "00:10", true}, {0.0, "00:00", true},
                 {125.5, "02:06", false}, {90, "01:30", false},  {7, "00:07", true}};
    // One HUD serves every case, so the order matters: 125.5 comes after two red cases and also
    // proves that the tint is taken off again when time goes back above ten.
    for (const auto& c : cases) {
        h.hud->update_run(feed(c.t));
        EXPECT_EQ(h.hud->clock->text(), c.text) << c.t;
        EXPECT_EQ(h.hud->clock_tint().has_value(), c.red) << c.t;
        expect_color(font_color(h.hud->clock.get()), c.red ? "c85a3b" : "203e31", c.text);
    }
    EXPECT_EQ(h.hud->clock->pivot_offset(), h.hud->clock->size() * 0.5) << "it scales about its centre";
    // Position plus half the size must land on CLOCK_CENTER. With the pivot at half the size as
    // well, scaling the clock leaves that point where it is.
    EXPECT_EQ(h.hud->clock->rect().position + h.hud->clock->size() * 0.5, Hud::CLOCK_CENTER);
}

// Covers the whole life of the slots on one HUD, so each step starts from the slots the previous
// one left. Moving a block changes what the later node-identity and child-count checks mean.
TEST(RunDisplay, StockSlotsNormaliseLayOutAndRebuildOnlyOnChange) {
    HudApp h;
    Hud& hud = *h.hud;
    // The repeated 7 collapses to one entry, and 12 and -1 are dropped as outside the kinds 0 to
    // 7, leaving just {7}.
    hud.configure_stock_slots({7, 7, 12, -1});
    EXPECT_EQ(hud.stock_kinds, std::vector<int>{7});
    // An empty list given directly falls back to kind 0, unlike an empty list arriving through the
    // feed, which is ignored.
    hud.configure_stock_slots({});
    EXPECT_EQ(hud.stock_kinds, std::vector<int>{0});
    // An empty list in the feed leaves the slots as they are.
    hud.configure_stock_slots({0, 7});
    hud.update_run(feed(30, {}));
    EXPECT_EQ(hud.stock_kinds, (std::vector<int>{0, 7}));

    // Four kinds is the last count that fits the single row; the fifth switches every slot to the
    // compact grid.
    const std::vector<int> four = {0, 7, 5, 1}, five = {0, 7, 5, 1, 4};
    hud.update_run(feed(30, four));
    // The row steps by an even 46. The grid spreads four columns over 140 units, about 46.67 each,
    // which gives the whole positions 0, 47, 93 and 140; the fifth slot wraps to x 0 on the second
    // line.
    const std::vector<double> row = {0, 46, 92, 138}, grid = {0, 47, 93, 140, 0};
    EXPECT_EQ(icon_xs(hud), row);
    EXPECT_EQ(hud.stock_slots[5].icon->size(), (Vec2{16, 16}));
    EXPECT_EQ(hud.stock_slots[5].label->font_size(), 12);
    // Centres are kept in HUD coordinates while icon positions are relative to the container, so
    // the zone's origin is added. The 8 is half of the 16-unit icon.
    EXPECT_EQ(hud.stock_slots[5].center, (Hud::STOCK_ZONE.position + Vec2{92 + 8, 15}));
    EXPECT_EQ(hud.stock_slots[5].icon->name(), "StockIcon_5");
    EXPECT_EQ(hud.stock_slots[5].label->name(), "StockCount_5");
    hud.update_run(feed(30, five));
    EXPECT_EQ(icon_xs(hud), grid);
    // The second grid line starts 16 units below the first, at y 17. Adding half of the 12-unit
    // icon gives 23, the 16 + 7 expected of the centre below.
    EXPECT_EQ(hud.stock_slots[4].icon->position().y, 1 + 15 + 1);
    EXPECT_EQ(hud.stock_slots[4].icon->size(), (Vec2{12, 12}));
    EXPECT_EQ(hud.stock_slots[4].label->font_size(), 10);
    EXPECT_TRUE(hud.stock_slots[4].compact);
    EXPECT_EQ(hud.stock_slots[4].center, (Hud::STOCK_ZONE.position + Vec2{0 + 6, 16 + 7}));
    hud.update_run(feed(30, four));
    EXPECT_EQ(icon_xs(hud), row);
    // Slots are held per kind, so going back to four kinds leaves entry 4 in place and marks it
    // unused.
    EXPECT_FALSE(hud.stock_slots[4].used);
    // The same list again keeps the very nodes.
    TextureRect* icon = hud.stock_slots[7].icon.get();
    Label* label = hud.stock_slots[7].label.get();
    hud.update_run(feed(29, four));
    EXPECT_EQ(hud.stock_slots[7].icon.get(), icon);
    EXPECT_EQ(hud.stock_slots[7].label.get(), label);
    // One icon and one label for each of the four slots. A higher count would mean that nodes of
    // the five-slot grid were left behind in the container.
    EXPECT_EQ(hud.stock_container->child_count(), 8);

    // Fly-to targets in HUD coordinates.
    EXPECT_EQ(hud.stock_target_pos(SpriteArt::COW), Hud::FIRST_SLOT_CENTER)
        << "no slot: the first slot's centre";
    // A kind beyond the slot range must take the same fallback as a kind without a slot, not index
    // past the slots.
    EXPECT_EQ(hud.stock_target_pos(42), Hud::FIRST_SLOT_CENTER);
    EXPECT_EQ(hud.clock_target_pos(), (Vec2{126, 14}));
    hud.apply_safe_layout(std::array<double, 4>{0, 30, 0, 0}, Vec2{480, 270});
    ASSERT_EQ(hud.stage_origin, (Vec2{27, 30}));
    // With 30 units taken off the top, 240 of 270 remain, so the stage shrinks by 8/9. It is then
    // about 426.7 wide, and half of the spare 53.3 rounds to the 27 in stage_origin.
    const double k = 240.0 / 270.0;
    const Vec2 goose = hud.stock_target_pos(SpriteArt::GOOSE);
    // 158 is the stock zone's x, 92 the third slot's offset and 8 half its icon. The sum is scaled
    // first and the unscaled origin added afterwards; the other order would scale the inset too.
    EXPECT_NEAR(goose.x, 27 + (158 + 92 + 8) * k, 1e-9);
    EXPECT_NEAR(goose.y, 30 + 20 * k, 1e-9);
    EXPECT_NEAR(hud.clock_target_pos().x, 27 + 126 * k, 1e-9);
    EXPECT_TRUE(hud.offers("clock_target_pos"));
}

// A slot is dimmed when three things hold together: some kinds are active, this kind is not among
// them, and none of it is stocked. The steps below break these conditions one after another.
TEST(RunDisplay, CountsCoinsAndWaitingSlots) {
    HudApp h;
    Hud& hud = *h.hud;
    RunFeed f = feed(20, {SpriteArt::CHICKEN, SpriteArt::RABBIT});
    f.active_kinds = {SpriteArt::CHICKEN};
    f.coins = 123456;
    hud.update_run(f);
    // 万 stands for ten thousand, so 123456 is 12.3456 of them and shows one decimal.
    EXPECT_EQ(hud.coin_label->text(), "12.3万");
    EXPECT_FLOAT_EQ(hud.stock_slots[7].icon->modulate().a, 0.48f) << "rabbit not entered, none stocked";
    EXPECT_FLOAT_EQ(hud.stock_slots[7].label->modulate().a, 0.48f);
    EXPECT_EQ(hud.stock_slots[0].icon->modulate(), Color::white()) << "chicken entered: full at 0";
    f.stock[7] = 2;
    hud.update_run(f);
    EXPECT_EQ(hud.stock_slots[7].label->text(), "2");
    EXPECT_EQ(hud.stock_slots[7].icon->modulate(), Color::white());
    // The stock goes back to zero together with the active list, so full brightness here can come
    // only from the empty list and not from the two stocked before.
    f.stock[7] = 0;
    f.active_kinds.clear();
    hud.update_run(f);
    EXPECT_EQ(hud.stock_slots[7].icon->modulate(), Color::white()) << "outside a day nothing waits";
    EXPECT_EQ(hud.round_label->text(), "10s 兔子");
    EXPECT_EQ(hud.status->text(), f.detail);
}

TEST(RunDisplay, FeverMeterRunningCoolingCharging) {
    HudApp h;
    Hud& hud = *h.hud;
    struct Case {
        const char* what;
        FeverInfo f;
        // Expected width of the fill in stage units; a full bar is 108.
        double fill;
        const char* fill_hex;
        const char* text;
        Color text_color;
    };
    // Sets four fields and leaves the maxima at their defaults, so the expected widths below
    // depend on those defaults, such as the 56 charges of a full meter.
    auto info = [](bool active, double left, double cooldown, int charge) {
        FeverInfo f;
        f.unlocked = true;
        f.active = active;
        f.left = left;
        f.cooldown = cooldown;
        f.charge = charge;
        return f;
    };
    // The divisor is held at 1 or more: 0.5 over 1 gives half of 108, that is 54. Dividing by 0.2
    // would give 2.5 times the bar.
    FeverInfo tiny_max = info(false, 0, 0.5, 0);
    tiny_max.cooldown_max = 0.2;  // divides by 1
    FeverInfo defaults;
    defaults.unlocked = true;
    const Case cases[] = {
        {"over full", info(false, 0, 0, 60), 108, "e89a3c", "狂热 56/56", Hud::PAPER},
        {"41 green", info(false, 0, 0, 41), 79, "5e9e75", "狂热 41/56", Hud::PAPER},
        {"42 orange", info(false, 0, 0, 42), 81, "e89a3c", "狂热 42/56", Hud::PAPER},
        {"running low", info(true, 0.01, 0, 0), 2, "ffe56b", "狂热 0.0s", Hud::GOLD_BRIGHT},
        {"cooling", info(false, 0, 3.0, 0), 54, "5f746a", "冷却 3.0s", Hud::PAPER_DIM},
        {"cooling, tiny max", tiny_max, 54, "5f746a", "冷却 0.5s", Hud::PAPER_DIM},
        {"defaults", defaults, 0, "5e9e75", "狂热 0/56", Hud::PAPER},
    };
    // Widths are rounded to whole units: 41/56 of 108 is 79.07, so 79, and 42/56 is exactly 81. 42
    // is three quarters of the full charge, where green turns to orange. A charge of 60 is capped
    // at 56 in both bar and text, and a running fever with 0.01 s left still shows 2 units.
    for (const Case& c : cases) {
        RunFeed f = feed(30);
        f.fever = c.f;
        hud.update_run(f);
        EXPECT_TRUE(hud.fever_meter->visible()) << c.what;
        EXPECT_EQ(hud.fever_fill->size().x, c.fill) << c.what;
        expect_color(hud.fever_fill->color(), c.fill_hex, c.what);
        EXPECT_EQ(hud.fever_label->text(), c.text) << c.what;
        EXPECT_EQ(font_color(hud.fever_label.get()), c.text_color) << c.what;
        EXPECT_EQ(hud.status->size().x, 322) << c.what;
    }
    hud.update_run(feed(30));
    EXPECT_FALSE(hud.fever_meter->visible()) << "locked";
    // The status line gives up 128 units while the meter shows, the meter's own 126 and a gap of
    // 2, and takes them back when the fever is locked.
    EXPECT_EQ(hud.status->size().x, 450);
    EXPECT_EQ(hud.fever_meter->size(), (Vec2{126, 14}));
}

TEST(RunDisplay, BeatGemsLightUpToTheLastBeat) {
    HudApp h;
    Hud& hud = *h.hud;
    const engine::TextureRef on = engine::load_texture(Hud::TEX_BEAT_ON),
                             off = engine::load_texture(Hud::TEX_BEAT_OFF);
    // The same gems go from none lit to two to four, so each pass checks the colour and texture
    // written over the previous state.
    for (int beat : {0, 2, 4}) {
        RunFeed f = feed(30);
        f.beat = beat;
        hud.update_run(f);
        for (int i = 0; i < 4; ++i) {
            TextureRect* gem = hud.beat_lights[size_t(i)].get();
            const bool lit = i < beat;
            EXPECT_EQ(gem->texture(), lit ? on : off) << beat << " " << i;
            if (lit) {
                // The fourth gem marks the accented beat, so it has its own gold tint and, as
                // checked after the loop, is 11 units wide against 9.
                expect_color(gem->modulate(), i == 3 ? "ffde6a" : "8fe096", "lit gem");
            } else {
                EXPECT_NEAR(gem->modulate().r, 0.55, 1e-6);
                EXPECT_NEAR(gem->modulate().a, 0.72, 1e-6);
            }
        }
    }
    EXPECT_EQ(hud.beat_lights[3]->size(), (Vec2{11, 11}));
    EXPECT_EQ(hud.beat_lights[0]->size(), (Vec2{9, 9}));
}

TEST(RunDisplay, TheClockFlashAndItsEnd) {
    // Built with instant mode off, because in instant mode the flash sets its text without scaling
    // or tinting the clock.
    HudApp h(false);
    Hud& hud = *h.hud;
    Label* ext = hud.clock_extend_label.get();
    const struct {
        double total, cap;
        const char* text;
        const char* hex;
    } cases[] = {{3.0, 10.0, "+3s", "187663"},
                 {4.5, 10.0, "+4.5s", "187663"},
                 {9.96, 10.0, "+10s", "b86b08"},
                 {2.0, 0.0, "+2s", "187663"}};
    // 9.96 is printed as 10 and takes the colour for a reached cap although it is 0.04 short of
    // it. A cap of 0 means no cap: 2.0 is above it and still gets the ordinary green.
    for (const auto& c : cases) {
        hud.flash_clock_extend(c.total, c.cap);
        EXPECT_EQ(ext->text(), c.text);
        EXPECT_TRUE(ext->visible());
        expect_color(font_color(ext), c.hex, c.text);
    }
    // The pop: 1.16 and cyan at its start, back to 1 by 0.3 s, untinted by 0.34 s.
    hud.update_run(feed(5));
    // The clock is red from the tick just before, so the cyan found below shows that the flash
    // takes precedence over the low-time tint.
    hud.flash_clock_extend(4.5, 10.0);
    EXPECT_EQ(hud.clock->scale(), (Vec2{1.16, 1.16}));
    ASSERT_TRUE(hud.clock_tint().has_value());
    expect_color(*hud.clock_tint(), "5ce1e6", "flash start");
    // Thirty steps reach 0.3 s, where the scale has ended and the tint has not. The two run for
    // different lengths, so the end of one must not be read as the end of the flash.
    h.app.step_frames(30, 0.01);
    EXPECT_NEAR(hud.clock->scale().x, 1.0, 1e-9);
    ASSERT_TRUE(hud.clock_tint().has_value()) << "still fading";
    hud.update_run(feed(5));
    EXPECT_NE(hud.clock_tint().value(), Color::hex("c85a3b")) << "a tick during the flash keeps its tint";
    h.app.step_frames(5, 0.01);
    EXPECT_FALSE(hud.clock_tint().has_value()) << "untinted at 0.34 s";
    // The flash ends by removing the tint and does not restore red itself; at 5 seconds left the
    // next update has to put it back.
    hud.update_run(feed(5));
    EXPECT_EQ(hud.clock_tint(), Color::hex("c85a3b")) << "the first tick after it is red";

    // The day's reset mid-flash stops it for good.
    hud.flash_clock_extend(6, 10);
    h.app.step_frames(5, 0.01);
    hud.clear_run_effects();
    EXPECT_EQ(hud.clock->scale(), (Vec2{1, 1}));
    EXPECT_FALSE(hud.clock_tint().has_value());
    EXPECT_FALSE(ext->visible());
    EXPECT_EQ(ext->text(), "");
    // This reaches 0.25 s after the flash began, still inside its 0.34 s. An animation that
    // survived the reset would write its scale and tint here again.
    h.app.step_frames(20, 0.01);
    EXPECT_EQ(hud.clock->scale(), (Vec2{1, 1}));
    EXPECT_FALSE(hud.clock_tint().has_value());

    // Instant mode: the text only.
    hud.instant_ui_anim = true;
    hud.flash_clock_extend(1.5, 10);
    EXPECT_EQ(ext->text(), "+1.5s");
    EXPECT_EQ(hud.clock->scale(), (Vec2{1, 1}));
    EXPECT_FALSE(hud.clock_tint().has_value());
}

// The signature joins each gift's id with its seconds rounded up. An unchanged signature leaves
// the chips alone; a changed one refills the existing nodes by position, so a chip's identity
// belongs to its place in the strip and not to a gift.
TEST(RunDisplay, GiftChipsFollowTheirSignature) {
    HudApp h;
    Hud& hud = *h.hud;
    RunFeed f = feed(30);
    f.fever.gifts = {gift("power_surge", "掌力+", 9.2, "#ffba5c")};
    hud.update_run(f);
    ASSERT_TRUE(hud.gift_strip->visible());
    ASSERT_EQ(hud.gift_strip->child_count(), 1);
    Control* chip = static_cast<Control*>(hud.gift_strip->child(0));
    EXPECT_EQ(chip->name(), "GiftChip_power_surge");
    EXPECT_EQ(node<Label>(chip, "ChipLabel")->text(), "掌力+10s");
    EXPECT_EQ(hud._last_gift_sig, "power_surge:10");
    // 9.1 rounds up to 10 just as 9.2 did, so the signature stays power_surge:10.
    f.fever.gifts[0].remaining = 9.1;
    hud.update_run(f);
    EXPECT_EQ(hud.gift_strip->child(0), chip) << "the same whole second keeps the chip";
    f.fever.gifts[0].remaining = 12;
    hud.update_run(f);
    EXPECT_EQ(hud.gift_strip->child(0), chip) << "a refresh writes the seconds into the chip kept";
    EXPECT_EQ(node<Label>(chip, "ChipLabel")->text(), "掌力+12s");
    // A double-edged buff, a border in the entry's colour, at least 1 s shown: the chip kept is filled
    // for the new gift.
    f.fever.gifts = {gift("cursed_berserk", "赌约!", 0.2, "#ff6b7a", true)};
    hud.update_run(f);
    // The node is reused for another gift, so its name, fill, border and text must all be
    // rewritten; anything skipped would keep the look of the earlier buff.
    EXPECT_EQ(hud.gift_strip->child(0), chip);
    EXPECT_EQ(chip->name(), "GiftChip_cursed_berserk");
    auto box = std::dynamic_pointer_cast<const engine::StyleBoxFlat>(chip->get_theme_stylebox("panel"));
    ASSERT_TRUE(box);
    expect_color(box->fill, "4c1e28", "double-edged fill");
    // The colour helper ignores alpha, so the fill's slight transparency, 236 of 255, is checked
    // here.
    EXPECT_NEAR(box->fill.a, 0xec / 255.0, 1e-3);
    expect_color(box->border, "ff6b7a", "border");
    Label* l = node<Label>(chip, "ChipLabel");
    EXPECT_EQ(l->text(), "赌约!1s");
    expect_color(font_color(l), "ffdce4", "double-edged text");
    // Past 154 units the chips wrap to a second row.
    f.fever.gifts = {gift("a", "暴击翻倍+", 9, "#ff8870"), gift("b", "疾风节拍+", 9, "#85d6ff"),
                     gift("c", "扩圈收割+", 9, "#83e0a8")};
    hud.update_run(f);
    // The strip places its children during a frame; positions read before it would not yet show
    // the wrap.
    h.frame();
    ASSERT_EQ(hud.gift_strip->child_count(), 3);
    const auto* last = static_cast<Control*>(hud.gift_strip->child(2));
    EXPECT_GT(last->position().y, 0) << "wrapped";
    for (int i = 0; i < 3; ++i) {
        const auto* c = static_cast<Control*>(hud.gift_strip->child(i));
        EXPECT_LE(c->position().x + c->size().x, 154.0);
    }
    // An empty list hides the chips, clears the signature and hides the strip; the chips kept serve the
    // next gifts, filled again in list order, the one past the list hidden.
    std::vector<const engine::Node*> kept;
    // Remembers the nodes in child order so that the later checks can tell reuse from rebuilding,
    // which names and texts alone would not show.
    for (size_t i = 0; i < hud.gift_strip->child_count(); ++i) kept.push_back(hud.gift_strip->child(i));
    f.fever.gifts.clear();
    hud.update_run(f);
    for (const engine::Node* c : kept) EXPECT_FALSE(static_cast<const Control*>(c)->visible());
    EXPECT_EQ(hud._last_gift_sig, "");
    EXPECT_FALSE(hud.gift_strip->visible());
    f.fever.gifts = {gift("c", "扩圈收割+", 4, "#83e0a8"), gift("a", "暴击翻倍+", 9, "#ff8870")};
    hud.update_run(f);
    // Two gifts now use three nodes: the first two are renamed and the spare stays as a hidden
    // child. Child count is therefore not the number of gifts shown.
    ASSERT_EQ(hud.gift_strip->child_count(), 3);
    EXPECT_EQ(hud.gift_strip->child(0), kept[0]);
    EXPECT_EQ(hud.gift_strip->child(0)->name(), "GiftChip_c");
    EXPECT_EQ(node<Label>(static_cast<Control*>(hud.gift_strip->child(0)), "ChipLabel")->text(), "扩圈收割+4s");
    EXPECT_EQ(hud.gift_strip->child(1)->name(), "GiftChip_a");
    EXPECT_FALSE(static_cast<const Control*>(hud.gift_strip->child(2))->visible());
}

TEST(RunNotices, BannerAndGuideToastTimings) {
    HudApp h;
    Hud& hud = *h.hud;
    hud.show_species_banner(99, "牧群进场！");
    EXPECT_EQ(hud.species_banner_icon->texture(),
              engine::load_texture(Hud::_sized_variant(SpriteArt::drop_icon_path(7), 16, 14)))
        << "a kind outside 0 to 7 takes the clamped icon";
    hud.show_species_banner(SpriteArt::RABBIT, "兔子群进场！");
    EXPECT_EQ(hud.species_banner_label->text(), "兔子群进场！");
    auto alpha = [&] { return hud.species_banner->modulate().a; };
    // 0.09 s is half of the 0.18 s fade-in, so the banner is at half opacity; nine more steps
    // complete it.
    h.app.step_frames(9, 0.01);
    EXPECT_NEAR(alpha(), 0.5, 1e-4);
    h.app.step_frames(9, 0.01);
    EXPECT_NEAR(alpha(), 1.0, 1e-4);
    h.app.step_frames(157, 0.01);  // 1.75 s
    EXPECT_NEAR(alpha(), 1.0, 1e-4);
    // Twenty-two steps and a half step reach 1.975 s, midway between the start of the fade-out at
    // 1.75 s and the end at 2.2 s.
    h.app.step_frames(22, 0.01);
    h.app.step_frames(1, 0.005);  // 1.975 s
    EXPECT_NEAR(alpha(), 0.5, 1e-4);
    h.app.step_frames(1, 0.215);  // 2.19 s
    EXPECT_TRUE(hud.species_banner->visible());
    h.app.step_frames(1, 0.01);
    EXPECT_FALSE(hud.species_banner->visible()) << "hidden at 2.2 s";
    hud.show_species_banner(SpriteArt::GOOSE, "鹅群进场！");
    EXPECT_TRUE(hud.species_banner->visible());
    EXPECT_EQ(hud.species_banner_age, 0.0) << "a second banner starts over";

    // Guide toast: at least 1.2 s; an empty text changes nothing; a second one replaces the first.
    hud.show_guide_toast("提示一", 0.5);
    // The requested 0.5 s is raised to the 1.2 s minimum, so the toast is still up at 1.19 s. The
    // empty text sent at that moment must neither replace the words nor restart the time, or the
    // next step would not hide it.
    h.app.step_frames(119, 0.01);
    EXPECT_TRUE(hud.guide_toast->visible());
    hud.show_guide_toast("", 4.0);
    EXPECT_EQ(hud.guide_toast_label->text(), "提示一");
    h.app.step_frames(1, 0.01);
    EXPECT_FALSE(hud.guide_toast->visible()) << "gone at 1.2 s";
    hud.show_guide_toast("提示一", 4.0);
    h.app.step_frames(100, 0.01);
    hud.show_guide_toast("提示二", 4.0);
    EXPECT_EQ(hud.guide_toast_label->text(), "提示二");
    // 3.99 s after the second toast began. Had it inherited the first one's age of 1.0 s, it would
    // have gone at 3.0 s.
    h.app.step_frames(399, 0.01);
    EXPECT_TRUE(hud.guide_toast->visible()) << "the second lives its own full time";
    h.app.step_frames(1, 0.01);
    EXPECT_FALSE(hud.guide_toast->visible());

    // Hidden with the run display, a notice keeps its own state and goes on ageing.
    hud.show_guide_toast("提示三", 4.0);
    // Hiding the parent must not touch the toast's own visible flag, and its age still advances,
    // so a notice can run out while the run display is hidden.
    hud.run_hud->hide();
    h.app.step_frames(100, 0.01);
    EXPECT_TRUE(hud.guide_toast->visible());
    EXPECT_NEAR(hud.guide_toast_age, 1.0, 1e-6);
    hud.run_hud->show();
}

TEST(RunNotices, MedalToastsQueueSlideAndStayOnTop) {
    HudApp h;
    Hud& hud = *h.hud;
    for (int i = 0; i < 3; ++i)
        hud.enqueue_achievement_toast(i, "奖章" + std::to_string(i),
                                      "一段很长很长很长很长很长很长很长的描述文字");
    EXPECT_EQ(hud.ach_toast_title->text(), "成就达成 · 奖章0");
    EXPECT_TRUE(hud.ach_toast_title->ellipsis());
    EXPECT_TRUE(hud.ach_toast_desc->ellipsis());
    // The first medal is shown at once and leaves the queue; the queue holds just those still
    // waiting.
    EXPECT_EQ(hud.ach_toast_queue.size(), 2u);
    // At 0.11 s the toast is half faded in and still 21.75 units to the right of its resting x of
    // 312.
    h.app.step_frames(11, 0.01);
    EXPECT_NEAR(hud.ach_toast->position().x, 333.75, 1e-6);
    EXPECT_NEAR(hud.ach_toast->modulate().a, 0.5, 1e-4);
    // 256 steps in total, 0.14 s before the end at 2.7 s: the toast leaves by fading and rising,
    // not by sliding back, so x stays at rest.
    h.app.step_frames(245, 0.01);  // 2.56 s
    EXPECT_NEAR(hud.ach_toast->position().x, 312, 1e-9);
    EXPECT_NEAR(hud.ach_toast->position().y, 36, 1e-4);
    EXPECT_NEAR(hud.ach_toast->modulate().a, 0.5, 1e-4);
    h.app.step_frames(14, 0.01);  // 2.7 s: the second
    EXPECT_EQ(hud.ach_toast_title->text(), "成就达成 · 奖章1");
    hud.clear_run_effects();
    EXPECT_TRUE(hud.ach_toast->visible()) << "the day's reset leaves the medals alone";
    h.app.step_frames(270, 0.01);  // 5.4 s: the third
    EXPECT_EQ(hud.ach_toast_title->text(), "成就达成 · 奖章2");
    hud.enqueue_achievement_toast(3, "奖章3", "");
    EXPECT_EQ(hud.ach_toast_title->text(), "成就达成 · 奖章2") << "the fourth waits";
    // A popover opened now stays under the toast.
    hud.show_info_popover("金币", "说明", {100, 100});
    // Later children are drawn over earlier ones, so the toast has to remain the last child even
    // after a popover joins the same stage.
    EXPECT_EQ(hud.toast_stage->child(hud.toast_stage->child_count() - 1), hud.ach_toast.get());
    hud.hide_info_popover();
    h.app.step_frames(269, 0.01);
    EXPECT_EQ(hud.ach_toast_title->text(), "成就达成 · 奖章2");
    h.app.step_frames(1, 0.01);  // 8.1 s
    EXPECT_EQ(hud.ach_toast_title->text(), "成就达成 · 奖章3");
    // The fourth medal uses up its 2.7 s with nothing behind it, so the toast hides and its age
    // takes the idle value 99.
    h.app.step_frames(270, 0.01);
    EXPECT_FALSE(hud.ach_toast->visible());
    EXPECT_EQ(hud.ach_toast_age, 99.0);
}

TEST(RunNotices, TheBarrageRunsSixLinesAndClearsItsSurface) {
    HudApp h;
    Hud& hud = *h.hud;
    hud.trigger_fever_barrage(7);
    ASSERT_EQ(hud.barrage_items.size(), 6u);
    EXPECT_EQ(hud.barrage_items[3].text, "狂热追击 ×7s");
    EXPECT_EQ(hud.barrage_canvas->rect(), (engine::Rect2{{0, 40}, {480, 210}}));
    EXPECT_EQ(hud.run_hud->child(hud.run_hud->child_count() - 1), hud.barrage_canvas.get()) << "drawn last";
    auto texts = [&] {
        int n = 0;
        // Each line's outline is a separate text command, so counting those without an outline
        // gives one per line. update_drawing refreshes the command list first, which is why the
        // loop further down can read drawing() directly after this count.
        for (const auto& c : hud.barrage_canvas->update_drawing().commands())
            n += c.kind == DrawKind::TEXT && c.outline == 0 ? 1 : 0;
        return n;
    };
    h.app.step_frames(100, 0.01);  // 1.0 s: every line crossing, the two heroes with bands
    EXPECT_EQ(texts(), 6);
    int bands = 0;
    for (const auto& c : hud.barrage_canvas->drawing().commands()) {
        bands += c.kind == DrawKind::RECT ? 1 : 0;
        if (c.kind == DrawKind::TEXT) {
            EXPECT_EQ(c.position.x, std::round(c.position.x)) << "whole pixels";
            if (c.outline > 0) {
                EXPECT_EQ(c.outline, 3);
            }
        }
    }
    EXPECT_EQ(bands, 2);
    // Retriggered 1 s in: all six start over.
    hud.trigger_fever_barrage(5);
    EXPECT_EQ(hud.barrage_items.size(), 6u);
    for (const auto& l : hud.barrage_items) EXPECT_EQ(l.age, 0.0);
    // 2.26 s after the retrigger. Lines are dropped as each finishes, so the list shrinks over
    // time and the last one goes a step later.
    h.app.step_frames(226, 0.01);
    EXPECT_EQ(hud.barrage_items.size(), 1u) << "line 5 ends last";
    h.app.step_frames(1, 0.01);  // 2.27 s
    EXPECT_TRUE(hud.barrage_items.empty());
    EXPECT_EQ(texts(), 0) << "the step that dropped the last line cleared the surface";
}

TEST(RunNotices, TheDayResetClearsAllButTheMedals) {
    HudApp h;
    Hud& hud = *h.hud;
    RunFeed f = feed(30);
    f.fever.gifts = three_gifts();
    hud.update_run(f);
    hud.show_species_banner(0, "小鸡群进场！");
    hud.show_guide_toast("提示", 4);
    hud.trigger_fever_barrage(4);
    hud.flash_clock_extend(2, 10);
    // Two medals, so that the reset is checked against both the toast on show and the one still
    // queued.
    hud.enqueue_achievement_toast(1, "奖章", "说明");
    hud.enqueue_achievement_toast(2, "奖章二", "说明");
    hud.clear_run_effects();
    EXPECT_FALSE(hud.species_banner->visible());
    EXPECT_EQ(hud.species_banner_age, 99.0);
    EXPECT_FALSE(hud.guide_toast->visible());
    EXPECT_EQ(hud.guide_toast_age, 99.0);
    EXPECT_TRUE(hud.barrage_items.empty());
    EXPECT_FALSE(hud.clock_extend_label->visible());
    // The reset removes the chip nodes, whereas an empty gift list in the feed just hides them.
    // Pointers to chips must not be kept across a reset.
    EXPECT_EQ(hud.gift_strip->child_count(), 0);
    EXPECT_FALSE(hud.gift_strip->visible());
    EXPECT_EQ(hud._last_gift_sig, "");
    EXPECT_TRUE(hud.ach_toast->visible());
    EXPECT_EQ(hud.ach_toast_queue.size(), 1u);
    // The same chips come back on the next tick even though their signature has not changed.
    hud.update_run(f);
    // This works because the reset also empties the stored signature. Were it kept, the same feed
    // would look unchanged and the strip would stay empty.
    EXPECT_EQ(hud.gift_strip->child_count(), 3);
}

// Counts the presses that reach the unhandled-input path, as the controller's would.
struct PressSink : engine::Node {
    PressSink() : engine::Node("Sink") {}
    int presses = 0;
    void _unhandled_input(engine::InputEvent& e) override {
        // Counts the press and not the release, so a full click adds one. Mouse and touch are both
        // counted, so a touch that also arrived as a mouse press would add two.
        if ((e.type == engine::InputType::MOUSE_BUTTON || e.type == engine::InputType::TOUCH) && e.pressed)
            ++presses;
    }
};

TEST(RunDisplay, OnlyThePauseButtonKeepsThePointer) {
    HudApp h;
    Hud& hud = *h.hud;
    auto* sink = h.root()->make_child<PressSink>();
    std::vector<std::string> commands;
    hud.command.connect([&](const std::string& c) { commands.push_back(c); });
    RunFeed f = feed(30, {0, 7, 5, 1});
    f.fever.unlocked = true;
    f.fever.gifts = three_gifts();
    hud.update_run(f);
    // Lays out the HUD before any position is read; the button's centre and the chip under one of
    // the spots depend on it.
    h.frame();
    engine::Button* pause = hud.pause_button.get();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->text(), "暂停");
    const Vec2 at = pause->screen_transform().xform(pause->size() * 0.5);
    h.click(at);
    EXPECT_EQ(commands, std::vector<std::string>{"pause"});
    h.tap(at);
    EXPECT_EQ(commands.size(), 2u) << "a tap and its emulated twin fire once";
    // The Return key goes to the focused control, so without the focus the third command would not
    // be sent.
    pause->grab_focus();
    h.key(SDLK_RETURN);
    EXPECT_EQ(commands.size(), 3u);
    // The click and the tap on the button were both consumed there; had either leaked, the game
    // would act on a press meant for the pause.
    EXPECT_EQ(sink->presses, 0);
    // The top bar, the clock, a slot, the coins, the meter, a chip and the status strip let presses through.
    const Vec2 spots[] = {{40, 10}, Hud::CLOCK_CENTER, hud.stock_slots[5].center, {380, 20}, {400, 260},
                          {20, 48}, {100, 260}};
    for (const Vec2& p : spots) h.click(p);
    EXPECT_EQ(sink->presses, int(std::size(spots)));
    for (const Vec2& p : spots) {
        h.touch(p, 0, true);
        h.touch(p, 0, false);
    }
    // The count carries on from the clicks: seven spots clicked and seven touched make 14. A
    // larger number would mean that a touch arrived twice.
    EXPECT_EQ(sink->presses, 2 * int(std::size(spots)));
    EXPECT_EQ(commands.size(), 3u);
}

}  // namespace
}  // namespace wendleby::testing
