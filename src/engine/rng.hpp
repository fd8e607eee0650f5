// Seeded random numbers: PCG32 (XSH RR output on a 64-bit LCG state), the same sequence on every platform.
#pragma once

#include <cstdint>

namespace wendleby::engine {

// Every draw comes from randi(), so a seed, or a state saved with state(), replays the same integers
// everywhere. randf() and randf_range() are exact functions of those; randfn() goes through log/cos, which
// may differ in the last bit between C libraries. Nothing is cached between draws, so state() is always a
// complete snapshot.
class Rng {
  public:
    explicit Rng(uint64_t seed = 0) { set_seed(seed); }

    // Resets the generator to the start of the seed's sequence.
    void set_seed(uint64_t seed);
    // The seed last given (or picked by randomize()).
    uint64_t seed() const { return seed_; }
    // Seeds from std::random_device; the seed picked is readable from seed() afterwards.
    void randomize();

    // Uniform over all 32-bit values.
    uint32_t randi();
    // Uniform in [0, 1): randi() / 2^32.
    double randf();
    // a + (b - a) * randf().
    double randf_range(double a, double b);
    // Uniform in [min(a, b), max(a, b)], both ends included, without modulo bias.
    int64_t randi_range(int64_t a, int64_t b);
    // Normally distributed (Box-Muller), one draw pair per call.
    double randfn(double mean = 0.0, double deviation = 1.0);

    // The raw generator state, for saving and restoring a sequence mid-way (seed() is left as it was).
    uint64_t state() const { return state_; }
    void set_state(uint64_t state) { state_ = state; }

  private:
    uint64_t next64();

    uint64_t seed_ = 0;
    uint64_t state_ = 0;
};

}  // namespace wendleby::engine
