/*
 * Keeps tasks from any thread in a map sorted by due time, under one mutex, and runs them on the
 * thread that calls runDue() or runFor(). runFor() alternates between draining what is due and
 * sleeping on the condition variable. The constructing thread counts as the owner for isCurrent()
 * until another adopts the loop.
 */
#include "platform/dispatch/RunLoop.h"

namespace platform::dispatch {

RunLoop::RunLoop() : start_(std::chrono::steady_clock::now()), owner_(std::this_thread::get_id()) {}

void RunLoop::async(Task task, TaskLabel label) {
    asyncAfter(0, std::move(task), label);
}

void RunLoop::asyncAfter(double seconds, Task task, TaskLabel) {
    auto due = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    {
        std::lock_guard lock(mutex_);
        tasks_.emplace(std::make_pair(due, sequence_++), std::move(task));
    }
    // Wakes a sleeping runFor(), since the new task may be due before the moment it sleeps until.
    wake_.notify_one();
}

bool RunLoop::isCurrent() const {
    std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == owner_;
}

double RunLoop::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void RunLoop::adoptCurrentThread() {
    std::lock_guard lock(mutex_);
    owner_ = std::this_thread::get_id();
}

std::size_t RunLoop::runDue() {
    std::size_t ran = 0;
    while (true) {
        Task task;
        {
            std::lock_guard lock(mutex_);
            auto first = tasks_.begin();
            if (first == tasks_.end() || first->first.first > std::chrono::steady_clock::now()) {
                return ran;
            }
            task = std::move(first->second);
            tasks_.erase(first);
        }
        // Runs with the mutex released, because a task that posts another or calls isCurrent()
        // locks it again.
        task();
        ++ran;
    }
}

void RunLoop::runFor(double seconds) {
    auto end = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    while (true) {
        runDue();
        std::unique_lock lock(mutex_);
        // Sleeps until the next task or the end, whichever is earlier: with 5 seconds left and a
        // task due in 2, it waits 2. A wake-up before then just repeats the loop.
        auto next = tasks_.empty() ? end : std::min(end, tasks_.begin()->first.first);
        if (next >= end && std::chrono::steady_clock::now() >= end) {
            return;
        }
        wake_.wait_until(lock, next);
        if (std::chrono::steady_clock::now() >= end &&
            (tasks_.empty() || tasks_.begin()->first.first > end)) {
            return;
        }
    }
}

}  // namespace platform::dispatch
