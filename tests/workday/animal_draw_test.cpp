// What an animal paints beneath its sprite, read from the recording canvas.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "scenery/fx.hpp"
#include "workday/animal.hpp"

namespace wendleby {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Rect2;
using engine::Vec2;

constexpr int CHICKEN = SpriteArt::CHICKEN, SHEEP = SpriteArt::SHEEP, PIG = SpriteArt::PIG,
              LEADER = SpriteArt::LEADER, RABBIT = SpriteArt::RABBIT;

// The tests tell one painted part from another by exact colour alone, so each value here has to
// equal the one the animal paints with.
const Color BAR_FRAME = color_rgb(0x203327), BAR_FILL = color_rgb(0xf2d580),
            BAR_EXECUTE = color_rgb(0xff766b), EXECUTE_MARK = color_rgb(0xff4b3e),
            STALK_DOT = color_rgb(0xffcf6b);

// Each animal gets 4 as its second setup argument. The glint and sleep-sign tests repeat that 4 in
// their expected phases (0.43 * 4 and 0.11 * 4), so change them together.
std::unique_ptr<Animal> make(int kind, int tier = 0, bool golden = false) {
    auto a = std::make_unique<Animal>();
    a->setup(kind, 4, {200, 150}, 0.5, golden, tier);
    return a;
}

// Tests write fields directly, so a redraw is requested before the commands are read. The span
// owns nothing: the animal must stay alive while it is read, and results should be used before the
// same animal is painted again.
std::span<const DrawCommand> paint(Animal& a) {
    a.queue_redraw();
    return a.update_drawing().commands();
}

// Keeps paint order, which callers rely on when they take element 0 or the i-th dot. The pointers
// aim into the storage behind the span and are valid only as long as it is.
std::vector<const DrawCommand*> rects_of(std::span<const DrawCommand> cmds, Color c) {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& cmd : cmds)
        if (cmd.kind == DrawKind::RECT && cmd.color == c) out.push_back(&cmd);
    return out;
}

int count(std::span<const DrawCommand> cmds, DrawKind kind) {
    int n = 0;
    for (const DrawCommand& cmd : cmds) n += cmd.kind == kind;
    return n;
}

// The glints and the sleep sign come from the effect atlas; a blank sheet stands in when it is missing.
void ensure_fx_sheet() {
    // An existing sheet is left in place. All-zero pixels are enough because these tests read draw
    // commands, not rendered colours; the size gives 8 columns and 38 rows of the 64-unit cells
    // the tests look up.
    if (!Fx::sheet())
        Fx::set_sheet(engine::Texture::from_pixels(512, 2432, std::vector<uint32_t>(512 * 2432, 0)));
}

TEST(AnimalDraw, AnUnhitAnimalPaintsItsSquashedShadowOnly) {
    auto a = make(CHICKEN);
    const auto& cmds = paint(*a);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, DrawKind::CIRCLE);
    EXPECT_DOUBLE_EQ(cmds[0].radius, 6.0);
    EXPECT_EQ(cmds[0].color, Color(0.12f, 0.2f, 0.17f, 0.28f));
    // The height is scaled by 0.38 and the origin moved down by 1, so the circle of radius 6
    // becomes an ellipse 12 wide and 4.56 high.
    EXPECT_EQ(cmds[0].xform, (engine::Transform2D{1, 0, 0, 0.38, 0, 1}));
}

