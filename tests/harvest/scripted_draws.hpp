// A scripted source of rolls for the harvest rules: it hands out queued values in order, counts every
// draw, and answers a fixed fallback once the queue is empty.
#pragma once

#include <cstdint>
#include <deque>

#include "harvest/combat.hpp"

namespace wendleby::testing {

class ScriptedDraws final : public Draws {
  public:
    double randf() override {
        ++real_draws;
        if (reals.empty()) return fallback_real;
        const double v = reals.front();
        reals.pop_front();
        return v;
    }
    int64_t randi_range(int64_t a, int64_t b) override {
        ++int_draws;
        if (ints.empty()) return a;
        const int64_t v = ints.front();
        ints.pop_front();
        return v < a ? a : (v > b ? b : v);
    }

    std::deque<double> reals;
    std::deque<int64_t> ints;
    double fallback_real = 0.999;  // loses every roll
    int real_draws = 0;
    int int_draws = 0;
};

}  // namespace wendleby::testing
