// Sprite art: facings, clip switching, the foot anchor, frame layouts, leader sizing, icons, portraits
// and the dog's coat.
#include "workday/sprite_art.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace wendleby {
namespace {

using engine::Color;
using engine::Rect2i;
using engine::TextureRef;
using engine::Vec2;

// Species ids the tables use most, shortened so that the rows stay readable. Ids used less often,
// such as LLAMA and LEADER, are written in full.
constexpr int CHICKEN = SpriteArt::CHICKEN, GOOSE = SpriteArt::GOOSE, DOG = SpriteArt::DOG,
              COW = SpriteArt::COW;
// Index into SpriteArt::FACINGS, which supplies the end of a clip name. The order is also the row
// order of the four-facing sheets: the chicken's walk_left lies at y = 1 * 32 and its idle_right
// at y = 3 * 32.
constexpr int UP = 0, LEFT = 1, DOWN = 2, RIGHT = 3;

// The sprite belongs to the returned pointer. The tests keep that pointer in a named local because
// the ArtSprite& they work with refers into it; a reference taken from a temporary would dangle
// after the statement.
std::unique_ptr<ArtSprite> configured(int kind, double scale = 1.0, int tier = 0) {
    auto s = std::make_unique<ArtSprite>();
    SpriteArt::configure(*s, kind, scale, tier);
    return s;
}

// Two rules are pinned here. Side-only species look at heading.x alone and turn once it is more
// than 0.05 from zero; the others follow the larger component, with a tie going to up or down.
// Negative y is up, and a heading that decides nothing returns facing_in.
TEST(SpriteArtFacing, HeadingPicksTheFacing) {
    struct Case {
        const char* what;
        int kind;
        Vec2 heading;
        int facing_in, facing_out;
    };
    // For the goose, {0.06, 1} turns right although y is far larger, while {0.05, 0} lies on the
    // threshold and keeps LEFT. For the chicken, {1, 1} is a tie, so the vertical wins and y > 0
    // gives DOWN.
    const Case cases[] = {
        {"goose straight down keeps its facing", GOOSE, {0, 1}, LEFT, LEFT},
        {"goose a little right turns right", GOOSE, {0.06, 1}, LEFT, RIGHT},
        {"goose a little left turns left", GOOSE, {-0.06, -1}, RIGHT, LEFT},
        {"goose at exactly 0.05 keeps", GOOSE, {0.05, 0}, LEFT, LEFT},
        {"dog is side-only too", DOG, {0, -1}, RIGHT, RIGHT},
        {"chicken diagonal tie faces down", CHICKEN, {1, 1}, LEFT, DOWN},
        {"chicken diagonal tie up faces up", CHICKEN, {1, -1}, DOWN, UP},
        {"chicken mostly left", CHICKEN, {-2, 1}, DOWN, LEFT},
        {"chicken zero heading keeps", CHICKEN, {0, 0}, RIGHT, RIGHT},
        {"cow mostly right", COW, {3, -2}, UP, RIGHT},
        {"leader faces all four ways", SpriteArt::LEADER, {0, -1}, DOWN, UP},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteArt::facing_for(c.kind, c.heading, c.facing_in), c.facing_out) << c.what;
        // A new sprite for each row, so no clip or flip from the row before can influence the
        // result.
        const auto s_node = configured(c.kind);
        ArtSprite& s = *s_node;
        // play_action has to settle on the same facing as facing_for, return it for the caller to
        // store, and show the clip that carries its name.
        EXPECT_EQ(SpriteArt::play_action(s, c.kind, "walk", c.heading, c.facing_in), c.facing_out) << c.what;
        EXPECT_EQ(s.animation(), std::string("walk_") + std::string(SpriteArt::FACINGS[size_t(c.facing_out)]))
            << c.what;
    }
}

TEST(SpriteArtFacing, SideOnlySpeciesMirrorOnlyWhenFacingLeft) {
    const auto goose_node = configured(GOOSE);
    ArtSprite& goose = *goose_node;
    SpriteArt::play_action(goose, GOOSE, "walk", {-1, 0}, DOWN);
    // The heading turns the passed DOWN into LEFT, and the side-only art is drawn facing right, so
    // left is the one facing that needs the mirror.
    EXPECT_TRUE(goose.flip_h());
    // Facing up shows the right-facing art unmirrored, from the walk clip of facing up.
    SpriteArt::play_action(goose, GOOSE, "walk", {}, UP);
    // The empty heading keeps UP. The flip left by the previous call has to be cleared, not just
    // left unset, or the goose would stay mirrored after turning away from left.
    EXPECT_FALSE(goose.flip_h());
    EXPECT_EQ(goose.animation(), "walk_up");
    const auto chicken_node = configured(CHICKEN);
    ArtSprite& chicken = *chicken_node;
    SpriteArt::play_action(chicken, CHICKEN, "walk", {-1, 0}, DOWN);
    // The chicken's sheet has a row of its own for left, so a flip here would turn that art to the
    // right.
    EXPECT_FALSE(chicken.flip_h());
}

