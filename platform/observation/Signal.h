#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/observation/Subscription.h"

namespace platform::observation {

// A list of handlers called in connection order on emit(). A handler may connect or cancel
// handlers (itself included) while it runs; a handler connected during an emit is first called
// by the next one. Single-threaded: the owner's thread connects and emits.
template <class... Args>
class Signal {
  public:
    using Handler = std::function<void(const Args&...)>;

    Signal() : slots_(std::make_shared<Slots>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription connect(Handler handler) {
        auto id = slots_->nextId++;
        slots_->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<Slots> weak = slots_;
        return Subscription([weak, id] {
            if (auto slots = weak.lock()) {
                std::erase_if(slots->entries, [id](const Entry& e) { return e.id == id; });
            }
        });
    }

    void emit(const Args&... args) const {
        auto snapshot = slots_->entries;
        for (const auto& entry : snapshot) {
            if (isConnected(entry.id)) {
                (*entry.handler)(args...);
            }
        }
    }

    std::size_t handlerCount() const { return slots_->entries.size(); }

  private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct Slots {
        std::uint64_t nextId = 0;
        std::vector<Entry> entries;
    };

    bool isConnected(std::uint64_t id) const {
        for (const auto& entry : slots_->entries) {
            if (entry.id == id) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<Slots> slots_;
};

}  // namespace platform::observation
