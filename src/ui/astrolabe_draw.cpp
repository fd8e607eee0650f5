// The star chart's canvas, drawn from scratch every frame: stars, quadrant lines, rings, the unseal pulse,
// links, the hub, nodes, seals, the upgrade and seal-break clips, particles and the compass tags. Every
// node's and seal's state is asked of the profile on each frame through queries that allocate nothing.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/progression.hpp"
#include "engine/utf8.hpp"
#include "scenery/fx.hpp"
#include "ui/astrolabe.hpp"
#include "ui/hud.hpp"
#include "workday/sprite_art.hpp"

namespace wendleby {

using engine::Canvas;
using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr double kPi = std::numbers::pi;

// Replaces the colour's alpha instead of multiplying it, and does not clamp, so callers pass a
// value from 0 to 1.
Color alpha(Color c, double a) { return {c.r, c.g, c.b, float(a)}; }
Color hexa(const char* hex, double a) { return alpha(Color::hex(hex), a); }
Vec2 rounded(Vec2 p) { return {std::round(p.x), std::round(p.y)}; }
// Whole pixels with halves towards zero, so a shake of amplitude 1.5 never moves by 2.
double round_half_in(double v) { return std::copysign(std::ceil(std::abs(v) - 0.5), v); }

struct IconRule {
    std::string_view family;
    std::string_view path;
};
// The families drawn with a picture of their own (tools and species have theirs from the sprite art).
constexpr IconRule TECH_ICONS[] = {
    {"N2", "assets/icons/spark.png"},
    {"N3", "assets/pixel_search/wendleby-horn.png"},
    {"N4", "assets/pixel_search/tech-n4-crit.png"},
    {"N5", "assets/pixel_search/tech-n5-critdmg.png"},
    {"N6", "assets/pixel_search/tech-n6-chase.png"},
    {"N7", "assets/pixel_search/tech-n7-breaker.png"},
    {"C1", "assets/pixel_search/tech-c1-lone.png"},
    {"C2", "assets/pixel_search/tech-c2-pure.png"},
    {"C3", "assets/pixel_search/tech-c3-diverse.png"},
    {"C4", "assets/pixel_search/tech-c4-chain.png"},
    {"K1", "assets/pixel_search/tech-k1-execute.png"},
    {"K2", "assets/pixel_search/tech-k2-combo.png"},
    {"K3", "assets/pixel_search/tech-k3-intercept.png"},
    {"E1", "assets/icons/chicken.png"},
    {"E2", "assets/pixel_search/tech-e2-arrival.png"},
    {"E3", "assets/pixel_search/tech-e3-batch.png"},
    {"E8", "assets/pixel_search/tech-e8-replenish.png"},
    {"E9", "assets/pixel_search/golden-egg.png"},
    {"E14", "assets/pixel_search/haystack.png"},
    {"E15", "assets/pixel_search/barrel.png"},
    {"S2", "assets/pixel_search/tech-s2-dog.png"},
    {"S9", "assets/pixel_search/tech-s9-cat.png"},
    {"S10", "assets/pixel_search/tech-s10-bird.png"},
    {"P1", "assets/pixel_search/tech-p1-dog-atk.png"},
    {"P2", "assets/pixel_search/tech-p2-cat-atk.png"},
    {"P3", "assets/pixel_search/tech-p3-bird-atk.png"},
    {"S4", "assets/pixel_search/tech-s4-fever.png"},
    {"S6", "assets/pixel_search/tech-s6-slow.png"},
    {"S7", "assets/pixel_search/tech-s7-cooldown.png"},
    {"S8", "assets/pixel_search/tech-s8-charge.png"},
    {"L1", "assets/pixel_search/tech-l1-gift.png"},
    {"L2", "assets/pixel_search/tech-l2-pool.png"},
    {"L3", "assets/pixel_search/tech-l3-boost.png"},
    {"W1", "assets/icons/coin.png"},
    {"W2", "assets/pixel_search/tech-w2-duration.png"},
    {"W4", "assets/pixel_search/tech-w4-group.png"},
    {"W5", "assets/pixel_search/gold-star.png"},
    {"W6", "assets/pixel_search/tech-w6-welcome.png"},
    {"W7", "assets/pixel_search/tech-w7-extend.png"},
    {"X1", "assets/pixel_search/harvest-bell.png"},
    {"X2", "assets/pixel_search/crown-feather.png"},
    {"X3", "assets/pixel_search/tech-x3-festival.png"},
};

// The species whose product icon stands for an early-shift or species family.
int species_of_family(std::string_view f) {
    struct Row {
        std::string_view a, b;
        int kind;
    };
    // Each species pairs its plain family with the one ending in B, and both share an icon. The
    // kinds are the same species ids as in gate_species.
    static constexpr Row ROWS[] = {{"E4", "E4B", 7}, {"E5", "E5B", 5}, {"E6", "E6B", 1},  {"E7", "E7B", 4},
                                   {"E12", "E12B", 3}, {"E10", "E10B", 6}, {"E11", "E11B", 2}};
    for (const Row& r : ROWS)
        if (f == r.a || f == r.b) return r.kind;
    // Zero would be a valid kind, so -1 stands for no species; callers test for zero or more.
    return -1;
}

// The tool index handed to SpriteArt::tool_icon, or -1 for a family that is not a tool. Index 0 is
// a real tool, so the result must not be tested as true or false.
int tool_of_family(std::string_view f) {
    if (f == "N1") return 0;
    if (f == "S1") return 1;
    if (f == "S3") return 2;
    if (f == "S5") return 3;
    return -1;
}

}  // namespace

