// The star chart's state: setup and what it keeps across rebuilds, the layout of nodes and seals, the
// default zoom and selection, the focus operations, the star field, the upgrade and unseal bursts and the
// per-frame ageing.
#include "ui/astrolabe.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/progression.hpp"
#include "engine/rng.hpp"
#include "engine/text_hash.hpp"

namespace wendleby {

using engine::Color;
using engine::Vec2;

const Color Astrolabe::PAPER = Color::hex("fff1ce");
const Color Astrolabe::INK = Color::hex("203e31");
const Color Astrolabe::MUTED = Color::hex("4e6150");
const Color Astrolabe::GOLD = Color::hex("f2cf7c");
const Color Astrolabe::GOLD_BRIGHT = Color::hex("ffe59c");
const Color Astrolabe::SPACE_BG = Color::hex("12241f");

namespace {

constexpr double kPi = std::numbers::pi;

// The comparison is of whole strings, so "E4" in a list does not also match "E4B".
bool in_list(std::string_view family, std::initializer_list<std::string_view> list) {
    return std::find(list.begin(), list.end(), family) != list.end();
}

}  // namespace

// Angles are degrees from east towards south, so -90 is straight up. They are wishes, not final
// places: several families share one angle, such as the six at 131, and _compute_layout spreads
// nodes that would crowd each other on the same ring.
const std::vector<Astrolabe::StatSlot>& Astrolabe::stat_slots() {
    static const std::vector<StatSlot> slots = {
        // North: output.
        {"N1", -90}, {"N2", -106}, {"N3", -74}, {"N4", -120}, {"N5", -60}, {"N6", -133}, {"N7", -47},
        // North-east: gift boxes.
        {"L2", -53}, {"L3", -41}, {"L1", -34},
        // East: formations and execution.
        {"C1", -32}, {"C2", -19}, {"C3", -6}, {"C4", 6}, {"K1", 18}, {"K2", 30}, {"K3", 41},
        // South-east to south-west: supply and species.
        {"E1", 51}, {"E2", 60}, {"E3", 69}, {"E8", 77}, {"E9", 100}, {"E14", 108}, {"E15", 115}, {"E10", 121},
        {"E10B", 126}, {"E4", 131}, {"E5", 131}, {"E6", 131}, {"E7", 131}, {"E12", 131}, {"E11", 131},
        {"E4B", 137}, {"E5B", 137}, {"E6B", 137}, {"E7B", 137}, {"E12B", 137}, {"E11B", 137},
        // West: trade and festival.
        {"W1", 145}, {"W2", 153}, {"W7", 157}, {"W4", 161}, {"X1", 166}, {"W5", 171}, {"X2", 176}, {"W6", 180},
        {"X3", 183},
        // West to north-west: tools, fever and partners.
        {"S6", 188}, {"S1", 194}, {"S3", 194}, {"S5", 194}, {"S4", 200}, {"S7", 204}, {"S8", 208}, {"S2", 212},
        {"S9", 212}, {"P1", 215}, {"P2", 218}, {"S10", 221}, {"P3", 224},
    };
    return slots;
}

int Astrolabe::gate_species(int ring) {
    // Rabbit, goose, sheep, llama, pig, cow on rings 2 to 7 (species ids).
    static constexpr std::array<int, 8> SPECIES{0, 0, 7, 5, 1, 4, 3, 2};
    // The range test guards the array index. Entries 0 and 1 only pad the table so that a ring
    // number can index it directly: ring 2 gives 7, ring 7 gives 2, and ring 9 gives 0 without
    // touching the table.
    return ring >= 2 && ring <= 7 ? SPECIES[size_t(ring)] : 0;
}

bool Astrolabe::is_milestone(std::string_view f) {
    return in_list(f, {"E4", "E5", "E6", "E7", "E12", "E11", "E10", "S1", "S3", "S5", "S2", "S9", "S10", "E14",
                       "E15", "X3", "L2"});
}
bool Astrolabe::is_early(std::string_view f) { return in_list(f, {"E4B", "E5B", "E6B", "E7B", "E12B", "E11B", "E10B"}); }
bool Astrolabe::is_partner_damage(std::string_view f) { return in_list(f, {"P1", "P2", "P3"}); }
bool Astrolabe::is_gift(std::string_view f) { return in_list(f, {"L1", "L2", "L3"}); }

// Clamping makes every ring number usable as an index: ring 0 gets the radius of ring 1, which is
// 59, and ring 9 that of ring 7, which is 414.
double Astrolabe::ring_radius(int ring) { return RING_RADII[size_t(std::clamp(ring, 1, 7))]; }

Astrolabe::Astrolabe() : engine::Control("WendlebyAstrolabe") {
    set_mouse_filter(engine::MouseFilter::STOP);
    // The stars are made once here and not in setup, so the sky stays the same when the chart is
    // set up again.
    _generate_star_field();
}

// Rebuilds the chart around a profile in a fixed order: positions first, since the bursts, the
// selection and the framing all look them up, then camera, bursts, selection, panels and framing.
// Only the profile's address is kept, so the profile must outlive its use here. Running bursts,
// the star field and affordable_cursor are left as they were.
void Astrolabe::setup(const Progression& target_profile, const Plan& target_plan, std::string_view notice,
                      std::string_view keep_selection, bool keep_is_gate, std::optional<Vec2> keep_offset,
                      double keep_zoom, int trigger_unseal_ring, std::string_view onboarding_tip,
                      std::string_view trigger_upgrade_node, bool trigger_upgrade_maxed) {
    // 1. What is shown; every finger, drag and pinch forgotten.
    profile = &target_profile;
    plan = target_plan;
    notice_text.assign(notice);
    guide_text.assign(onboarding_tip);
    active_touches.clear();
    dragging = false;
    drag_moved = false;
    pinch_used = false;
    pinch_pair = {-1, -1};
    // The chart fills its parent (the stage).
    if (const auto* p = dynamic_cast<const engine::Control*>(parent())) set_size(p->size());
    // Without a parent control, or with one that has no size yet, the chart falls back to 480 by
    // 270, so no later step works with an empty area.
    if (size().x < 1 || size().y < 1) set_size({480, 270});
    // 2.
    _compute_layout();
    // 3, 4.
    cam_zoom = keep_zoom > 0 ? std::clamp(keep_zoom, KEPT_ZOOM_MIN, ZOOM_MAX) : _default_zoom();
    cam_offset = keep_offset.value_or(Vec2{0, 0});
    // 5.
    if (!trigger_upgrade_node.empty() && node_positions.count(trigger_upgrade_node) > 0)
        _spawn_upgrade_fx(trigger_upgrade_node, trigger_upgrade_maxed);
    // 6.
    if (trigger_unseal_ring > 0) {
        // Setting the three ages to zero starts the pulse, the seal break and the shake together.
        // Their resting value of 99 lies past every limit tested in drawing, which is how an idle
        // effect stays hidden.
        pulse_ring = unseal_fx_ring = trigger_unseal_ring;
        pulse_age = unseal_fx_age = seal_shake_age = 0;
        _spawn_unseal_burst(trigger_unseal_ring);
    }
    // 7. A kept selection must still exist as the same kind.
    const bool kept = !keep_selection.empty() && (keep_is_gate ? gate_positions.count(keep_selection) > 0
                                                               : node_positions.count(keep_selection) > 0);
    if (kept) {
        selected_id.assign(keep_selection);
        selected_is_gate = keep_is_gate;
    } else {
        _select_default_target();
    }
    // 8.
    _rebuild_chrome();
    // 9. Framing.
    const Vec2 cs = canvas_size();
    // An unseal takes the camera even when an offset was kept. A kept offset otherwise stands, and
    // only without one is the selection brought into view.
    if (trigger_unseal_ring > 0) {
        std::string gid = "G";
        gid += std::to_string(trigger_unseal_ring);
        auto it = gate_positions.find(gid);
        if (it != gate_positions.end() && (it->second.x != 0 || it->second.y != 0)) {
            const Vec2 want{cs.x * 0.5, cs.y * 0.72};
            // Solves for the pan that puts the seal at mid-width and 72% of the height. On a 318
            // by 200 canvas at zoom 0.62, the ring 3 seal at (0, 173) needs (0, 44) - (0, 107.3) =
            // (0, -63.3), before the pan limit is applied.
            cam_offset = _clamp_pan(want - cs * 0.5 - it->second * cam_zoom);
        }
    } else if (!keep_offset && !selected_id.empty()) {
        const auto& positions = selected_is_gate ? gate_positions : node_positions;
        auto it = positions.find(selected_id);
        const Vec2 p = (it != positions.end() ? it->second : Vec2{}) * cam_zoom;
        // The half extents of the area the selection must lie in, leaving margins of 30 and 25
        // pixels: 129 by 75 for a 318 by 200 canvas. The clamp below needs them not to be
        // negative, so the canvas must measure at least 60 by 50.
        const Vec2 h = cs * 0.5 - Vec2{30, 25};
        const Vec2 inside{std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y)};
        // Pans by the least amount that brings the selection inside. With limits of 129 by 75, an
        // item at (0, 107) is pulled to (0, 75), an offset of (0, -32). An item already inside, or
        // one with no position, gives no pan at all.
        cam_offset = inside - p;
    }
    // 10.
    _rebuild_detail();
    if (canvas_view) canvas_view->queue_redraw();
}

