#include "engine/rng.hpp"

#include <cmath>
#include <random>

#include "engine/math.hpp"

namespace wendleby::engine {

namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// The LCG's increment, which must be odd: Knuth's MMIX constant. It fixes the one stream the game uses.
constexpr uint64_t kIncrement = 1442695040888963407ULL;

}  // namespace

void Rng::set_seed(uint64_t seed) {
    seed_ = seed;
    // The reference seeding: start from zero, step, mix the seed in, step again.
    state_ = 0;
    randi();
    state_ += seed;
    randi();
}

void Rng::randomize() {
    std::random_device device;
    const uint64_t hi = device(), lo = device();
    set_seed((hi << 32) ^ lo);
}

uint32_t Rng::randi() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    // Output: xorshift the high bits down, keep 32 of them, rotate right by the top five bits of the old
    // state.
    const auto shifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rot = static_cast<uint32_t>(old >> 59);
    return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
}

uint64_t Rng::next64() {
    const uint64_t hi = randi();
    return (hi << 32) | randi();
}

double Rng::randf() {
    return randi() * (1.0 / 4294967296.0);
}

double Rng::randf_range(double a, double b) {
    return a + (b - a) * randf();
}

int64_t Rng::randi_range(int64_t a, int64_t b) {
    if (a > b) std::swap(a, b);
    // Width of the range minus one, in unsigned arithmetic so the full int64 span fits.
    const uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
    uint64_t offset = 0;
    if (span <= 0xffffffffULL) {
        // Reject the top sliver of 32-bit draws that would favour the low values.
        const uint64_t range = span + 1;
        const uint64_t limit = (1ULL << 32) - ((1ULL << 32) % range);
        uint64_t r;
        do r = randi();
        while (r >= limit);
        offset = r % range;
    } else if (span == ~0ULL) {
        offset = next64();
    } else {
        const uint64_t range = span + 1;
        const uint64_t rejected = (0ULL - range) % range;  // 2^64 mod range
        uint64_t r;
        do r = next64();
        while (r < rejected);
        offset = r % range;
    }
    return static_cast<int64_t>(static_cast<uint64_t>(a) + offset);
}

double Rng::randfn(double mean, double deviation) {
    const double u1 = 1.0 - randf();  // (0, 1]: keeps log() finite
    const double u2 = randf();
    return mean + deviation * std::sqrt(-2.0 * std::log(u1)) * std::cos(TAU * u2);
}

}  // namespace wendleby::engine