// Species first, then the table, then the wheat icon for everything else. The tool families have
// no row, so asking for their path yields the wheat; _node_icon deals with them before it comes
// here.
std::string_view Astrolabe::_node_icon_path(std::string_view family) {
    if (const int kind = species_of_family(family); kind >= 0) return SpriteArt::drop_icon_path(kind);
    for (const IconRule& r : TECH_ICONS)
        if (r.family == family) return r.path;
    return Hud::WHEAT_ICON;
}

// Called once per node while the layout is made, and the result is kept in Placed, so drawing a
// node does no icon lookup.
engine::TextureRegion Astrolabe::_node_icon(std::string_view family) {
    if (const int tool = tool_of_family(family); tool >= 0) return SpriteArt::tool_icon(tool);
    engine::TextureRef tex = engine::load_texture(_node_icon_path(family));
    // A picture that cannot be loaded is replaced by the wheat. If that fails as well, the region
    // has no texture and _draw_tech_node leaves the icon out.
    if (!tex) tex = engine::load_texture(Hud::WHEAT_ICON);
    engine::TextureRegion r;
    r.texture = tex;
    if (tex) r.src = {0, 0, tex->width(), tex->height()};
    return r;
}

// The chart is only pointed to and must outlive this canvas.
AstrolabeCanvas::AstrolabeCanvas(Astrolabe* chart) : engine::Control("AstrolabeCanvas"), chart_(chart) {
    set_mouse_filter(engine::MouseFilter::STOP);
    set_clip_children(true);
}

void AstrolabeCanvas::_draw(Canvas& canvas) {
    // The clip must be popped again after drawing, or it would go on cutting whatever is drawn
    // next.
    canvas.push_clip({{0, 0}, size()});
    chart_->_draw_canvas(canvas);
    canvas.pop_clip();
}

void AstrolabeCanvas::_gui_input(engine::InputEvent& event) {
    // The event counts as handled whatever the chart then does with it.
    accept_event();
    chart_->_on_canvas_input(event);
}

