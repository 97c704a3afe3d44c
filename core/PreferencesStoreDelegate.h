#pragma once

namespace elvo {

class PreferencesStore;

// The store's callbacks to the one object that mirrors it (the view model). The store holds its
// delegate weakly and calls it on the main thread.
class PreferencesStoreDelegate {
  public:
    virtual ~PreferencesStoreDelegate() = default;
    // After every cache update: twice per refresh (after the lid state, and at the end).
    virtual void PreferencesDidChange(PreferencesStore& store) = 0;
    // When the lid opens, after the lid state was updated.
    virtual void deviceLidDidOpen(PreferencesStore& store) = 0;
    // When a configuration-profile change lists the application-access payload type.
    virtual void profilePreferencesDidChange(PreferencesStore& store) = 0;
};

}  // namespace elvo
