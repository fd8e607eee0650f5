// The star chart: the between-day view of the tech tree. The 136 catalog nodes lie on seven rings around a
// hub; the player selects a node or a ring seal, reads its detail, buys ranks, unseals the next ring,
// changes the tool and leaves for the workday. The chart decides nothing: it reads the profile and sends
// every request out through its four signals, which the HUD passes on (hud_shop.cpp).
//
// Files: astrolabe.cpp (state, setup, layout, default zoom and selection, focus operations, star field,
// bursts, ageing), astrolabe_input.cpp (camera, picking, gestures, quick action), astrolabe_panels.cpp
// (header, canvas buttons, footer, details), astrolabe_draw.cpp (the canvas).
//
// World space: the hub at (0, 0), x east, y south, one unit one canvas pixel at zoom 1; angles in degrees
// from east towards south.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/controls.hpp"
#include "engine/signal.hpp"
#include "engine/texture.hpp"
#include "workday/services.hpp"

namespace wendleby {

class Astrolabe;
class Progression;
struct CatalogNode;

// The chart's canvas: clips its drawing and children, stops the pointer, and hands drawing and input to
// the chart.
class AstrolabeCanvas : public engine::Control {
  public:
    explicit AstrolabeCanvas(Astrolabe* chart);
    void _draw(engine::Canvas& canvas) override;
    void _gui_input(engine::InputEvent& event) override;

  private:
    Astrolabe* chart_;
};

class Astrolabe : public engine::Control {
  public:
    // --- tables ---
    static constexpr std::array<double, 8> RING_RADII{0, 59, 115, 173, 231, 292, 353, 414};
    struct StatSlot {
        std::string_view family;
        double angle;
    };
    static const std::vector<StatSlot>& stat_slots();
    // The species on each ring's seal, by ring (the chicken for any other ring).
    static int gate_species(int ring);
    static bool is_milestone(std::string_view family);
    static bool is_early(std::string_view family);
    static bool is_partner_damage(std::string_view family);
    static bool is_gift(std::string_view family);
    static constexpr double NODE_HALF = 9;
    static constexpr double GATE_HALF = 12;
    static constexpr double PROGRESS_BADGE_ZOOM = 0.56;
    static constexpr double ZOOM_MIN = 0.46, ZOOM_MAX = 1.65, KEPT_ZOOM_MIN = 0.48;
    static constexpr double PAN_LIMIT = 420;
    static constexpr engine::Vec2 CANVAS_POS{8, 35};
    static constexpr engine::Vec2 CANVAS_SIZE{318, 200};
    static constexpr std::array<std::string_view, 3> CURRENCY_KEYS{"coins", "stars", "plumes"};
    static const engine::Color PAPER, INK, MUTED, GOLD, GOLD_BRIGHT, SPACE_BG;

    struct Star {
        engine::Vec2 pos;
        double phase = 0;
        int size = 1;
    };
    struct UpgradeFx {
        std::string id;
        engine::Vec2 pos;
        double age = 0, life = 0.55;
        bool maxed = false;
        std::vector<engine::Vec2> parents;
    };
    struct Particle {
        engine::Vec2 pos, vel;
        double age = 0, life = 1;
        engine::Color color;
        double size = 2;
        double drag = 0;
        double delay = 0;
    };
    struct Pick {
        std::string id;
        bool gate = false;
    };
    // One node in layout order, with what drawing asks of it every frame.
    struct Placed {
        const CatalogNode* node = nullptr;
        engine::Vec2 pos;
        double angle = 0;
        engine::TextureRegion icon;
    };

    Astrolabe();

    // --- signals ---
    engine::Signal<std::string> node_upgrade_requested;
    engine::Signal<std::string> action_requested;
    engine::Signal<int> tool_selected;
    engine::Signal<std::string, std::string, engine::Vec2> info_popover_requested;

    // --- public state, read and handed back by the host ---
    std::string selected_id;
    bool selected_is_gate = false;
    engine::Vec2 cam_offset;
    double cam_zoom = 0.72;

