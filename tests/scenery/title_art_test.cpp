// The title backdrop in both modes, driven frame by frame with fixed seeds or scripted draws: the fitting,
// the theme, the title herd, cat, bird and workers, pausing while hidden, and the modal yard's poking.
#include "scenery/title_art.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "data/themes.hpp"
#include "engine/scene_tree.hpp"
#include "scenery/layouts.hpp"
#include "scenery/road_life.hpp"

namespace wendleby {
namespace {

using engine::Vec2;
using P = TitleArt::PokeState;

// One simulated frame of 1/60 s, used as the default step of the fixture and in the timing sums: 8
// frames are 0.133 s, 66 are 1.1 s.
constexpr double FRAME = 1.0 / 60.0;

// Hands out queued values in order, then a fixed fallback.
class ScriptedDraws final : public TitleArt::Draws {
  public:
    // Does no range check, so a test must queue reals in the range its draw expects; once the
    // queue is empty every further draw is the fallback, 0.5 unless changed.
    double randf() override {
        if (reals.empty()) return fallback;
        const double v = reals.front();
        reals.pop_front();
        return v;
    }
    // With nothing queued the answer is the lower bound, not a middle value. A queued value is
    // clamped into [a, b], so a stale or too large entry still gives a legal index: 4 asked for 0
    // to 2 gives 2.
    int64_t randi_range(int64_t a, int64_t b) override {
        if (ints.empty()) return a;
        const int64_t v = ints.front();
        ints.pop_front();
        return std::clamp(v, a, b);
    }
    std::deque<double> reals;
    std::deque<int64_t> ints;
    double fallback = 0.5;
};

// A headless tree with one backdrop under a holder control. The tree owns the nodes and `art` is
// only a borrowed pointer, valid as long as the tree. The holder exists so a test can hide a
// parent of the backdrop instead of the backdrop itself.
struct Yard {
    engine::SceneTree tree;
    engine::Control* holder = nullptr;
    TitleArt* art = nullptr;
    std::vector<int> poked;

