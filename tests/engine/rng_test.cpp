/*
 * Draws from Rng are checked for exact replay and for range and spread. Replay rests on the seed,
 * which restarts a sequence, and on the state, which resumes one midway. The statistical tests use
 * fixed seeds, so their results repeat from run to run.
 */
#include "engine/rng.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace wendleby::engine {
namespace {

std::vector<uint32_t> draws(Rng& rng, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(rng.randi());
    return out;
}

// Pinned output: saves and replays depend on these never changing, on any platform or compiler.
TEST(Rng, SeedGivesThePinnedSequence) {
    Rng rng(12345);
    EXPECT_EQ(draws(rng, 4), (std::vector<uint32_t>{0x5421840fu, 0xbca9019bu, 0xc8519e77u, 0x9105380bu}));
    Rng zero;
    EXPECT_EQ(draws(zero, 2), (std::vector<uint32_t>{0xe823a24eu, 0x7a7ecbd9u}));
}

TEST(Rng, SameSeedSameSequenceAndSetSeedRestarts) {
    Rng a(99), b(99), c(100);
    const auto first = draws(a, 50);
    EXPECT_EQ(first, draws(b, 50));
    EXPECT_NE(first, draws(c, 50));
    a.set_seed(99);
    EXPECT_EQ(a.seed(), 99u);
    EXPECT_EQ(draws(a, 50), first);
}

TEST(Rng, StateSnapshotReplaysFromMidSequence) {
    Rng rng(7);
    draws(rng, 10);
    const uint64_t saved = rng.state();
    // Each call advances the state, so the replay below must make the same calls in the same
    // order. A normal value held back outside the state would make the second randfn differ.
    const double f = rng.randf();
    const int64_t i = rng.randi_range(-1000, 1000);
    const double n = rng.randfn(3.0, 2.0);
    rng.set_state(saved);
    EXPECT_EQ(rng.randf(), f);
    EXPECT_EQ(rng.randi_range(-1000, 1000), i);
    EXPECT_EQ(rng.randfn(3.0, 2.0), n);
    // Restoring the state leaves the reported seed alone.
    EXPECT_EQ(rng.seed(), 7u);
}

TEST(Rng, RandomizeLeavesAReadableSeedThatReplays) {
    Rng rng;
    rng.randomize();
    const auto got = draws(rng, 8);
    Rng again(rng.seed());
    EXPECT_EQ(draws(again, 8), got);
}

TEST(Rng, RandiRangeCoversEveryValueAndNothingElse) {
    Rng rng(1);
    std::map<int64_t, int> seen;
    for (int i = 0; i < 100000; ++i) ++seen[rng.randi_range(-3, 3)];
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen.begin()->first, -3);
    EXPECT_EQ(seen.rbegin()->first, 3);
    // Each value is expected 14285 times with a standard deviation near 111, so 700 leaves more
    // than six deviations.
    for (const auto& [value, count] : seen) EXPECT_NEAR(count, 100000 / 7, 700) << value;
}

TEST(Rng, RandiRangeEdges) {
    Rng rng(5);
    for (int i = 0; i < 1000; ++i) {
        const int64_t v = rng.randi_range(10, -10);  // either order
        ASSERT_GE(v, -10);
        ASSERT_LE(v, 10);
    }
    EXPECT_EQ(rng.randi_range(4, 4), 4);
    const int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
    bool negative = false, positive = false;
    for (int i = 0; i < 64; ++i) {
        // The span here is 2^64 values, one more than a uint64_t can hold, so a plain hi - lo + 1
        // would wrap to 0.
        const int64_t v = rng.randi_range(lo, hi);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    for (int i = 0; i < 1000; ++i) {
        const int64_t v = rng.randi_range(0, int64_t{1} << 40);  // wider than one 32-bit draw
        ASSERT_GE(v, 0);
        ASSERT_LE(v, int64_t{1} << 40);
    }
}

TEST(Rng, FloatsStayInRangeAndNormalsHaveTheirMoments) {
    Rng rng(3);
    // Each bound starts at the opposite end, so the draws themselves must pull them apart.
    double lo = 1.0, hi = 0.0;
    for (int i = 0; i < 100000; ++i) {
        const double f = rng.randf();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        const double r = rng.randf_range(-2.0, 6.0);
        ASSERT_GE(r, -2.0);
        ASSERT_LT(r, 6.0);
    }
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);

    double sum = 0.0, sq = 0.0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        const double v = rng.randfn(5.0, 2.0);
        ASSERT_TRUE(std::isfinite(v));
        sum += v;
        sq += v * v;
    }
    const double mean = sum / n;
    // The mean of 100000 draws with deviation 2 has a standard error near 0.006, well inside 0.05.
    EXPECT_NEAR(mean, 5.0, 0.05);
    // The deviation comes from the mean of the squares minus the square of the mean.
    EXPECT_NEAR(std::sqrt(sq / n - mean * mean), 2.0, 0.05);
}

}  // namespace
}  // namespace wendleby::engine