// A turn swaps one walk clip for another of the same length, so frame and progress carry over and
// the legs do not jump back to the first step at each change of direction.
TEST(SpriteArtClips, TurningKeepsTheWalkCycle) {
    const auto s_node = configured(CHICKEN);
    ArtSprite& s = *s_node;
    SpriteArt::play_action(s, CHICKEN, "walk", {-1, 0}, DOWN);
    ASSERT_EQ(s.animation(), "walk_left");
    // Both values differ from zero so that a restart of the clip would show up in the checks
    // below.
    s.set_frame_and_progress(2, 0.4);
    EXPECT_EQ(SpriteArt::play_action(s, CHICKEN, "walk", {0, -1}, LEFT), UP);
    EXPECT_EQ(s.animation(), "walk_up");
    EXPECT_EQ(s.frame(), 2);
    EXPECT_DOUBLE_EQ(s.frame_progress(), 0.4);
    EXPECT_TRUE(s.is_playing());
}

// The phase is wrapped into the four walk frames: 13 gives 1 and 7 gives 3. Negative phases wrap
// upwards, so -1 gives 3, where the plain C++ remainder would give -1, which is no frame.
TEST(SpriteArtClips, AWalkFromAnotherClipStartsAtThePhase) {
    struct Case {
        int phase, frame;
    };
    for (const Case c : {Case{13, 1}, Case{0, 0}, Case{7, 3}, Case{-1, 3}}) {
        const auto s_node = configured(CHICKEN);
        ArtSprite& s = *s_node;
        // Starting from idle matters: from another walk clip the current frame would be carried
        // over and the phase would not be used.
        SpriteArt::play_action(s, CHICKEN, "idle", {}, DOWN);
        ASSERT_EQ(s.animation(), "idle_down");
        // The true argument asks for the walk, and the heading {0, 1} leaves the facing at DOWN,
        // so the only change is from idle_down to walk_down.
        SpriteArt::face(s, CHICKEN, {0, 1}, true, DOWN, c.phase);
        EXPECT_EQ(s.animation(), "walk_down");
        EXPECT_EQ(s.frame(), c.frame) << "phase " << c.phase;
        EXPECT_DOUBLE_EQ(s.frame_progress(), 0.0);
    }
    // Any other action starts at its first frame.
    const auto s_node = configured(CHICKEN);
    ArtSprite& s = *s_node;
    // Both calls pass phase 2, so the frame 0 expected below shows that the eat clip takes no
    // notice of the phase.
    SpriteArt::play_action(s, CHICKEN, "walk", {0, 1}, DOWN, 2);
    SpriteArt::play_action(s, CHICKEN, "eat", {}, DOWN, 2);
    EXPECT_EQ(s.animation(), "eat_down");
    EXPECT_EQ(s.frame(), 0);
}

// Callers may ask for the same clip again and again, so a repeated request must not restart it.
// Mirror and offset are still written each time, which corrects values that were changed from
// outside.
TEST(SpriteArtClips, TheClipAlreadyShowingIsLeftAloneButAnchoredAgain) {
    const auto s_node = configured(GOOSE);
    ArtSprite& s = *s_node;
    SpriteArt::play_action(s, GOOSE, "walk", {1, 0}, RIGHT);
    s.set_frame_and_progress(3, 0.25);
    s.pause();
    // Flip and offset are set wrong on purpose; a goose facing right needs no flip and an offset
    // of (-32, -32).
    s.set_flip_h(true);
    s.set_offset({5, 5});
    // With an empty heading the facing stays RIGHT, so the request names walk_right, the clip
    // already showing.
    SpriteArt::play_action(s, GOOSE, "walk", {}, RIGHT);
    EXPECT_EQ(s.frame(), 3);
    EXPECT_DOUBLE_EQ(s.frame_progress(), 0.25);
    // Starting the clip again would also have undone the pause.
    EXPECT_FALSE(s.is_playing());
    EXPECT_FALSE(s.flip_h());
    EXPECT_EQ(s.offset(), Vec2(-32, -32));
}