    // Mode, theme, size and draws are all set before add_child, because entering the tree already
    // fits the yard and draws the herd's first actions; a script installed later would miss those
    // draws. `draws` is not owned, so the tests declare it before the Yard and it outlives it. The
    // poke handler captures `this`, so a Yard must stay where it was built.
    explicit Yard(bool modal, Vec2 size = {576, 320}, std::string_view theme = "qinghe", uint64_t seed = 11,
                  TitleArt::Draws* draws = nullptr) {
        holder = tree.root()->make_child<engine::Control>("Holder");
        auto a = std::make_unique<TitleArt>("TitleArt", seed);
        a->set_modal_mode(modal);
        a->set_theme_id(theme);
        a->set_size(size);
        if (draws) a->set_draws(draws);
        a->critter_poked.connect([this](int s) { poked.push_back(s); });
        art = holder->add_child(std::move(a));
    }
    void frame(int n = 1, double dt = FRAME) {
        for (int i = 0; i < n; ++i) tree.process_frame(dt);
    }
    // Gives the first walker of the species, and the front of the herd when there is none. In the
    // modal herd each species occurs once, so there the match is unambiguous.
    TitleArt::Walker& walker(int species) {
        for (auto& w : art->herd)
            if (w.species == species) return w;
        return art->herd.front();
    }
    // Parks every walker far apart and idle for a long time, so only the poked ones move.
    void park() {
        // The nine modal walkers land at x = 40, 100, up to 520 on y = 280, inside the limits that
        // fleeing animals keep to (26 to 550 across, 30 to 294 down). The 60 px gaps leave a press
        // near one centre far from its neighbours, and the huge `remaining` stops any new action
        // from being picked.
        for (size_t i = 0; i < art->herd.size(); ++i) {
            auto& w = art->herd[i];
            w.body->set_position({40.0 + 60.0 * double(i), 280});
            w.action = "idle";
            w.remaining = 1e9;
        }
    }
};

bool is_windup_state(P s) {
    return s == P::LLAMA_WINDUP || s == P::PIG_WINDUP;
}

// Height on the yard before the yard's own scale, so textures of different sizes can be compared.
double drawn_height(const engine::Sprite* s) {
    return s->texture()->height() * s->scale().y;
}

TEST(TitleArtFrame, FittingByModeAndSize) {
    // Every row follows from scale = height / 320 and x = (width − 576 × scale) / 2. For 960 by
    // 540: 540 / 320 = 1.6875, 576 × 1.6875 = 972, and (960 − 972) / 2 = −6. A wide control such
    // as 720 by 270 gets margins of 117 px instead of a larger scale.
    const struct {
        bool modal;
        Vec2 size;
        double scale;
        Vec2 pos;
    } cases[] = {{false, {960, 540}, 1.6875, {-6, 0}},
                 {false, {720, 270}, 0.84375, {117, 0}},
                 {false, {480, 270}, 0.84375, {-3, 0}},
                 {true, {480, 400}, 1.25, {-120, 0}},
                 {true, {480, 270}, 0.84375, {-3, 0}}};
    for (const auto& c : cases) {
        const TitleArt::Fit f = TitleArt::fit_for(c.size, c.modal);
        EXPECT_DOUBLE_EQ(f.scale, c.scale) << c.size.x << "x" << c.size.y;
        EXPECT_EQ(f.position, c.pos) << c.size.x << "x" << c.size.y;
    }
    // A backdrop fits on entering and again on every resize.
    Yard y(false, {960, 540});
    EXPECT_DOUBLE_EQ(y.art->yard->scale().x, 1.6875);
    EXPECT_EQ(y.art->yard->position(), (Vec2{-6, 0}));
    y.art->set_size({720, 270});
    EXPECT_DOUBLE_EQ(y.art->yard->scale().x, 0.84375);
    EXPECT_EQ(y.art->yard->position(), (Vec2{117, 0}));
    EXPECT_TRUE(y.art->clip_children()) << "the title ground reaches beyond the control";
    EXPECT_EQ(y.art->mouse_filter(), engine::MouseFilter::IGNORE);
    EXPECT_FALSE(y.art->poke_at_canvas({300, 200})) << "the title mode takes no pokes";
}

// A height of 0 gives a yard scale of 0, which has no inverse, so a canvas point cannot be mapped
// back to a yard point. The herd is still built, and every press has to be refused without sending
// a signal.
TEST(TitleArtFrame, ASizeZeroBackdropPokesNothing) {
    Yard y(true, {0, 0});
    ASSERT_EQ(y.art->herd.size(), 9u);
    EXPECT_EQ(y.art->yard->scale().x, 0.0);
    for (const auto& w : y.art->herd) EXPECT_FALSE(y.art->poke_at_canvas(w.body->position()));
    EXPECT_TRUE(y.poked.empty());
}

TEST(TitleArtTheme, MapleWheatTurnsBroadLeavesIntoMaplesOfTheSameHeightAndBack) {
    const engine::TextureRef maple = Themes::load_sprite("theme_maple_tree");
    ASSERT_NE(maple, nullptr);
    for (bool modal : {false, true}) {
        Yard y(modal);
        auto& entries = y.art->foliage_entries;
        // The counts pin the layouts: 5 broad-leaved entries of 14 in the modal yard, 23 of 42 in
        // the title. A change to either layout has to change these numbers too.
        ASSERT_EQ(entries.size(), modal ? 14u : 42u);
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](auto& e) { return e.deciduous; }),
                  modal ? 5 : 23);
        y.art->apply_theme("maple_wheat");
        EXPECT_EQ(y.art->theme_id(), "maple_wheat");
        // Each entry keeps its original texture and scale in `texture` and `scale` while only the
        // node is changed; that is what lets a later theme restore it exactly.
        for (const auto& e : entries) {
            if (e.deciduous) {
                EXPECT_EQ(e.node->texture(), maple);
                EXPECT_NEAR(drawn_height(e.node), e.texture->height() * e.scale, 1e-9);
                // The offset centres the maple across the node and puts its bottom edge at the
                // node's origin, so the trunk stays planted although the new texture has another
                // size.
                EXPECT_EQ(e.node->offset(), (Vec2{-maple->width() / 2.0, -double(maple->height())}));
            } else {
                EXPECT_NE(e.node->texture(), e.texture) << "a pine wears the theme's bake";
            }
        }
        // An unknown id falls back to qinghe and reports qinghe as the active theme, so both
        // rounds must end in the same original textures, scales and grass.
        for (std::string_view id : {"qinghe", "no_such_theme"}) {
            y.art->apply_theme(id);
            EXPECT_EQ(y.art->theme_id(), "qinghe");
            for (const auto& e : entries) {
                EXPECT_EQ(e.node->texture(), e.texture) << id;
                EXPECT_EQ(e.node->scale(), (Vec2{e.scale, e.scale})) << id;
            }
            EXPECT_EQ(y.art->ground_layer->source_texture(0), Landscape::texture(Landscape::GRASS));
        }
        // A foliage node that is gone is skipped.
        entries.front().node->queue_free();
        // The frame lets the queued deletion take place, so the theme change that follows meets an
        // entry whose node is really gone.
        y.frame();
        y.art->apply_theme("maple_wheat");
        EXPECT_EQ(y.art->theme_id(), "maple_wheat");
    }
}

