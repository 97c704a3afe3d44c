/*
 * Holds posted tasks in two containers, main tasks in a map sorted by due time and background
 * tasks in posting order, and runs them on whichever thread calls a drain. The public drains share
 * one loop with a task budget, and every task passes through run(), which records its label and
 * what kind is running for isCurrent(). Time moves only in advance(), so a delayed task waits
 * until the clock is moved to its due time.
 */
#include "platform/dispatch/ManualDispatch.h"

#include <cstdio>
#include <cstdlib>

namespace platform::dispatch {

namespace {

constexpr std::size_t kRecentLabels = 10;
constexpr std::size_t kReportedPending = 20;

std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string describe(const ManualDispatch::PendingTask& task) {
    return (task.kind == ManualDispatch::Kind::main ? "main at " + shortNumber(task.due)
                                                    : std::string("background")) +
           ": " + task.label;
}

}  // namespace

void ManualDispatch::async(Task task, TaskLabel label) {
    asyncAfter(0, std::move(task), label);
}

void ManualDispatch::asyncAfter(double seconds, Task task, TaskLabel label) {
    // A negative or NaN delay fails the comparison and counts as zero, so no task is due before
    // the present.
    double due = now_ + (seconds > 0 ? seconds : 0);
    // The sequence number keeps tasks with equal due times in posting order and their keys
    // distinct. At time 2, a delay of 1 and then a delay of 0 give keys (3, 0) and (2, 1), so the
    // second runs first. The label becomes a string here because its text may not outlive the
    // call.
    delayed_.emplace(std::make_pair(due, sequence_++), Entry{std::move(task), label.description()});
}

bool ManualDispatch::isCurrent() const {
    auto self = std::this_thread::get_id();
    // Inside a task the kind of task decides, even on the owner thread, so a background task there
    // gets false. Other threads fall through to the owner check.
    if (runner_.load() == self) {
        Running running = running_.load();
        if (running != Running::nothing) {
            return running == Running::main;
        }
    }
    return owner_.load() == self;
}

void ManualDispatch::post(Task task, TaskLabel label) {
    background_.push_back(Entry{std::move(task), label.description()});
}

void ManualDispatch::run(Entry entry, Running kind) {
    // Recorded before the task runs, so a report made by a drain inside the task already lists it.
    recent_.push_back((kind == Running::main ? "main: " : "background: ") + entry.label);
    if (recent_.size() > kRecentLabels) {
        recent_.pop_front();
    }
    // A task may drain the queue itself; what ran around it is restored afterwards.
    Running outer = running_.exchange(kind);
    std::thread::id outerRunner = runner_.exchange(std::this_thread::get_id());
    entry.task();
    runner_ = outerRunner;
    running_ = outer;
}

bool ManualDispatch::runOneDueMainTask() {
    auto first = delayed_.begin();
    if (first == delayed_.end() || first->first.first > now_) {
        return false;
    }
    // Taken out of the map before it runs, because the task may post or drain: left in place, it
    // could be run a second time by a nested drain.
    Entry entry = std::move(first->second);
    delayed_.erase(first);
    run(std::move(entry), Running::main);
    return true;
}

bool ManualDispatch::runOneBackgroundTask() {
    if (background_.empty()) {
        return false;
    }
    Entry entry = std::move(background_.front());
    background_.pop_front();
    run(std::move(entry), Running::background);
    return true;
}

bool ManualDispatch::runOneTask() {
    // A background task runs only when no main task is due.
    return runOneDueMainTask() || runOneBackgroundTask();
}

bool ManualDispatch::mainTaskDue() const {
    return !delayed_.empty() && delayed_.begin()->first.first <= now_;
}

template <class HasWork, class Step>
std::size_t ManualDispatch::drain(HasWork hasWork, Step step) {
    std::size_t ran = 0;
    while (hasWork()) {
        // Checked only while work remains: with a budget of 3, exactly three tasks finish quietly
        // and a fourth one waiting triggers the report. Each drain counts from zero, nested ones
        // included. If the handler returns, the remaining tasks stay queued.
        if (ran >= budget_) {
            std::string report = budgetReport();
            if (budgetExceeded_) {
                budgetExceeded_(report);
            } else {
                std::fprintf(stderr, "%s\n", report.c_str());
                std::fflush(stderr);
                std::abort();
            }
            return ran;
        }
        step();
        ++ran;
    }
    return ran;
}

std::size_t ManualDispatch::runUntilIdle() {
    return drain([this] { return mainTaskDue() || !background_.empty(); },
                 [this] { runOneTask(); });
}

std::size_t ManualDispatch::runMainUntilIdle() {
    return drain([this] { return mainTaskDue(); }, [this] { runOneDueMainTask(); });
}

std::size_t ManualDispatch::runBackgroundUntilIdle() {
    return drain([this] { return !background_.empty(); }, [this] { runOneBackgroundTask(); });
}

std::size_t ManualDispatch::advance(double seconds) {
    double target = now_ + (seconds > 0 ? seconds : 0);
    std::size_t ran = runUntilIdle();
    while (!delayed_.empty() && delayed_.begin()->first.first <= target) {
        // The clock stops at each due time, so tasks read the time they were due. From 0,
        // advance(5) with a task due at 2 sets the clock to 2; if that task posts another with a
        // delay of 1, it runs at 3 in the same call, and the clock ends at 5.
        now_ = delayed_.begin()->first.first;
        ran += runUntilIdle();
    }
    now_ = target;
    return ran + runUntilIdle();
}

std::vector<ManualDispatch::PendingTask> ManualDispatch::pending() const {
    std::vector<PendingTask> tasks;
    for (const auto& [key, entry] : delayed_) {
        tasks.push_back({Kind::main, key.first, entry.label});
    }
    for (const auto& entry : background_) {
        tasks.push_back({Kind::background, now_, entry.label});
    }
    return tasks;
}

std::string ManualDispatch::describePending() const {
    std::string text;
    for (const auto& task : pending()) {
        text += describe(task) + "\n";
    }
    return text;
}

std::string ManualDispatch::budgetReport() const {
    std::string text = "ManualDispatch: " + std::to_string(budget_) +
                       " tasks ran and the queues are still not idle (a task that posts itself "
                       "again?). The last tasks:\n";
    for (const auto& label : recent_) {
        text += "  " + label + "\n";
    }
    auto tasks = pending();
    text += "Pending (" + std::to_string(tasks.size()) + "):\n";
    // The heading gives the full count, but only the first entries are listed, main tasks before
    // background ones.
    for (std::size_t i = 0; i < tasks.size() && i < kReportedPending; ++i) {
        text += "  " + describe(tasks[i]) + "\n";
    }
    return text;
}

}  // namespace platform::dispatch
