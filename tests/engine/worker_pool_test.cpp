/*
 * Checks that a worker pool runs each task once, that waiting ends when it should, and that
 * destroying the pool loses no work. Tasks report through atomics, and where order matters a
 * promise holds a worker back until the test opens it, so nothing depends on sleeps.
 */
#include "engine/worker_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <vector>

namespace wendleby::engine {
namespace {

TEST(WorkerPool, ThreadCount) {
    WorkerPool automatic;
    EXPECT_GE(automatic.thread_count(), 1u);
    EXPECT_LE(automatic.thread_count(), 8u);
    WorkerPool three(3);
    EXPECT_EQ(three.thread_count(), 3u);
}

TEST(WorkerPool, ManyTasksEachRunExactlyOnce) {
    WorkerPool pool(4);
    constexpr int kTasks = 2000;
    // Sized up front because atomics cannot be moved, so the vector cannot grow. It is destroyed
    // before the pool, so wait_all must come before any exit from the test.
    std::vector<std::atomic<int>> runs(kTasks);
    std::vector<WorkerPool::TaskId> ids;
    for (int i = 0; i < kTasks; ++i) ids.push_back(pool.submit([&runs, i] { runs[i].fetch_add(1); }));
    pool.wait_all();
    for (int i = 0; i < kTasks; ++i) {
        ASSERT_EQ(runs[i].load(), 1) << i;
        ASSERT_TRUE(pool.is_done(ids[i]));
    }
}

TEST(WorkerPool, WaitBlocksUntilTheTaskHasRunAndReturnsAtOnceAfter) {
    WorkerPool pool(2);
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::atomic<bool> ran{false};
    const auto id = pool.submit([open, &ran] {
        open.wait();
        ran = true;
    });
    EXPECT_NE(id, 0u);
    // Certain and not a race: the task cannot finish before the gate opens.
    EXPECT_FALSE(pool.is_done(id));
    gate.set_value();
    pool.wait(id);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(pool.is_done(id));
    pool.wait(id);  // already done
    // An empty task is not queued and gets id 0, which always counts as done.
    EXPECT_EQ(pool.submit(nullptr), 0u);
    EXPECT_TRUE(pool.is_done(0));
    pool.wait(0);
}

TEST(WorkerPool, DestructionRunsEverythingStillQueued) {
    std::atomic<int> count{0};
    std::promise<void> gate;
    {
        WorkerPool pool(1);
        std::shared_future<void> open = gate.get_future().share();
        pool.submit([open, &count] {
            open.wait();  // holds the only worker while the rest queue up
            ++count;
        });
        for (int i = 0; i < 200; ++i) pool.submit([&count] { ++count; });
        // Must come before the scope closes, or the destructor would wait for a worker that is
        // never released.
        gate.set_value();
    }
    EXPECT_EQ(count.load(), 201);
}

// A task that queues the next link of a chain, up to `left` links.
void chain_link(WorkerPool& pool, std::atomic<int>& count, int left) {
    ++count;
    // The next link is queued while this one still runs, so there is no moment between links with
    // no task pending.
    if (left > 1) pool.submit([&pool, &count, left] { chain_link(pool, count, left - 1); });
}

TEST(WorkerPool, TasksQueuedByTasksAreWaitedForAndNeverLostAtShutdown) {
    std::atomic<int> waited{0};
    WorkerPool pool(2);
    pool.submit([&] { chain_link(pool, waited, 50); });
    pool.wait_all();
    EXPECT_EQ(waited.load(), 50);

    std::atomic<int> at_shutdown{0};
    {
        auto doomed = std::make_unique<WorkerPool>(2);
        // The tasks need this reference: reset() empties the pointer before it destroys the pool,
        // so they could not go through doomed.
        WorkerPool& p = *doomed;
        p.submit([&] { chain_link(p, at_shutdown, 50); });
        doomed.reset();
    }
    EXPECT_EQ(at_shutdown.load(), 50);
}

TEST(WorkerPool, ThrowingTaskCountsAsDoneAndWaitInsideATaskDoesNotHang) {
    // With a single worker, an exception that ended its thread would leave the next task without
    // anyone to run it.
    WorkerPool pool(1);
    const auto bad = pool.submit([] { throw std::runtime_error("broken"); });
    pool.wait(bad);
    EXPECT_TRUE(pool.is_done(bad));
    std::atomic<bool> after{false};
    pool.submit([&] {
        pool.wait_all();  // would wait on itself: returns at once instead
        after = true;
    });
    pool.wait_all();
    EXPECT_TRUE(after);
}

}  // namespace
}  // namespace wendleby::engine