// Fills the two position maps and the layout list together, and leaves all three empty when there
// is no profile. Placed entries hold the addresses of catalog nodes, so the catalog must stay in
// place until the next layout.
void Astrolabe::_compute_layout() {
    node_positions.clear();
    gate_positions.clear();
    layout.clear();
    if (!profile) return;
    for (int ring = 2; ring <= Progression::MAX_RING; ++ring) {
        const RingGate gate = profile->gate_for_ring(ring);
        // Seals sit due south on their ring, at 90 degrees. The spreading of nodes below relies on
        // this to keep that spot free.
        if (!gate.empty()) gate_positions[std::string(gate.id)] = {0, ring_radius(ring)};
    }
    const auto& slots = stat_slots();
    auto angle_of = [&](std::string_view family) {
        for (const StatSlot& s : slots)
            if (s.family == family) return s.angle;
        // A family without a slot lands due east, at angle 0.
        return 0.0;
    };
    // Rings in ascending order, each ring's nodes in catalog order before sorting.
    std::map<int, std::vector<Placed>> rings;
    for (const CatalogNode& node : profile->definitions) {
        Placed p;
        p.node = &node;
        p.angle = angle_of(node.stat);
        p.icon = _node_icon(node.stat);
        rings[node.ring].push_back(p);
    }
    for (auto& [ring, list] : rings) {
        const double R = ring_radius(ring);
        // Stability matters because families may share an angle: ties keep catalog order, so the
        // same catalog gives the same chart each time.
        std::stable_sort(list.begin(), list.end(), [](const Placed& a, const Placed& b) { return a.angle < b.angle; });
        // The smallest angle wanted between neighbours, taken from an arc of 27 units. It shrinks
        // outwards: about 26.2 degrees on ring 1, 13.5 on ring 2 and 3.7 on ring 7.
        const double g = (27.0 / std::max(R, 40.0)) * 180.0 / kPi;
        const size_t n = list.size();
        // Separating one pair can crowd the next, so the sweep is repeated. The count is fixed and
        // nothing tests whether the ring has settled, which bounds the work but makes the gap a
        // goal and not a guarantee on a very full ring.
        for (int pass = 0; pass < 14; ++pass) {
            for (size_t i = 0; i < n; ++i) {
                double a = list[i].angle;
                // Keeps nodes off the seal; ring 1 has none. On ring 2 an angle within 15.5
                // degrees of south moves to 73.9 or 106.1, and exactly 90 goes to the western
                // side. The new angle is used at once in the neighbour test that follows.
                if (ring >= 2 && std::abs(a - 90) < 1.15 * g) {
                    a = a < 90 ? 90 - 1.2 * g : 90 + 1.2 * g;
                    list[i].angle = a;
                }
                if (i > 0) {
                    const double b = list[i - 1].angle;
                    if (a - b < g) {
                        // Both nodes move apart evenly around their midpoint to 1.04 times the
                        // gap, a little more than needed so that rounding does not trigger the
                        // test again. Two nodes at 131 on ring 7 become about 129.1 and 132.9. If
                        // the seal step swapped a pair, this also restores list order.
                        const double m = (a + b) / 2;
                        list[i - 1].angle = m - 0.52 * g;
                        list[i].angle = m + 0.52 * g;
                    }
                }
            }
            if (n >= 2) {
                // The first and last nodes are neighbours too, across the full turn. If 10 degrees
                // remain where 13.5 are wanted, each moves 1.8 away from the other.
                const double w = (list[0].angle + 360) - list[n - 1].angle;
                if (w < g) {
                    list[0].angle += (g - w) * 0.52;
                    list[n - 1].angle -= (g - w) * 0.52;
                }
            }
        }
        for (Placed& p : list) {
            const double rad = p.angle * kPi / 180.0;
            p.pos = {std::cos(rad) * R, std::sin(rad) * R};
            node_positions[std::string(p.node->id)] = p.pos;
            // Copied only after the position is final, and in ring and angle order, which is also
            // the order of drawing.
            layout.push_back(p);
        }
    }
}