TEST(AnimalDraw, HitPointBarsBySize) {
    struct Case {
        const char* what;
        int kind, tier, hit;
        double width;
        Color fill;
    };
    const Case cases[] = {
        {"chicken", CHICKEN, 0, 3, 14, BAR_FILL},
        {"sheep", SHEEP, 0, 3, 18, BAR_FILL},
        {"rabbit", RABBIT, 0, 3, 14, BAR_FILL},
        {"leader, unhit, in its tier colour", LEADER, 2, 0, 24, Animal::LEADER_AURA_PRIMARY[1]},
    };
    for (const Case& c : cases) {
        auto a = make(c.kind, c.tier);
        // A hit of 0 skips collect altogether, so the leader's row proves that its bar shows
        // before it has been struck.
        if (c.hit) a->collect(c.hit, {});
        const auto& cmds = paint(*a);
        const double h = SpriteArt::body_height(c.kind, c.tier);
        const auto frame = rects_of(cmds, BAR_FRAME);
        ASSERT_EQ(frame.size(), 1u) << c.what;
        // The frame leaves half a unit around the fill: a 14-wide bar has its fill from -7 to 7
        // and its frame from -7.5 to 7.5.
        EXPECT_EQ(frame[0]->rect, Rect2(-c.width / 2 - 0.5, -h - 3.5, c.width + 1, 3.5)) << c.what;
        const auto fill = rects_of(cmds, c.fill);
        // At least one, not exactly one: a leader's tier stars are rects of the same primary
        // colour. Reading fill[0] depends on the bar being painted before them.
        ASSERT_GE(fill.size(), 1u) << c.what;
        const double ratio = double(a->remaining) / a->total_progress;
        EXPECT_EQ(fill[0]->rect, Rect2(-c.width / 2, -h - 3, c.width * ratio, 2.5)) << c.what;
    }
    // The chicken after a hit for 3: two-thirds full.
    auto chicken = make(CHICKEN);
    chicken->collect(3, {});
    // 6 of 9 hit points remain, so the fill is about 9.33 wide.
    EXPECT_NEAR(rects_of(paint(*chicken), BAR_FILL)[0]->rect.size.x, 14.0 * 2 / 3, 1e-12);
}

TEST(AnimalDraw, ExecuteFillAndMark) {
    struct Case {
        const char* what;
        int kind, tier, remaining;
        double ratio;
        bool execute_fill, mark;
    };
    const Case cases[] = {
        {"a rabbit in the zone carries the mark", RABBIT, 0, 7, 0.3, true, true},
        {"a rabbit above the zone", RABBIT, 0, 20, 0.3, false, false},
        {"a chicken (9 hit points) never shows the mark", CHICKEN, 0, 2, 0.5, true, false},
        {"a leader never shows either", LEADER, 1, 100, 0.5, false, false},
    };
    for (const Case& c : cases) {
        auto a = make(c.kind, c.tier);
        a->execute_ratio = c.ratio;
        // Set directly instead of through collect, so the case controls the exact ratio. The
        // chicken's 2 of 9 is about 0.22, under its 0.5 threshold.
        a->remaining = c.remaining;
        const auto& cmds = paint(*a);
        EXPECT_EQ(rects_of(cmds, BAR_EXECUTE).size(), c.execute_fill ? 1u : 0u) << c.what;
        const auto mark = rects_of(cmds, EXECUTE_MARK);
        ASSERT_EQ(mark.size(), c.mark ? 1u : 0u) << c.what;
        if (c.mark) {
            const double h = SpriteArt::body_height(c.kind);
            // The mark stands where the fill would end at the threshold: -7 + 14 * 0.3 = -2.8. The
            // literals fit only a 14-wide bar and a ratio of 0.3, so another marked case needs its
            // own numbers.
            EXPECT_EQ(mark[0]->rect, Rect2(-7 + 14 * 0.3, -h - 3.5, 1, 3.5)) << c.what;
        }
    }
}

TEST(AnimalDraw, StalkDotsNeverOutnumberTheTarget) {
    struct Case {
        int target, hits, dots;
    };
    // The expected count is the smaller of target and hits: 3 and 5 give 3, 3 and 2 give 2, and a
    // zero on either side gives none.
    for (const Case c : {Case{3, 5, 3}, Case{3, 2, 2}, Case{0, 4, 0}, Case{4, 0, 0}}) {
        auto a = make(SHEEP);
        // The hit comes before the two fields are set, so whatever it does to them, the case's
        // values are the ones painted.
        a->collect(1, {});
        a->stalk_target = c.target;
        a->consecutive_hits = c.hits;
        const auto dots = rects_of(paint(*a), STALK_DOT);
        ASSERT_EQ(int(dots.size()), c.dots) << c.target << "/" << c.hits;
        // Dots are 2 wide with a gap of 1, starting at the left edge of the sheep's 18-wide bar.
        // They span -33 to -31, just above the bar frame's top at -30.5.
        for (int i = 0; i < c.dots; ++i) EXPECT_EQ(dots[size_t(i)]->rect, Rect2(-9 + 3 * i, -27 - 6, 2, 2));
    }
}

