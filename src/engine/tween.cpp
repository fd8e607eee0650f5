/*
 * Maps progress to eased values and runs tweens against a clock. Tween::step spends the scaled
 * time group by group; run_group starts the due steps in time order, and update_step turns the
 * group's clock into each step's progress. Both can run user code, which may kill the tween or add
 * steps, so their false result means the tween is dead and must unwind the whole call chain.
 * TweenSet drives a list of tweens and keeps additions apart while it steps them.
 */
#include "engine/tween.hpp"

#include <algorithm>
#include <cmath>

namespace wendleby::engine {

namespace {

constexpr double kBackOvershoot = 1.70158;
constexpr double kBackOvershootHalves = kBackOvershoot * 1.525;
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticPeriodHalves = 0.45;

// Four parabolas of the same steepness. Since k is 2.75 squared, the first reaches 1 at t = 1 /
// 2.75; each later one is centred on its own span and raised so that it touches 1 at both ends. In
// the second, the half width 0.5 / 2.75 gives k * t * t = 0.25, plus 0.75 makes 1.
double bounce_out(double t) {
    constexpr double k = 7.5625;
    if (t < 1.0 / 2.75) return k * t * t;
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

// The IN form of each curve for t in [0, 1]; the other modes are built from it. `halves` picks the constants
// Penner uses in the two-part forms.
double curve_in(double t, Trans trans, bool halves) {
    switch (trans) {
        case Trans::LINEAR:
            return t;
        case Trans::SINE:
            return 1.0 - std::cos(t * PI / 2.0);
        case Trans::QUAD:
            return t * t;
        case Trans::CUBIC:
            return t * t * t;
        case Trans::QUART:
            return t * t * t * t;
        case Trans::QUINT:
            return t * t * t * t * t;
        case Trans::EXPO:
            // The power alone would give about 0.001 at t = 0, so zero is pinned.
            return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
        case Trans::CIRC:
            return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
        case Trans::BACK: {
            const double s = halves ? kBackOvershootHalves : kBackOvershoot;
            // Negative while t is below s / (s + 1), about 0.63 with the plain constant, so eased
            // values can leave [0, 1].
            return t * t * ((s + 1.0) * t - s);
        }
        case Trans::ELASTIC: {
            if (t <= 0.0) return 0.0;
            if (t >= 1.0) return 1.0;
            const double p = halves ? kElasticPeriodHalves : kElasticPeriod;
            const double s = p / 4.0;
            return -(std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.0 - s) * TAU / p));
        }
        case Trans::BOUNCE:
            return 1.0 - bounce_out(1.0 - t);
    }
    return t;
}

}  // namespace

double ease(double t, Trans trans, Ease mode) {
    if (!(t > 0.0)) return 0.0;  // NaN lands here too
    if (t >= 1.0) return 1.0;
    switch (mode) {
        case Ease::IN:
            return curve_in(t, trans, false);
        case Ease::OUT:
            return 1.0 - curve_in(1.0 - t, trans, false);
        case Ease::IN_OUT:
            // Each half runs the IN curve over its own doubled time. With QUAD, t = 0.25 gives
            // 0.125 here and 0.375 in OUT_IN; both modes pass through 0.5 at t = 0.5.
            return t < 0.5 ? curve_in(2.0 * t, trans, true) / 2.0
                           : 1.0 - curve_in(2.0 - 2.0 * t, trans, true) / 2.0;
        case Ease::OUT_IN:
            return t < 0.5 ? (1.0 - curve_in(1.0 - 2.0 * t, trans, true)) / 2.0
                           : 0.5 + curve_in(2.0 * t - 1.0, trans, true) / 2.0;
    }
    return t;
}

// ---- Tween ----

std::shared_ptr<Tween> Tween::create() {
    // The constructor is private, which rules out make_shared. Shared ownership is needed for
    // step() to hold the tween through weak_from_this.
    return std::shared_ptr<Tween>(new Tween());
}