TEST(TitleArtTitle, ViewHerdAndFirstActions) {
    ScriptedDraws d;
    // The script is in place before the herd is built, so each real draw below is the fallback 0.5
    // and the expected values can be worked out by hand.
    Yard y(false, {480, 270}, "qinghe", 3, &d);
    TitleArt& a = *y.art;
    ASSERT_EQ(a.herd.size(), 11u);
    // Herd index to zone slot: slots 0, 1 and 3 hold two animals each and the other five hold one,
    // which makes eleven. The dog is last, in slot 7.
    const std::vector<int> slots{0, 0, 1, 1, 2, 3, 3, 4, 5, 6, 7};
    for (size_t i = 0; i < a.herd.size(); ++i) {
        EXPECT_EQ(a.herd[i].zone_index, slots[i]);
        EXPECT_EQ(a.herd[i].species, TitleArt::SLOT_SPECIES[size_t(slots[i])]);
        // A start position may lie anywhere in its slot's zone; the exact centre is accepted as
        // well.
        EXPECT_TRUE(TitleArt::ENTRY_ZONES[size_t(slots[i])].has_point(a.herd[i].body->position()) ||
                    a.herd[i].body->position() == TitleArt::ENTRY_ZONES[size_t(slots[i])].position +
                                                      TitleArt::ENTRY_ZONES[size_t(slots[i])].size * 0.5);
    }
    // With every draw 0.5: the others idle 0.15 + 1.1 × 0.5 s first; the dog picked its first action.
    for (size_t i = 0; i + 1 < a.herd.size(); ++i) {
        EXPECT_EQ(a.herd[i].action, "idle");
        EXPECT_DOUBLE_EQ(a.herd[i].remaining, 0.7);
        // An empty bag shows that these animals have not picked yet: their opening idle is set
        // directly, and the bag is filled at the first pick.
        EXPECT_TRUE(a.herd[i].bag.empty());
    }
    const auto& dog = a.herd.back();
    EXPECT_EQ(dog.bag.size(), 4u) << "one of idle, walk, run, look, rest drawn";
    // The pace runs from 0.82 to 1.22 with the draw, here 1.02. The upper end is the 1.22 in the
    // pause test's step limit.
    EXPECT_DOUBLE_EQ(dog.pace, 0.82 + 0.4 * 0.5);
    // Layers: animals y-sorted at depth 1 after the villager; the bird over all.
    EXPECT_EQ(a.animal_layer->name(), "AmbientAnimals");
    EXPECT_TRUE(a.animal_layer->y_sort_enabled());
    EXPECT_EQ(a.animal_layer->z_index(), 1);
    EXPECT_EQ(a.bird->z_index(), 2);
    EXPECT_EQ(a.road_life->z_index(), 1);
    // The villager and the animals share depth 1, so between them the child order decides who is
    // drawn later. Moving one of these nodes among its siblings changes the picture even when the
    // depths stay as they are.
    EXPECT_GT(a.animal_layer->index_in_parent(), a.road_life->index_in_parent());
    EXPECT_GT(a.road_life->index_in_parent(), a.courtyard_people[1]->index_in_parent());
    EXPECT_GT(a.courtyard_people[0]->index_in_parent(), a.cat->index_in_parent());
    EXPECT_EQ(a.cat->name(), "CatOutsideFence");
    EXPECT_EQ(a.bird->name(), "BirdAboveOrchard");
}

