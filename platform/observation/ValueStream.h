#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/observation/Signal.h"

namespace platform::observation {

template <class T>
class ValueStream;

// A view of a stream that drops a value equal to the one its subscriber saw last.
template <class T>
class DedupedStream {
  public:
    using Equal = std::function<bool(const T&, const T&)>;

    DedupedStream(ValueStream<T>& source, Equal equal)
        : source_(source), equal_(std::move(equal)) {}

    [[nodiscard]] Subscription sink(std::function<void(const T&)> receive) {
        auto last = std::make_shared<std::optional<T>>();
        return source_.sink([last, equal = equal_, receive = std::move(receive)](const T& value) {
            if (*last && equal(**last, value)) {
                return;
            }
            *last = value;
            receive(value);
        });
    }

  private:
    ValueStream<T>& source_;
    Equal equal_;
};

// The change stream of a published value: a new subscriber receives the current value at once,
// then every value sent after it.
template <class T>
class ValueStream {
  public:
    explicit ValueStream(std::function<const T&()> current) : current_(std::move(current)) {}

    [[nodiscard]] Subscription sink(std::function<void(const T&)> receive) {
        receive(current_());
        return signal_.connect(std::move(receive));
    }

    DedupedStream<T> removeDuplicates() {
        return DedupedStream<T>(*this, [](const T& a, const T& b) { return a == b; });
    }
    DedupedStream<T> removeDuplicates(typename DedupedStream<T>::Equal equal) {
        return DedupedStream<T>(*this, std::move(equal));
    }

    void send(const T& value) const { signal_.emit(value); }

  private:
    std::function<const T&()> current_;
    Signal<T> signal_;
};

}  // namespace platform::observation
