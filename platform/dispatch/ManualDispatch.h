#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/dispatch/Queue.h"

namespace platform::dispatch {

// Deterministic dispatch for tests: a main queue and a background executor that run only when
// the test drains them, on the test's own thread, against a virtual clock. isCurrent() is exact:
// true inside a main-queue task, and outside any task on the thread that owns the main queue
// (none until adoptCurrentThread()); never inside a background task.
class ManualDispatch : public Queue, public Executor, public Clock {
  public:
    enum class Kind { main, background };
    struct PendingTask {
        Kind kind;
        double due;  // background tasks are due at once
        std::string label;
        bool operator==(const PendingTask&) const = default;
    };

    // Large enough for any real drain; a feedback loop stops here instead of hanging.
    static constexpr std::size_t defaultTaskBudget = 100000;

    void async(Task task, TaskLabel label = {}) override;
    void asyncAfter(double seconds, Task task, TaskLabel label = {}) override;
    bool isCurrent() const override;
    void post(Task task, TaskLabel label = {}) override;
    double now() const override { return now_; }

    // Runs every task that is due now, main and background alike, including the tasks they post,
    // until none is left. Returns the number of tasks run.
    std::size_t runUntilIdle();
    // The same for one side only: the other side's tasks, also those posted meanwhile, wait.
    std::size_t runMainUntilIdle();
    std::size_t runBackgroundUntilIdle();
    // Runs the one task runUntilIdle() would run next; false when nothing is due.
    bool runOneTask();
    // Moves the clock forward, running each delayed task at its due time.
    std::size_t advance(double seconds);

    // Main tasks (due now or later) and background tasks not yet run.
    std::size_t pendingMainTasks() const { return delayed_.size(); }
    std::size_t pendingBackgroundTasks() const { return background_.size(); }
    // Main tasks in due order, then background tasks in posting order.
    std::vector<PendingTask> pending() const;
    // One line per pending task: "main at 1.5: Store.cpp:40", "background: refresh".
    std::string describePending() const;

    // A drain that runs more tasks than the budget stops and reports its last tasks and what is
    // pending to the handler; the default handler prints the report and aborts the process.
    void setTaskBudget(std::size_t budget) { budget_ = budget; }
    std::size_t taskBudget() const { return budget_; }
    void onBudgetExceeded(std::function<void(const std::string& report)> handler) {
        budgetExceeded_ = std::move(handler);
    }
    // The labels of the last tasks run, oldest first.
    std::vector<std::string> lastTaskLabels() const { return {recent_.begin(), recent_.end()}; }

    // Makes the calling thread the owner of the main queue, or no thread.
    void adoptCurrentThread() { owner_ = std::this_thread::get_id(); }
    void releaseOwnerThread() { owner_ = std::thread::id(); }

  private:
    enum class Running { nothing, main, background };
    struct Entry {
        Task task;
        std::string label;
    };

    bool mainTaskDue() const;
    bool runOneDueMainTask();
    bool runOneBackgroundTask();
    void run(Entry entry, Running kind);
    // Runs `step` while `hasWork` holds, until the budget is spent.
    template <class HasWork, class Step>
    std::size_t drain(HasWork hasWork, Step step);
    std::string budgetReport() const;

    double now_ = 0;
    std::uint64_t sequence_ = 0;
    std::map<std::pair<double, std::uint64_t>, Entry> delayed_;
    std::deque<Entry> background_;
    std::deque<std::string> recent_;
    std::size_t budget_ = defaultTaskBudget;
    std::function<void(const std::string&)> budgetExceeded_;
    // Read by isCurrent() on any thread.
    std::atomic<Running> running_{Running::nothing};
    std::atomic<std::thread::id> runner_{};
    std::atomic<std::thread::id> owner_{};
};

}  // namespace platform::dispatch