TEST(AnimalDraw, AFinishedAnimalPaintsOnlyItsShadow) {
    ensure_fx_sheet();
    // Tier, gold, entry glow and sleep are all switched on first, so a single remaining command
    // shows that finishing suppresses every one of them.
    auto a = make(LEADER, 3, true);
    a->entry_glow_timer = 2.0;
    a->set_sleeping(true);
    a->collect(a->total_progress, {});
    const auto& cmds = paint(*a);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, DrawKind::CIRCLE);
    EXPECT_DOUBLE_EQ(cmds[0].radius, 20.0);
}

TEST(AnimalDraw, LeaderAuraGrowsWithTheTier) {
    struct Case {
        int tier;
        int polylines;  // the ring, the sweeping arc from tier 2, the eight halo arcs at tier 3
        int orbs;
    };
    for (const Case c : {Case{1, 1, 4}, Case{2, 2, 6}, Case{3, 10, 8}}) {
        auto a = make(LEADER, c.tier);
        const auto& cmds = paint(*a);
        const engine::Transform2D ground{1, 0, 0, 0.38, 0, 1};
        int polylines = 0, circles = 0;
        for (const DrawCommand& cmd : cmds) {
            // Only parts laid flat on the ground share the shadow's transform; this keeps upright
            // parts out of both counts.
            if (cmd.xform != ground) continue;
            polylines += cmd.kind == DrawKind::POLYLINE;
            circles += cmd.kind == DrawKind::CIRCLE;
        }
        EXPECT_EQ(polylines, c.polylines) << c.tier;
        EXPECT_EQ(circles, 2) << c.tier;  // the shadow and the aura's disc
        const Color secondary = Animal::LEADER_AURA_SECONDARY[size_t(c.tier - 1)];
        EXPECT_EQ(int(rects_of(cmds, secondary).size()), c.orbs) << c.tier;
        // A centred row of tier stars just below the feet.
        const auto stars = rects_of(cmds, Animal::LEADER_AURA_PRIMARY[size_t(c.tier - 1)]);
        int row = 0;
        // The bar's fill has the same colour but lies above the head, so the height of 3 picks out
        // the stars.
        for (const DrawCommand* s : stars) row += s->rect.position.y == 3.0;
        EXPECT_EQ(row, c.tier);
    }
}

TEST(AnimalDraw, ProductMarkerAndCrown) {
    // The marker shows once the chicken is down to its last product.
    auto chicken = make(CHICKEN);
    chicken->collect(3, {});
    const auto marker_of = [](std::span<const DrawCommand> cmds, const engine::TextureRef& tex) {
        int n = 0;
        for (const DrawCommand& cmd : cmds) n += cmd.kind == DrawKind::TEXTURE && cmd.texture == tex;
        return n;
    };
    const engine::TextureRef egg = SpriteArt::drop_icon(CHICKEN);
    // The skip leaves the whole test, so the leader's crown below is not checked either in such a
    // build.
    if (!egg) GTEST_SKIP() << "the product icons have not been drawn in this build";
    EXPECT_EQ(marker_of(paint(*chicken), egg), 0);
    // The second hit takes the chicken from 6 hit points to 3, its last product.
    chicken->collect(3, {});
    const auto& cmds = paint(*chicken);
    ASSERT_EQ(marker_of(cmds, egg), 1);
    for (const DrawCommand& cmd : cmds)
        if (cmd.texture == egg) {
            EXPECT_EQ(cmd.rect.size, Vec2(9, 9));
            EXPECT_DOUBLE_EQ(cmd.rect.position.x, -4.5);
        }
    // A leader shows its crown and never a marker, even on its last product.
    auto leader = make(LEADER, 2);
    leader->remaining = 10;
    leader->execute_ratio = 0.5;
    const auto& lc = paint(*leader);
    const engine::TextureRef crown = SpriteArt::leader_crown_icon();
    ASSERT_TRUE(crown);
    ASSERT_EQ(marker_of(lc, crown), 1);
    for (const DrawCommand& cmd : lc)
        if (cmd.texture == crown) {
            EXPECT_EQ(cmd.rect.size, Vec2(12, 12));
            EXPECT_EQ(cmd.color, Animal::LEADER_CROWN_TINT[1]);
        }
}