void Astrolabe::_draw_dashed_circle(Canvas& canvas, Vec2 center, double rad, Color color, double width, int segments) {
    // Each dash fills 55% of its share of the circle: with 36 segments a share is 10 degrees and a
    // dash 5.5. The number of dashes is fixed, so they lengthen with the zoom. The segment count
    // must not be zero.
    const double share = 2 * kPi / segments;
    for (int s = 0; s < segments; ++s) {
        const double a = share * s;
        canvas.draw_arc(center, rad, a, a + 0.55 * share, 3, color, width);
    }
}

void Astrolabe::_draw_quadrant_tag(Canvas& canvas, Vec2 pos, const std::string& text) {
    canvas.draw_text_outlined(rounded(pos), text, 8, hexa("b8d1bd", 0.78), 2, hexa("0f1f1a", 0.85));
}

// Paints from back to front, so the order of the steps decides what covers what: links run under
// the hub and nodes, seals lie over nodes, and bursts over both. Without a profile only the
// background is drawn.
void Astrolabe::_draw_canvas(Canvas& canvas) {
    const Vec2 cs = canvas_size();
    canvas.draw_rect({{0, 0}, cs}, SPACE_BG);
    if (!profile) return;
    const Progression& p = *profile;
    const double z = cam_zoom;

    // 2. The shake of an unseal, in whole pixels and never beyond its amplitude of 1.5.
    Vec2 shake;
    if (seal_shake_age < 0.18) {
        // The amplitude falls evenly from 1.5 to 0 over 0.18 seconds, and the two axes swing at
        // different rates so the motion is not a straight line. At age 0 the sine is 0 and the
        // cosine 1, so the first frame sits one pixel lower.
        const double a = 1.5 * (1 - seal_shake_age / 0.18);
        shake = {round_half_in(std::sin(seal_shake_age * 70) * a), round_half_in(std::cos(seal_shake_age * 55) * a)};
    }
    // Everything placed in world space goes through the same shift, so links, nodes and particles
    // stay aligned during the shake.
    auto at = [&](Vec2 world) { return _world_to_canvas(world) + shake; };
    const Vec2 c = at({0, 0});

    // 3. Stars.
    for (const Star& s : star_field) {
        const Vec2 q = at(s.pos);
        // Stars off the canvas are skipped; the margin of 4 pixels exceeds the largest star, which
        // is 2.
        if (q.x < -4 || q.y < -4 || q.x > cs.x + 4 || q.y > cs.y + 4) continue;
        // Alpha swings between 0.25 and 0.60, and each star's own phase keeps them from twinkling
        // together.
        const double a = 0.25 + 0.35 * (0.5 + 0.5 * std::sin(anim_time * 2.2 + s.phase));
        canvas.draw_rect({rounded(q), {double(s.size), double(s.size)}}, hexa("e0f0cc", a));
    }
    // 4. Quadrant lines.
    for (const double deg : {-135.0, -45.0, 45.0, 135.0}) {
        const Vec2 dir{std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)};
        // The lines start outside the hub, whose radius is 15, and end just short of the outermost
        // ring at 414.
        canvas.draw_line(c + dir * (20 * z), c + dir * (410 * z), hexa("477361", 0.28), 1);
    }
    // 5. Rings.
    const int open = p.unlocked_ring;
    // Asked once for the frame; only the first sealed ring depends on the answer.
    const bool can_unseal = p.can_unseal_next_ring();
    for (int r = 1; r <= Progression::MAX_RING; ++r) {
        // The table is indexed directly here, without the clamp of ring_radius, so MAX_RING must
        // not exceed 7.
        const double rad = RING_RADII[size_t(r)] * z;
        // With three rings open, rings 1 to 3 are solid, ring 4 is dashed and pulses gold if it
        // can be unsealed, and rings 5 and up are faint dashes.
        if (r <= open) {
            canvas.draw_ring(c, rad, 72, hexa("ebcc7a", 0.42), 1.2);
        } else if (r == open + 1 && can_unseal) {
            _draw_dashed_circle(canvas, c, rad, hexa("ffdb70", 0.55 + 0.3 * std::sin(anim_time * 4.5)), 1.4, 36);
        } else if (r == open + 1) {
            _draw_dashed_circle(canvas, c, rad, hexa("ad855c", 0.36), 1, 36);
        } else {
            _draw_dashed_circle(canvas, c, rad, hexa("6b8a7a", 0.14), 1, 28);
        }
    }
    // 6. The unseal pulse.
    if (pulse_ring > 0 && pulse_age < 1.1) {
        const double t = pulse_age / 1.1;
        const double b = ring_radius(pulse_ring) * z;
        // The ring swells from 92% to 112% of its radius while it fades. For ring 3 at zoom 0.62
        // that is from about 99 to 120 pixels.
        canvas.draw_ring(c, b * (0.92 + 0.2 * t), 72, hexa("ffe685", (1 - t) * 0.9), 2.5);
        if (pulse_age >= 0.12) {
            // The second ring sets out 0.12 seconds later and runs for 0.98, so both end together
            // at 1.1.
            const double u = std::clamp((pulse_age - 0.12) / 0.98, 0.0, 1.0);
            canvas.draw_ring(c, b * (0.96 + 0.21 * u), 72, hexa("7df7db", (1 - u) * 0.72), 1.5);
        }
    }
    // 7. Links, parent to child.
    for (const Placed& child : layout) {
        const CatalogNode& node = *child.node;
        if (!_is_node_visible(node)) continue;
        const int child_rank = p.level(node.id);
        const bool child_open_ring = node.ring <= open;
        bool child_buyable = false;
        bool child_checked = false;
        for (const NodeRequirement& req : node.parents) {
            auto it = node_positions.find(req.id);
            // A link needs both ends: a parent that has no position or is not visible gets no
            // line.
            if (it == node_positions.end() || !_is_node_visible(req.id)) continue;
            const CatalogNode* parent = p.definitions.find(req.id);
            const bool highlighted = !selected_is_gate && (selected_id == node.id || selected_id == req.id);
            // Each requirement has its own rank, so one parent can count as reached for this child
            // and not for another.
            const bool reached = p.level(req.id) >= req.rank;
            Color col;
            double width = 1;
            // The colours are tried in order of weight: links touching the selected node, then
            // those into an owned child, then a child that can be bought, then a reached parent in
            // an open ring, and a dark line for the rest.
            if (highlighted) {
                col = Color::hex("fff0a8");
                width = 2;
            } else if (child_rank > 0 && reached) {
                col = Color::hex("e7c36a");
            } else {
                // The purchase test costs several profile queries, so it runs only when a link
                // gets this far and at most once per child, however many parents the child has.
                if (!child_checked) {
                    child_buyable = p.requirement_met(node.id) && p.can_afford(p.cost(node.id));
                    child_checked = true;
                }
                if (child_buyable) col = Color::hex("7de39c");
                else if (reached && child_open_ring) col = Color::hex("6f997e");
                else col = Color::hex("2f4f42");
            }
            // Links between different groups are faded so they do not hide the structure inside a
            // group; a highlighted link keeps its full strength.
            if (!highlighted && parent && parent->group != node.group) col.a = 0.32f;
            canvas.draw_line(at(it->second), at(child.pos), col, width);
        }
    }
    // 8. Link flashes of fresh purchases.
    for (const UpgradeFx& fx : upgrade_fx) {
        // The flash lasts 0.35 seconds, less than the record's life of 0.55 or 0.72, because the
        // clip on the node plays on after it. The line thins from 2.6 to 1.56 as it fades.
        if (fx.age >= 0.35) continue;
        const double t = fx.age / 0.35;
        const Color col = fx.maxed ? hexa("ffeb8f", (1 - t) * 0.92) : hexa("9ef5ad", (1 - t) * 0.88);
        for (const Vec2& from : fx.parents) canvas.draw_line(at(from), at(fx.pos), col, 2.6 * (1 - 0.4 * t));
    }
    // 9. The hub.
    canvas.draw_circle(c, 15 * z, Color::hex("244539"));
    canvas.draw_ring(c, 15 * z, 24, GOLD, 1.5);
    if (engine::TextureRef wheat = engine::load_texture(Hud::WHEAT_ICON)) {
        const double side = 14 * z;
        canvas.draw_texture_rect(wheat, {rounded(c - Vec2{side / 2, side / 2}), {side, side}});
    }
    // 10, 11. Nodes, then seals ring by ring.
    for (const Placed& placed : layout)
        if (_is_node_visible(*placed.node)) _draw_tech_node(canvas, placed, shake);
    for (int r = 2; r <= Progression::MAX_RING; ++r) {
        if (!_is_gate_visible(r)) continue;
        const RingGate* gate = p.gates.find(r);
        // A ring without a seal has no entry in gate_positions either, so both lookups must
        // succeed before anything is drawn.
        if (!gate || gate->empty()) continue;
        if (gate_positions.find(gate->id) == gate_positions.end()) continue;
        _draw_gate_node(canvas, gate->id, r, shake);
    }
    // 12. Upgrade clips.
    for (const UpgradeFx& fx : upgrade_fx) {
        const double t = std::clamp(fx.age / fx.life, 0.0, 1.0);
        // The clip follows the zoom but stays between 24 and 56 pixels: a plain upgrade at zoom
        // 0.46 would be 16.6 and is drawn at 24.
        const double side = std::clamp((fx.maxed ? 44 : 36) * z, 24.0, 56.0);
        const Vec2 q = at(fx.pos);
        Fx::paint(canvas, Fx::NODE_UPGRADE, q, {side, side}, t, fx.maxed ? hexa("fff09e", 0.95) : hexa("d1ffdb", 0.95));
        if (fx.maxed && t < 0.7) {
            // The square starts 4 pixels outside the node and grows with t, reaching zero alpha at
            // t = 0.7, exactly where it stops being drawn. At zoom 0.72 its half side goes from
            // about 10.5 to 23.1.
            const double half = std::clamp(9 * z, 6.0, 14.0) + 4 + 18 * t;
            canvas.draw_rect({q - Vec2{half, half}, {2 * half, 2 * half}}, hexa("ffe06b", (1 - t / 0.7) * 0.85), false, 1.6);
        }
    }
    // 13. The seal break.
    if (unseal_fx_ring > 0 && unseal_fx_age < 0.72) {
        std::string gid = "G";
        gid += std::to_string(unseal_fx_ring);
        auto it = gate_positions.find(gid);
        if (it != gate_positions.end()) {
            const double side = std::clamp(60 * z, 36.0, 84.0);
            Fx::paint(canvas, Fx::SEAL_BREAK, at(it->second), {side, side}, std::clamp(unseal_fx_age / 0.72, 0.0, 1.0));
        }
    }
    // 14. Particles.
    for (const Particle& pt : burst_particles) {
        // A particle still waiting for its delay would otherwise show as a still square at its
        // starting point.
        if (pt.delay > 0) continue;
        // Positions scale with the zoom but sizes do not, so particles stay a few pixels wide at
        // any zoom.
        canvas.draw_rect({rounded(at(pt.pos)), {pt.size, pt.size}}, alpha(pt.color, std::max(0.0, 1 - pt.age / pt.life)));
    }
    // 16. Compass tags, unshaken.
    static const std::string N = "↑北·输出", E = "东·阵型→", S = "↓南·物种锁", W = "←西·工具贸易";
    // The tags are placed in canvas pixels and so ignore pan and zoom as well; those on the right
    // start 46 and 54 pixels from the edge to leave room for their text.
    _draw_quadrant_tag(canvas, {6, 11}, N);
    _draw_quadrant_tag(canvas, {cs.x - 46, 11}, E);
    _draw_quadrant_tag(canvas, {cs.x - 54, cs.y - 5}, S);
    _draw_quadrant_tag(canvas, {6, cs.y - 5}, W);
}