// The offset places the top left corner of the frame relative to the node: x is minus half the
// frame width and y is minus the row the feet stand on. That row varies with species, tier, facing
// and, for the dog, the action.
TEST(SpriteArtClips, OffsetPutsTheFeetAtTheOrigin) {
    struct Case {
        const char* what;
        int kind, tier, facing;
        const char* action;
        Vec2 offset;
    };
    // The numbers are unscaled frame pixels: the chicken is drawn at 0.7, yet x is -32 / 2 = -16.
    // The dog stands on the lower edge of its frame, so the 32 px high walk gives y = -32 and the
    // 40 px high look gives -40.
    const Case cases[] = {
        {"chicken up", CHICKEN, 0, UP, "walk", {-16, -29}},
        {"chicken down", CHICKEN, 0, DOWN, "idle", {-16, -31}},
        {"cow up", COW, 0, UP, "walk", {-64, -112}},
        {"cow down eating", COW, 0, DOWN, "eat", {-64, -104}},
        {"llama left", SpriteArt::LLAMA, 0, LEFT, "walk", {-64, -92}},
        {"rabbit up", SpriteArt::RABBIT, 0, UP, "idle", {-36, -51}},
        {"goose", GOOSE, 0, DOWN, "flap", {-32, -32}},
        {"dog walking", DOG, 0, LEFT, "walk", {-32, -32}},
        {"dog resting", DOG, 0, RIGHT, "rest", {-32, -32}},
        {"dog running", DOG, 0, UP, "run", {-32, -32}},
        {"dog looking", DOG, 0, LEFT, "look", {-32, -40}},
        {"leader tier 1 down", SpriteArt::LEADER, 1, DOWN, "walk", {-64, -127}},
        {"leader tier 3 up", SpriteArt::LEADER, 3, UP, "idle", {-64, -107}},
        {"chicken drawn as a tier-2 leader", CHICKEN, 2, LEFT, "walk", {-64, -94}},
    };
    for (const Case& c : cases) {
        const auto s_node = configured(c.kind, 1.0, c.tier);
        ArtSprite& s = *s_node;
        // The tier has to be passed here as well as to configure, since it decides whether the
        // leader's foot row or the species' own is used.
        SpriteArt::play_action(s, c.kind, c.action, {}, c.facing, 0, c.tier);
        EXPECT_EQ(s.offset(), c.offset) << c.what;
        // These offsets count from the frame's corner; a centred sprite would be shifted by a
        // further half frame.
        EXPECT_FALSE(s.centered()) << c.what;
    }
}

// The scale is the species' base times the caller's factor, so the partner dog gets 0.56 * 0.94 =
// 0.5264. A tier above 0 turns a species id into a leader, and a leader's tier is held within 1 to
// 3.
TEST(SpriteArtConfigure, ScaleToneAndFrameSet) {
    struct Case {
        const char* what;
        int kind;
        double factor;
        int tier;
        double scale;
        Color tone;
        // The kind and tier whose frame set the sprite should end up with, after the leader and
        // tier rules have been applied to the inputs.
        int frames_kind, frames_tier;
    };
    const Case cases[] = {
        {"chicken", CHICKEN, 1.0, 0, 0.7, color_rgb(0xffeece), CHICKEN, 0},
        {"rabbit", SpriteArt::RABBIT, 1.0, 0, 0.72, color_rgb(0xf0e9d9), SpriteArt::RABBIT, 0},
        {"partner dog", DOG, 0.94, 0, 0.5264, color_rgb(0xffffff), DOG, 0},
        {"leader with tier 0 is tier 1", SpriteArt::LEADER, 1.0, 0, 0.54, color_rgb(0xedf7ff),
         SpriteArt::LEADER, 1},
        {"chicken id with tier 2 is a tier-2 leader", CHICKEN, 1.0, 2, 0.6, color_rgb(0xf2eaff),
         SpriteArt::LEADER, 2},
        {"tier 7 is tier 3", SpriteArt::LEADER, 1.0, 7, 0.66, color_rgb(0xfff4cf), SpriteArt::LEADER, 3},
    };
    for (const Case& c : cases) {
        ArtSprite s;
        // Playback is requested before configure because configure has to leave the sprite
        // stopped; choosing a clip is left to play_action.
        s.play("anything");
        SpriteArt::configure(s, c.kind, c.factor, c.tier);
        EXPECT_FALSE(s.is_playing()) << c.what;
        EXPECT_NEAR(s.scale().x, c.scale, 1e-12) << c.what;
        EXPECT_NEAR(s.scale().y, c.scale, 1e-12) << c.what;
        EXPECT_EQ(s.tone(), c.tone) << c.what;
        EXPECT_EQ(s.frames(), SpriteArt::frames_for(c.frames_kind, c.frames_tier)) << c.what;
    }
    // Tier 0 of the leader is raised to 1, and a chicken with tier 1 counts as a leader, so both
    // requests end at the same set.
    EXPECT_EQ(SpriteArt::frames_for(SpriteArt::LEADER, 0), SpriteArt::frames_for(CHICKEN, 1));
    EXPECT_EQ(configured(DOG)->material(), SpriteArt::dog_coat_material());
    EXPECT_EQ(configured(SpriteArt::LEADER)->material(), nullptr);
    // Other species leave the material to the caller.
    ArtSprite reused;
    // The coat stays on after the change to a chicken. Code that turns a dog's sprite into another
    // species has to replace the material itself.
    reused.set_material(SpriteArt::dog_coat_material());
    SpriteArt::configure(reused, CHICKEN);
    EXPECT_EQ(reused.material(), SpriteArt::dog_coat_material());
}

