// Tweens: timed sequences of property changes, method calls, waits and callbacks, eased with Penner's curves.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/math.hpp"
#include "engine/signal.hpp"

namespace wendleby::engine {

enum class Trans { LINEAR, SINE, QUAD, CUBIC, QUART, QUINT, EXPO, CIRC, BACK, ELASTIC, BOUNCE };
enum class Ease { IN, OUT, IN_OUT, OUT_IN };

// Penner's easing curves for t in [0, 1] (t is clamped). Every curve gives exactly 0 at t = 0 and exactly 1
// at t = 1. LINEAR ignores the ease. BACK overshoots with s = 1.70158 (s * 1.525 in the two-part IN_OUT and
// OUT_IN forms); ELASTIC uses period 0.3 (0.45 in the two-part forms).
double ease(double t, Trans trans, Ease ease);

// The value types a tween can interpolate.
template <class T>
concept Tweenable = std::same_as<T, double> || std::same_as<T, Vec2> || std::same_as<T, Color>;

namespace tween_detail {
inline double interpolate(double a, double b, double w) {
    return lerp(a, b, w);
}
inline Vec2 interpolate(Vec2 a, Vec2 b, double w) {
    return lerp(a, b, w);
}
inline Color interpolate(const Color& a, const Color& b, double w) {
    return lerp(a, b, static_cast<float>(w));
}
// Negative and NaN durations and delays count as zero.
inline double non_negative(double s) {
    return s > 0.0 ? s : 0.0;
}
}  // namespace tween_detail

class Tween;

// One step of a tween. Steps are owned by their tween; the references the builder hands out stay valid as
// long as the tween lives and are meant for configuring the step right after adding it.
class TweenStep {
  public:
    virtual ~TweenStep() = default;
    TweenStep(const TweenStep&) = delete;
    TweenStep& operator=(const TweenStep&) = delete;

    double delay() const { return delay_; }
    double duration() const { return duration_; }

  protected:
    explicit TweenStep(double duration) : duration_(tween_detail::non_negative(duration)) {}

    // Runs once per loop, when the step's delay inside its group has passed.
    virtual void on_start() {}
    // Progress through the step's own duration, in [0, 1]; exactly 1.0 once, when the step ends.
    virtual void on_update(double /*progress*/) {}

    double delay_ = 0.0;
    double duration_ = 0.0;
    Trans trans_ = Trans::LINEAR;
    Ease ease_ = Ease::IN_OUT;

  private:
    friend class Tween;
    bool started_ = false;
    bool done_ = false;
};

// Shared setters of the eased steps; each returns the step itself so calls chain.
template <class Self>
class EasedStep : public TweenStep {
  public:
    Self& set_trans(Trans trans) {
        trans_ = trans;
        return static_cast<Self&>(*this);
    }
    Self& set_ease(Ease e) {
        ease_ = e;
        return static_cast<Self&>(*this);
    }
    // Seconds to wait, after the step's group starts, before the step begins.
    Self& set_delay(double seconds) {
        delay_ = tween_detail::non_negative(seconds);
        return static_cast<Self&>(*this);
    }

  protected:
    using TweenStep::TweenStep;
    double eased(double progress) const { return ease(progress, trans_, ease_); }
};

// Moves a value from where it is when the step begins (read from the getter) to `final_value`.
template <Tweenable T>
class PropertyStep final : public EasedStep<PropertyStep<T>> {
  public:
    // Starts from `value` instead of reading the getter when the step begins.
    PropertyStep& from(T value) {
        from_ = value;
        return *this;
    }