// Draws one node from the profile's answers of this frame. It uses the profile unchecked, relying
// on _draw_canvas having returned early without one.
void Astrolabe::_draw_tech_node(Canvas& canvas, const Placed& placed, Vec2 shake) {
    const Progression& p = *profile;
    const CatalogNode& node = *placed.node;
    const std::string_view family = node.stat;
    const Vec2 q = _world_to_canvas(placed.pos) + shake;
    const double z = cam_zoom;
    const int rank = p.level(node.id);
    const int max_rank = node.rank_count();
    const CurrencyAmounts cost = p.cost(node.id);
    // An empty cost means there is no further rank to buy, and _select_default_target reads it the
    // same way.
    const bool maxed = cost.empty();
    const bool req_met = p.requirement_met(node.id);
    const bool buyable = !maxed && req_met && p.can_afford(cost);
    const bool ring_locked = node.ring > p.unlocked_ring;
    // The first condition that holds wins, so a maxed node is never shown as buyable, and a node
    // in a sealed ring shows as locked before its unmet requirements matter. The enumerators index
    // the two tables below, so their order must match both.
    enum { MAXED, BUYABLE, OPEN, LOCKED, WAITING } state =
        maxed ? MAXED : buyable ? BUYABLE : (!ring_locked && req_met) ? OPEN : ring_locked ? LOCKED : WAITING;
    static const Color FILL[] = {Color::hex("2b5c43"), Color::hex("fff2c9"), Color::hex("dfd3b0"), Color::hex("1c2b26"),
                                 Color::hex("233b33")};
    static const Color BORDER[] = {Color::hex("f2cf7c"), Color::hex("ffcf56"), Color::hex("4d6b59"), Color::hex("6b5239"),
                                   Color::hex("466457")};
    const Color tint = state == LOCKED ? hexa("8c857a", 0.55) : state == WAITING ? hexa("b2c2b8", 0.65) : Color::white();
    const bool selected = !selected_is_gate && selected_id == node.id;
    const bool hovered = !hovered_is_gate && hovered_id == node.id;

    // 1, 2. Size and the pop of a fresh purchase.
    const double b = std::clamp(NODE_HALF * z, 6.0, 14.0);
    double half = b;
    const UpgradeFx* pop = nullptr;
    // There is no early exit, so with two purchases of the same node still running the later one,
    // which was added last, sets the pop.
    for (const UpgradeFx& fx : upgrade_fx)
        if (fx.id == node.id && fx.age < 0.28) pop = &fx;
    double u = 0;
    if (pop) {
        u = pop->age / 0.28;
        // Half a sine wave swells the square and brings it back to its normal size at the end, so
        // there is no jump when the pop is over. The peak is 28% for a maxed node and 22%
        // otherwise.
        half = b * (1 + (pop->maxed ? 0.28 : 0.22) * std::sin(kPi * u));
    }
    const Vec2 corner = rounded(q - Vec2{half, half});
    const double side = 2 * half;
    if (pop) {
        // A frame around the node moves from 2.5 to 5.5 pixels beyond it while it fades out.
        const double h = half + 2.5 + 3 * u;
        canvas.draw_rect({q - Vec2{h, h}, {2 * h, 2 * h}},
                         pop->maxed ? hexa("ffeb8a", (1 - u) * 0.9) : hexa("9ef5ad", (1 - u) * 0.88), false, 2);
    }
    // 3. The buyable glow.
    if (buyable) {
        // The glow breathes between 0.8 and 3.6 pixels outside the square, so it never cuts into
        // it.
        const double h = half + 2.2 + 1.4 * std::sin(anim_time * 5.2);
        canvas.draw_rect({q - Vec2{h, h}, {2 * h, 2 * h}}, hexa("ffe06b", 0.56), false, 1.6);
    }
    // 4, 5. Fill and border.
    const Rect2 sq{corner, {side, side}};
    canvas.draw_rect(sq, FILL[state]);
    const double bw = selected ? 2 : is_milestone(family) ? 1.6 : 1.2;
    Color border = BORDER[state];
    // Selection outranks hover and hover outranks the class colour. Locked and maxed nodes keep
    // the border of their state, so a class colour does not hide it.
    if (selected) border = Color::white();
    else if (hovered) border = GOLD_BRIGHT;
    else if (state != LOCKED && state != MAXED) {
        if (is_early(family)) border = Color::hex("7ef7dc");
        else if (is_partner_damage(family)) border = Color::hex("f5a65b");
        else if (is_gift(family)) border = Color::hex("f3b868");
    }
    canvas.draw_rect(sq, border, false, bw);
    // 6. Class marks.
    if (!ring_locked) {
        if (is_early(family)) canvas.draw_rect({{corner.x, corner.y + side - 2}, {side, 2}}, Color::hex("62e8cb"));
        if (is_milestone(family)) {
            // Each mark is 2 by 2 pixels and starts one pixel outside or inside the edge, so it
            // straddles the corner.
            for (const Vec2 d : {Vec2{-1, -1}, Vec2{side - 1, -1}, Vec2{-1, side - 1}, Vec2{side - 1, side - 1}})
                canvas.draw_rect({rounded(corner + d), {2, 2}}, GOLD_BRIGHT);
        }
    }
    // 7. The icon.
    if (placed.icon.texture) {
        // The icon takes 66% of the square's side and is sized from the popped half, so it swells
        // along with the node.
        const double s = 1.32 * half;
        canvas.draw_texture_rect_region(placed.icon.texture, {rounded(q - Vec2{s / 2, s / 2}), {s, s}}, placed.icon.src,
                                        tint);
    }
    // 8. Class tags.
    if (is_early(family)) {
        // A fixed tag of 8 by 7 pixels at every zoom. Two chevrons pointing right are set pixel by
        // pixel, each 3 wide and 5 high, starting at columns 1 and 4.
        canvas.draw_rect({corner, {8, 7}}, Color::hex("102922"));
        canvas.draw_rect({corner, {8, 7}}, Color::hex("58d6ba"), false, 1);
        const Color chev = Color::hex("88ffdf");
        for (const int x : {1, 4}) {
            for (const Vec2 d : {Vec2{0, 1}, Vec2{1, 2}, Vec2{2, 3}, Vec2{1, 4}, Vec2{0, 5}})
                canvas.draw_rect({corner + Vec2{double(x), 0} + d, {1, 1}}, chev);
        }
    } else if (is_partner_damage(family) || is_gift(family)) {
        const bool partner = is_partner_damage(family);
        const Vec2 box = corner + Vec2{1, 1};
        canvas.draw_rect({box, {5, 5}}, Color::hex(partner ? "2b1e16" : "2d2014"));
        const Color plus = Color::hex(partner ? "ffbe76" : "ffe37d");
        // A plus sign from two strokes crossing at the centre of the 5 by 5 box.
        canvas.draw_rect({box + Vec2{2, 1}, {1, 3}}, plus);
        canvas.draw_rect({box + Vec2{1, 2}, {3, 1}}, plus);
    }
    // 9. Progress.
    if (maxed) {
        canvas.draw_rect({corner + Vec2{side - 4, 1}, {3, 3}}, GOLD_BRIGHT);
    } else if (rank > 0 && max_rank > 1) {
        const double bw2 = std::max(4.0, side - 4);
        canvas.draw_rect({corner + Vec2{2, side - 3}, {bw2, 2}}, hexa("1a2e24", 0.85));
        // The fill is at least 2 pixels so that a first rank can be seen: on a bar of 14, rank 1
        // of 10 rounds to 1 and is drawn as 2, while rank 3 of 5 gives 8. The bar's minimum width
        // of 4 keeps the limits in order.
        const double fill = std::clamp(std::round(bw2 * rank / max_rank), 2.0, bw2);
        canvas.draw_rect({corner + Vec2{2, side - 3}, {fill, 2}}, Color::hex("7de89a"));
    }
    // 10. The level badge.
    if (z >= PROGRESS_BADGE_ZOOM && (rank > 0 || selected || hovered || z >= 0.9)) {
        if (maxed) badge_text_ = "满";
        else engine::assign_format(badge_text_, "%d/%d", rank, max_rank);
        const Color col = maxed ? GOLD_BRIGHT : rank > 0 ? Color::hex("9ef5a8") : buyable ? GOLD_BRIGHT
                                             : ring_locked ? Color::hex("8f998d") : Color::hex("c9d4c4");
        // The measured width centres the text under the node, and the height uses the popped half,
        // so the badge moves down with the swelling square.
        const double w = Canvas::text_width(badge_text_, 8);
        canvas.draw_text_outlined(rounded({q.x - w / 2, q.y + half + 6.5}), badge_text_, 8, col, 2, hexa("14241c", 0.92));
    }
}