// A frame's src is its column times the frame width and its row times the frame height. The
// rabbit's idle block starts at row 4, so idle_right frame 3 is {3 * 72, (4 + 3) * 72}. The goose
// has one row for each action shown here, whatever the facing, and the dog's columns start at x =
// 320, so walk frame 4 is at 320 + 4 * 64 = 576.
TEST(SpriteArtFrames, ClipLayoutsFollowTheSheets) {
    struct Case {
        const char* what;
        int kind, tier;
        const char* clip;
        int frames;
        double fps;
        bool loop;
        // Index of the frame whose src is compared; it has to be less than frames in the same row.
        int frame;
        Rect2i src;
    };
    const Case cases[] = {
        {"chicken walk left", CHICKEN, 0, "walk_left", 4, 8, true, 2, {64, 32, 32, 32}},
        {"chicken idle is the first walk frame", CHICKEN, 0, "idle_right", 1, 3, true, 0, {0, 96, 32, 32}},
        {"sheep eat down", SpriteArt::SHEEP, 0, "eat_down", 4, 6, true, 3, {384, 256, 128, 128}},
        {"cow walk", COW, 0, "walk_up", 4, 5, true, 1, {128, 0, 128, 128}},
        {"pig walk", SpriteArt::PIG, 0, "walk_right", 4, 7, true, 0, {0, 384, 128, 128}},
        {"goose walk in every facing", GOOSE, 0, "walk_down", 4, 8, true, 3, {192, 0, 64, 64}},
        {"goose idle", GOOSE, 0, "idle_up", 2, 3, true, 1, {64, 0, 64, 64}},
        {"goose run", GOOSE, 0, "run_left", 4, 11, true, 2, {128, 0, 64, 64}},
        {"goose flap once", GOOSE, 0, "flap_right", 4, 7, false, 0, {0, 0, 64, 64}},
        {"rabbit idle rows 4 to 7", SpriteArt::RABBIT, 0, "idle_right", 4, 3, true, 3, {216, 504, 72, 72}},
        {"dog rest", DOG, 0, "rest_up", 4, 5, false, 1, {384, 0, 64, 32}},
        {"dog look", DOG, 0, "look_left", 4, 5, false, 3, {512, 56, 64, 40}},
        {"dog walk", DOG, 0, "walk_down", 5, 9, true, 4, {576, 96, 64, 32}},
        {"dog idle", DOG, 0, "idle_right", 1, 3, true, 0, {320, 96, 64, 32}},
        {"dog run", DOG, 0, "run_up", 5, 12, true, 2, {448, 128, 64, 32}},
        {"leader tier 1 walk", SpriteArt::LEADER, 1, "walk_down", 4, 6.0, true, 1, {128, 256, 128, 128}},
        {"leader tier 3 walk rate", SpriteArt::LEADER, 3, "walk_left", 4, 7.2, true, 0, {0, 128, 128, 128}},
        {"leader idle", SpriteArt::LEADER, 2, "idle_up", 1, 3, true, 0, {0, 0, 128, 128}},
    };
    for (const Case& c : cases) {
        const engine::SpriteFramesRef frames = SpriteArt::frames_for(c.kind, c.tier);
        ASSERT_TRUE(frames) << c.what;
        const engine::SpriteFrames::Clip* clip = frames->clip(c.clip);
        // ASSERT leaves the whole test at the first missing clip, so the pointer is not
        // dereferenced when null, but the rows after it are not checked either.
        ASSERT_NE(clip, nullptr) << c.what;
        EXPECT_EQ(int(clip->frames.size()), c.frames) << c.what;
        EXPECT_NEAR(clip->fps, c.fps, 1e-12) << c.what;
        EXPECT_EQ(clip->loop, c.loop) << c.what;
        EXPECT_EQ(clip->frames[size_t(c.frame)].src, c.src) << c.what;
    }
    // No eat clip for the rabbit and the leaders.
    EXPECT_FALSE(SpriteArt::frames_for(SpriteArt::RABBIT)->has_clip("eat_down"));
    EXPECT_FALSE(SpriteArt::frames_for(SpriteArt::LEADER, 1)->has_clip("eat_down"));
    // One frame set per sheet for the whole run.
    EXPECT_EQ(SpriteArt::frames_for(CHICKEN), SpriteArt::frames_for(CHICKEN));
}