TEST(TitleArtTitle, CatStopsAndBirdFlights) {
    Yard y(false, {480, 270}, "qinghe", 77);
    TitleArt& a = *y.art;
    ASSERT_GE(a.bird_start.x, 311);
    ASSERT_LE(a.bird_start.x, 477) << "the first flight starts mid-sky";
    int stop = a.cat_stop, moves = 0, flights = 0;
    bool was_waiting = false;
    // 240 simulated seconds, enough for the cat to change stops more than ten times and the bird
    // to fly more than twice with this seed.
    for (int i = 0; i < 60 * 240; ++i) {
        y.frame();
        if (a.cat_stop != stop) {
            ++moves;
            stop = a.cat_stop;
        }
        const bool waiting = a.bird_wait > 0;
        if (waiting && !was_waiting) {
            // The wait is first seen after a whole frame has been processed, so the lower limit
            // leaves room for one frame already taken off.
            EXPECT_GE(a.bird_wait, 1.2 - FRAME);
            EXPECT_LE(a.bird_wait, 4.0);
            EXPECT_FALSE(a.bird->visible());
            EXPECT_FALSE(a.bird->is_playing());
        }
        if (!waiting && was_waiting) {
            ++flights;
            // Only the first flight may begin mid-sky. After a wait the bird starts at one edge
            // and heads for the opposite one.
            EXPECT_TRUE(a.bird_start.x == TitleArt::BIRD_LEFT || a.bird_start.x == TitleArt::BIRD_RIGHT);
            EXPECT_EQ(a.bird_target.x,
                      a.bird_start.x == TitleArt::BIRD_LEFT ? TitleArt::BIRD_RIGHT : TitleArt::BIRD_LEFT);
            EXPECT_TRUE(a.bird->visible());
        }
        was_waiting = waiting;
        // The cat's true position keeps its fractions and only the node is rounded to whole
        // pixels. Stepping from the rounded position instead would lose the small movement of each
        // frame.
        EXPECT_EQ(a.cat->position(), (Vec2{std::round(a.cat_position.x), std::round(a.cat_position.y)}));
    }
    EXPECT_GT(moves, 10);
    EXPECT_GT(flights, 2);
    // Scripted: the cat's pick adds 1 to 4 to its stop, so it never picks its own.
    ScriptedDraws d;
    Yard s(false, {480, 270}, "qinghe", 1, &d);
    s.art->cat_stop = 4;
    s.art->cat_position = TitleArt::CAT_STOPS[4];
    // Half a frame of waiting, with the cat already standing on its stop, makes the very next
    // frame run out the wait and pick a new stop.
    s.art->cat_wait = FRAME / 2;
    d.ints = {4};
    s.frame();
    // 4 + 4 = 8 wraps round the five stops to 3. An addend of 5 would lead back to the same stop,
    // which is why the draw ends at 4.
    EXPECT_EQ(s.art->cat_stop, 3);
    EXPECT_TRUE(s.art->cat_faces_left);
    EXPECT_EQ(s.art->cat->animation(), "walk_left");
}

TEST(TitleArtTitle, CourtyardWorkersWalkTheirLoop) {
    Yard y(false, {480, 270});
    TitleArt& a = *y.art;
    engine::AnimatedSprite* w = a.courtyard_people[0];
    const struct {
        double phase;
        Vec2 at;
        const char* clip;
        bool walking;
    } cases[] = {{2, {311, 107}, "east", true},
                 {4, {322, 104}, "east", false},
                 {6, {322, 104}, "west", true},
                 {8, {311, 107}, "west", true},
                 {10, {299, 109}, "west", false}};
    for (const auto& c : cases) {
        // Undoes the worker's head start of 0.35 of the 13 s loop, so that c.phase is the phase
        // reached. For phase 2 the time is 2 − 4.55 + 13 = 10.45, and 10.45 + 4.55 = 15 wraps to
        // 2. The added 13 keeps the time positive. Phases 2 and 8 are the midpoint of the walk,
        // (310.5, 106.5), shown on whole pixels as (311, 107), once in each direction.
        a.courtyard_time = c.phase - 13 * 0.35 + 13;
        a._step_workers();
        EXPECT_EQ(w->position(), c.at) << c.phase;
        EXPECT_EQ(w->animation(), c.clip) << c.phase;
        EXPECT_EQ(w->is_playing(), c.walking) << c.phase;
        // A standing worker must be reset to the first frame; merely stopping the clip could
        // freeze it in mid-stride.
        if (!c.walking) {
            EXPECT_EQ(w->frame(), 0);
        }
    }
}

