/*
 * Checks how Signal stores, calls and drops its handlers. Connecting returns an id, which later
 * serves to query or cut that one connection, and an optional tracker ties the handler to the life
 * of another object. The hardest rules concern changes made while an emit is running: removals
 * count at once, additions wait for the next emit. Handlers write to local counters or strings, so
 * the tests see both which ones ran and in what order.
 */
#include "engine/signal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wendleby::engine {
namespace {

TEST(Signal, HandlersRunInConnectionOrderWithTheArguments) {
    Signal<int, std::string> sig;
    std::vector<std::string> log;
    const auto a = sig.connect([&](int n, std::string s) { log.push_back("a" + std::to_string(n) + s); });
    const auto b = sig.connect([&](int n, std::string s) { log.push_back("b" + std::to_string(n) + s); });
    // Zero is kept for "not connected", the value a null handler gets from connect().
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    sig.emit(7, "x");
    EXPECT_EQ(log, (std::vector<std::string>{"a7x", "b7x"}));
    EXPECT_EQ(sig.connection_count(), 2u);
}

TEST(Signal, DisconnectStopsOneHandlerAndReportsWhetherItWasConnected) {
    Signal<> sig;
    int a = 0, b = 0;
    const auto ia = sig.connect([&] { ++a; });
    const auto ib = sig.connect([&] { ++b; });
    EXPECT_TRUE(sig.disconnect(ia));
    // The second try with the same id reports false, just like an id that was never given out.
    EXPECT_FALSE(sig.disconnect(ia));
    EXPECT_FALSE(sig.disconnect(12345));
    EXPECT_FALSE(sig.is_connected(ia));
    EXPECT_TRUE(sig.is_connected(ib));
    sig.emit();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    sig.disconnect_all();
    sig.emit();
    EXPECT_EQ(b, 1);
    EXPECT_EQ(sig.connection_count(), 0u);
    EXPECT_EQ(sig.connect(nullptr), 0u);
    EXPECT_EQ(sig.connection_count(), 0u);
}

TEST(Signal, ExpiredTrackerSkipsAndDropsTheHandler) {
    Signal<> sig;
    auto owner = std::make_shared<int>(0);
    int calls = 0;
    const auto id = sig.connect([&] { ++calls; }, owner);
    sig.emit();
    EXPECT_EQ(calls, 1);
    owner.reset();
    // Expiry counts as soon as the owner is gone; no emit is needed first to clear the connection
    // out.
    EXPECT_FALSE(sig.is_connected(id));
    EXPECT_EQ(sig.connection_count(), 0u);
    sig.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sig.disconnect(id));
}

// The emit has to hold the tracked object during the call. Without that, reset() would destroy the
// vector and the read through raw would touch freed memory.
TEST(Signal, TrackedObjectOutlivesTheHandlerThatReleasesIt) {
    Signal<> sig;
    auto owner = std::make_shared<std::vector<int>>(3, 1);
    std::vector<int>* raw = owner.get();
    size_t seen = 0;
    sig.connect(
        [&] {
            owner.reset();       // the last outside owner goes away mid-call...
            seen = raw->size();  // ...but the object is held until the handler returns
        },
        owner);
    sig.emit();
    EXPECT_EQ(seen, 3u);
    EXPECT_EQ(sig.connection_count(), 0u);
}

// Changes to the connections made from inside a handler, and what each emit then calls.
TEST(Signal, ReentrantChangesDuringEmit) {
    struct Case {
        const char* name;
        // Builds the connections; `log` records calls, `sig` is the signal under test.
        std::function<void(Signal<>&, std::string&)> setup;
        // The log is not cleared between the two emits, so the second string starts with the
        // first.
        std::string after_first, after_second;
    };
    const std::vector<Case> cases = {
        {"handler disconnects itself",
         [](Signal<>& sig, std::string& log) {
             // The id exists only after connect() returns, yet the handler needs it. The shared
             // box is captured empty and filled afterwards, and it outlives this setup function.
             auto id = std::make_shared<Signal<>::Id>();
             *id = sig.connect([&sig, &log, id] {
                 log += "a";
                 sig.disconnect(*id);
             });
             sig.connect([&log] { log += "b"; });
         },
         "ab", "abb"},
        {"handler disconnects a later one",
         [](Signal<>& sig, std::string& log) {
             auto later = std::make_shared<Signal<>::Id>();
             // The later handler is cut before its turn comes, so it does not run even in the emit
             // already under way.
             sig.connect([&sig, &log, later] {
                 log += "a";
                 sig.disconnect(*later);
             });
             *later = sig.connect([&log] { log += "b"; });
         },
         "a", "aa"},
        {"handler connects a new one",
         [](Signal<>& sig, std::string& log) {
             // Every run adds one more "n" handler, which first runs in the following emit. The
             // second emit therefore writes "a" and one "n", not two.
             sig.connect([&sig, &log] {
                 log += "a";
                 sig.connect([&log] { log += "n"; });
             });
         },
         "a", "aan"},
        {"handler emits again",
         [](Signal<>& sig, std::string& log) {
             auto depth = std::make_shared<int>(0);
             sig.connect([&sig, &log, depth] {
                 log += "(";
                 // Only the very first call emits again. The inner emit runs both handlers in
                 // full, "()b", before the outer one closes its bracket and goes on to its own
                 // "b".
                 if ((*depth)++ == 0) sig.emit();
                 log += ")";
             });
             sig.connect([&log] { log += "b"; });
         },
         "(()b)b", "(()b)b()b"},
        {"handler disconnects all, then connects",
         [](Signal<>& sig, std::string& log) {
             sig.connect([&sig, &log] {
                 log += "a";
                 // This cuts the running handler too, which then still uses its captures, so the
                 // emit must keep it alive until it returns. "b" is cut before its turn.
                 sig.disconnect_all();
                 sig.connect([&log] { log += "n"; });
             });
             sig.connect([&log] { log += "b"; });
         },
         "a", "an"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Signal<> sig;
        std::string log;
        c.setup(sig, log);
        sig.emit();
        EXPECT_EQ(log, c.after_first);
        sig.emit();
        EXPECT_EQ(log, c.after_second);
    }
}

TEST(Signal, MoveCarriesConnectionsAndIds) {
    Signal<int> a;
    int sum = 0;
    const auto id = a.connect([&](int n) { sum += n; });
    Signal<int> b(std::move(a));
    b.emit(2);
    EXPECT_EQ(sum, 2);
    EXPECT_TRUE(b.is_connected(id));
    Signal<int> c;
    c.connect([&](int n) { sum += 100 * n; });
    c = std::move(b);  // c's own handler is replaced
    c.emit(1);
    // The sum is 2 + 1. Had c kept its own handler, the emit would have added another 100.
    EXPECT_EQ(sum, 3);
    EXPECT_NE(c.connect([](int) {}), id);  // ids stay unique after a move
}

}  // namespace
}  // namespace wendleby::engine