// The partner sheets have row orders of their own. The cat has right in row 0 and left in row 3,
// the bird the reverse. The tabby has blocks of four rows of 34 px in the usual facing order: idle
// from row 0, walk from row 4, pounce from row 8, so pounce_right starts at (8 + 3) * 34 = 374.
TEST(SpriteArtFrames, PartnerFrameSets) {
    struct Case {
        engine::SpriteFramesRef frames;
        const char* clip;
        int count;
        double fps;
        bool loop;
        // The src of frame 0 only. For the cat's idle this is column 1 (x = 32), not the first
        // column of the row.
        Rect2i first;
    };
    const Case cases[] = {
        {SpriteArt::partner_cat_frames(), "walk_up", 3, 9, true, {0, 32, 32, 32}},
        {SpriteArt::partner_cat_frames(), "walk_left", 3, 9, true, {0, 96, 32, 32}},
        {SpriteArt::partner_cat_frames(), "idle_right", 1, 3, true, {32, 0, 32, 32}},
        {SpriteArt::partner_tabby_frames(), "idle_down", 5, 3, true, {0, 68, 36, 34}},
        {SpriteArt::partner_tabby_frames(), "walk_up", 5, 9, true, {0, 136, 36, 34}},
        {SpriteArt::partner_tabby_frames(), "pounce_right", 5, 24, false, {0, 374, 36, 34}},
        {SpriteArt::partner_bird_frames(), "fly_up", 3, 11, true, {0, 32, 32, 32}},
        {SpriteArt::partner_bird_frames(), "fly_left", 3, 11, true, {0, 0, 32, 32}},
        {SpriteArt::partner_bird_frames(), "fly_right", 3, 11, true, {0, 96, 32, 32}},
    };
    for (const Case& c : cases) {
        const engine::SpriteFrames::Clip* clip = c.frames->clip(c.clip);
        ASSERT_NE(clip, nullptr) << c.clip;
        EXPECT_EQ(int(clip->frames.size()), c.count) << c.clip;
        EXPECT_NEAR(clip->fps, c.fps, 1e-12) << c.clip;
        EXPECT_EQ(clip->loop, c.loop) << c.clip;
        EXPECT_EQ(clip->frames[0].src, c.first) << c.clip;
    }
    EXPECT_EQ(SpriteArt::partner_bird_frames(), SpriteArt::partner_bird_frames());
}

// Leaders grow in even steps: the shadow is 15 + 2.5 * (tier - 1) and the body 38 + 4 * (tier -
// 1), so tier 3 gives 20 and 46. Tier 0 counts as tier 1, and a chicken with tier 2 is measured as
// a leader.
TEST(SpriteArtSizes, ShadowBodyAndEcology) {
    struct Case {
        int kind, tier;
        double shadow, body;
    };
    const Case cases[] = {
        {CHICKEN, 0, 6, 23},
        {SpriteArt::SHEEP, 0, 10, 27},
        {COW, 0, 13, 37},
        {SpriteArt::PIG, 0, 11, 26},
        {SpriteArt::LLAMA, 0, 9, 37},
        {GOOSE, 0, 7, 27},
        {SpriteArt::RABBIT, 0, 7, 24},
        {DOG, 0, 9, 19},
        {SpriteArt::LEADER, 0, 15, 38},
        {SpriteArt::LEADER, 1, 15, 38},
        {SpriteArt::LEADER, 2, 17.5, 42},
        {SpriteArt::LEADER, 3, 20, 46},
        {CHICKEN, 2, 17.5, 42},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SpriteArt::shadow_width(c.kind, c.tier), c.shadow) << c.kind << "/" << c.tier;
        EXPECT_DOUBLE_EQ(SpriteArt::body_height(c.kind, c.tier), c.body) << c.kind << "/" << c.tier;
    }
    // Joins the actions into one string, each followed by a space, so a single comparison covers
    // the words, their number and their order.
    auto words = [](int kind) {
        std::string out;
        for (std::string_view w : SpriteArt::ecology_actions(kind)) out += std::string(w) + " ";
        return out;
    };
    EXPECT_EQ(words(GOOSE), "idle walk run flap ");
    EXPECT_EQ(words(SpriteArt::RABBIT), "idle walk ");
    EXPECT_EQ(words(DOG), "idle walk run look rest ");
    EXPECT_EQ(words(COW), "idle walk eat ");
    EXPECT_EQ(words(SpriteArt::LEADER), "idle walk eat ");
}

