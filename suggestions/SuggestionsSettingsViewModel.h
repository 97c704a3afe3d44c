#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/observation/ObservableObject.h"
#include "platform/observation/Published.h"
#include "platform/services/FileManager.h"
#include "platform/services/SearchReceiverPreferences.h"
#include "platform/services/Workspace.h"
#include "suggestions/SuggestionsAppSetting.h"

namespace elvo {

// The apps that can feed the assistant's suggestions, one setting object each, sorted by display
// name as a file browser sorts. The list is rebuilt whole when the suggestion settings change
// elsewhere (the distributed notification) or the search index's receivers change. Every
// rebuild runs on the main queue, one at a time, so `appSettings` is only written where the
// views read it. The observation ends with the model.
class SuggestionsSettingsViewModel
    : public platform::observation::ObservableObject,
      public std::enable_shared_from_this<SuggestionsSettingsViewModel> {
  public:
    // Registers the observer and loads the list before returning. Main thread.
    static std::shared_ptr<SuggestionsSettingsViewModel> create();
    ~SuggestionsSettingsViewModel() override;
    SuggestionsSettingsViewModel(const SuggestionsSettingsViewModel&) = delete;
    SuggestionsSettingsViewModel& operator=(const SuggestionsSettingsViewModel&) = delete;

    // Built-in apps that are always candidates, and those that also show suggestions; each call
    // builds a new set.
    static std::set<std::string> defaultSuggestionsAppIds();
    static std::set<std::string> suggestionsClientAppIds();
    // Never listed, whatever else holds.
    static const std::set<std::string>& excludedBundleIds();
    // Apps at paths beginning with one of these are never listed; tried in this order.
    static const std::vector<std::string>& excludedLocationPrefixes();

    // The rows of the sheet, sorted; empty until the first load. Only the model writes it.
    platform::observation::Published<std::vector<std::shared_ptr<SuggestionsAppSetting>>>
        appSettings{*this, {}};
    std::optional<platform::foundation::ObserverToken> notificationToken;

    // Rebuilds the list from scratch.
    void loadAppSettings();
    // The bundle identifiers the receiver preferences name (their numbers are ignored).
    std::set<std::string> lanthornReceiverBundleIds();
    // Made on first read, with a handler that reloads the list on the main queue.
    const std::shared_ptr<platform::services::SearchReceiverPreferences>& lanthornPreferences();

  private:
    SuggestionsSettingsViewModel() = default;

    // What one load asks of the platform for every candidate.
    struct Services {
        std::shared_ptr<platform::services::Workspace> workspace;
        std::shared_ptr<platform::services::FileManager> fileManager;
        std::set<std::string> clientIds;
    };
    std::shared_ptr<SuggestionsAppSetting> makeAppSetting(const std::string& bundleId,
                                                          const Services& platform);

    std::shared_ptr<platform::services::SearchReceiverPreferences> lanthornPreferences_;
    std::shared_ptr<platform::foundation::DistributedNotificationCenter> center_;
};

}  // namespace elvo