  private:
    friend class Tween;
    PropertyStep(std::function<T()> getter, std::function<void(T)> setter, T final_value, double duration)
        : EasedStep<PropertyStep<T>>(duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          final_(final_value) {}

    void on_start() override { start_ = from_ ? *from_ : (getter_ ? getter_() : final_); }
    void on_update(double progress) override {
        if (!setter_) return;
        setter_(progress >= 1.0 ? final_ : tween_detail::interpolate(start_, final_, this->eased(progress)));
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T final_;
    T start_{};
    std::optional<T> from_;
};

// Calls a function with a value eased from `from` to `to`.
template <Tweenable T>
class MethodStep final : public EasedStep<MethodStep<T>> {
  private:
    friend class Tween;
    MethodStep(std::function<void(T)> fn, T from, T to, double duration)
        : EasedStep<MethodStep<T>>(duration), fn_(std::move(fn)), from_(from), to_(to) {}

    void on_update(double progress) override {
        if (!fn_) return;
        fn_(progress >= 1.0 ? to_ : tween_detail::interpolate(from_, to_, this->eased(progress)));
    }

    std::function<void(T)> fn_;
    T from_;
    T to_;
};

// Calls a function once, when the step is reached.
class CallbackStep final : public TweenStep {
  public:
    CallbackStep& set_delay(double seconds) {
        delay_ = tween_detail::non_negative(seconds);
        return *this;
    }

  private:
    friend class Tween;
    explicit CallbackStep(std::function<void()> fn) : TweenStep(0.0), fn_(std::move(fn)) {}
    void on_start() override {
        if (fn_) fn_();
    }

    std::function<void()> fn_;
};

// auto t = Tween::create();
// t->tween_property(&alpha, 1.0, 0.3).set_trans(Trans::SINE).set_ease(Ease::OUT);
// t->parallel();
// t->tween_property(&scale, 2.0, 0.5);
// t->tween_callback([] { ... });         // runs once both of the above have ended
//
// Steps are arranged in groups: each added step starts a new group, which begins after every step before it
// has ended, unless it is told to run together with the previous step. A group ends when its longest step
// (delay + duration) ends; groups run in order. Steps inside a group begin in time order, ties in the order
// they were added, and a callback sees the other steps of its group as they are at the callback's own time.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    static std::shared_ptr<Tween> create();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Moves a value to `final_value` over `duration` seconds. The start value is read from the getter when
    // the step begins (each loop), unless the step is given one with .from().
    template <Tweenable T>
    PropertyStep<T>& tween_property(std::type_identity_t<std::function<T()>> getter,
                                    std::type_identity_t<std::function<void(T)>> setter, T final_value,
                                    double duration) {
        return append_as<PropertyStep<T>>(
            new PropertyStep<T>(std::move(getter), std::move(setter), final_value, duration));
    }
    // Tweens the variable at `target`, which must outlive the tween (see bind_alive). A null target is a
    // wait.
    template <Tweenable T>
    PropertyStep<T>& tween_property(T* target, std::type_identity_t<T> final_value, double duration) {
        std::function<T()> get;
        std::function<void(T)> set;
        if (target != nullptr) {
            get = [target] { return *target; };
            set = [target](T v) { *target = v; };
        }
        return tween_property<T>(std::move(get), std::move(set), final_value, duration);
    }
    template <Tweenable T>
    MethodStep<T>& tween_method(std::type_identity_t<std::function<void(T)>> fn, T from, T to,
                                double duration) {
        return append_as<MethodStep<T>>(new MethodStep<T>(std::move(fn), from, to, duration));
    }
    Tween& tween_interval(double seconds);
    CallbackStep& tween_callback(std::function<void()> fn);

    // The next added step joins the previous step's group.
    Tween& parallel();
    // While on, every added step joins the previous step's group, as if parallel() came before each.
    Tween& set_parallel(bool on = true);
    // The next added step opens a new group, starting after everything before it (parallel mode stays as set,
    // so the steps after it join it).
    Tween& chain();
    // Trans and ease given to the steps added from now on (LINEAR and IN_OUT until changed).
    Tween& set_trans(Trans trans);
    Tween& set_ease(Ease e);
    // Times to run the whole sequence; 0 loops forever. Negative counts run it once.
    Tween& set_loops(int loops);
    // Multiplies the time given to step(); negative and NaN scales count as 0.
    Tween& set_speed_scale(double scale);
    // Once `token` has expired the tween kills itself, without emitting finished, before its next step or
    // user call, so nothing bound to a freed object is touched.
    Tween& bind_alive(std::weak_ptr<void> token);

    // Stops for good; finished is not emitted. Takes effect at once, even from inside the tween's own
    // callback.
    void kill();
    // A pause asked for from inside one of the tween's callbacks takes effect from the next step().
    void pause();
    void play();
    bool is_running() const { return valid_ && playing_; }
    // False once the tween has finished or been killed.
    bool is_valid() const { return valid_; }
    int loops_done() const { return loops_done_; }

    // Advances by dt * speed scale, carrying time left over at the end of a group into the next one. Returns
    // true while the tween is still valid (a paused tween stays valid). A tween with no steps finishes at its
    // first step. Calls from inside the tween's own callbacks do nothing.
    bool step(double dt);

    // Emitted once, when the last loop ends (never on kill).
    Signal<> finished;

  private:
    Tween() = default;

    struct Group {
        std::vector<std::unique_ptr<TweenStep>> steps;
        double time = 0.0;  // how far the group has been run
    };

    template <class S>
    S& append_as(S* step) {
        return static_cast<S&>(append(std::unique_ptr<TweenStep>(step)));
    }
    TweenStep& append(std::unique_ptr<TweenStep> step);
    static double group_length(const Group& g);
    bool run_group(Group& g, double to);
    bool update_started(Group& g, double time);
    bool update_step(TweenStep& s, double time);
    bool check_alive();
    void rewind();
    void finish();

    std::deque<Group> groups_;  // a deque, so groups added from a callback never move the one being run
    size_t current_ = 0;
    double loop_time_ = 0.0;
    int loops_ = 1;
    int loops_done_ = 0;
    double speed_ = 1.0;
    Trans default_trans_ = Trans::LINEAR;
    Ease default_ease_ = Ease::IN_OUT;
    bool parallel_next_ = false;
    bool parallel_all_ = false;
    bool chain_next_ = false;
    bool valid_ = true;
    bool playing_ = true;
    bool in_step_ = false;
    bool bound_ = false;
    std::weak_ptr<void> alive_token_;
};

// Owns running tweens and steps them together; the scene tree steps one per frame.
class TweenSet {
  public:
    // The tween is stepped from the next step_all() on; null and already-held tweens are ignored.
    void add(std::shared_ptr<Tween> tween);
    // Steps every held tween and lets go of the ones that finished or were killed. Tweens added meanwhile
    // wait for the next call; a call from inside a tween's callback does nothing.
    void step_all(double dt);
    void kill_all();
    // Tweens held that are still valid.
    size_t size() const;

  private:
    std::vector<std::shared_ptr<Tween>> active_;
    std::vector<std::shared_ptr<Tween>> incoming_;
    bool stepping_ = false;
};

}  // namespace wendleby::engine