double Astrolabe::_default_zoom() const {
    if (!profile) return 0.72;
    // The zoom follows the ring after the open ones: one open ring gives 0.72, two give 0.62,
    // three or more 0.58. The limit keeps the number valid once all rings are open.
    const int s = std::min(profile->unlocked_ring + 1, int(Progression::MAX_RING));
    if (s == 2) return 0.72;
    if (s == 3) return 0.62;
    return 0.58;
}

// Tries in turn the seal that can be broken now, the first node in an open ring that can be
// bought, the first there with a rank left to buy, and last a fixed id. The profile must already
// be set.
void Astrolabe::_select_default_target() {
    selected_is_gate = false;
    if (profile->can_unseal_next_ring()) {
        const RingGate gate = profile->next_gate();
        if (!gate.empty()) {
            selected_id.assign(gate.id);
            selected_is_gate = true;
            return;
        }
    }
    for (const CatalogNode& node : profile->definitions) {
        if (node.ring <= profile->unlocked_ring && profile->requirement_met(node.id) &&
            profile->can_afford(profile->cost(node.id))) {
            selected_id.assign(node.id);
            return;
        }
    }
    for (const CatalogNode& node : profile->definitions) {
        if (node.ring <= profile->unlocked_ring && !profile->cost(node.id).empty()) {
            selected_id.assign(node.id);
            return;
        }
    }
    selected_id = "N1_1";
}

