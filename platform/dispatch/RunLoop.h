#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/dispatch/Queue.h"

namespace platform::dispatch {

// The main queue of a running program: tasks may be posted from any thread and run on the thread
// that drives the loop, in due order, against the steady clock.
class RunLoop : public Queue, public Clock {
  public:
    RunLoop();
    void async(Task task, TaskLabel label = {}) override;
    void asyncAfter(double seconds, Task task, TaskLabel label = {}) override;
    bool isCurrent() const override;
    double now() const override;

    // Runs due tasks until none is due and none will be due within `seconds`.
    void runFor(double seconds);
    // Runs every task that is due now. Returns the number run.
    std::size_t runDue();
    // Makes the calling thread the one that drives the loop.
    void adoptCurrentThread();

  private:
    using TimePoint = std::chrono::steady_clock::time_point;
    std::chrono::steady_clock::time_point start_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::uint64_t sequence_ = 0;
    std::map<std::pair<TimePoint, std::uint64_t>, Task> tasks_;
    std::thread::id owner_;
};

}  // namespace platform::dispatch