// Copies the tween's defaults into the step now, so changing them later leaves this step alone. A
// pending chain() wins over parallel mode, and both one-shot flags are used up here. The first
// step opens a group even after parallel().
TweenStep& Tween::append(std::unique_ptr<TweenStep> step) {
    step->trans_ = default_trans_;
    step->ease_ = default_ease_;
    const bool join = !groups_.empty() && !chain_next_ && (parallel_next_ || parallel_all_);
    if (!join) groups_.emplace_back();
    parallel_next_ = false;
    chain_next_ = false;
    groups_.back().steps.push_back(std::move(step));
    return *groups_.back().steps.back();
}

Tween& Tween::tween_interval(double seconds) {
    // The base step's hooks do nothing, so it just lengthens its group.
    append(std::unique_ptr<TweenStep>(new TweenStep(seconds)));
    return *this;
}

CallbackStep& Tween::tween_callback(std::function<void()> fn) {
    return append_as<CallbackStep>(new CallbackStep(std::move(fn)));
}

Tween& Tween::parallel() {
    parallel_next_ = true;
    chain_next_ = false;
    return *this;
}

Tween& Tween::set_parallel(bool on) {
    parallel_all_ = on;
    return *this;
}

Tween& Tween::chain() {
    chain_next_ = true;
    parallel_next_ = false;
    return *this;
}

Tween& Tween::set_trans(Trans trans) {
    default_trans_ = trans;
    return *this;
}

Tween& Tween::set_ease(Ease e) {
    default_ease_ = e;
    return *this;
}

Tween& Tween::set_loops(int loops) {
    loops_ = loops < 0 ? 1 : loops;
    return *this;
}

Tween& Tween::set_speed_scale(double scale) {
    speed_ = scale > 0.0 ? scale : 0.0;
    return *this;
}

Tween& Tween::bind_alive(std::weak_ptr<void> token) {
    alive_token_ = std::move(token);
    bound_ = true;
    return *this;
}

// Leaves the steps in place, because the caller may be a function that one of them owns and is
// still running.
void Tween::kill() {
    valid_ = false;
    playing_ = false;
}

void Tween::pause() {
    playing_ = false;
}

void Tween::play() {
    if (valid_) playing_ = true;
}

bool Tween::check_alive() {
    // The separate flag keeps a tween that was never bound from looking expired, as an empty
    // weak_ptr reports itself expired.
    if (!bound_ || !alive_token_.expired()) return true;
    kill();
    return false;
}

void Tween::finish() {
    // Cleared before the signal, so listeners already see an invalid tween and play() cannot
    // revive it.
    valid_ = false;
    playing_ = false;
    finished.emit();
}

double Tween::group_length(const Group& g) {
    double length = 0.0;
    for (const auto& s : g.steps) length = std::max(length, s->delay_ + s->duration_);
    return length;
}

// A step ends when the group's clock reaches delay + duration, the same sum its group's length is the largest
// of, so the longest step of a group always ends exactly with it.
bool Tween::update_step(TweenStep& s, double time) {
    if (s.done_) return true;
    // Checked before each update, since the previous step's callback may have freed the bound
    // object.
    if (!check_alive()) return false;
    if (time >= s.delay_ + s.duration_) {
        s.done_ = true;
        s.on_update(1.0);
    } else {
        s.on_update(std::clamp((time - s.delay_) / s.duration_, 0.0, 1.0));  // duration > 0 here
    }
    return valid_;
}

bool Tween::update_started(Group& g, double time) {
    // By index, because a callback may append to this vector and invalidate iterators; the step
    // itself is on the heap and does not move.
    for (size_t i = 0; i < g.steps.size(); ++i) {
        TweenStep& s = *g.steps[i];
        if (s.started_ && !update_step(s, time)) return false;
    }
    return true;
}

