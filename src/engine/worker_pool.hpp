// A fixed set of worker threads running submitted tasks in submission order.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

namespace wendleby::engine {

// Tasks run exactly once, on some worker, and hand their results back themselves (the game has them post a
// deferred call to the main thread). Every task submitted is run before the destructor returns, including
// tasks submitted by other tasks while the pool shuts down. A task that throws is treated as finished.
//
// submit(), is_done(), wait() and wait_all() may be called from any thread. wait() and wait_all() called from
// inside one of this pool's own tasks would wait on themselves; they return at once there instead.
class WorkerPool {
  public:
    using TaskId = uint64_t;

    // 0 threads means hardware_concurrency(), clamped to [1, 8].
    explicit WorkerPool(unsigned threads = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues the task; ids count up from 1. An empty function is not queued and gives 0.
    TaskId submit(std::function<void()> task);
    // True once the task has run. Ids never handed out (0 included) count as done, so waiting on them
    // returns.
    bool is_done(TaskId id) const;
    void wait(TaskId id);
    // Waits until every task submitted so far, and any they submit, has run.
    void wait_all();

    unsigned thread_count() const { return static_cast<unsigned>(workers_.size()); }

  private:
    struct Task {
        TaskId id;
        std::function<void()> fn;
    };

    void worker_loop();
    void run(Task& task);
    bool on_own_worker() const;

    mutable std::mutex mutex_;
    std::condition_variable work_ready_;
    std::condition_variable task_done_;
    std::deque<Task> queue_;
    std::unordered_set<TaskId> unfinished_;  // queued or running
    TaskId next_id_ = 1;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace wendleby::engine
