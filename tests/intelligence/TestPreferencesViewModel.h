#pragma once

#include <atomic>
#include <memory>

namespace elvo::testing {

// The store as the provider sees it: the sign-up flag of the assistant user defaults.
class TestPreferencesStore {
  public:
    bool userSignedUpForBV() const { return signedUp_.load(); }
    void setUserSignedUpForBV(bool signedUp) {
        signedUp_ = signedUp;
        ++writes_;
    }
    int writes() const { return writes_.load(); }

  private:
    std::atomic<bool> signedUp_{false};
    std::atomic<int> writes_{0};
};

// A view model with the two members the provider uses.
class TestPreferencesViewModel {
  public:
    const std::shared_ptr<TestPreferencesStore>& preferencesStore() const { return store_; }
    void updateKeyboardShortcuts() { ++keyboardShortcutUpdates; }
    int keyboardShortcutUpdates = 0;

  private:
    std::shared_ptr<TestPreferencesStore> store_ = std::make_shared<TestPreferencesStore>();
};

}  // namespace elvo::testing