TEST(TitleArtHerd, BagsNeverRepeatAnActionUnlessItIsTheLastEntry) {
    ScriptedDraws d;
    Yard y(true, {576, 320}, "qinghe", 1, &d);
    TitleArt& a = *y.art;
    TitleArt::Walker& hen = y.walker(SpriteArt::CHICKEN);  // idle, walk, eat
    hen.action = "idle";
    hen.bag.clear();
    d.ints = {0};
    // The empty bag is refilled with idle, walk, eat. Index 0 is idle, the action just finished,
    // so the pick moves on to index 1 and takes walk out, leaving idle and eat.
    a._pick_next_action(hen);
    EXPECT_EQ(hen.action, "walk") << "the drawn idle repeats: the next entry instead";
    EXPECT_EQ(hen.bag, (std::vector<std::string_view>{"idle", "eat"}));
    d.ints = {1};
    a._pick_next_action(hen);
    EXPECT_EQ(hen.action, "eat");
    // Only idle is left in the bag at this point, so there is no next entry to move on to and the
    // repeat is accepted.
    d.ints = {0};
    hen.action = "idle";
    a._pick_next_action(hen);
    EXPECT_EQ(hen.action, "idle") << "the last entry may follow itself";
    EXPECT_TRUE(hen.bag.empty());
    // The leader's bag holds walk twice.
    TitleArt::Walker& lead = y.walker(SpriteArt::LEADER);
    lead.bag.clear();
    lead.action = "walk";
    d.ints = {0};
    a._pick_next_action(lead);
    // Two walk entries let a walk follow a walk while idle is still in the bag. The rule against
    // repeats skips a drawn entry; it does not search the bag for a different action.
    EXPECT_EQ(lead.action, "walk");
    EXPECT_EQ(lead.bag, (std::vector<std::string_view>{"walk", "idle"}));
    // A walk that reaches its goal early ends there; the next frame picks a new action.
    TitleArt::Walker& cow = y.walker(SpriteArt::COW);
    cow.action = "walk";
    cow.remaining = 3;
    // 0.1 px is less than one frame's step, so the cow must stop on the goal rather than overshoot
    // it, and the 3 s left are dropped to 0.
    cow.goal = cow.body->position() + Vec2{0.1, 0};
    a._step_walker(cow, FRAME);
    EXPECT_EQ(cow.body->position(), cow.goal);
    EXPECT_EQ(cow.remaining, 0);
    // With a single entry in the bag the next pick is certain, whatever the seed.
    cow.bag = {"eat"};
    a._step_walker(cow, FRAME);
    EXPECT_EQ(cow.action, "eat");
}

