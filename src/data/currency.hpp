// Whole-number counters of the profile and the amounts of coins, stars and plumes.
//
// Wallets, seals and lifetime counters are 64-bit in memory but a profile file holds each of them as a
// number in [0, COUNTER_MAX]. Every addition goes through saturating_add, so a balance can never grow past
// what the file keeps: what the player sees is what comes back after a save and a load (or an undo).
#pragma once

#include <cstdint>

namespace wendleby {

// The largest value a counter may hold: the bound every counter of the profile file is read back with.
inline constexpr int64_t COUNTER_MAX = 2147483647;

// a + b held within [0, COUNTER_MAX]. Counters are never negative, so a result below 0 is held at 0.
constexpr int64_t saturating_add(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? COUNTER_MAX : 0;
    if (sum > COUNTER_MAX) return COUNTER_MAX;
    if (sum < 0) return 0;
    return sum;
}

// An amount of coins, stars and plumes: a price, a wallet or a refund. A price names only the currencies it
// asks for; here an absent currency is simply 0, and an amount with all three at 0 is the empty record (no
// price of the catalog is 0, so an empty price always means "nothing to buy").
struct CurrencyAmounts {
    int64_t coins = 0;
    int64_t stars = 0;
    int64_t plumes = 0;

    constexpr bool empty() const { return coins == 0 && stars == 0 && plumes == 0; }
    constexpr bool operator==(const CurrencyAmounts&) const = default;

    // Adds every currency, each held within [0, COUNTER_MAX].
    constexpr CurrencyAmounts& operator+=(const CurrencyAmounts& o) {
        coins = saturating_add(coins, o.coins);
        stars = saturating_add(stars, o.stars);
        plumes = saturating_add(plumes, o.plumes);
        return *this;
    }
    friend constexpr CurrencyAmounts operator+(CurrencyAmounts a, const CurrencyAmounts& b) { return a += b; }
};

}  // namespace wendleby
