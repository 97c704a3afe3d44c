#pragma once

#include <memory>

#include "core/PreferencesStore.h"

namespace elvo::testing {

// A view model with the two members the provider uses, over the real preference store.
class TestPreferencesViewModel {
  public:
    const std::shared_ptr<PreferencesStore>& preferencesStore() const { return store_; }
    void updateKeyboardShortcuts() { ++keyboardShortcutUpdates; }
    int keyboardShortcutUpdates = 0;

  private:
    std::shared_ptr<PreferencesStore> store_ = PreferencesStore::create();
};

}  // namespace elvo::testing