// Out-of-range indices fall back to the nearest end of the list: -2 gives the first product, the
// egg, and 8 gives the same icon as the rabbit. LEADER is answered separately with the crown.
TEST(SpriteArtIcons, ProductAndToolIconsClampTheirIndex) {
    EXPECT_EQ(SpriteArt::drop_icon_path(8), "assets/pixel_search/bunny-ears.png");
    EXPECT_EQ(SpriteArt::drop_icon_path(-2), "assets/icons/egg.png");
    EXPECT_EQ(SpriteArt::drop_icon_path(SpriteArt::LEADER), SpriteArt::LEADER_CROWN_ICON);
    EXPECT_EQ(SpriteArt::drop_icon(8), SpriteArt::drop_icon(SpriteArt::RABBIT));
    EXPECT_EQ(SpriteArt::drop_icon(8), engine::load_texture("assets/pixel_search/bunny-ears.png"));

    // The parentheses keep the commas inside the braces from being read as separators between
    // macro arguments.
    EXPECT_EQ(SpriteArt::tool_icon(-1).src, (Rect2i{3, 1, 19, 19}));
    EXPECT_EQ(SpriteArt::tool_icon(-1).texture, SpriteArt::tool_icon(0).texture);
    EXPECT_EQ(SpriteArt::tool_icon(1).src, (Rect2i{1, 2, 22, 22}));
    EXPECT_EQ(SpriteArt::tool_icon(2).src, (Rect2i{1, 1, 22, 22}));
    // Index 7 falls back to the last tool, the gloves. Its region differs from that of index 2, so
    // the fallback is not to the last tool checked directly.
    EXPECT_EQ(SpriteArt::tool_icon(7).src, (Rect2i{2, 1, 20, 20}));
    EXPECT_EQ(SpriteArt::tool_icon(7).texture, engine::load_texture("assets/tools/tool_gloves_sheet.png"));
}

// The crop is a square around the centre of the drawn pixels, its side being the longer drawn side
// plus the margin twice. For {8, 6, 16, 22} the margin is 22 * 0.08 = 1.76, rounded to 2, so the
// side is 26; the centre (16, 17) less 13 gives the corner (3, 4).
TEST(SpriteArtPortrait, CropKeepsAnEightPercentMargin) {
    struct Case {
        const char* what;
        Rect2i used;
        int w, h;
        Rect2i crop;
    };
    // The other rows test the limits. The margin is at least 1 px, a corner that would fall at
    // (-1, -4) moves to (0, 0), and a side longer than the frame is cut on that axis only: 60 + 2
    // * 5 = 70 becomes 64 wide but stays 70 high.
    const Case cases[] = {
        {"the chicken example", {8, 6, 16, 22}, 32, 32, {3, 4, 26, 26}},
        {"a frame filled to its edges", {0, 0, 32, 32}, 32, 32, {0, 0, 32, 32}},
        {"a single pixel keeps a 1 px margin", {10, 10, 1, 1}, 32, 32, {9, 9, 3, 3}},
        {"drawn pixels at the top left are never cut", {0, 0, 10, 4}, 32, 32, {0, 0, 12, 12}},
        {"a wide drawing in a tall frame", {2, 40, 60, 20}, 64, 128, {0, 15, 64, 70}},
    };
    for (const Case& c : cases) EXPECT_EQ(SpriteArt::portrait_crop(c.used, c.w, c.h), c.crop) << c.what;
}