void Astrolabe::focus_gate() {
    const RingGate gate = profile ? profile->next_gate() : RingGate{};
    if (gate.empty()) {
        recenter();
        return;
    }
    auto it = gate_positions.find(gate.id);
    if (it == gate_positions.end()) return;
    // Zooms in to at least 0.82 but never out. The offset is the seal's place times the zoom, so
    // the zoom has to be settled first.
    cam_zoom = std::max(cam_zoom, 0.82);
    cam_offset = it->second * -cam_zoom;  // centred; no pan limit here
    selected_id.assign(gate.id);
    selected_is_gate = true;
    _rebuild_detail();
    if (canvas_view) canvas_view->queue_redraw();
}

// Resets the camera alone; the selection and its detail panel stay.
void Astrolabe::recenter() {
    cam_zoom = _default_zoom();
    cam_offset = {0, 0};
    if (canvas_view) canvas_view->queue_redraw();
}

std::vector<std::string> Astrolabe::affordable_node_ids() const {
    std::vector<std::string> ids;
    if (!profile) return ids;
    for (const CatalogNode& node : profile->definitions) {
        // The filter is visibility and not the open ring number used in _select_default_target.
        // Ids come out in catalog order, which fixes the order in which focus_next_affordable
        // steps through them.
        if (_is_node_visible(node) && profile->requirement_met(node.id) && profile->can_afford(profile->cost(node.id)))
            ids.emplace_back(node.id);
    }
    return ids;
}

