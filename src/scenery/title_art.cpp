// The title backdrop's frame (entering the tree, fitting, theme, pausing), its herd's ordinary behaviour
// and the title mode's entrance view with its cat, bird and courtyard workers.
#include "scenery/title_art.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "data/themes.hpp"
#include "engine/platform.hpp"
#include "scenery/fx.hpp"
#include "scenery/layouts.hpp"
#include "scenery/road_life.hpp"
#include "scenery/scenery_geometry.hpp"
#include "scenery/transition.hpp"

namespace wendleby {

using engine::Color;
using engine::TextureRef;
using engine::Vec2;

// The road picture is drawn from the same points (the asset generator reads them too).
const std::array<Vec2, 44> TitleArt::ENTRANCE_ROUTE = [] {
    std::array<Vec2, 44> out{};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = {scenery_geometry::ENTRANCE_ROUTE[i].x, scenery_geometry::ENTRANCE_ROUTE[i].y};
    return out;
}();

namespace {

// One placed picture: a sprite key, the point where it stands in yard units, and its scale. The
// same record serves the trees and the buildings, furniture and plants; what differs is the call
// that places it. Entries passed to _place_foliage follow the theme, those passed straight to
// Landscape::place keep their picture.
struct Tree {
    std::string_view key;
    Vec2 foot;
    double scale;
};

// The row along the top, the group at the lower left and the group at the right edge.
constexpr std::array<Tree, 28> TITLE_TREES{{
    {"oak", {-82, 79}, 0.7},    {"pine", {-38, 60}, 0.72},  {"oak", {8, 50}, 0.66},
    {"pine", {60, 40}, 0.7},    {"pine", {113, 43}, 0.75},  {"oak", {162, 36}, 0.6},
    {"pine", {206, 30}, 0.58},  {"oak", {252, 38}, 0.54},   {"pine", {294, 32}, 0.52},
    {"oak", {338, 36}, 0.5},    {"pine", {381, 31}, 0.5},   {"oak", {423, 39}, 0.48},
    {"pine", {467, 34}, 0.54},  {"oak", {513, 42}, 0.6},    {"pine", {560, 48}, 0.66},
    {"oak", {607, 60}, 0.7},    {"pine", {655, 75}, 0.76},  {"pine", {-29, 236}, 0.7},
    {"oak", {14, 262}, 0.66},   {"pine", {54, 222}, 0.6},   {"oak", {92, 292}, 0.73},
    {"pine", {124, 250}, 0.62}, {"oak", {155, 300}, 0.58},  {"pine", {-6, 300}, 0.68},
    {"oak", {603, 196}, 0.6},   {"pine", {642, 180}, 0.66}, {"pine", {618, 244}, 0.73},
    {"oak", {655, 276}, 0.62},
}};

// The key of these entries is not read: _build_entrance_view loads the apple texture once and
// places it at all seven feet, with the deciduous flag set.
constexpr std::array<Tree, 7> ORCHARD{{{"", {239, 95}, 0.51},
                                       {"", {276, 78}, 0.54},
                                       {"", {300, 107}, 0.46},
                                       {"", {516, 73}, 0.49},
                                       {"", {548, 81}, 0.45},
                                       {"", {207, 240}, 0.49},
                                       {"", {584, 209}, 0.47}}};

// The courtyard's buildings and furniture, then small plants round the courtyard, along the fence and over
// the lower edge.
constexpr std::array<Tree, 30> TITLE_PROPS{{
    {"road_house", {267, 112}, 0.62}, {"cottage", {357, 96}, 0.45},  {"well", {388, 108}, 0.29},
    {"table", {412, 107}, 0.5},       {"granary", {432, 94}, 0.56},  {"barn", {475, 92}, 0.43},
    {"tool_shed", {510, 97}, 0.49},   {"hay", {451, 105}, 0.18},     {"crates", {542, 88}, 0.13},
    {"flowers", {330, 112}, 0.4},     {"flowers", {226, 150}, 0.36}, {"flowers", {572, 152}, 0.38},
    {"flowers", {170, 176}, 0.42},    {"flowers", {228, 292}, 0.4},  {"flowers", {520, 300}, 0.36},
    {"flowers", {360, 314}, 0.34},    {"flowers", {586, 122}, 0.34}, {"fern", {246, 154}, 0.5},
    {"fern", {566, 186}, 0.46},       {"fern", {190, 214}, 0.52},    {"fern", {300, 312}, 0.48},
    {"fern", {470, 318}, 0.44},       {"berries", {232, 206}, 0.5},  {"berries", {572, 262}, 0.48},
    {"berries", {404, 316}, 0.46},    {"berries", {160, 132}, 0.44}, {"bush", {212, 120}, 0.62},
    {"carrot_bed", {182, 150}, 0.3},  {"pebble", {262, 300}, 0.5},   {"crates", {578, 106}, 0.15},
}};

// A key of exactly "oak" marks a tree as deciduous when it is placed, so "pine_small" counts as an
// evergreen like "pine".
constexpr std::array<Tree, 7> BOTTOM_TREES{{{"pine", {-45, 343}, 0.72},
                                            {"oak", {38, 362}, 0.66},
                                            {"pine", {114, 360}, 0.63},
                                            {"oak", {188, 351}, 0.6},
                                            {"pine_small", {243, 330}, 0.56},
                                            {"oak", {579, 348}, 0.58},
                                            {"pine", {629, 340}, 0.71}}};

// A flat hexagon under a sprite: half width r, half height `half`, corners at `inset` × r.
void add_shadow(engine::Node2D* parent, double r, double inset, double half, Color color, bool behind) {
    auto* shadow = parent->make_child<engine::Node2D>("Shadow");
    // Needed when the parent is itself the drawn sprite, as with the cat and the workers, because
    // a child is otherwise drawn over its parent. A walker's parent is an empty body node, so
    // there the order of the children is enough.
    if (behind) shadow->set_show_behind_parent(true);
    // With r 8, inset 0.6 and half 1 the points run from (-8, 0) over (-4.8, -1) and (4.8, -1) to
    // (8, 0) and back along y 1.
    std::vector<Vec2> pts{{-r, 0}, {-inset * r, -half}, {inset * r, -half},
                          {r, 0},  {inset * r, half},   {-inset * r, half}};
    // The callback owns its points and colour, since it runs long after this function has
    // returned.
    shadow->set_draw_callback(
        [pts = std::move(pts), color](engine::Canvas& c) { c.draw_colored_polygon(pts, color); });
}

// Cuts a sheet into looping clips, one row per clip from the top down, so the order of `rows` must
// match the order of the sheet's rows. For the cat's 36 by 34 cells, frame 2 of "walk_left" (row
// 2) starts at (72, 68). If the sheet has no texture the clips still exist, but without frames.
engine::SpriteFramesRef sheet_frames(std::string_view path, int cell_w, int cell_h,
                                     std::initializer_list<std::pair<const char*, double>> rows, int frames) {
    auto f = std::make_shared<engine::SpriteFrames>();
    const TextureRef sheet = Landscape::texture(path);
    int row = 0;
    for (const auto& [name, fps] : rows) {
        f->add_clip(name, fps, true);
        for (int i = 0; i < frames; ++i)
            if (sheet) f->add_frame(name, engine::region(sheet, {i * cell_w, row * cell_h, cell_w, cell_h}));
        ++row;
    }
    return f;
}

// Built on the first call and kept for the rest of the run, so backdrops made later share the same
// frames.
const engine::SpriteFramesRef& tabby_frames() {
    static const engine::SpriteFramesRef frames =
        sheet_frames(TitleArt::TABBY_SHEET, 36, 34,
                     {{"idle_left", 3}, {"idle_right", 3}, {"walk_left", 9}, {"walk_right", 9}}, 5);
    return frames;
}

// The index must be 0 or 1. The first call cuts both sheets, whichever worker it asks for.
const engine::SpriteFramesRef& worker_frames(int i) {
    static const std::array<engine::SpriteFramesRef, 2> frames{
        sheet_frames(TitleArt::WORKER_SHEETS[0], 20, 24, {{"east", 7}, {"west", 7}}, 4),
        sheet_frames(TitleArt::WORKER_SHEETS[1], 20, 24, {{"east", 7}, {"west", 7}}, 4)};
    return frames[static_cast<size_t>(i)];
}

// Halves go away from zero. Callers round what they draw and keep the exact value elsewhere, as
// the cat does in cat_position; adding small steps to a rounded position would lose them.
Vec2 rounded(Vec2 p) {
    return {std::round(p.x), std::round(p.y)};
}

// Moving actions have a goal and a speed; the others just last until their time runs out.
bool is_moving(std::string_view action) {
    return action == "walk" || action == "run";
}

// Listing "walk" twice makes two of every three drawn actions a walk, because the bag is emptied
// before it is refilled.
constexpr std::array<std::string_view, 3> LEADER_BAG = {"walk", "walk", "idle"};

}  // namespace

TitleArt::TitleArt(std::string name, std::optional<uint64_t> seed) : Backdrop(std::move(name)), seed_(seed) {
    set_mouse_filter(engine::MouseFilter::IGNORE);
}

TitleArt::~TitleArt() = default;

// Accepts the argument only if the whole text is an unsigned decimal number that fits 64 bits;
// "12x", "-3" or a number too large give no seed, and the backdrop then seeds itself at random. A
// valid number is spread before use: 1 becomes 2477 + 4122 = 6599, wrapping on overflow.
std::optional<uint64_t> TitleArt::seed_from_args() {
    const std::string text = engine::user_arg_value("--seed");
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value * 2477u + 4122u;
}

std::vector<std::string_view> TitleArt::start_up_pictures() {
    std::vector<std::string_view> out;
    for (const Layouts::SpriteEntry& e : Layouts::SPRITES) out.push_back(e.path);
    for (const LayoutRecord& r : Layouts::LAYOUTS()) out.push_back(r.road);
    out.insert(out.end(), {Layouts::CREEK, Layouts::WHEAT, Transition::CHICK_SHEET, Transition::DUST_SHEET,
                           Transition::SPARKLE_SHEET, SpriteArt::PARTNER_TABBY_SHEET, SpriteArt::PARTNER_BIRD_SHEET,
                           ROAD_PICTURE, TABBY_SHEET, WORKER_SHEETS[0], WORKER_SHEETS[1], RoadLife::VILLAGER,
                           RoadLife::PUSHER, RoadLife::RUMBLETON, SpriteArt::GOOSE_IDLE, SpriteArt::GOOSE_RUN,
                           SpriteArt::GOOSE_FLAP});
    for (int i = 0; i < SpriteArt::SHEET_COUNT; ++i) {
        out.push_back(SpriteArt::SHEETS[size_t(i)]);
        // EAT_SHEETS runs parallel to SHEETS, and an empty entry means that species adds no eating
        // sheet to the list.
        if (!SpriteArt::EAT_SHEETS[size_t(i)].empty()) out.push_back(SpriteArt::EAT_SHEETS[size_t(i)]);
    }
    out.push_back(Fx::SHEET);
    return out;
}

// Returns a maker of backdrops that gives successive ones different but repeatable seeds: base 100
// yields 100, 8019, 15938 and so on. The counter is held by shared pointer, so copies of the
// returned function go on counting together instead of repeating seeds. Without a base seed the
// counter stays untouched and the backdrops seed themselves.
TitleArt::Factory TitleArt::factory(std::optional<uint64_t> base_seed) {
    auto made = std::make_shared<uint64_t>(0);
    return [base_seed, made](std::string_view name, std::string_view theme_id, bool modal_mode) {
        std::optional<uint64_t> seed;
        if (base_seed) seed = *base_seed + 7919u * (*made)++;
        auto art = std::make_unique<TitleArt>(std::string(name), seed);
        // Theme and mode have to be set before the backdrop enters the tree, because _ready
        // chooses the view, the ground cells and the herd from them once.
        art->set_theme_id(theme_id);
        art->set_modal_mode(modal_mode);
        return std::unique_ptr<Backdrop>(std::move(art));
    };
}

// Yard units per second before the walker's pace and the running factor of _step_walker: at pace 1
// a running rabbit covers 24 × 1.75 = 42. The title mode takes its speeds from WALK_SPEEDS by zone
// instead.
double TitleArt::modal_walk_speed(int species) {
    switch (species) {
        case SpriteArt::CHICKEN:
            return 19;
        case SpriteArt::RABBIT:
            return 24;
        case SpriteArt::GOOSE:
            return 21;
        case SpriteArt::SHEEP:
            return 15;
        case SpriteArt::LLAMA:
            return 15;
        case SpriteArt::PIG:
            return 17;
        case SpriteArt::COW:
            return 12;
        case SpriteArt::DOG:
            return 25;
        case SpriteArt::LEADER:
            return 18;
        default:
            return 18;
    }
}

// --- entering the tree ---

void TitleArt::_ready() {
    // Entering the tree a second time must not build a second yard and herd; the flag also lets
    // _notification ignore visibility changes that come before the build.
    if (built_) return;
    built_ = true;
    // 1. Pointer input passes; the title ground reaches beyond the control, so the title mode clips.
    set_mouse_filter(engine::MouseFilter::IGNORE);
    if (!modal_mode()) set_clip_children(true);
    // 2. The generator and the shared flash and dust.
    if (seed_)
        rng.set_seed(*seed_);
    else
        rng.randomize();
    white_flash_mat();
    dust_frames();
    // 3. The yard and its ground.
    yard = make_child<engine::Node2D>("Yard");
    ground_layer = Landscape::make_ground(yard, modal_mode() ? MODAL_CELLS : TITLE_CELLS, MEADOWS);
    // The result is null if the ground has no such child or it is not a tile layer; apply_theme
    // skips a null layer.
    details_layer = dynamic_cast<engine::TileLayer*>(yard->find_child("MeadowDetails", false));
    // 4. The view of the mode.
    if (modal_mode())
        _build_modal_yard();
    else
        _build_entrance_view();
    // 5. The herd.
    _build_herd();
    // 6. The theme.
    apply_theme(theme_id());
    // 7. Fitted and paused or running as it stands now.
    _fit_yard();
    // Recorded before the first _set_running, so that a later notification is compared with the
    // state really applied and acts on a change alone.
    last_visible_ = is_visible_in_tree();
    _set_running(last_visible_);
}

// --- fitting ---

TitleArt::Fit TitleArt::fit_for(Vec2 size, bool modal) {
    // The modal view takes the larger ratio and covers the whole control, cropping what sticks
    // out; the title view matches the height, keeps the top edge at 0 and centres sideways. For a
    // control 2 yard widths wide and 1.5 yard heights high, the modal scale is 2 with y at minus a
    // quarter yard height, and the title scale is 1.5 with x at a quarter yard width.
    Fit f;
    f.scale = modal ? std::max(size.x / YARD_SIZE.x, size.y / YARD_SIZE.y) : size.y / YARD_SIZE.y;
    const double x = (size.x - YARD_SIZE.x * f.scale) / 2;
    const double y = modal ? (size.y - YARD_SIZE.y * f.scale) / 2 : 0.0;
    f.position = {std::round(x), std::round(y)};  // halves away from zero
    return f;
}

void TitleArt::_fit_yard() {
    // A resize can arrive before _ready has made the yard; _ready fits it at its end.
    if (!yard) return;
    const Fit f = fit_for(size(), modal_mode());
    yard->set_scale({f.scale, f.scale});
    yard->set_position(f.position);
}

void TitleArt::_resized() {
    _fit_yard();
}

// --- theme ---

void TitleArt::apply_theme(std::string_view tid) {
    // A theme is known if its definition carries the id that was asked for; any other id falls
    // back to "qinghe", and the id stored below is the resolved one.
    const std::string_view id = Themes::theme_def(tid).id == tid ? tid : std::string_view("qinghe");
    set_theme_id(id);
    const std::string theme(id);
    const std::optional<FoliageMaterial> ground = Themes::make_theme_ground_material(theme);
    const std::string_view paths[3] = {Landscape::GRASS, Landscape::PATH, Landscape::TRAIL};
    for (engine::TileLayer* layer : {ground_layer, details_layer}) {
        if (!layer) continue;
        // The index is the tile source's number in the layer, so the order of `paths` has to agree
        // with the sources that make_ground sets up.
        for (int s = 0; s < 3; ++s)
            layer->set_source_texture(s, Themes::bake_foliage(Landscape::texture(paths[s]), ground));
    }
    const TextureRef maple = theme == "maple_wheat" ? Themes::load_sprite("theme_maple_tree") : nullptr;
    for (FoliageEntry& e : foliage_entries) {
        // The token is tested before the pointer is used, since the pointer of a destroyed sprite
        // is not null but dangling.
        if (e.alive.expired() || !e.node) continue;
        if (e.deciduous && maple && maple->height() > 0) {
            e.node->set_texture(maple);
            // Keeps the drawn height of the tree it replaces: a 100-pixel oak at 0.7 stands 70
            // units high, so a 140-pixel maple gets scale 0.5.
            const double s = e.texture ? e.texture->height() * e.scale / maple->height() : e.scale;
            e.node->set_scale({s, s});
            // Puts the middle of the picture's lower edge on the node's position, so the tree
            // keeps its foot although the new picture has another size.
            e.node->set_offset({-maple->width() / 2.0, -double(maple->height())});
        } else {
            // Bakes from the texture stored at placement and not from the one now shown, so
            // changing themes repeatedly never tints an already tinted picture, and leaving the
            // maple theme brings the original shape back.
            e.node->set_texture(
                Themes::bake_foliage(e.texture, Themes::make_canopy_material(theme, e.deciduous)));
            e.node->set_scale({e.scale, e.scale});
            const double w = e.texture ? e.texture->width() : 0, h = e.texture ? e.texture->height() : 0;
            e.node->set_offset({-w / 2, -h});
        }
    }
}

engine::Sprite* TitleArt::_place_foliage(TextureRef texture, Vec2 foot, double scale, bool deciduous) {
    engine::Sprite* s = Landscape::place(yard, texture, foot, scale, 0);
    // Keeps the untinted texture and scale that apply_theme starts from. The texture is moved
    // here, after the sprite has been placed with it.
    foliage_entries.push_back({s, s->alive_token(), std::move(texture), scale, deciduous});
    return s;
}

// --- pausing ---

void TitleArt::_notification(engine::Notification what) {
    if (what != engine::Notification::VISIBILITY_CHANGED || !built_) return;
    const bool shown = is_visible_in_tree();
    if (shown == last_visible_) return;
    last_visible_ = shown;
    _set_running(shown);
}

// Stops or resumes everything that moves by itself: the per-frame step through set_process, and
// the clips one by one, because sprites advance their own frames. Positions and timers are left
// alone, so motion goes on where it stood.
void TitleArt::_set_running(bool on) {
    running = on;
    set_process(on);
    for (Walker& w : herd) {
        if (!w.sprite) continue;
        if (on)
            w.sprite->play();
        else
            w.sprite->pause();
    }
    if (cat) {
        if (on)
            cat->play();
        else
            cat->pause();
    }
    // A bird between flights is hidden and paused, and must stay so; _start_flight plays it when
    // the wait is over.
    if (bird && bird_wait <= 0) {
        if (on)
            bird->play();
        else
            bird->pause();
    }
    // The villager's and the workers' clips stand with the rest (the workers' play state is set per frame).
    if (road_life) {
        // Processing is switched instead of calling play and pause, so a clip that stood still
        // before the backdrop was hidden does not start walking when it is shown again.
        for (engine::AnimatedSprite* s : {road_life->walk, road_life->rolling_cart})
            if (s) s->set_process(on);
    }
    for (engine::AnimatedSprite* p : courtyard_people)
        if (p) p->set_process(on);
    if (resting_cat) resting_cat->set_process(on);
}

// --- per frame ---

void TitleArt::_process(double delta) {
    if (!running || !yard) return;
    if (!modal_mode()) {
        if (road_life) road_life->step(delta);
        _step_cat(delta);
        _step_bird(delta);
        courtyard_time += delta;
        _step_workers();
    }
    for (Walker& w : herd) _step_walker(w, delta);
}

// --- the herd ---

TitleArt::Rect2 TitleArt::_zone_of(const Walker& w) const {
    // The zone index has a meaning in the title mode alone; modal walkers share one area and carry
    // index 0.
    return modal_mode() ? ROAM_BOUNDS : ENTRY_ZONES[static_cast<size_t>(w.zone_index)];
}

double TitleArt::_speed_of(const Walker& w) const {
    return modal_mode() ? modal_walk_speed(w.species) : WALK_SPEEDS[static_cast<size_t>(w.zone_index)];
}

// Draws up to eight points in the zone and keeps the one whose nearest walker is farthest away,
// stopping early once that distance exceeds 42 units in the modal view or 25 in the title.
// Distances stay squared, which saves the root. When a goal is chosen the herd includes the walker
// itself, so the goal also tends to lie away from where it stands.
Vec2 TitleArt::_random_point(const Rect2& zone, const Walker* self) {
    const double enough = modal_mode() ? 42.0 * 42.0 : 25.0 * 25.0;
    Vec2 best = zone.position + zone.size * 0.5;
    // Below any squared distance, so the first candidate is taken even if it falls exactly on
    // another walker.
    double best_spacing = -1;
    for (int i = 0; i < 8; ++i) {
        const double x = _range(zone.position.x, zone.position.x + zone.size.x);
        const double y = _range(zone.position.y, zone.position.y + zone.size.y);
        const Vec2 c{x, y};
        if (herd.empty() && !self) return c;
        double spacing = std::numeric_limits<double>::infinity();
        for (const Walker& other : herd) {
            const Vec2 d = other.body->position() - c;
            spacing = std::min(spacing, d.x * d.x + d.y * d.y);
        }
        if (spacing > best_spacing) {
            best_spacing = spacing;
            best = c;
        }
        if (spacing > enough) break;
    }
    return best;
}

void TitleArt::_build_herd() {
    animal_layer = yard->make_child<engine::Node2D>(modal_mode() ? "ModalRoamers" : "AmbientAnimals");
    animal_layer->set_y_sort_enabled(true);
    if (modal_mode()) {
        animal_layer->set_z_as_relative(false);
        animal_layer->set_z_index(4);
        for (size_t i = 0; i < MODAL_SPECIES.size(); ++i) {
            const int species = MODAL_SPECIES[i];
            _make_walker(species, int(i), 0, species == SpriteArt::LEADER ? 1 : 0);
        }
    } else {
        animal_layer->set_z_index(1);
        // The slot number is passed on as the zone index, so SLOT_SPECIES, COUNTS, ENTRY_ZONES and
        // WALK_SPEEDS must keep the same order.
        for (size_t slot = 0; slot < SLOT_SPECIES.size(); ++slot)
            for (int copy = 0; copy < COUNTS[slot]; ++copy)
                _make_walker(SLOT_SPECIES[slot], copy, int(slot), 0);
    }
}

void TitleArt::_make_walker(int species, int copy_index, int zone_index, int tier) {
    Walker w;
    w.species = species;
    w.leader_tier = tier;
    w.zone_index = zone_index;
    w.glide_sign = copy_index % 2 == 0 ? 1.0 : -1.0;
    // Chosen before this walker joins the herd, so it is spaced against the earlier ones alone.
    const Vec2 spot =
        _random_point(modal_mode() ? ROAM_BOUNDS : ENTRY_ZONES[static_cast<size_t>(zone_index)], nullptr);
    w.body = animal_layer->make_child<engine::Node2D>("Walker");
    w.body->set_position(spot);
    const double r = SpriteArt::shadow_width(species, tier) * (tier > 0 ? 0.95 : 0.87);
    // Added before the sprite, as children of one node are drawn in order and the shadow belongs
    // underneath.
    add_shadow(w.body, r, 0.56, 2, color_rgb(0x122114, 0.3f), false);
    w.sprite = w.body->make_child<ArtSprite>("Sprite");
    SpriteArt::configure(*w.sprite, species, species == SpriteArt::DOG ? 0.88 : 0.96, tier);
    w.base_scale = w.sprite->scale();
    w.base_material = w.sprite->material();
    const Vec2 heading = copy_index % 2 == 0 ? Vec2{-1, 0} : Vec2{1, 0};
    w.facing = SpriteArt::play_action(*w.sprite, species, "idle", heading, w.facing, copy_index, tier);
    w.action = "idle";
    // Uneven first waits keep the herd from setting off in the same frame.
    w.remaining = _range(0.15, 1.25);
    herd.push_back(std::move(w));
    // `w` has been moved from by now, so the stored walker is used. The title's dog skips the
    // opening idle and acts at once.
    if (!modal_mode() && species == SpriteArt::DOG) _pick_next_action(herd.back());
}

// Draws actions from a bag without putting them back, so over one filling each listed action comes
// up exactly as often as it is listed. Then it sets the duration, the goal if the action moves,
// and the clip.
void TitleArt::_pick_next_action(Walker& w) {
    if (w.bag.empty()) {
        if (SpriteArt::is_leader(w.species, w.leader_tier))
            w.bag.assign(LEADER_BAG.begin(), LEADER_BAG.end());
        else {
            const auto actions = SpriteArt::ecology_actions(w.species);
            w.bag.assign(actions.begin(), actions.end());
        }
    }
    const int n = int(w.bag.size());
    int idx = int(_randi(0, n - 1));
    // Avoids repeating the current action by taking the next entry, wrapping at the end. A repeat
    // is still possible: after "walk", index 0 of the leader's walk, walk, idle moves to index 1,
    // another walk. The last entry left is taken as it is.
    if (n > 1 && w.bag[size_t(idx)] == w.action) idx = (idx + 1) % n;
    w.action = w.bag[size_t(idx)];
    w.bag.erase(w.bag.begin() + idx);
    const bool title_dog = !modal_mode() && w.species == SpriteArt::DOG;
    if (title_dog) w.pace = _range(0.82, 1.22);
    Vec2 heading;
    if (is_moving(w.action)) {
        w.goal = _random_point(_zone_of(w), &w);
        heading = w.goal - w.body->position();
        // A time limit as well as a goal: a walker that has not arrived when it runs out gives up
        // and picks something else.
        w.remaining = w.action == "run" ? _range(1.2, 2.2) : _range(2.2, 3.8);
    } else if (title_dog && w.action == "rest") {
        w.remaining = _range(2.0, 4.2);
    } else if (title_dog && w.action == "look") {
        w.facing = _randf() < 0.5 ? SpriteArt::LEFT : SpriteArt::RIGHT;
        w.remaining = _range(0.8, 1.65);
    } else {
        w.remaining = _range(1.05, 2.35);
    }
    w.facing = SpriteArt::play_action(*w.sprite, w.species, w.action, heading, w.facing, 0, w.leader_tier);
}

void TitleArt::_step_walker(Walker& w, double delta) {
    _age_hit(w, delta);
    // A poked walker is driven by _step_poke alone; its action and remaining time stand still
    // until the poke state is NONE again.
    if (w.poke_state != PokeState::NONE) {
        _step_poke(w, delta);
        return;
    }
    w.remaining -= delta;
    if (w.remaining <= 0) _pick_next_action(w);
    if (!is_moving(w.action)) return;
    const double speed = _speed_of(w) * w.pace * (w.action == "run" ? 1.75 : 1.0);
    const Vec2 pos = w.body->position();
    const Vec2 to = w.goal - pos;
    const double dist = std::hypot(to.x, to.y);
    const double step = speed * delta;
    // Landing on the goal prevents overshooting, and it also keeps a distance of 0 away from the
    // division below.
    if (dist <= step) {
        w.body->set_position(w.goal);
        // Ends the action early, so the next step picks a new one instead of walking on the spot.
        w.remaining = 0;
    } else {
        w.body->set_position(pos + to * (step / dist));
    }
}

// --- the title view ---

void TitleArt::_build_entrance_view() {
    // 1. The road picture, above the ground tiles and below the rest.
    const TextureRef road = Landscape::texture(ROAD_PICTURE);
    auto* road_sprite = yard->make_child<engine::Sprite>("PaddockRoad");
    road_sprite->set_texture(road);
    road_sprite->set_centered(false);
    road_sprite->set_position(
        {scenery_geometry::PADDOCK_ROAD_ORIGIN.x, scenery_geometry::PADDOCK_ROAD_ORIGIN.y});
    road_sprite->set_z_index(-3);
    // 2. The theme-following trees.
    for (const Tree& t : TITLE_TREES) _place_foliage(Layouts::sprite(t.key), t.foot, t.scale, t.key == "oak");
    // 3. The orchard.
    const TextureRef apple = Landscape::texture(Landscape::APPLE);
    for (const Tree& t : ORCHARD) _place_foliage(apple, t.foot, t.scale, true);
    // 4. Buildings, furniture and small plants.
    for (const Tree& t : TITLE_PROPS) Landscape::place(yard, Layouts::sprite(t.key), t.foot, t.scale, 0);
    // 5. The paddock fence, its north gap open.
    Landscape::add_enclosure(yard, ENTRY_PADDOCK, ENTRY_GATE_X, std::numeric_limits<double>::infinity(),
                             true);
    // 6. The trees along the bottom edge.
    for (const Tree& t : BOTTOM_TREES)
        _place_foliage(Layouts::sprite(t.key), t.foot, t.scale, t.key == "oak");
    // 7. The cat, the bird, the two workers.
    cat = yard->make_child<engine::AnimatedSprite>("CatOutsideFence");
    cat->set_frames(tabby_frames());
    cat->set_centered(true);
    // Lifts the centred 34-pixel cell so that, before scaling, its lower edge lies 3 units below
    // the node's position; cat stops are therefore points near the paws.
    cat->set_offset({0, -14});
    cat->set_scale({0.78, 0.78});
    cat->set_z_index(1);
    add_shadow(cat, 8, 0.6, 1, color_rgb(0x1f2e17, 0.28f), true);
    cat_stop = int(_randi(0, int(CAT_STOPS.size()) - 1));
    cat_position = CAT_STOPS[size_t(cat_stop)];
    cat_wait = _range(0.2, 2.4);
    cat_faces_left = _randf() < 0.5;
    cat->set_position(rounded(cat_position));
    cat->play(cat_faces_left ? "idle_left" : "idle_right");

    bird = yard->make_child<engine::AnimatedSprite>("BirdAboveOrchard");
    bird->set_frames(SpriteArt::partner_bird_frames());
    bird->set_centered(true);
    bird->set_scale({0.65, 0.65});
    bird->set_z_index(2);
    _start_flight();

    for (size_t i = 0; i < 2; ++i) {
        auto* p = yard->make_child<engine::AnimatedSprite>(i == 0 ? "OrchardWorker" : "BarnWorker");
        p->set_frames(worker_frames(int(i)));
        p->set_centered(true);
        p->set_offset({0, -11});
        p->set_scale({0.9, 0.9});
        p->set_z_index(1);
        add_shadow(p, 5, 0.6, 1, color_rgb(0x1f2e17, 0.28f), true);
        p->set_animation("east");
        courtyard_people[i] = p;
    }
    _step_workers();
    // 8. The villager, stepped by this backdrop only.
    std::optional<uint64_t> road_seed;
    // A seed of its own, so the villager's choices neither use up nor shift the backdrop's random
    // sequence: seed 2 gives 2 × 31 + 4113 = 4175.
    if (seed_) road_seed = *seed_ * 31u + 4113u;
    road_life = yard->add_child(std::make_unique<RoadLife>(road_seed));
    road_life->set_z_index(1);
    // _process calls step itself, and thereby the villager stops together with the backdrop.
    road_life->set_process(false);
    // The route has to be in place before a mode starts, since the passages are laid along it.
    road_life->configure(ENTRANCE_ROUTE);
    road_life->start_title();
}

// Alternates between waiting and walking, told apart by cat_wait: above 0 the cat sits at its
// stop, otherwise it heads for CAT_STOPS[cat_stop]. In the frame where the wait ends it already
// takes its first step.
void TitleArt::_step_cat(double delta) {
    if (!cat) return;
    if (cat_wait > 0) {
        cat_wait -= delta;
        if (cat_wait > 0) return;
        cat_stop = (cat_stop + int(_randi(1, 4))) % int(CAT_STOPS.size());
        cat_speed = _range(11, 19);
    }
    const Vec2 target = CAT_STOPS[size_t(cat_stop)];
    const Vec2 to = target - cat_position;
    cat_faces_left = to.x < 0;
    const double dist = std::hypot(to.x, to.y);
    const double step = cat_speed * delta;
    if (dist <= step) {
        cat_position = target;
        cat_wait = _range(1.1, 3.8);
        // In four of ten arrivals the cat turns round. The choice lasts through the wait because
        // waiting frames return before the facing is worked out again.
        if (_randf() < 0.4) cat_faces_left = !cat_faces_left;
    } else {
        cat_position += to * (step / dist);
    }
    cat->set_position(rounded(cat_position));
    const char* clip = cat_wait > 0 ? (cat_faces_left ? "idle_left" : "idle_right")
                                    : (cat_faces_left ? "walk_left" : "walk_right");
    cat->play(clip);  // a clip already playing goes on
}

void TitleArt::_start_flight() {
    const bool east = _randf() < 0.5;
    // The first flight starts somewhere over the yard, so a bird is in view from the beginning;
    // later ones enter at the edge opposite to their target.
    const double x0 = bird_first ? _range(311, 477) : (east ? BIRD_LEFT : BIRD_RIGHT);
    bird_first = false;
    const double y0 = _range(48, 85);
    const double y1 = _range(48, 85);
    bird_start = {x0, y0};
    bird_target = {east ? BIRD_RIGHT : BIRD_LEFT, y1};
    bird_arc = _range(-17, 17);
    const Vec2 d = bird_target - bird_start;
    // Distance over a random speed: 380 units at 38 per second take 10 seconds. The lower bound
    // keeps _step_bird from dividing by 0.
    bird_duration = std::max(1e-6, std::hypot(d.x, d.y) / _range(22, 38));
    bird->set_speed_scale(_range(0.75, 1.25));
    bird_elapsed = 0;
    bird_wait = 0;
    bird->show();
    bird->set_position(rounded(bird_start));
    bird->play(east ? "fly_right" : "fly_left");
}

void TitleArt::_step_bird(double delta) {
    if (!bird) return;
    if (bird_wait > 0) {
        bird_wait -= delta;
        if (bird_wait <= 0) _start_flight();
        return;
    }
    bird_elapsed += delta;
    // Capped at 1 so that a long frame ends the flight exactly at its target.
    const double f = std::min(bird_elapsed / bird_duration, 1.0);
    // A straight line plus a sine bow that is 0 at both ends and full in the middle: with an arc
    // of 10, y is shifted by 10 at half way and by about 7.1 at a quarter.
    const Vec2 p =
        bird_start + (bird_target - bird_start) * f + Vec2{0, std::sin(std::numbers::pi * f) * bird_arc};
    bird->set_position(rounded(p));
    if (f >= 1) {
        bird->pause();
        bird->hide();
        bird_wait = _range(1.2, 4.0);
    }
}

// Places both workers purely from courtyard_time, with no state carried between frames, so it can
// be called at any time; _build_entrance_view does so once to set them up.
void TitleArt::_step_workers() {
    for (size_t i = 0; i < 2; ++i) {
        engine::AnimatedSprite* p = courtyard_people[i];
        if (!p) continue;
        const CourtyardLoop& loop = COURTYARD_LOOPS[i];
        // The time within a 13-second round, shifted by the worker's share of it. The second fmod
        // brings a negative remainder into range: -3.25 becomes 9.75.
        const double phase = std::fmod(std::fmod(courtyard_time + 13 * loop.offset, 13.0) + 13.0, 13.0);
        // Goes from a to b in seconds 0 to 4, stays there until 6, returns by 10 and rests at a
        // until 13. At phase 8 it is 1 - 0.5 = 0.5, half way back.
        const double f = std::clamp(phase / 4, 0.0, 1.0) - std::clamp((phase - 6) / 4, 0.0, 1.0);
        p->set_position(rounded(loop.a + (loop.b - loop.a) * f));
        const char* clip = phase < 6 ? "east" : "west";
        const bool walking = phase < 4 || (phase >= 6 && phase < 10);
        if (walking) {
            p->play(clip);
        } else {
            // A standing worker shows frame 0 of the clip for the way it last walked; the clip is
            // set first so that the frame number applies to it.
            p->set_animation(clip);
            p->pause();
            p->set_frame(0);
        }
    }
}

}  // namespace wendleby