// Runs the group up to `to`, stopping at each time a step begins so that steps already running are brought
// up to that moment first. Returns false when the tween was killed on the way.
bool Tween::run_group(Group& g, double to) {
    // With a one-second step and a callback delayed by 0.5, running to 1 makes two passes: the
    // first starts the step at 0, the second brings it to 0.5 and then runs the callback. The
    // update after the loop takes the step to 1.
    for (;;) {
        double next = INF;
        for (const auto& s : g.steps) {
            if (!s->started_ && s->delay_ <= to) next = std::min(next, s->delay_);
        }
        if (next == INF) break;
        next = std::max(next, g.time);  // a step added late begins now, never in the past
        if (!update_started(g, next)) return false;
        g.time = next;
        for (size_t i = 0; i < g.steps.size(); ++i) {
            TweenStep& s = *g.steps[i];
            if (s.started_ || std::max(s.delay_, g.time) != next) continue;
            if (!check_alive()) return false;
            s.started_ = true;
            s.on_start();
            // Updating at once applies the starting value, and ends a step of zero duration at the
            // moment it begins.
            if (!valid_ || !update_step(s, next)) return false;
        }
    }
    if (!update_started(g, to)) return false;
    g.time = to;
    return true;
}

void Tween::rewind() {
    current_ = 0;
    loop_time_ = 0.0;
    for (auto& g : groups_) {
        g.time = 0.0;
        for (auto& s : g.steps) {
            s->started_ = false;
            s->done_ = false;
        }
    }
}

bool Tween::step(double dt) {
    if (!valid_) return false;
    if (!playing_ || in_step_) return true;
    const std::shared_ptr<Tween> keep = weak_from_this().lock();  // a callback may drop the last owner
    if (!check_alive()) return false;
    if (groups_.empty()) {
        finish();
        return false;
    }
    in_step_ = true;
    // Clears the flag on every return path. Being declared after `keep`, it is destroyed first,
    // while the tween still exists.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{in_step_};

    double remaining = (dt > 0.0 && std::isfinite(dt)) ? dt * speed_ : 0.0;
    for (;;) {
        Group& g = groups_[current_];
        const double length = group_length(g);
        const double target = g.time + remaining;
        if (target < length) return run_group(g, target);

        // With the clock at 0.9, a length of 1 and 0.25 to spend, the target is 1.15 and 0.15 is
        // carried on.
        remaining = target - length;
        if (!run_group(g, length)) return false;
        if (group_length(g) > length) continue;  // a callback made this group longer: run on into it
        loop_time_ += length;
        if (++current_ < groups_.size()) continue;

        ++loops_done_;
        if (loops_ > 0 && loops_done_ >= loops_) {
            finish();
            return false;
        }
        // Must be read before rewind() zeroes loop_time_. Finite counts are covered too: three
        // loops of bare callbacks take three steps.
        const bool empty_loop = loop_time_ <= 0.0;
        rewind();
        if (empty_loop) return true;  // a forever loop that takes no time runs once per step
    }
}

// ---- TweenSet ----

void TweenSet::add(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    const auto held = [&](const std::vector<std::shared_ptr<Tween>>& list) {
        return std::find(list.begin(), list.end(), tween) != list.end();
    };
    // A tween in both lists would advance twice per call.
    if (held(active_) || held(incoming_)) return;
    incoming_.push_back(std::move(tween));
}

void TweenSet::step_all(double dt) {
    if (stepping_) return;
    stepping_ = true;
    for (auto& t : incoming_) active_.push_back(std::move(t));
    incoming_.clear();
    // `active_` keeps its size during this loop: add() fills the other list and kill_all() leaves
    // this one alone while stepping.
    for (size_t i = 0; i < active_.size(); ++i) {
        const std::shared_ptr<Tween> t = active_[i];
        if (t->is_valid()) t->step(dt);
    }
    std::erase_if(active_, [](const std::shared_ptr<Tween>& t) { return !t->is_valid(); });
    stepping_ = false;
}

void TweenSet::kill_all() {
    for (auto& t : active_) t->kill();
    for (auto& t : incoming_) t->kill();
    incoming_.clear();
    // During step_all the killed tweens stay listed, and its closing erase drops them.
    if (!stepping_) active_.clear();
}

size_t TweenSet::size() const {
    size_t n = 0;
    for (const auto& t : active_) n += t->is_valid() ? 1 : 0;
    for (const auto& t : incoming_) n += t->is_valid() ? 1 : 0;
    return n;
}

}  // namespace wendleby::engine