TEST(AnimalDraw, PigSpecks) {
    struct Case {
        bool windup, foraging;
        int specks;
        Color colour;
    };
    const Color windup = color_rgb(0xe2a54b), forage = color_rgb(0x8d6b43), dust = color_rgb(0xc2853e);
    for (const Case c :
         {Case{true, false, 2, windup}, Case{false, true, 2, forage}, Case{false, false, 0, forage}}) {
        auto pig = make(PIG);
        if (c.windup) pig->trigger_reaction({190, 150}, {});
        pig->foraging = c.foraging;
        const auto& cmds = paint(*pig);
        EXPECT_EQ(int(rects_of(cmds, c.colour).size()), c.specks);
        // The dust rect belongs to the wind-up alone; foraging must not paint it.
        EXPECT_EQ(rects_of(cmds, dust).size(), c.windup ? 1u : 0u);
    }
}

TEST(AnimalDraw, GlintsCircleAGoldenAnimalAndSleepersShowTheirSign) {
    ensure_fx_sheet();
    auto golden = make(SHEEP, 0, true);
    golden->pulse_blink = 1.7;
    const auto& cmds = paint(*golden);
    std::vector<const DrawCommand*> glints;
    // The row of the sheet identifies the effect, since every effect is drawn from the same
    // texture.
    for (const DrawCommand& cmd : cmds)
        if (cmd.kind == DrawKind::TEXTURE && cmd.src.y == 64 * Fx::GLINT) glints.push_back(&cmd);
    ASSERT_EQ(glints.size(), 2u);
    const double h = 27.0, m = std::max(12.0, 0.85 * h);
    for (int i = 0; i < 2; ++i) {
        // The second glint is half a turn from the first. For i = 0 the angle is 0.561 + 1.72 =
        // 2.281, which puts the centre near (-15, -9.7).
        const double phi = 0.33 * 1.7 + i * engine::PI + 0.43 * 4;
        const Vec2 centre{std::cos(phi) * m, -0.47 * h + 4 * std::sin(phi)};
        EXPECT_EQ(glints[size_t(i)]->rect, Fx::dest_rect(centre, {9, 9}));
        EXPECT_EQ(glints[size_t(i)]->src.x, 64 * Fx::frame_at(std::fmod(0.21 * phi, 1.0)));
        EXPECT_FLOAT_EQ(glints[size_t(i)]->color.a, 0.8f);
    }

    auto sleeper = make(RABBIT);
    sleeper->set_sleeping(true);
    sleeper->pulse_blink = 2.0;
    int signs = 0;
    for (const DrawCommand& cmd : paint(*sleeper))
        if (cmd.kind == DrawKind::TEXTURE && cmd.src.y == 64 * Fx::SLEEP) {
            ++signs;
            EXPECT_EQ(cmd.rect, Fx::dest_rect({11, -24 - 13}, {21, 21}));
            // The phase is 0.32 + 0.44 = 0.76 of a cycle; fmod keeps it below 1 for larger clock
            // values.
            EXPECT_EQ(cmd.src.x, 64 * Fx::frame_at(std::fmod(0.16 * 2.0 + 0.11 * 4, 1.0)));
        }
    EXPECT_EQ(signs, 1);
}

TEST(AnimalDraw, EntryGlowFadesWithItsTimer) {
    auto a = make(CHICKEN);
    a->entry_glow_timer = 1.3;
    const auto& cmds = paint(*a);
    // These two counts guarantee three commands, so the indexing below stays in range: the shadow,
    // then the glow's disc, then its ring.
    ASSERT_EQ(count(cmds, DrawKind::CIRCLE), 2);
    ASSERT_EQ(count(cmds, DrawKind::POLYLINE), 1);
    // At 1.3 on the timer the glow is at half strength, and the same factor applies to disc and
    // ring.
    EXPECT_FLOAT_EQ(cmds[1].color.a, 0.22f * 0.5f);
    EXPECT_DOUBLE_EQ(cmds[1].radius, 6 + 4.5);
    EXPECT_EQ(int(cmds[2].points.size()), 24);
    EXPECT_FLOAT_EQ(cmds[2].color.a, 0.85f * 0.5f);
}

}  // namespace
}  // namespace wendleby