TEST(TitleArtPause, HiddenEverythingStandsStillAndGoesOnWithoutAJump) {
    for (bool modal : {false, true}) {
        Yard y(modal, {480, 270}, "qinghe", 5);
        TitleArt& a = *y.art;
        y.frame(90);
        struct Snap {
            std::vector<Vec2> bodies;
            std::vector<int> frames;
            Vec2 cat, bird;
            double court = 0, road = 0, road_elapsed = 0;
        };
        auto snap = [&] {
            Snap s;
            for (auto& w : a.herd)
                s.bodies.push_back(w.body->position()), s.frames.push_back(w.sprite->frame());
            // The modal yard has no cat, bird or villager, so these pointers are null there and
            // the fields keep their zero values, which compare equal later.
            if (a.cat) s.cat = a.cat->position(), s.bird = a.bird->position();
            s.court = a.courtyard_time;
            if (a.road_life) s.road = a.road_life->_distance, s.road_elapsed = a.road_life->_elapsed;
            return s;
        };
        y.holder->hide();  // a parent, as the HUD hides its screen layer
        EXPECT_FALSE(a.running);
        EXPECT_FALSE(a.is_processing());
        for (auto& w : a.herd) EXPECT_FALSE(w.sprite->is_playing());
        if (a.cat) {
            EXPECT_FALSE(a.cat->is_playing());
        }
        const Snap before = snap();
        // Five seconds pass in the tree while the backdrop is hidden; none of it may reach the
        // animals, their clips or the clocks.
        y.frame(300);
        const Snap still = snap();
        EXPECT_EQ(still.bodies, before.bodies);
        EXPECT_EQ(still.frames, before.frames);
        EXPECT_EQ(still.cat, before.cat);
        EXPECT_EQ(still.bird, before.bird);
        EXPECT_EQ(still.court, before.court);
        EXPECT_EQ(still.road_elapsed, before.road_elapsed);
        y.holder->show();
        EXPECT_TRUE(a.running);
        y.frame();
        // After showing again the clock gains exactly one frame, not the five hidden seconds. In
        // the modal yard the courtyard clock does not run at all.
        EXPECT_NEAR(a.courtyard_time, before.court + (modal ? 0 : FRAME), 1e-9);
        for (size_t i = 0; i < a.herd.size(); ++i) {
            const Vec2 d = a.herd[i].body->position() - before.bodies[i];
            // 25 × 1.75 × 1.22 is about 53.4 px per second, or 0.89 px in a frame. An animal that
            // made up for the hidden time could go well past that.
            EXPECT_LE(std::hypot(d.x, d.y), 25 * 1.75 * 1.22 * FRAME + 1e-9) << "one frame's step at most";
        }
        if (a.road_life) {
            EXPECT_NEAR(a.road_life->_elapsed, before.road_elapsed + FRAME, 1e-9);
        }
    }
}

// --- poking ---

TEST(TitleArtPoke, TheNearerCentreWinsAndATieTheEarlier) {
    ScriptedDraws d;
    Yard y(true, {576, 320}, "qinghe", 1, &d);
    TitleArt& a = *y.art;
    // At 576 by 320 the yard has scale 1 and no offset, so canvas and yard coordinates are the
    // same. The poke tests rely on this when they pass body positions straight to poke_at_canvas.
    ASSERT_EQ(a.yard->scale().x, 1.0);
    y.park();
    TitleArt::Walker& hen = a.herd[0];
    TitleArt::Walker& rabbit = a.herd[1];
    hen.body->set_position({200, 200});
    rabbit.body->set_position({220, 200});
    EXPECT_TRUE(a.poke_at_canvas({214, 191}));  // 14 from the hen's centre, 6 from the rabbit's
    EXPECT_EQ(y.poked, (std::vector<int>{SpriteArt::RABBIT}));
    rabbit.poke_state = P::NONE;
    // Both centres, 9 px above the feet at (200, 191) and (220, 191), are 10 px away. The hen wins
    // because it comes first in the herd.
    EXPECT_TRUE(a.poke_at_canvas({210, 191}));  // the same distance from both
    EXPECT_EQ(y.poked.back(), SpriteArt::CHICKEN);
    EXPECT_FALSE(a.poke_at_canvas({400, 20})) << "on no animal";
    EXPECT_EQ(y.poked.size(), 2u);
    // A press on the feet: a direction drawn over the full circle (a quarter turn: straight down).
    d.reals = {0.25};
    // Half a pixel from the feet counts as on them. The draw 0.25 is a quarter of 2π, giving the
    // direction (0, 1), and y points down.
    EXPECT_TRUE(a.poke_at_canvas({200.5, 200}));
    EXPECT_NEAR(hen.poke_dir.x, 0, 1e-9);
    EXPECT_NEAR(hen.poke_dir.y, 1, 1e-9);
    // Off the feet: away from the press, turned by −0.32 to 0.32 rad (0.5: not turned).
    d.reals = {0.5};
    // The direction is measured from the feet, not from the centre used for the hit: the press is
    // level with the feet, so the flight is purely along x. No frame has run since the last poke,
    // so the hen has not moved.
    EXPECT_TRUE(a.poke_at_canvas({190, 200}));
    EXPECT_NEAR(hen.poke_dir.x, 1, 1e-9);
    EXPECT_NEAR(hen.poke_dir.y, 0, 1e-9);
    EXPECT_EQ(hen.poke_state, P::SCATTER) << "a fleeing animal starts over";
    EXPECT_DOUBLE_EQ(hen.poke_timer, 0.85);
}

