// One sub-step of the running world: the sweep and shake count down, crowding animals push apart, the day's
// outside pulls act on each animal's steering, every animal moves, trails are dropped, finished animals fade
// out and return to the pool, and the effects age.
#include <algorithm>
#include <cmath>

#include "data/direction.hpp"
#include "workday/game.hpp"
#include "workday/gift_boxes.hpp"
#include "workday/partners.hpp"
#include "workday/spawner.hpp"

namespace wendleby {

using engine::Vec2;

namespace {

// Shortens v to at most `cap` long.
Vec2 capped(Vec2 v, double cap) {
    const double len2 = v.length_squared();
    if (len2 <= cap * cap) return v;
    return v * (cap / std::sqrt(len2));
}

bool is_finite_point(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

size_t species_slot(const Animal& a) {
    return size_t(std::clamp(a.is_leader() ? 6 : a.kind, 0, 7));
}

// Adds a pull of `strength` px/s² toward (or, negative, away from) `toward`, capped at `cap`.
void pull_toward(Animal& a, Vec2 toward, double strength, double step, double cap) {
    const Vec2 dir = direction_or_serial(a.position(), toward, a.serial);
    a.steer = capped(a.steer + dir * (strength * step), cap);
}

}  // namespace

double Game::gift_honey_speed_mult(Vec2 pos) const {
    return gift_boxes ? gift_boxes->honey_speed_mult(pos) : 1.0;
}

Vec2 Game::gift_lure_target() const {
    return gift_boxes ? gift_boxes->lure_target() : Vec2::inf();
}

Vec2 Game::_idle_circle_point() const {
    return cursor_idle_time >= CURSOR_IDLE_THRESHOLD && elapsed > 1.5 ? tool : Vec2::inf();
}

void Game::_move_world(double step) {
    // 1. Clocks.
    sweep_remaining = std::max(0.0, sweep_remaining - step);
    shake_remaining = std::max(0.0, shake_remaining - step);
    cursor_idle_time += step;

    // 2. The sheep herd centre before anything moves; (0, 0) stands for no herd.
    Vec2 herd_sum;
    int sheep = 0;
    for (const Animal* a : animals) {
        if (a->kind == SpriteArt::SHEEP) {
            herd_sum += a->position();
            ++sheep;
        }
    }
    const Vec2 herd = sheep >= 2 ? herd_sum / double(sheep) : Vec2{};

    // 3. The partners act and the gifts step (both also for a 0-length sub-step), then the crowd pushes apart.
    if (partners) partners->step(step);
    if (gift_boxes) gift_boxes->step(step);
    _apply_soft_separation(step);
    if (step <= 0.0) return;

    // 4. Values of this sub-step.
    const bool fever = _fever();
    const double fever_boost = fever ? 1.15 : 1.0;
    const Vec2 idle_point = _idle_circle_point();
    const bool idle = is_finite_point(idle_point);
    const double circle = _radius();
    const double avoid_radius = idle ? circle : 0.0;
    const double speed_mult = gift_animal_speed_mult();
    const double reaction_mult = gift_reaction_speed_mult();
    const bool vortex = gift_vortex_active();
    const bool sleep = gift_sleep_active();
    const bool whistle = gift_whistle_active();
    const Vec2 lure = gift_lure_target();
    const bool has_lure = is_finite_point(lure);
    const double vortex_inner = 0.85 * circle;

    // 5. The herd whistle's species centres.
    std::array<Vec2, 8> whistle_sum{};
    std::array<int, 8> whistle_count{};
    if (whistle) {
        for (const Animal* a : animals) {
            if (a->remaining > 0 && !a->is_leader()) {
                whistle_sum[species_slot(*a)] += a->position();
                ++whistle_count[species_slot(*a)];
            }
        }
    }

    // 6. Every animal, in the order the animals entered the field.
    for (Animal* a : animals) {
        a->set_sleeping(sleep);
        Vec2 repel;
        if (a->kind == SpriteArt::LLAMA) {
            for (const Animal* o : animals) {
                if (o == a || o->kind == SpriteArt::LLAMA) continue;
                const Vec2 d = a->position() - o->position();
                const double d2 = d.length_squared();
                if (d2 > 0.1 && d2 < 576.0) repel += d / std::sqrt(d2);
            }
        }
        if (a->is_charging_pig()) {
            for (Animal* o : animals) {
                if (o == a) continue;
                if (o->kind != SpriteArt::CHICKEN && o->kind != SpriteArt::RABBIT &&
                    o->kind != SpriteArt::GOOSE)
                    continue;
                if ((o->position() - a->position()).length_squared() > 15.0 * 15.0) continue;
                const Vec2 away = direction_or_serial(a->position(), o->position(), o->serial);
                o->steer = capped(o->steer + away * (260.0 * step), 48.0);
            }
        }
        if (!a->is_leader()) {
            if (vortex) {
                const double d = a->position().distance_to(tool);
                if (d > vortex_inner && d < 95.0) pull_toward(*a, tool, 88.0, step, 42.0);
            }
            const size_t s = species_slot(*a);
            if (whistle && whistle_count[s] >= 2) {
                const Vec2 centre = whistle_sum[s] / double(whistle_count[s]);
                const double d = a->position().distance_to(centre);
                if (d > 18.0 && d < 120.0) pull_toward(*a, centre, 75.0, step, 36.0);
            }
            if (has_lure) {
                const double d = a->position().distance_to(lure);
                if (d > 10.0 && d < 110.0) pull_toward(*a, lure, 105.0, step, 42.0);
            }
        }
        const double honey = gift_honey_speed_mult(a->position());
        a->advance(step, rng, herd, capped(repel, 1.0), fever_boost, idle_point, avoid_radius,
                   speed_mult * honey, reaction_mult);
        double restart = 0.0;
        if (a->is_fleeing()) {
            restart = 0.09;
        } else if (a->kind == SpriteArt::PIG && a->foraging) {
            restart = 0.24;
        } else if (a->is_leader()) {
            restart = 0.18;
        }
        if (restart > 0.0) {
            a->trail_cooldown -= step;
            if (a->trail_cooldown <= 0.0) {
                a->trail_cooldown = restart;
                vfx->emit_animal_trail(*a);
            }
        }
    }

    // 7. Departing animals fade, last first; a finished fade returns the node to the pool.
    for (size_t i = departing.size(); i-- > 0;) {
        Animal* a = departing[i];
        if (a->advance_departure(step)) {
            spawner->recycle(a);
            departing.erase(departing.begin() + std::ptrdiff_t(i));
        }
    }

    // 8. The effects age.
    vfx->step(step);
}

void Game::_apply_soft_separation(double step) {
    const size_t n = animals.size();
    if (n < 2 || step <= 0.0) return;
    // The animals that take part, with their positions and personal space, in field order: the pairs are
    // visited in the same order as over the field list itself, so the capped pushes add up the same way.
    separation_scratch_.clear();
    for (Animal* a : animals) {
        if (a->has_arrival_target()) continue;
        const Vec2 p = a->position();
        separation_scratch_.push_back({p.x, p.y, Animal::SEPARATION_RADIUS[species_slot(*a)], a});
    }
    const size_t m = separation_scratch_.size();
    for (size_t i = 0; i < m; ++i) {
        const SeparationEntry& ea = separation_scratch_[i];
        for (size_t j = i + 1; j < m; ++j) {
            const SeparationEntry& eb = separation_scratch_[j];
            const double min_d = (ea.radius + eb.radius) * 0.62;
            const double dx = eb.x - ea.x;
            if (dx >= min_d || dx <= -min_d) continue;  // too far apart on x alone
            const double dy = eb.y - ea.y;
            const double d2 = dx * dx + dy * dy;
            if (d2 >= min_d * min_d) continue;
            Animal& a = *ea.animal;
            Animal& b = *eb.animal;
            Vec2 dir;
            double overlap = 0.0;
            if (d2 < 0.25) {
                const int degrees = (a.serial * 37 + b.serial * 17) % 360;
                dir = Vec2::from_angle(double(degrees) * engine::PI / 180.0);
                overlap = min_d;
            } else {
                const double d = std::sqrt(d2);
                dir = Vec2{dx, dy} / d;
                overlap = min_d - d;
            }
            const double accel = std::clamp(overlap * 140.0, 28.0, 150.0);
            const Vec2 force = dir * (accel * step);
            a.steer = capped(a.steer - force, 34.0);
            b.steer = capped(b.steer + force, 34.0);
        }
    }
}

}  // namespace wendleby
