#pragma once

#include <memory>
#include <utility>

namespace platform::ui {

// A typed slot of the environment. A key is identified by its address, so each key is one
// `inline const` object in a header; its owner's folder defines it, which lets any layer (the
// settings host, a window toolkit, the string table) carry values without the toolkit knowing
// their types.
template <class T>
class EnvironmentKey {
  public:
    explicit EnvironmentKey(T defaultValue) : defaultValue_(std::move(defaultValue)) {}
    EnvironmentKey(const EnvironmentKey&) = delete;
    EnvironmentKey& operator=(const EnvironmentKey&) = delete;
    const T& defaultValue() const { return defaultValue_; }

  private:
    T defaultValue_;
};

// The values that flow down the view tree. A node's environment modifiers change it for the node
// and everything below; siblings and ancestors keep theirs. Copying is cheap: an environment is
// a shared chain of the values set on the way down, newest first.
class Environment {
  public:
    template <class T>
    const T& operator[](const EnvironmentKey<T>& key) const {
        for (const Entry* entry = head_.get(); entry; entry = entry->parent.get()) {
            if (entry->key == &key) {
                return *static_cast<const T*>(entry->value.get());
            }
        }
        return key.defaultValue();
    }

    template <class T>
    void set(const EnvironmentKey<T>& key, T value) {
        head_ = std::make_shared<const Entry>(
            Entry{&key, std::make_shared<const T>(std::move(value)), head_});
    }

    // The same values because the same chain: what one environment was copied from, unchanged.
    bool isSameAs(const Environment& other) const { return head_ == other.head_; }

    template <class T>
    Environment with(const EnvironmentKey<T>& key, T value) const {
        Environment copy = *this;
        copy.set(key, std::move(value));
        return copy;
    }

  private:
    struct Entry {
        const void* key;
        std::shared_ptr<const void> value;
        std::shared_ptr<const Entry> parent;
    };
    std::shared_ptr<const Entry> head_;
};

}  // namespace platform::ui