bool Astrolabe::focus_next_affordable() {
    const std::vector<std::string> ids = affordable_node_ids();
    if (ids.empty()) return false;
    const int n = int(ids.size());
    // The list is made afresh on each call and may have shrunk, so the cursor is wrapped to its
    // present length: cursor 4 with three nodes left gives 2. The starting value of -1 leads to
    // the first node.
    affordable_cursor = ((affordable_cursor + 1) % n + n) % n;
    // Steps over the node already selected so that a press visibly moves on. A lone affordable
    // node is not skipped and is simply centred again.
    if (n > 1 && !selected_is_gate && ids[size_t(affordable_cursor)] == selected_id)
        affordable_cursor = (affordable_cursor + 1) % n;
    const std::string& id = ids[size_t(affordable_cursor)];
    auto it = node_positions.find(id);
    if (it == node_positions.end()) return false;
    cam_zoom = std::max(cam_zoom, 0.82);
    cam_offset = _clamp_pan(it->second * -cam_zoom);
    selected_id = id;
    selected_is_gate = false;
    _dismiss_guide();
    _rebuild_detail();
    if (canvas_view) canvas_view->queue_redraw();
    return true;
}

void Astrolabe::_dismiss_guide() {
    guide_text.clear();
    if (guide_panel) guide_panel->hide();
}

void Astrolabe::_generate_star_field() {
    // The fixed seed gives the same sky every time. Each star takes its numbers in a set order, so
    // adding or moving a draw changes every star after it.
    engine::Rng rng(8081);
    star_field.clear();
    for (int i = 0; i < 68; ++i) {
        Star s;
        s.pos.x = rng.randf_range(-420, 420);
        s.pos.y = rng.randf_range(-420, 420);
        s.phase = rng.randf_range(0, 2 * kPi);
        s.size = rng.randf() < 0.75 ? 1 : 2;
        star_field.push_back(s);
    }
}

void Astrolabe::_spawn_upgrade_fx(std::string_view nid, bool maxed) {
    auto it = node_positions.find(nid);
    // A hit also proves that a profile is set, since the layout is empty without one; the code
    // below uses the profile unchecked.
    if (it == node_positions.end()) return;
    const Vec2 o = it->second;
    UpgradeFx fx;
    fx.id.assign(nid);
    fx.pos = o;
    fx.life = maxed ? 0.72 : 0.55;
    fx.maxed = maxed;
    if (const CatalogNode* node = profile->definitions.find(nid)) {
        for (const NodeRequirement& parent : node->parents) {
            auto pit = node_positions.find(parent.id);
            // Positions are stored, not ids, so the link flash can be drawn without looking the
            // parents up again.
            if (pit != node_positions.end()) fx.parents.push_back(pit->second);
        }
    }
    upgrade_fx.push_back(std::move(fx));

    // The seed mixes id and rank, so each rank of a node has its own burst and the same rank
    // repeats it exactly. A negative level is raised to 0 before the conversion, where it would
    // wrap to a huge number.
    engine::Rng rng(uint64_t(4099) + engine::hash32(nid) + uint64_t(17 * std::max(0, profile->level(nid))));
    const int n = maxed ? 16 : 10;
    const Color maxed_colors[3] = {GOLD_BRIGHT, Color::hex("fff6cf"), Color::hex("84f0a8")};
    const Color plain_colors[3] = {Color::hex("9ef5a8"), GOLD_BRIGHT, Color::hex("fff6cf")};
    for (int i = 0; i < n; ++i) {
        // An even fan with a small wobble: ten particles stand 0.63 radians apart and each strays
        // by up to 0.22, so no large side stays empty.
        const double angle = 2 * kPi * i / n + rng.randf_range(-0.22, 0.22);
        const double speed = maxed ? rng.randf_range(24, 74) : rng.randf_range(24, 56);
        const double life = maxed ? rng.randf_range(0.32, 0.62) : rng.randf_range(0.32, 0.48);
        Particle p;
        p.pos = o;
        p.vel = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.life = life;
        p.drag = 4.2;
        p.size = maxed && i % 3 == 0 ? 3 : 2;
        p.color = maxed ? maxed_colors[i % 3] : plain_colors[i % 3];
        burst_particles.push_back(p);
    }
}

