/*
 * Sends one passage at a time along the road: a walker, a walker who stops briefly, or a walker
 * pushing a cart. configure() has to come before either start method, because both take their
 * starting distance from the route. _begin() fixes a passage's parameters, step() works out the
 * place on the route from the elapsed time, and _draw_at() poses the sprites there. When a passage
 * leaves the route, step() begins the next one itself. A negative _elapsed means the passage is
 * still waiting, hidden.
 */
#include "scenery/road_life.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/texture.hpp"

namespace wendleby {

using engine::Vec2;

namespace {

Vec2 snapped(Vec2 p) {
    return {std::round(p.x), std::round(p.y)};
}

}  // namespace

RoadLife::RoadLife(std::optional<uint64_t> seed) : engine::Node2D("RoadLife") {
    // A given seed makes the sequence of passages repeatable.
    if (seed)
        road_rng.set_seed(*seed);
    else
        road_rng.randomize();
    rolling_cart = make_child<engine::AnimatedSprite>("RollingCart");
    rolling_cart->set_centered(false);
    // Puts the axle at the cart's origin, so rotation, mirroring and placement all act about it;
    // raised_handle() relies on this.
    rolling_cart->set_offset(-CART_AXLE);
    rolling_cart->hide();
    walk = make_child<engine::AnimatedSprite>("Villager");
    walk->set_centered(true);
    walk->set_offset({0, -11});
    hide();
}

void RoadLife::configure(std::span<const Vec2> points) {
    route = engine::PolylineCurve(std::vector<Vec2>(points.begin(), points.end()));
    // A route of fewer than two points gets length zero, which makes step() keep the node hidden.
    _length = route.points().size() < 2 ? 0.0 : route.length();
}

void RoadLife::start_title() {
    // Set before _begin(), which chooses the speed by it.
    _title_route = true;
    // The first cart is already 31 % of its way along when the title appears.
    _begin(CART, -1, _length, -(0.31 * _length / TITLE_SPEED));
    step(0.0);
}

void RoadLife::start_workday() {
    _title_route = false;
    int v = static_cast<int>(road_rng.randi_range(0, 5));
    // Adding 1 to 5 modulo 6 can't give the previous opening again: after 4, a draw of 3 gives 1.
    // Even values head right and odd ones left, so each kind occurs both ways.
    if (_last_opening >= 0) v = static_cast<int>((_last_opening + road_rng.randi_range(1, 5)) % 6);
    _last_opening = v;
    static constexpr Passage kKinds[6] = {WALK, WALK, CART, CART, SHORT_STOP, SHORT_STOP};
    const Passage kind = kKinds[v];
    const int direction = v % 2 == 0 ? 1 : -1;
    const double x = direction > 0 ? road_rng.randf_range(102, 216) : road_rng.randf_range(266, 400);
    const double start = route.closest_offset({x, 46});
    const double delay = road_rng.randf() < 0.28 ? road_rng.randf_range(2.0, 4.5) : 0.0;
    _begin(kind, direction, start, delay);
    step(0.0);
}

void RoadLife::_begin(Passage kind, int direction, double start_distance, double delay) {
    _passage = kind;
    _direction = direction;
    _start_distance = start_distance;
    _elapsed = -delay;
    _speed = _title_route ? TITLE_SPEED : road_rng.randf_range(17, 23);
    // With no stop planned, an infinite pause time makes the clamp in step() yield zero stopped
    // time.
    _pause_at = std::numeric_limits<double>::infinity();
    _pause_duration = 0.0;
    if (kind == SHORT_STOP) {
        const double left = direction > 0 ? _length - start_distance : start_distance;
        // The stop comes at most 55 % of the way to the end: with 100 left and a draw of 70, the
        // walker stops after 55.
        const double travel = std::min(road_rng.randf_range(34, 78), 0.55 * left);
        _pause_at = travel / _speed;
        _pause_duration = road_rng.randf_range(1.0, 2.0);
    }
}

void RoadLife::step(double delta) {
    _elapsed += delta;
    if (_length <= 0.0 || _elapsed < 0.0) {
        hide();
        return;
    }
    // Time spent standing is taken out before distance is computed. With a pause at 2.75 s lasting
    // 1.5 s, 3.25 s elapsed gives 0.5 stopped and 2.75 moving; at 5 s it is 1.5 and 3.5.
    const double stop_time = std::clamp(_elapsed - _pause_at, 0.0, _pause_duration);
    const double moving = _elapsed - stop_time;
    const double d = _start_distance + _direction * moving * _speed;
    if (d < 0.0 || d > _length) {
        int direction;
        Passage kind;
        double gap;
        if (_title_route) {
            // The title alternates: a walker going right, then a cart going left.
            direction = -_direction;
            kind = direction > 0 ? WALK : CART;
            gap = 7.0;
        } else {
            direction = road_rng.randf() < 0.5 ? 1 : -1;
            kind = static_cast<Passage>(road_rng.randi_range(0, 2));
            gap = road_rng.randf_range(4.0, 9.0);
        }
        _begin(kind, direction, direction > 0 ? 0.0 : _length, gap);
        hide();
        return;
    }
    const bool dipping = stop_time > 0.0 && stop_time < _pause_duration;
    _dip = 0.0;
    if (dipping) {
        // Eases over a quarter second down and again up; 0.125 s into the stop u is 0.5 and the
        // dip 1.5, half its depth.
        const double u = std::min(1.0, std::min(stop_time, _pause_duration - stop_time) / 0.25);
        _dip = 3.0 * (3 * u * u - 2 * u * u * u);
    }
    _draw_at(d, moving, dipping);
}

void RoadLife::_make_frames() {
    // The pictures are loaded on the first visible step, and later calls return here.
    if (_walker_frames) return;
    auto walker = std::make_shared<engine::SpriteFrames>();
    auto pusher = std::make_shared<engine::SpriteFrames>();
    auto cart = std::make_shared<engine::SpriteFrames>();
    const engine::TextureRef villager = engine::load_texture(VILLAGER);
    const engine::TextureRef push = engine::load_texture(PUSHER);
    const engine::TextureRef sheet = engine::load_texture(RUMBLETON);
    auto cut = [](engine::SpriteFrames& set, const std::string& clip, const engine::TextureRef& tex, int y,
                  int w, int h, int count, double fps) {
        set.add_clip(clip, fps, true);
        for (int i = 0; i < count; ++i) set.add_frame(clip, engine::region(tex, {w * i, y, w, h}));
    };
    cut(*walker, "east", villager, 0, VILLAGER_W, VILLAGER_H, 4, WALK_FPS);
    cut(*walker, "west", villager, VILLAGER_H, VILLAGER_W, VILLAGER_H, 4, WALK_FPS);
    // The pushing pose has one row, facing west: both clips come from it, mirrored when pushing east.
    cut(*pusher, "east", push, 0, VILLAGER_W, VILLAGER_H, 4, WALK_FPS);
    cut(*pusher, "west", push, 0, VILLAGER_W, VILLAGER_H, 4, WALK_FPS);
    cut(*cart, "roll", sheet, CART_ROW * CART_CELL, CART_CELL, CART_CELL, CART_FRAMES, CART_FPS);
    _walker_frames = walker;
    _pusher_frames = pusher;
    _cart_frames = cart;
    rolling_cart->set_frames(_cart_frames);
    rolling_cart->set_animation("roll");
}

void RoadLife::_draw_at(double distance, double moving_time, bool dipping) {
    _make_frames();
    _distance = distance;
    show();
    const Vec2 pos = snapped(route.sample(distance) + Vec2(0, _dip));
    set_position(pos);
    const double remaining = _direction > 0 ? _length - distance : distance;
    // Fades in over the first 0.7 s and out over the last: with 7 left at speed 20, 0.35 s remain
    // and alpha is 0.5.
    const double alpha = std::clamp(std::min(_elapsed, remaining / _speed) / 0.7, 0.0, 1.0);
    set_modulate({1, 1, 1, static_cast<float>(alpha)});

    const bool pushing = _passage == CART;
    const engine::SpriteFramesRef& set = pushing ? _pusher_frames : _walker_frames;
    if (walk->frames() != set) walk->set_frames(set);
    const std::string clip = _direction > 0 ? "east" : "west";
    if (walk->animation() != clip) walk->set_animation(clip);
    walk->set_flip_h(pushing && _direction > 0);
    // Scaling by speed ties the leg and wheel rates to the ground covered, and moving time leaves
    // them where they were after a stop.
    const double f = moving_time * _speed / TITLE_SPEED;
    walk->set_frame(dipping ? 0 : static_cast<int>(std::floor(f * WALK_FPS)) % 4);

    if (!pushing) {
        rolling_cart->hide();
        // Clears the offset that an earlier cart passage left on the walker.
        walk->set_position({});
        return;
    }
    // Clamped so the cart, which leads the walker, stays on the route at its end.
    const Vec2 ahead = snapped(route.sample(std::clamp(distance + CART_LEAD * _direction, 0.0, _length)));
    const Vec2 axle = ahead - pos - Vec2(0, 6 * CART_ROLL_SCALE);
    rolling_cart->show();
    rolling_cart->set_rotation(0.23 * _direction);
    // A negative x scale mirrors the cart when it goes right; the rotation changes sign with it,
    // so the tilt mirrors too.
    rolling_cart->set_scale({-_direction * CART_ROLL_SCALE, CART_ROLL_SCALE});
    rolling_cart->set_position(axle);
    rolling_cart->set_frame(static_cast<int>(std::floor(f * CART_FPS)) % CART_FRAMES);
    const Vec2 grip = _direction > 0 ? Vec2(-LEFT_GRIP.x, LEFT_GRIP.y) : LEFT_GRIP;
    // Must follow the cart's rotation, scale and position, since raised_handle() reads them.
    // Subtracting the grip, mirrored like the picture, lays the hands on the handle.
    walk->set_position(raised_handle() - grip);
}

Vec2 RoadLife::raised_handle() const {
    // The handle is taken relative to the axle, the cart's origin, and comes out in this node's
    // space, the same as the walker's position.
    return rolling_cart->local_transform().xform(CART_HANDLE - CART_AXLE);
}

}  // namespace wendleby
