/*
 * Declares a pool whose size is fixed at construction; its threads take posted tasks from one
 * shared queue, and destruction waits for them.
 */
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dispatch/Queue.h"

namespace platform::dispatch {

// Background work of a running program on a few worker threads.
class ThreadPool : public Executor {
  public:
    explicit ThreadPool(unsigned threads = 2);
    ~ThreadPool() override;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void post(Task task, TaskLabel label = {}) override;

  private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    // Guarded by mutex_, as tasks_ is; once set it is not cleared.
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace platform::dispatch