    // --- other state ---
    const Progression* profile = nullptr;  // shared with the controller, never owned or changed
    Plan plan;
    std::string notice_text;
    std::string guide_text;
    engine::Control* guide_panel = nullptr;  // a child of the chart, rebuilt with it
    std::map<std::string, engine::Vec2, std::less<>> node_positions;
    std::map<std::string, engine::Vec2, std::less<>> gate_positions;
    std::vector<Placed> layout;  // nodes in layout order: ring by ring, each ring by angle
    std::vector<Star> star_field;
    std::string hovered_id;
    bool hovered_is_gate = false;
    int affordable_cursor = -1;
    double anim_time = 0;
    int pulse_ring = 0;
    double pulse_age = 99;
    int unseal_fx_ring = 0;
    double unseal_fx_age = 99;
    double seal_shake_age = 99;
    std::vector<UpgradeFx> upgrade_fx;
    std::vector<Particle> burst_particles;
    // Gestures.
    bool dragging = false;
    bool drag_moved = false;
    engine::Vec2 drag_start, cam_start;
    std::vector<std::pair<int, engine::Vec2>> active_touches;  // in the order the fingers went down
    double pinch_start_dist = 8;
    double pinch_start_zoom = 1;
    bool pinch_used = false;
    std::pair<int, int> pinch_pair{-1, -1};  // the first two recorded fingers the pinch is based on
    engine::Control* canvas_view = nullptr;
    engine::Control* detail_panel = nullptr;

    // --- operations (astrolabe.cpp) ---
    void setup(const Progression& target_profile, const Plan& target_plan, std::string_view notice,
               std::string_view keep_selection = {}, bool keep_is_gate = false,
               std::optional<engine::Vec2> keep_offset = std::nullopt, double keep_zoom = -1,
               int trigger_unseal_ring = 0, std::string_view onboarding_tip = {},
               std::string_view trigger_upgrade_node = {}, bool trigger_upgrade_maxed = false);
    void focus_gate();
    void recenter();
    std::vector<std::string> affordable_node_ids() const;
    bool focus_next_affordable();
    void _dismiss_guide();
    void _compute_layout();
    double _default_zoom() const;
    void _select_default_target();
    void _generate_star_field();
    void _spawn_upgrade_fx(std::string_view nid, bool maxed);
    void _spawn_unseal_burst(int ring);
    void _age(double delta);
    // The icon of a node by its family (astrolabe_draw.cpp).
    static engine::TextureRegion _node_icon(std::string_view family);
    static std::string_view _node_icon_path(std::string_view family);
    static double ring_radius(int ring);
    void _process(double delta) override;

    // --- camera and input (astrolabe_input.cpp) ---
    engine::Vec2 canvas_size() const;
    engine::Vec2 _world_to_canvas(engine::Vec2 world_pos) const;
    engine::Vec2 _canvas_to_world(engine::Vec2 canvas_pos) const;
    bool _is_node_visible(const CatalogNode& node) const;
    bool _is_node_visible(std::string_view nid) const;
    bool _is_gate_visible(int ring) const;
    // The largest pan per component at the present zoom: 420, or enough to bring the outermost visible
    // ring's items to the canvas centre.
    double pan_limit() const;
    engine::Vec2 _clamp_pan(engine::Vec2 offset) const;
    Pick _pick_at(engine::Vec2 canvas_pos) const;
    void _on_canvas_input(engine::InputEvent& event);
    void _zoom_at(engine::Vec2 canvas_pos, double factor);
    void _handle_click(engine::Vec2 canvas_pos, bool double_click);
    void _trigger_quick_action();

    // --- panels (astrolabe_panels.cpp) ---
    void _rebuild_chrome();
    void _rebuild_detail();
    void _build_gate_detail(engine::Control* panel);
    void _build_node_detail(engine::Control* panel);
    static std::shared_ptr<engine::StyleBoxFlat> _flat(engine::Color fill, engine::Color border, int border_width = 1,
                                                      int corner_radius = 1);

    // --- drawing (astrolabe_draw.cpp) ---
    void _draw_canvas(engine::Canvas& canvas);
    void _draw_tech_node(engine::Canvas& canvas, const Placed& placed, engine::Vec2 shake);
    void _draw_gate_node(engine::Canvas& canvas, std::string_view gid, int ring, engine::Vec2 shake);
    static void _draw_dashed_circle(engine::Canvas& canvas, engine::Vec2 center, double rad, engine::Color color,
                                    double width, int segments);
    static void _draw_quadrant_tag(engine::Canvas& canvas, engine::Vec2 pos, const std::string& text);

  private:
    void _finish_touch_pinch_rebase();
    void _pan_to(engine::Vec2 p);
    const engine::Control* focus_holder() const;
    std::string badge_text_;  // the level badge's text, its storage reused frame after frame
};

}  // namespace wendleby