TEST(SpriteArtPortrait, CachedPerSpeciesAndTier) {
    const engine::TextureRegion a = SpriteArt::portrait_texture(CHICKEN);
    const engine::TextureRegion b =
        SpriteArt::portrait_texture(CHICKEN, 3);  // the tier only counts for leaders
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_EQ(a.src, b.src);
    const engine::TextureRegion l1 = SpriteArt::portrait_texture(SpriteArt::LEADER, 1);
    const engine::TextureRegion l0 = SpriteArt::portrait_texture(SpriteArt::LEADER, 0);
    EXPECT_EQ(l1.texture, l0.texture);
    EXPECT_EQ(l1.src, l0.src);
    const TextureRef sheet = engine::load_texture(SpriteArt::SHEETS[0]);
    // The cache checks above need no pixels, so they come first. From here on the sheet is
    // dereferenced, and a missing one skips the rest of the test instead of failing it.
    if (!sheet) GTEST_SKIP() << "the chicken has not been drawn in this build";
    // The portrait lies inside the idle_down frame and holds every drawn pixel of it.
    const Rect2i frame{0, 64, 32, 32};
    // The result is in sheet coordinates, not relative to the frame, so it can be compared
    // directly with the portrait's src.
    const Rect2i used = sheet->used_rect_in(frame);
    EXPECT_EQ(a.texture, sheet);
    // Reaching past the frame would bring parts of neighbouring frames into the portrait.
    EXPECT_GE(a.src.x, frame.x);
    EXPECT_GE(a.src.y, frame.y);
    EXPECT_LE(a.src.x + a.src.w, frame.x + frame.w);
    EXPECT_LE(a.src.y + a.src.h, frame.y + frame.h);
    EXPECT_LE(a.src.x, used.x);
    EXPECT_LE(a.src.y, used.y);
    EXPECT_GE(a.src.x + a.src.w, used.x + used.w);
    EXPECT_GE(a.src.y + a.src.h, used.y + used.h);
}

// --- the dog's coat ---

TEST(SpriteArtDogCoat, GreysDarkenInOrderAndMarkingsStayAsDrawn) {
    // Half alpha instead of full, so that the checks notice if recolouring overwrites the alpha.
    auto rgb = [](uint32_t hex) {
        Color c = color_rgb(hex);
        c.a = 0.5f;
        return c;
    };
    // The sheet's four coat greys, dark to light, become a charcoal coat in the same order, each step
    // visibly apart and the darkest still a dark grey; the tint stays a touch warm.
    const uint32_t greys[] = {0x5e5a55, 0x8f8a84, 0xbbb6ae, 0xe0dcd4};
    double last = 0.0;
    // The greys have to be listed from dark to light, since each result is compared with the one
    // before it. The step of 0.04 keeps neighbouring shades apart, and the limit of 0.5 keeps even
    // the lightest grey, whose green is 0.86 on the sheet, a dark coat.
    for (uint32_t g : greys) {
        const Color out = SpriteArt::dog_coat_texel(rgb(g), 10, 5);
        EXPECT_GT(out.g, last + 0.04) << std::hex << g;
        EXPECT_LT(out.g, 0.5f) << std::hex << g;
        EXPECT_GT(out.r, out.g) << std::hex << g;
        EXPECT_LT(out.b, out.g) << std::hex << g;
        EXPECT_EQ(out.a, 0.5f) << std::hex << g;
        last = out.g;
    }
    // The lower limit is about 42 of 255; without it the darkest shade could sink towards black
    // and still pass the loop above.
    EXPECT_GE(SpriteArt::dog_coat_texel(rgb(0x5e5a55), 0, 0).g, 0.165f);
    // Wherever it lies, a grey is coat and a marking, the outline or an eye keeps its colour.
    for (int x : {3, 55, 45, 183}) {
        // Compared as packed 8-bit colours, which is what ends up in a baked texture, so tiny
        // float differences do not count.
        EXPECT_EQ(SpriteArt::dog_coat_texel(rgb(0x8f8a84), x, 10).to_rgba8888(),
                  SpriteArt::dog_coat_texel(rgb(0x8f8a84), 10, 5).to_rgba8888());
        // These colours have a wider spread between channels than the greys: at least 25 (0xff -
        // 0xe6) against at most 13 (0xbb - 0xae). Changes to how coat is told from marking have to
        // keep both groups on their own side.
        for (uint32_t kept : {0xfff7e6u, 0xf0e4c6u, 0xe5d7b0u, 0x3b2a22u}) {
            const Color out = SpriteArt::dog_coat_texel(rgb(kept), x, 10);
            EXPECT_EQ(out.to_rgba8888(), rgb(kept).to_rgba8888()) << std::hex << kept << " at " << x;
        }
    }
}

