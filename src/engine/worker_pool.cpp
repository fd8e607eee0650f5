#include "engine/worker_pool.hpp"

#include <algorithm>
#include <system_error>

namespace wendleby::engine {

namespace {
// The pool whose task the current thread is running, if any.
thread_local const WorkerPool* t_current_pool = nullptr;
}  // namespace

WorkerPool::WorkerPool(unsigned threads) {
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    workers_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) {
        try {
            workers_.emplace_back([this] { worker_loop(); });
        } catch (const std::system_error&) {
            break;  // out of threads: run with the ones we have (or inline, with none)
        }
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_ready_.notify_all();
    for (auto& w : workers_) w.join();  // workers only leave once the queue is empty
}

WorkerPool::TaskId WorkerPool::submit(std::function<void()> task) {
    if (!task) return 0;
    std::unique_lock lock(mutex_);
    const TaskId id = next_id_++;
    unfinished_.insert(id);
    if (workers_.empty()) {
        // No worker could be started: run it here, so it still runs exactly once.
        lock.unlock();
        Task inline_task{id, std::move(task)};
        run(inline_task);
        return id;
    }
    queue_.push_back(Task{id, std::move(task)});
    lock.unlock();
    work_ready_.notify_one();
    return id;
}

bool WorkerPool::is_done(TaskId id) const {
    std::lock_guard lock(mutex_);
    return !unfinished_.contains(id);
}

bool WorkerPool::on_own_worker() const {
    return t_current_pool == this;
}

void WorkerPool::wait(TaskId id) {
    if (on_own_worker()) return;
    std::unique_lock lock(mutex_);
    task_done_.wait(lock, [&] { return !unfinished_.contains(id); });
}

void WorkerPool::wait_all() {
    if (on_own_worker()) return;
    std::unique_lock lock(mutex_);
    task_done_.wait(lock, [&] { return unfinished_.empty(); });
}

void WorkerPool::run(Task& task) {
    const WorkerPool* outer = t_current_pool;
    t_current_pool = this;
    try {
        task.fn();
    } catch (...) {
        // Tasks report their own failures; one that throws still counts as run.
    }
    t_current_pool = outer;
    task.fn = nullptr;  // release what it captured before anyone is told it is done
    {
        std::lock_guard lock(mutex_);
        unfinished_.erase(task.id);
    }
    task_done_.notify_all();
}

void WorkerPool::worker_loop() {
    for (;;) {
        std::unique_lock lock(mutex_);
        work_ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing is left to run
        Task task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        run(task);
    }
}

}  // namespace wendleby::engine
