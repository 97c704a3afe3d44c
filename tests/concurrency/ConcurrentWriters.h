#pragma once

#include <barrier>
#include <thread>
#include <vector>

namespace elvo::testing {

// Runs `write(thread, i)` for i below `perThread` on each of `threads` threads, all let go at
// once, and returns when every one has finished.
template <class Write>
void writeFromThreads(int threads, int perThread, Write write) {
    std::barrier start(threads);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        running.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < perThread; ++i) {
                write(t, i);
            }
        });
    }
    for (auto& thread : running) {
        thread.join();
    }
}

}  // namespace elvo::testing
