// Counts every allocation of the benchmark program, so a benchmark can report how many its steady state
// makes. Include it in exactly one file of a benchmark executable: it replaces the global operator new.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> g_allocations{0};

// Runs `fn` once per benchmark iteration and reports the allocations it made per call (allocs_per_call).
template <class State, class Fn>
void count_allocs_per_call(State& state, Fn&& fn) {
    const long long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) fn();
    const long long allocs = g_allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs_per_call"] = double(allocs) / double(state.iterations());
}

}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// GCC pairs the replaced operator new with free() as if they were the built-in ones.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
