// One villager at a time travelling along a road: walking, pushing a cart, or walking with a short stop.
// A passage runs from a point on the route to one of its ends, fading in at its start and out at its end;
// a hidden gap separates passages. The title mode alternates a cart going left and a walker going right at
// a fixed speed; the workday mode opens each day with a villager mid-road (never the same opening twice in
// a row) and then sends random passages in from the road's ends. The owner configures the route, starts a
// mode and calls `step` every frame; nothing else drives the node.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "engine/curve.hpp"
#include "engine/math.hpp"
#include "engine/rng.hpp"
#include "engine/sprite.hpp"

namespace wendleby {

class RoadLife : public engine::Node2D {
  public:
    enum Passage : int { WALK = 0, CART = 1, SHORT_STOP = 2 };

    static constexpr std::string_view VILLAGER = "assets/road_life/wendleby_villager.png";
    static constexpr std::string_view PUSHER = "assets/road_life/wendleby_push_pose.png";
    static constexpr std::string_view RUMBLETON = "assets/road_life/rumbleton_cart.png";
    static constexpr engine::Vec2 CART_AXLE{12, 30};
    static constexpr engine::Vec2 CART_HANDLE{44.5, 25.5};
    static constexpr engine::Vec2 LEFT_GRIP{-6, -9};
    static constexpr double CART_ROLL_SCALE = 0.58;
    static constexpr double CART_LEAD = 23.0;
    static constexpr double TITLE_SPEED = 20.0;
    static constexpr double WALK_FPS = 7.0;
    static constexpr double CART_FPS = 12.0482;
    static constexpr int VILLAGER_W = 20, VILLAGER_H = 24, CART_CELL = 48, CART_ROW = 2, CART_FRAMES = 12;

    // Every choice comes from the node's own generator: seeded with `seed` when given (tests, or a run
    // with a fixed seed), unpredictably otherwise.
    explicit RoadLife(std::optional<uint64_t> seed = std::nullopt);

    void configure(std::span<const engine::Vec2> points);
    void start_title();
    void start_workday();
    void step(double delta);
    // Where the cart's handle is, in the node's coordinates, for the cart's current placement.
    engine::Vec2 raised_handle() const;

    engine::PolylineCurve route;
    engine::AnimatedSprite* walk = nullptr;
    engine::AnimatedSprite* rolling_cart = nullptr;
    engine::Rng road_rng;
    engine::SpriteFramesRef _walker_frames, _pusher_frames, _cart_frames;
    bool _title_route = false;
    int _last_opening = -1;
    Passage _passage = WALK;
    int _direction = 1;
    double _speed = TITLE_SPEED;
    double _length = 0.0;
    double _start_distance = 0.0;
    double _elapsed = 0.0;
    double _pause_at = std::numeric_limits<double>::infinity();
    double _pause_duration = 0.0;

    // The distance along the route and the stop's dip of the last drawn step.
    double _distance = 0.0;
    double _dip = 0.0;

    void _begin(Passage kind, int direction, double start_distance, double delay);

  private:
    void _make_frames();
    void _draw_at(double distance, double moving_time, bool dipping);
};

}  // namespace wendleby
