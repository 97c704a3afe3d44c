#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>

#include "platform/dispatch/Queue.h"

namespace platform::dispatch {

// Deterministic dispatch for tests: a main queue and a background executor that run only when
// the test drains them, on the test's own thread, against a virtual clock. Background tasks
// count as "off the main queue" while they run, so code that checks isCurrent() behaves as it
// would on a device.
class ManualDispatch : public Queue, public Executor, public Clock {
  public:
    void async(Task task) override;
    void asyncAfter(double seconds, Task task) override;
    bool isCurrent() const override;
    void post(Task task) override;
    double now() const override { return now_; }

    // Runs every task that is due now, main and background alike, including the tasks they post,
    // until none is left. Returns the number of tasks run.
    std::size_t runUntilIdle();
    // Moves the clock forward, running each delayed task at its due time.
    std::size_t advance(double seconds);

    std::size_t pendingMainTasks() const { return delayed_.size(); }
    std::size_t pendingBackgroundTasks() const { return background_.size(); }

  private:
    bool runOneDueMainTask();
    bool runOneBackgroundTask();

    double now_ = 0;
    std::uint64_t sequence_ = 0;
    std::map<std::pair<double, std::uint64_t>, Task> delayed_;
    std::deque<Task> background_;
    int backgroundDepth_ = 0;
};

}  // namespace platform::dispatch