TEST(TitleArtPoke, WindupsShakeInPlaceThenMove) {
    ScriptedDraws d;
    Yard y(true, {576, 320}, "qinghe", 1, &d);
    TitleArt& a = *y.art;
    y.park();
    for (int species : {SpriteArt::LLAMA, SpriteArt::PIG}) {
        TitleArt::Walker& w = y.walker(species);
        const Vec2 at = w.body->position();
        const double windup = species == SpriteArt::LLAMA ? 0.14 : 0.18;
        // Seen from the feet the press is at (12, −9), so the flight direction is (−0.8, 0.6) for
        // an unturned draw: west and a little down.
        a.poke_at_canvas(at + Vec2{12, -9});  // press east of it: it flees west
        const std::string clip_before = w.sprite->animation();
        int frames = 0;
        // The cap of 100 frames keeps a windup that never ends from hanging the test.
        while (is_windup_state(w.poke_state) && frames < 100) {
            y.frame();
            ++frames;
            if (!is_windup_state(w.poke_state)) break;
            EXPECT_EQ(w.body->position(), at);
            EXPECT_EQ(w.sprite->position().y, 0);
            if (species == SpriteArt::PIG) {
                EXPECT_NE(w.sprite->animation().find("eat"), std::string::npos);
                EXPECT_EQ(w.facing, SpriteArt::LEFT) << "facing away from the press";
            } else {
                EXPECT_EQ(w.sprite->animation(), clip_before);
            }
        }
        // Whole frames overshoot the windup: 0.14 s takes 9 frames (0.15 s) and 0.18 s takes 11
        // (0.183 s), hence the tolerance of one frame.
        EXPECT_NEAR(frames * FRAME, windup, FRAME + 1e-9) << species;
        EXPECT_EQ(w.body->position(), at) << "the frame that ends the windup does not move";
        // The flight timer is still full, so the time by which the last frame overran the windup
        // is not carried into the flight.
        EXPECT_DOUBLE_EQ(w.poke_timer, 0.78);
        y.frame();
        EXPECT_LT(w.body->position().x, at.x);
    }
}

TEST(TitleArtPoke, GooseVeersToAlternateSidesAndEdgesTurnEveryoneBack) {
    ScriptedDraws d;
    Yard y(true, {576, 320}, "qinghe", 1, &d);
    TitleArt& a = *y.art;
    y.park();
    TitleArt::Walker& goose = y.walker(SpriteArt::GOOSE);
    goose.body->set_position({300, 160});
    std::vector<double> sides;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(a.poke_at_canvas({290, 160}));  // d = +x (no turn with the draw 0.5)
        sides.push_back(goose.poke_dir.y);
        EXPECT_NEAR(std::hypot(goose.poke_dir.x, goose.poke_dir.y), 1, 1e-9);
    }
    EXPECT_LT(sides[0] * sides[1], 0) << "one side, then the other";
    // Fleeing into each edge (the goose included): never out, and back on that axis.
    const Vec2 presses[] = {{12, 0}, {-12, 0}, {0, 8}, {0, -12}};
    // Each start is 4 px inside a limit and the matching press is on the inner side, so the animal
    // flees outward: left, right, up, then down.
    const Vec2 starts[] = {{30, 160}, {546, 160}, {300, 34}, {300, 290}};
    for (int species : {SpriteArt::SHEEP, SpriteArt::GOOSE}) {
        TitleArt::Walker& w = y.walker(species);
        for (int e = 0; e < 4; ++e) {
            w.poke_state = P::NONE;
            w.body->set_position(starts[e]);
            ASSERT_TRUE(a.poke_at_canvas(starts[e] + presses[e])) << species << " edge " << e;
            const Vec2 dir0 = w.poke_dir;
            bool turned = false;
            // Runs until the flight is over, so the limits are checked on every frame of it, the
            // ones after the turn included.
            while (w.poke_state != P::NONE) {
                y.frame();
                const Vec2 p = w.body->position();
                EXPECT_TRUE(p.x >= 26 && p.x <= 550 && p.y >= 30 && p.y <= 294) << species << " edge " << e;
                // Compares only the axis that meets the edge. The goose also veers sideways, so a
                // sign change on the other axis would prove nothing.
                if (e < 2 ? w.poke_dir.x * dir0.x < 0 : w.poke_dir.y * dir0.y < 0) turned = true;
            }
            EXPECT_TRUE(turned) << species << " edge " << e;
        }
    }
}

