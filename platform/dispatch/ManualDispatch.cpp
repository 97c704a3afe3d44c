#include "platform/dispatch/ManualDispatch.h"

namespace platform::dispatch {

void ManualDispatch::async(Task task) {
    asyncAfter(0, std::move(task));
}

void ManualDispatch::asyncAfter(double seconds, Task task) {
    double due = now_ + (seconds > 0 ? seconds : 0);
    delayed_.emplace(std::make_pair(due, sequence_++), std::move(task));
}

bool ManualDispatch::isCurrent() const {
    return backgroundDepth_ == 0;
}

void ManualDispatch::post(Task task) {
    background_.push_back(std::move(task));
}

bool ManualDispatch::runOneDueMainTask() {
    auto first = delayed_.begin();
    if (first == delayed_.end() || first->first.first > now_) {
        return false;
    }
    Task task = std::move(first->second);
    delayed_.erase(first);
    task();
    return true;
}

bool ManualDispatch::runOneBackgroundTask() {
    if (background_.empty()) {
        return false;
    }
    Task task = std::move(background_.front());
    background_.pop_front();
    ++backgroundDepth_;
    task();
    --backgroundDepth_;
    return true;
}

std::size_t ManualDispatch::runUntilIdle() {
    std::size_t ran = 0;
    while (true) {
        if (runOneDueMainTask() || runOneBackgroundTask()) {
            ++ran;
            continue;
        }
        return ran;
    }
}

std::size_t ManualDispatch::advance(double seconds) {
    double target = now_ + (seconds > 0 ? seconds : 0);
    std::size_t ran = runUntilIdle();
    while (!delayed_.empty() && delayed_.begin()->first.first <= target) {
        now_ = delayed_.begin()->first.first;
        ran += runUntilIdle();
    }
    now_ = target;
    return ran + runUntilIdle();
}

}  // namespace platform::dispatch