void Astrolabe::_draw_gate_node(Canvas& canvas, std::string_view gid, int ring, Vec2 shake) {
    const Progression& p = *profile;
    auto it = gate_positions.find(gid);
    if (it == gate_positions.end()) return;
    const Vec2 q = _world_to_canvas(it->second) + shake;
    // The seal follows the zoom between 8 and 18 pixels: 8.64 at zoom 0.72, and 8 at 0.46, where
    // it would be 5.5.
    const double half = std::clamp(GATE_HALF * cam_zoom, 8.0, 18.0);
    const bool unsealed = ring <= p.unlocked_ring;
    // Readiness is asked only for a ring still sealed, so a seal is never both broken and ready,
    // and the choices of colour and label below can test the two in turn.
    const bool ready = !unsealed && p.gate_ready(ring);
    const bool selected = selected_is_gate && selected_id == gid;
    // The halo swings between 1 and 5 pixels beyond the points of the diamond, so it does not
    // touch them.
    if (ready) canvas.draw_ring(q, half + 3 + 2 * std::sin(anim_time * 5.5), 24, hexa("ffe073", 0.72), 1.6);
    const Color fill = Color::hex(unsealed ? "2a5e45" : ready ? "f7cf63" : "4a3728");
    const Color outline = selected ? Color::white() : (unsealed || ready) ? GOLD_BRIGHT : Color::hex("a07a52");
    // The corners run top, right, bottom, left; the order must go round the shape, as the fill and
    // the outline both use it.
    const std::vector<Vec2> diamond{q + Vec2{0, -half}, q + Vec2{half, 0}, q + Vec2{0, half}, q + Vec2{-half, 0}};
    canvas.draw_colored_polygon(diamond, fill);
    canvas.draw_polyline(diamond, outline, selected ? 2 : 1.5, true);
    if (engine::TextureRef icon = SpriteArt::drop_icon(gate_species(ring))) {
        // The largest square that fits inside the diamond has a side equal to half, so at 1.15 the
        // icon's corners reach slightly over the edges.
        const double s = 1.15 * half;
        canvas.draw_texture_rect(icon, {rounded(q - Vec2{s / 2, s / 2}), {s, s}});
    }
    // Built on the first call and kept, so the labels cost no new strings in later frames.
    static const std::string BROKEN = "已破", READY = "可破锁!", LOCKED = "锁门";
    canvas.draw_text_outlined(rounded(q + Vec2{-12, half + 8}), unsealed ? BROKEN : ready ? READY : LOCKED, 8,
                              ready ? GOLD_BRIGHT : PAPER, 2, hexa("14241c", 0.92));
}

}  // namespace wendleby