TEST(TitleArtPoke, FlashSquashAndTheDogsCoat) {
    Yard y(true);
    TitleArt& a = *y.art;
    y.park();
    TitleArt::Walker& dog = y.walker(SpriteArt::DOG);
    ASSERT_NE(dog.base_material, nullptr) << "the dog wears its coat";
    EXPECT_EQ(dog.base_material, SpriteArt::dog_coat_material());
    // Repeated pokes show that the coat comes back each time, and that white is never kept as the
    // material to return to.
    for (int i = 0; i < 3; ++i) {
        dog.poke_state = P::NONE;
        a.poke_at_canvas(dog.body->position() + Vec2{6, -9});
        EXPECT_EQ(dog.sprite->material(), TitleArt::white_flash_mat());
        y.frame(8);  // 0.133 s
        EXPECT_EQ(dog.sprite->material(), TitleArt::white_flash_mat());
        // The ninth frame brings the time to 0.15 s, so the flash must end after 0.133 s and no
        // later than that.
        y.frame(1);
        EXPECT_EQ(dog.sprite->material(), dog.base_material) << "poke " << i;
        y.frame(60);
    }
    // The squash at its middle: 1.22 wide, 0.82 tall.
    TitleArt::Walker& sheep = y.walker(SpriteArt::SHEEP);
    a.poke_at_canvas(sheep.body->position() + Vec2{6, -9});
    // Steps this walker directly, because 0.09 s, half of the 0.18 s squash, is no whole number of
    // frames. The second step completes it and must give back the exact base scale, with no
    // rounding left over.
    a._step_walker(sheep, 0.09);
    EXPECT_NEAR(sheep.sprite->scale().x, sheep.base_scale.x * 1.22, 1e-9);
    EXPECT_NEAR(sheep.sprite->scale().y, sheep.base_scale.y * 0.82, 1e-9);
    a._step_walker(sheep, 0.09);
    EXPECT_EQ(sheep.sprite->scale(), sheep.base_scale);
    EXPECT_EQ(sheep.sprite->material(), sheep.base_material);
}

TEST(TitleArtPoke, EverySpeciesSendsItsIdAndTheDustGoes) {
    Yard y(true);
    TitleArt& a = *y.art;
    y.park();
    EXPECT_EQ(a.animal_layer->name(), "ModalRoamers");
    EXPECT_FALSE(a.animal_layer->z_as_relative());
    // An absolute depth of 4 does not add to the parents' depths. It puts the roamers over screens
    // at 0 and under the save manager at 5.
    EXPECT_EQ(a.animal_layer->z_index(), 4);
    // No frame runs between the pokes, so every animal is still parked and the ids arrive in herd
    // order.
    for (auto& w : a.herd) EXPECT_TRUE(a.poke_at_canvas(w.body->position() + Vec2{3, -9}));
    EXPECT_EQ(y.poked, (std::vector<int>{0, 7, 5, 1, 4, 3, 2, 8, 6}));
    auto dusts = [&] {
        // Matches by prefix, so dust nodes with something added to the name are counted too, and
        // leaves out those already waiting to be deleted.
        int n = 0;
        for (const auto& c : a.animal_layer->children())
            n += c->name().rfind("PokeDust", 0) == 0 && !c->is_queued_for_deletion();
        return n;
    };
    EXPECT_EQ(dusts(), 9);
    auto* dust = dynamic_cast<engine::AnimatedSprite*>(a.animal_layer->find_child("PokeDust", false));
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->scale(), (Vec2{0.3, 0.3}));
    EXPECT_EQ(dust->frames()->frame_count("poof"), 36);
    y.frame(66);  // 1.1 s
    EXPECT_EQ(dusts(), 9);
    // 68 frames are 1.133 s, just past the 1.125 s of 36 pictures at 32 per second; the 66 before
    // were 1.1 s, just short of it.
    y.frame(2);
    EXPECT_EQ(dusts(), 0) << "freed once the 1.125 s clip ends";
}

}  // namespace
}  // namespace wendleby
