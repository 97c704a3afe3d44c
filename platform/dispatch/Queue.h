#pragma once

#include <functional>

#include "platform/dispatch/TaskLabel.h"

namespace platform::dispatch {

using Task = std::function<void()>;

// A serial queue, such as the main queue: tasks run one at a time in the order they are due.
class Queue {
  public:
    virtual ~Queue() = default;
    // The label names the task in a test queue's reports; by default, where it was posted.
    virtual void async(Task task, TaskLabel label = {}) = 0;
    virtual void asyncAfter(double seconds, Task task, TaskLabel label = {}) = 0;
    // True while the calling code runs as part of this queue's work.
    virtual bool isCurrent() const = 0;
};

// Work "on any thread": tasks may run concurrently and in any order.
class Executor {
  public:
    virtual ~Executor() = default;
    virtual void post(Task task, TaskLabel label = {}) = 0;
};

// Seconds since an arbitrary origin; virtual in tests.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

}  // namespace platform::dispatch