void Astrolabe::_spawn_unseal_burst(int ring) {
    engine::Rng rng(uint64_t(2026 + 31 * ring));
    const double R = ring_radius(ring);
    const Vec2 origin{0, R};
    const Color colors[4] = {GOLD_BRIGHT, Color::hex("7ee8a0"), Color::hex("86d8ff"), Color::hex("ffb56b")};
    for (int i = 0; i < 28; ++i) {
        const double angle = rng.randf_range(0, 2 * kPi);
        const double speed = rng.randf_range(34, 118);
        const double life = rng.randf_range(0.55, 1.05);
        Particle p;
        p.pos = origin;
        p.vel = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.life = life;
        p.drag = 3.2;
        p.size = i % 4 == 0 ? 3.5 : 2.5;
        p.color = colors[i % 4];
        burst_particles.push_back(p);
    }
    // A second wave runs along the ring itself. It starts at the seal in the south and goes round
    // by the west, each particle flying outwards from its own place.
    for (int i = 0; i < 18; ++i) {
        const double angle = kPi / 2 + 2 * kPi * i / 18;
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        Particle p;
        p.pos = dir * R;
        p.vel = dir * rng.randf_range(10, 22);
        p.life = 0.52;
        p.drag = 3.0;
        p.size = 2.5;
        p.color = i % 2 == 0 ? GOLD_BRIGHT : Color::hex("84f0d4");
        // The delay makes the wave travel: the last particle starts after 0.306 seconds and is
        // gone at about 0.83.
        p.delay = 0.018 * i;
        burst_particles.push_back(p);
    }
}

void Astrolabe::_age(double d) {
    anim_time += d;
    // These clocks stop soon after their effects end, which drawing places at 1.1, 0.72 and 0.18
    // seconds.
    if (pulse_age < 1.2) pulse_age += d;
    if (unseal_fx_age < 1.2) unseal_fx_age += d;
    if (seal_shake_age < 0.3) seal_shake_age += d;
    for (UpgradeFx& fx : upgrade_fx) fx.age += d;
    std::erase_if(upgrade_fx, [](const UpgradeFx& fx) { return fx.age >= fx.life; });
    for (Particle& p : burst_particles) {
        // A waiting particle neither ages nor moves, so its full life still lies ahead when its
        // delay runs out.
        if (p.delay > 0) {
            p.delay -= d;
            continue;
        }
        p.age += d;
        // Exponential damping gives the same speed however the time is cut into frames: with a
        // drag of 3.2, about 20% is left after half a second.
        if (p.drag > 0) p.vel = p.vel * std::exp(-p.drag * d);
        p.pos = p.pos + p.vel * d;
    }
    std::erase_if(burst_particles, [](const Particle& p) { return p.delay <= 0 && p.age >= p.life; });
}

void Astrolabe::_process(double delta) {
    _age(delta);
    // Redrawn every frame, since the stars and glows move with anim_time even when nothing is
    // being played.
    if (profile && canvas_view) canvas_view->queue_redraw();
}

}  // namespace wendleby