// The recolouring is done once for a sheet and the result is kept, so dogs sharing the sheet also
// share one baked texture and drawing does not repeat the work for each pixel.
TEST(SpriteArtDogCoat, OneSharedMaterialBakedOncePerSheet) {
    std::vector<uint32_t> px(64 * 32, 0x808080ffu);
    // Pixels are stored row by row, so y * width + x = 10 * 64 + 55 is the texel (55, 10) read
    // back below.
    px[10 * 64 + 55] = 0xf0e4c6ffu;  // a cream marking
    const TextureRef sheet = engine::Texture::from_pixels(64, 32, px);
    const MaterialRef coat = SpriteArt::dog_coat_material();
    EXPECT_EQ(coat, SpriteArt::dog_coat_material());
    const TextureRef baked = coat->apply(sheet);
    ASSERT_TRUE(baked);
    // The same handle, not merely equal pixels: a second bake would return a different texture.
    EXPECT_EQ(coat->apply(sheet), baked);
    EXPECT_EQ(baked->pixel_rgba8(10, 5), SpriteArt::dog_coat_texel(sheet->pixel(10, 5), 10, 5).to_rgba8888());
    EXPECT_EQ(baked->pixel_rgba8(55, 10),
              SpriteArt::dog_coat_texel(sheet->pixel(55, 10), 55, 10).to_rgba8888());
    EXPECT_NE(baked->pixel_rgba8(10, 5), baked->pixel_rgba8(55, 10));
}

// --- drawing the sprite ---

TEST(ArtSpriteDraw, ToneMaterialAndFlashChooseWhatIsDrawn) {
    std::vector<uint32_t> px(8 * 4, 0x607080ffu);
    px[0] = 0;  // one clear texel
    const TextureRef sheet = engine::Texture::from_pixels(8, 4, px);
    auto frames = std::make_shared<engine::SpriteFrames>();
    frames->add_clip("idle_down");
    // The clip uses the right half of the sheet, so the src checked below has x = 4 and a draw
    // that ignored the region would be noticed.
    frames->add_frame("idle_down", engine::region(sheet, {4, 0, 4, 4}));
    ArtSprite s;
    s.set_frames(frames);
    s.set_centered(false);
    // Feet at the origin for a 4 x 4 frame: half the width to the left and the full height up. The
    // destination rect below repeats these numbers because the sprite has no scale set.
    s.set_offset({-2, -4});
    s.set_animation("idle_down");
    s.set_tone(color_rgb(0xffeece));

    struct Case {
        const char* what;
        MaterialRef material;
        TextureRef texture;
        Color color;
    };
    const std::shared_ptr<const SpriteMaterial> flash =
        std::make_shared<const SpriteMaterial>(SpriteMaterial{"white_flash", nullptr, false});
    // One sprite goes through the three materials in turn. The coat row can compare texture
    // handles only because apply returns the stored bake for a sheet it has already seen.
    const Case cases[] = {
        {"plain: the sheet times the tone", nullptr, sheet, color_rgb(0xffeece)},
        {"the coat: the baked sheet times the tone", SpriteArt::dog_coat_material(),
         SpriteArt::dog_coat_material()->apply(sheet), color_rgb(0xffeece)},
        {"the flash: pure white, whatever the tone", flash, sheet->white_silhouette(), Color::white()},
    };
    for (const Case& c : cases) {
        s.set_material(c.material);
        // The drawing is rebuilt on each call. Exactly one command is expected every time, so
        // nothing from the previous material may remain on the canvas.
        const engine::Canvas& canvas = s.update_drawing();
        ASSERT_EQ(canvas.commands().size(), 1u) << c.what;
        const engine::DrawCommand& cmd = canvas.commands()[0];
        EXPECT_EQ(cmd.texture, c.texture) << c.what;
        // The flash has to replace the tone as well as the texture; white multiplied by the tone
        // would come out cream.
        EXPECT_EQ(cmd.color, c.color) << c.what;
        EXPECT_EQ(cmd.src, (Rect2i{4, 0, 4, 4})) << c.what;
        EXPECT_EQ(cmd.rect, (engine::Rect2{-2, -4, 4, 4})) << c.what;
    }
    // Texel (5, 1) is an opaque 0x607080 on the sheet, so white here shows that the silhouette
    // replaces the colour and keeps full alpha.
    EXPECT_EQ(sheet->white_silhouette()->pixel_rgba8(5, 1), 0xffffffffu);
}

}  // namespace
}  // namespace wendleby
