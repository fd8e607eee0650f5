/*
 * Checks the easing curves and the tweens built on them against values worked out by hand. The
 * curve tests call ease() directly. The tween tests add steps to a tween, pass chosen numbers of
 * seconds to step() and read the variables those steps write, so no clock or waiting is involved.
 * step() returns true while something is still ahead, even when paused, and false in the call that
 * ends the tween and after that. The group cases log their callbacks through one helper, and the
 * last test drives tweens through a TweenSet.
 */
#include "engine/tween.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace wendleby::engine {
namespace {

constexpr double kS = 1.70158;           // back overshoot
constexpr double kS2 = 1.70158 * 1.525;  // back overshoot in the two-part form

// Penner's closed forms, written out directly (not built from the IN form as the engine does).
struct ClosedForm {
    Trans trans;
    Ease ease;
    // A plain function pointer, so a row's lambda must not capture; kS and kS2 can be used in it
    // because they are namespace-scope constants.
    double (*f)(double);
};

// QUART, QUINT, EXPO, CIRC and ELASTIC have only their OUT form here, and BOUNCE is left to
// KnownValues. EXPO OUT needs its own answer at t = 1, since 1 - 2^-10 is about 0.99902.
const std::vector<ClosedForm> kClosedForms = {
    {Trans::LINEAR, Ease::IN, [](double t) { return t; }},
    {Trans::LINEAR, Ease::OUT, [](double t) { return t; }},
    {Trans::LINEAR, Ease::IN_OUT, [](double t) { return t; }},
    {Trans::LINEAR, Ease::OUT_IN, [](double t) { return t; }},
    {Trans::SINE, Ease::IN, [](double t) { return 1 - std::cos(t * PI / 2); }},
    {Trans::SINE, Ease::OUT, [](double t) { return std::sin(t * PI / 2); }},
    {Trans::SINE, Ease::IN_OUT, [](double t) { return -(std::cos(PI * t) - 1) / 2; }},
    {Trans::QUAD, Ease::IN, [](double t) { return t * t; }},
    {Trans::QUAD, Ease::OUT, [](double t) { return -t * (t - 2); }},
    {Trans::QUAD, Ease::IN_OUT, [](double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }},
    {Trans::CUBIC, Ease::IN, [](double t) { return t * t * t; }},
    {Trans::CUBIC, Ease::OUT, [](double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }},
    {Trans::CUBIC, Ease::IN_OUT,
     [](double t) { return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }},
    {Trans::BACK, Ease::IN, [](double t) { return t * t * ((kS + 1) * t - kS); }},
    {Trans::BACK, Ease::OUT,
     [](double t) { return 1 + (kS + 1) * std::pow(t - 1, 3) + kS * std::pow(t - 1, 2); }},
    {Trans::BACK, Ease::IN_OUT,
     [](double t) {
         const double u = 2 * t;
         // First half, u from 0 to 1. At t = 0.25, u is 0.5 and the result is 0.25 * (3.5949095 *
         // 0.5 - 2.5949095) / 2, about -0.0997: the curve dips below 0 before it rises.
         if (u < 1) return u * u * ((kS2 + 1) * u - kS2) / 2;
         // Second half, v from -1 to 0. At t = 0.5, v = -1 gives (-1 + 2) / 2 = 0.5, where the
         // first half arrives too.
         const double v = u - 2;
         return (v * v * ((kS2 + 1) * v + kS2) + 2) / 2;
     }},
    {Trans::QUART, Ease::OUT, [](double t) { return 1 - std::pow(t - 1, 4); }},
    {Trans::QUINT, Ease::OUT, [](double t) { return 1 + std::pow(t - 1, 5); }},
    {Trans::EXPO, Ease::OUT, [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Trans::CIRC, Ease::OUT, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Trans::ELASTIC, Ease::OUT,
     [](double t) {
         // The formula misses the end: at t = 1 the sine is 0.5, which gives 1 + 0.5 / 1024, about
         // 1.0005, far outside the tolerance.
         if (t == 0 || t == 1) return t;
         return std::pow(2, -10 * t) * std::sin((t - 0.075) * TAU / 0.3) + 1;
     }},
};

TEST(Ease, MatchesPennersClosedForms) {
    for (const auto& c : kClosedForms) {
        for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            SCOPED_TRACE(testing::Message()
                         << "trans " << int(c.trans) << " ease " << int(c.ease) << " t " << t);
            EXPECT_NEAR(ease(t, c.trans, c.ease), c.f(t), 1e-12);
        }
    }
}

// Fixed numbers for forms the table above lacks. QUAD OUT_IN runs OUT in the first half and IN in
// the second, each at double speed and half height: at 0.25 it is OUT(0.5) / 2 = 0.375, at 0.75 it
// is 0.5 + IN(0.5) / 2 = 0.625. BOUNCE IN mirrors OUT: IN(0.25) = 1 - OUT(0.75).
TEST(Ease, KnownValues) {
    struct Case {
        Trans trans;
        Ease ease;
        double t, expected;
    } const cases[] = {
        {Trans::QUAD, Ease::IN, 0.25, 0.0625},        {Trans::QUAD, Ease::OUT, 0.25, 0.4375},
        {Trans::QUAD, Ease::IN_OUT, 0.75, 0.875},     {Trans::QUAD, Ease::OUT_IN, 0.25, 0.375},
        {Trans::QUAD, Ease::OUT_IN, 0.75, 0.625},     {Trans::BACK, Ease::OUT, 0.5, 1.0876975},
        {Trans::BOUNCE, Ease::OUT, 0.25, 0.47265625}, {Trans::BOUNCE, Ease::OUT, 0.5, 0.765625},
        {Trans::BOUNCE, Ease::OUT, 0.75, 0.97265625}, {Trans::BOUNCE, Ease::IN, 0.25, 1 - 0.97265625},
        {Trans::LINEAR, Ease::OUT_IN, 0.3, 0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "trans " << int(c.trans) << " ease " << int(c.ease) << " t " << c.t);
        EXPECT_NEAR(ease(c.t, c.trans, c.ease), c.expected, 1e-12);
    }
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndTwoPartFormsPassTheMiddle) {
    // The loops go by enumerator number up to BOUNCE and OUT_IN, so a value added after either of
    // them is not reached until the bound is moved.
    for (int tr = 0; tr <= int(Trans::BOUNCE); ++tr) {
        for (int e = 0; e <= int(Ease::OUT_IN); ++e) {
            const auto trans = Trans(tr);
            const auto mode = Ease(e);
            SCOPED_TRACE(testing::Message() << "trans " << tr << " ease " << e);
            EXPECT_NEAR(ease(0.0, trans, mode), 0.0, 1e-12);
            EXPECT_NEAR(ease(1.0, trans, mode), 1.0, 1e-12);
            // Times outside 0 to 1 are clamped to the exact end values, hence EQ here and NEAR for
            // the ends themselves.
            EXPECT_EQ(ease(-0.5, trans, mode), 0.0);
            EXPECT_EQ(ease(1.5, trans, mode), 1.0);
            if (mode == Ease::IN_OUT || mode == Ease::OUT_IN) {
                EXPECT_NEAR(ease(0.5, trans, mode), 0.5, 1e-12);
            }
        }
    }
}

TEST(Tween, SequenceReadsEachStartValueWhenTheStepBegins) {
    double x = 0.0;
    auto t = Tween::create();
    t->tween_property(&x, 10.0, 1.0);
    t->tween_property(&x, 20.0, 1.0);
    x = 5.0;  // changed after adding: the first step starts from here
    EXPECT_TRUE(t->step(0.5));
    EXPECT_DOUBLE_EQ(x, 7.5);
    // Ends the first step exactly, with no time left over, yet the second step already begins in
    // this call and reads its start value, 10.
    EXPECT_TRUE(t->step(0.5));
    EXPECT_EQ(x, 10.0);
    x = 12.0;  // the second step has begun, from 10, at the end of the last step
    EXPECT_TRUE(t->step(0.5));
    // Halfway from 10 to 20. Had the start been read again after x became 12, this would be 16.
    EXPECT_DOUBLE_EQ(x, 15.0);
    EXPECT_FALSE(t->step(0.5));
    EXPECT_EQ(x, 20.0);
}

TEST(Tween, FromFixesTheStartValueAndEasingShapesTheWay) {
    double x = 50.0;
    Vec2 p;
    Color c(0, 0, 0, 0);
    auto t = Tween::create();
    // The start is 2 whatever x holds, so a quarter of the way is 2 + 8 * 0.25 = 4.
    t->tween_property(&x, 10.0, 1.0).from(2.0);
    t->parallel();
    t->tween_property<Vec2>([&] { return p; }, [&](Vec2 v) { p = v; }, Vec2{10, 20}, 1.0)
        .set_trans(Trans::QUAD)
        .set_ease(Ease::IN);
    t->parallel();
    t->tween_property(&c, Color(1, 1, 1, 1), 1.0);
    t->step(0.25);
    EXPECT_DOUBLE_EQ(x, 4.0);
    EXPECT_DOUBLE_EQ(p.x, 0.625);  // 10 * 0.25^2
    EXPECT_DOUBLE_EQ(p.y, 1.25);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    // 1.25 s against a length of 1 s: the surplus must not carry the values past their targets,
    // which are met exactly.
    EXPECT_FALSE(t->step(1.0));
    EXPECT_EQ(p, (Vec2{10, 20}));
    EXPECT_EQ(c, Color(1, 1, 1, 1));
}

TEST(Tween, LeftoverTimeCarriesIntoTheNextStep) {
    double a = -1, b = -1;
    auto t = Tween::create();
    t->tween_method<double>([&](double v) { a = v; }, 0.0, 1.0, 0.3);
    t->tween_method<double>([&](double v) { b = v; }, 0.0, 1.0, 0.4);
    t->step(0.25);
    EXPECT_DOUBLE_EQ(a, 0.25 / 0.3);
    // The second step has not begun, so its setter has not been called, not even with the start
    // value.
    EXPECT_EQ(b, -1);
    EXPECT_TRUE(t->step(0.25));
    EXPECT_EQ(a, 1.0);
    EXPECT_DOUBLE_EQ(b, 0.5);  // 0.2 s into 0.4 s

    // Two steps that add up to exactly the time given end in that call.
    auto u = Tween::create();
    u->tween_method<double>([&](double v) { a = v; }, 0.0, 1.0, 0.3);
    u->tween_method<double>([&](double v) { b = v; }, 0.0, 1.0, 0.2);
    EXPECT_TRUE(u->step(0.25));
    // 0.3 and 0.2 have no exact binary form, so the time left here may differ from 0.2 by a
    // rounding error; the tween must still end now and not wait for a sliver.
    EXPECT_FALSE(u->step(0.25));
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(b, 1.0);
}

// Makes a callback that logs "name@time" when it fires.
using Mark = std::function<std::function<void()>(const char*)>;

// Steps the tween from 0 in quarter seconds and returns what its callbacks logged, in firing order.
std::string timeline(const std::function<void(Tween&, const Mark&)>& build) {
    std::string log;
    double now = 0.0;
    const Mark mark = [&](const char* name) -> std::function<void()> {
        // Holds log and now by reference, so the time is read when the callback fires; the
        // callbacks must not outlive this call of timeline.
        return [&log, &now, name] {
            std::ostringstream s;
            s << (log.empty() ? "" : " ") << name << "@" << now;
            log += s.str();
        };
    };
    auto t = Tween::create();
    build(*t, mark);
    // Lets callbacks due at the very start log 0; without it they would first fire in the loop and
    // log 0.25.
    t->step(0.0);
    // At most 40 quarters, 10 s, so a tween that never ends cannot hang the test.
    for (int i = 0; i < 40 && t->is_valid(); ++i) {
        // The clock moves before the step, so a callback logs the end of the quarter it fires in.
        // Expected times must therefore be multiples of 0.25.
        now += 0.25;
        t->step(0.25);
    }
    return log;
}

TEST(Tween, GroupsFromParallelSetParallelAndChain) {
    struct Case {
        const char* name;
        std::function<void(Tween&, const Mark&)> build;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"steps follow one another",
         [](Tween& t, const Mark& m) {
             t.tween_interval(1);
             t.tween_callback(m("A"));
             t.tween_interval(0.5);
             t.tween_callback(m("B"));
         },
         "A@1 B@1.5"},
        {"parallel joins the previous step; the group lasts as long as its longest",
         [](Tween& t, const Mark& m) {
             t.tween_interval(1).parallel().tween_interval(2);
             t.tween_callback(m("A"));
         },
         "A@2"},
        {"parallel affects only the next step",
         [](Tween& t, const Mark& m) {
             // The group takes 1 s and the next interval another, so A comes at 2. If parallel()
             // stayed in force, A would join the group and fire at 0.
             t.tween_interval(1).parallel().tween_interval(0.5);
             t.tween_interval(1);
             t.tween_callback(m("A"));
         },
         "A@2"},
        {"set_parallel puts every following step together",
         [](Tween& t, const Mark& m) {
             t.set_parallel().tween_interval(1).tween_interval(2);
             // A shares the group with the intervals and has no delay, so it fires at 0 and does
             // not wait for them.
             t.tween_callback(m("A"));
             t.tween_callback(m("B")).set_delay(1.5);
         },
         "A@0 B@1.5"},
        {"chain opens a new group that later parallel steps join",
         [](Tween& t, const Mark& m) {
             // The first group lasts 2 s. The chained interval, A and B form the second, from 2 to
             // 2.5, with B at 2 + 0.25; C, no longer parallel, waits for its end.
             t.set_parallel().tween_interval(1).tween_interval(2).chain().tween_interval(0.5);
             t.tween_callback(m("A"));
             t.tween_callback(m("B")).set_delay(0.25);
             t.set_parallel(false).tween_callback(m("C"));
         },
         "A@2 B@2.25 C@2.5"},
        {"loops replay the whole sequence",
         [](Tween& t, const Mark& m) {
             t.set_loops(3).tween_interval(0.5);
             t.tween_callback(m("A"));
         },
         "A@0.5 A@1 A@1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timeline(c.build), c.expected);
    }
}

// Each callback logs the value of x at its own moment, which shows that the property is advanced
// to 0.25 and 0.5 along the way and does not jump to 1 first. "late" is added before "early", so
// the order comes from the delays and not from the order of adding.
TEST(Tween, OneLongStepFiresEverythingInTimeOrder) {
    double x = 0.0;
    std::vector<std::string> log;
    const auto note = [&](const char* what) {
        return [&log, &x, what] { log.push_back(std::string(what) + "=" + std::to_string(x)); };
    };
    auto t = Tween::create();
    t->tween_property(&x, 1.0, 1.0);
    t->parallel().tween_callback(note("late")).set_delay(0.5);
    t->parallel().tween_callback(note("early")).set_delay(0.25);
    t->tween_callback(note("end"));
    EXPECT_FALSE(t->step(5.0));
    EXPECT_EQ(log, (std::vector<std::string>{"early=0.250000", "late=0.500000", "end=1.000000"}));
}

TEST(Tween, FinishedIsEmittedOnceAtTheEndAndNeverOnKill) {
    int finished = 0;
    auto t = Tween::create();
    t->set_loops(2).tween_interval(1.0);
    t->finished.connect([&] {
        // The tween already counts as ended when its handlers run.
        EXPECT_FALSE(t->is_valid());
        ++finished;
    });
    // One pass of 1 s and half of the second.
    EXPECT_TRUE(t->step(1.5));
    EXPECT_EQ(t->loops_done(), 1);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(t->step(0.5));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(t->step(1.0));
    EXPECT_EQ(finished, 1);

    auto k = Tween::create();
    k->tween_interval(1.0);
    k->finished.connect([&] { ++finished; });
    k->step(0.5);
    k->kill();
    EXPECT_FALSE(k->is_valid());
    EXPECT_FALSE(k->step(1.0));
    EXPECT_EQ(finished, 1);
}

TEST(Tween, EmptyTweenAndZeroDurationSteps) {
    int finished = 0;
    auto empty = Tween::create();
    empty->finished.connect([&] { ++finished; });
    // With no steps there is nothing to wait for: the first call ends the tween, even with 0 s,
    // and still emits finished.
    EXPECT_FALSE(empty->step(0.0));
    EXPECT_EQ(finished, 1);

    double x = 0.0;
    auto t = Tween::create();
    t->tween_property(&x, 5.0, 0.0);
    t->tween_interval(1.0);
    // The zero-length step writes its target in a call that brings no time; the interval behind it
    // keeps the tween going.
    EXPECT_TRUE(t->step(0.0));
    EXPECT_EQ(x, 5.0);
}

TEST(Tween, ForeverLoopsKeepRunningEvenWithNoTimeInThem) {
    int calls = 0;
    auto t = Tween::create();
    // 0 loops means forever. A pass here uses up no time, so the 1 s given would never run out;
    // the call has to stop after one pass.
    t->set_loops(0).tween_callback([&] { ++calls; });
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(t->step(1.0));
    EXPECT_EQ(calls, 100);  // once per step, rather than spinning
}

TEST(Tween, KillFromACallbackStopsTheRestOfThatStep) {
    std::string log;
    auto t = Tween::create();
    t->tween_callback([&] { log += "a"; });
    t->tween_callback([&] {
        log += "k";
        t->kill();
    });
    t->tween_callback([&] { log += "b"; });
    // The time left over does not matter: after kill() the call fires nothing more and reports the
    // end.
    EXPECT_FALSE(t->step(1.0));
    EXPECT_EQ(log, "ak");
}

TEST(Tween, BindAliveKillsSilentlyOnceTheTokenExpires) {
    int finished = 0;
    double x = 0.0;
    auto owner = std::make_shared<int>(1);
    auto t = Tween::create();
    t->bind_alive(owner).tween_property(&x, 10.0, 1.0);
    t->finished.connect([&] { ++finished; });
    EXPECT_TRUE(t->step(0.5));
    EXPECT_DOUBLE_EQ(x, 5.0);
    // Works only because the tween does not keep the token alive itself; this is the last owner.
    owner.reset();
    EXPECT_FALSE(t->step(0.25));
    EXPECT_EQ(x, 5.0);
    EXPECT_FALSE(t->is_valid());
    EXPECT_EQ(finished, 0);

    // The token expiring inside a step stops the steps after it in that same step.
    auto node = std::make_shared<int>(1);
    x = 0.0;
    auto u = Tween::create();
    u->bind_alive(node).tween_callback([&] { node.reset(); });
    // Zero length, so it would set x to 3 within the same call if the tween went on.
    u->tween_property(&x, 3.0, 0.0);
    EXPECT_FALSE(u->step(1.0));
    EXPECT_EQ(x, 0.0);
}

TEST(Tween, SpeedScaleAndPause) {
    double x = 0.0;
    auto t = Tween::create();
    t->set_speed_scale(2.0).tween_property(&x, 1.0, 1.0);
    t->step(0.25);
    EXPECT_DOUBLE_EQ(x, 0.5);
    t->pause();
    EXPECT_FALSE(t->is_running());
    // Time given while paused is dropped, not saved up: after play() the tween goes on from 0.5.
    EXPECT_TRUE(t->step(10.0));
    EXPECT_DOUBLE_EQ(x, 0.5);
    t->play();
    EXPECT_TRUE(t->is_running());
    // 0.25 s at double speed is the 0.5 s still missing.
    EXPECT_FALSE(t->step(0.25));
    EXPECT_EQ(x, 1.0);
}

TEST(TweenSet, StepsHeldTweensAndLetsFinishedOnesGo) {
    TweenSet set;
    double a = 0.0, b = 0.0;
    auto late = Tween::create();
    late->tween_property(&b, 1.0, 1.0);
    auto first = Tween::create();
    first->tween_property(&a, 1.0, 1.0);
    // Adds to the set while step_all is going through it.
    first->tween_callback([&] { set.add(late); });
    set.add(first);
    set.add(first);  // held once
    EXPECT_EQ(set.size(), 1u);
    set.step_all(0.5);
    EXPECT_DOUBLE_EQ(a, 0.5);
    set.step_all(0.5);  // first ends and adds `late`, which waits for the next call
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(set.size(), 1u);
    set.step_all(0.5);
    EXPECT_DOUBLE_EQ(b, 0.5);

    int finished = 0;
    late->finished.connect([&] { ++finished; });
    // Drops the half-done tween where it stands: b keeps 0.5 and finished stays silent.
    set.kill_all();
    EXPECT_EQ(set.size(), 0u);
    set.step_all(1.0);
    EXPECT_DOUBLE_EQ(b, 0.5);
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace wendleby::engine
