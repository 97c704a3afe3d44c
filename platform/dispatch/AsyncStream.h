#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/dispatch/Cancellation.h"
#include "platform/dispatch/Queue.h"

namespace platform::dispatch {

// An asynchronous sequence with one producer side and one consumer. The producer yields values
// and finishes from any thread; the consumer receives every value in order, one at a time, on an
// executor of its choice, and then the end. Values yielded before the consumer arrives wait for
// it; values yielded after the end are dropped. A producer that never finishes keeps its
// consumer waiting, as a platform sequence that never ends does.
template <class T>
class AsyncStream {
    struct State;

  public:
    using Element = std::function<void(const T&)>;
    using Finished = std::function<void()>;

    class Continuation {
      public:
        void yield(T value) const { state_->yield(std::move(value)); }
        void finish() const { state_->finish(); }
        // True once the stream has ended, or when every consumer handle is gone before an
        // iteration started: nothing will ever read what is yielded.
        bool isAbandoned() const { return state_->isAbandoned(); }

      private:
        friend class AsyncStream;
        explicit Continuation(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    static std::pair<AsyncStream, Continuation> make() {
        auto state = std::make_shared<State>();
        auto consumer = std::make_shared<char>();
        state->consumer = consumer;
        return {AsyncStream(state, consumer), Continuation(state)};
    }

    // Starts the one iteration of this stream. Each value and the end are delivered by tasks
    // posted to `executor`, which must outlive the stream. Cancelling `cancellation` ends the
    // iteration as the end of the stream does: values not yet delivered are dropped, and
    // `finished` runs.
    void forEach(Executor& executor, Element element, Finished finished,
                 const std::shared_ptr<Cancellation>& cancellation = nullptr) const {
        state_->iterate(executor, std::move(element), std::move(finished));
        if (cancellation) {
            cancellation->onCancel([weak = std::weak_ptr<State>(state_)] {
                if (auto state = weak.lock()) {
                    state->cancel();
                }
            });
        }
    }

  private:
    struct State : std::enable_shared_from_this<State> {
        std::mutex mutex;
        std::deque<T> buffer;
        bool finishing = false;
        bool ended = false;
        bool delivering = false;
        bool iterating = false;
        Executor* executor = nullptr;
        Element element;
        Finished finished;
        std::weak_ptr<char> consumer;

        bool isAbandoned() {
            std::lock_guard lock(mutex);
            return ended || (!iterating && consumer.expired());
        }

        void yield(T value) {
            std::lock_guard lock(mutex);
            if (finishing) {
                return;
            }
            buffer.push_back(std::move(value));
            scheduleLocked();
        }

        void finish() {
            std::lock_guard lock(mutex);
            finishing = true;
            scheduleLocked();
        }

        void cancel() {
            std::lock_guard lock(mutex);
            buffer.clear();
            finishing = true;
            scheduleLocked();
        }

        void iterate(Executor& on, Element onElement, Finished onFinished) {
            std::lock_guard lock(mutex);
            if (iterating) {
                return;
            }
            iterating = true;
            executor = &on;
            element = std::move(onElement);
            finished = std::move(onFinished);
            scheduleLocked();
        }

        void scheduleLocked() {
            if (!iterating || delivering || ended || (buffer.empty() && !finishing)) {
                return;
            }
            delivering = true;
            executor->post([self = this->shared_from_this()] { self->deliver(); });
        }

        void deliver() {
            while (true) {
                std::unique_lock lock(mutex);
                if (!buffer.empty()) {
                    T value = std::move(buffer.front());
                    buffer.pop_front();
                    lock.unlock();
                    element(value);
                    continue;
                }
                delivering = false;
                if (finishing && !ended) {
                    ended = true;
                    Finished onFinished = std::move(finished);
                    element = nullptr;
                    lock.unlock();
                    if (onFinished) {
                        onFinished();
                    }
                }
                return;
            }
        }
    };

    AsyncStream(std::shared_ptr<State> state, std::shared_ptr<char> consumer)
        : state_(std::move(state)), consumer_(std::move(consumer)) {}
    std::shared_ptr<State> state_;
    // Alive while any copy of this consumer handle is.
    std::shared_ptr<char> consumer_;
};

}  // namespace platform::dispatch
