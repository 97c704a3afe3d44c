/*
 * Gathers candidate bundle identifiers from three sources, drops those without a location or on an
 * exclusion list, and publishes one setting object for each of the rest in name order. The model
 * must be owned by a shared pointer before its first load, because that load sets up the receiver
 * preferences with a weak reference to it. After that, two triggers lead back to loadAppSettings:
 * the distributed notification through reloadLater, and the receiver preferences through their own
 * handler. Both hold the model weakly, so neither keeps it alive.
 */
#include "suggestions/SuggestionsSettingsViewModel.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/foundation/Collator.h"
#include "platform/services/FileManager.h"
#include "platform/services/SuggestionsDomain.h"
#include "platform/services/SystemDirectories.h"
#include "platform/services/Workspace.h"
#include "suggestions/NormalAppSetting.h"
#include "suggestions/SuggestionsClientAppSetting.h"

namespace elvo {

namespace {

namespace services = platform::services;

// Runs the model's work on the main queue, if the model still exists when its turn comes.
std::function<void()> reloadLater(std::weak_ptr<SuggestionsSettingsViewModel> weak) {
    platform::dispatch::Queue* mainQueue = &platform::mainQueue();
    return [weak = std::move(weak), mainQueue] {
        // Queued even if the notification arrives on the main thread, so a reload does not run
        // inside the code that posted it. The weak pointer is locked only when the queued block
        // runs, since the model may go away in between.
        mainQueue->async([weak] {
            if (auto model = weak.lock()) {
                model->loadAppSettings();
            }
        });
    };
}

}  // namespace

std::shared_ptr<SuggestionsSettingsViewModel> SuggestionsSettingsViewModel::create() {
    // make_shared cannot reach the private constructor, hence the plain new.
    std::shared_ptr<SuggestionsSettingsViewModel> model(new SuggestionsSettingsViewModel());
    model->center_ = platform::service<platform::foundation::DistributedNotificationCenter>();
    auto reload = reloadLater(model);
    model->notificationToken = model->center_->addObserver(
        services::suggestions::settingsChangedNotification, {},
        [reload](const platform::foundation::Notification&) { reload(); });
    model->loadAppSettings();
    return model;
}

SuggestionsSettingsViewModel::~SuggestionsSettingsViewModel() {
    if (center_ && notificationToken) {
        center_->removeObserver(*notificationToken);
    }
}

// Nine of these eleven are client apps as well. com.ostrel.Jotwell and com.ostrel.Snapla are not,
// so makeAppSetting gives them a NormalAppSetting.
std::set<std::string> SuggestionsSettingsViewModel::defaultSuggestionsAppIds() {
    return {"com.ostrel.Tembra", "com.ostrel.Folkar",  "com.ostrel.quirl",  "com.ostrel.brisa",
            "com.ostrel.Wayfar", "com.ostrel.Terrin",  "com.ostrel.Chatto", "com.ostrel.audiva",
            "com.ostrel.nudgel", "com.ostrel.Jotwell", "com.ostrel.Snapla"};
}

// This list decides the type of setting object in makeAppSetting. Its entries are candidates too,
// so com.ostrel.Vidline and com.ostrel.Paginar are considered although the default list lacks
// them.
std::set<std::string> SuggestionsSettingsViewModel::suggestionsClientAppIds() {
    return {"com.ostrel.Tembra", "com.ostrel.Folkar",  "com.ostrel.quirl",  "com.ostrel.brisa",
            "com.ostrel.Wayfar", "com.ostrel.Terrin",  "com.ostrel.Chatto", "com.ostrel.audiva",
            "com.ostrel.nudgel", "com.ostrel.Vidline", "com.ostrel.Paginar"};
}

const std::set<std::string>& SuggestionsSettingsViewModel::excludedBundleIds() {
    static const std::set<std::string> excluded = {"com.ostrel.Glyphswap"};
    return excluded;
}

const std::vector<std::string>& SuggestionsSettingsViewModel::excludedLocationPrefixes() {
    // The closing slash confines a match to the directory itself: /OstrelInternal/Tool.app
    // matches, /OstrelInternalTools/Tool.app does not.
    static const std::vector<std::string> prefixes = {
        "/OstrelInternal/",
        services::systemCoreServicesDirectory + "/",
        services::systemFrameworksDirectory + "/",
        services::systemPrivateFrameworksDirectory + "/",
    };
    return prefixes;
}

void SuggestionsSettingsViewModel::loadAppSettings() {
    const Services platform{services::Workspace::shared(), services::FileManager::defaultManager(),
                            suggestionsClientAppIds()};
    // The sources overlap, and merging into a set keeps one copy, so each identifier is tried
    // once; with no receivers the two built-in lists give 13 candidates.
    std::set<std::string> candidates = lanthornReceiverBundleIds();
    candidates.merge(defaultSuggestionsAppIds());
    candidates.merge(suggestionsClientAppIds());

    auto collator =
        platform::foundation::Collator::forCurrentLocale(platform::foundation::Collator::standard);
    // Each name is collated once, into a key; the sort then compares keys.
    std::vector<std::pair<std::string, std::shared_ptr<SuggestionsAppSetting>>> keyed;
    keyed.reserve(candidates.size());
    for (const auto& bundleId : candidates) {
        if (auto setting = makeAppSetting(bundleId, platform)) {
            // The key is computed before the pointer is moved out: std::move is only a cast, and
            // the move itself happens inside emplace_back.
            keyed.emplace_back(collator.sortKey(*setting->appName), std::move(setting));
        }
    }
    // Candidates come out of the set in identifier order, and the stable sort keeps that order for
    // apps with equal name keys.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<SuggestionsAppSetting>> settings;
    settings.reserve(keyed.size());
    for (auto& entry : keyed) {
        settings.push_back(std::move(entry.second));
    }
    // Sorted before it is published, so no reader ever sees the list unsorted.
    appSettings.set(std::move(settings));
}

std::shared_ptr<SuggestionsAppSetting> SuggestionsSettingsViewModel::makeAppSetting(
    const std::string& bundleId, const Services& platform) {
    auto location = platform.workspace->urlForApplication(bundleId);
    if (!location || excludedBundleIds().contains(bundleId)) {
        return nullptr;
    }
    for (const auto& prefix : excludedLocationPrefixes()) {
        if (location->starts_with(prefix)) {
            return nullptr;
        }
    }
    bool isClient = platform.clientIds.contains(bundleId);
    auto appName = platform.fileManager->displayName(*location);
    auto icon = platform.workspace->icon(*location);
    if (isClient) {
        return std::make_shared<SuggestionsClientAppSetting>(bundleId, std::move(appName),
                                                             std::move(icon));
    }
    return std::make_shared<NormalAppSetting>(bundleId, std::move(appName), std::move(icon));
}

std::set<std::string> SuggestionsSettingsViewModel::lanthornReceiverBundleIds() {
    std::set<std::string> bundleIds;
    if (auto dictionary = lanthornPreferences()->dictionary()) {
        for (const auto& entry : *dictionary) {
            bundleIds.insert(bundleIds.end(), entry.first);
        }
    }
    return bundleIds;
}

const std::shared_ptr<services::SearchReceiverPreferences>&
SuggestionsSettingsViewModel::lanthornPreferences() {
    if (!lanthornPreferences_) {
        lanthornPreferences_ = services::SearchReceivers::shared()->makePreferences();
        lanthornPreferences_->setNotifyQueue(&platform::mainQueue());
        // The model owns the preferences and they are given the handler, so capturing a shared
        // pointer would form a cycle and the destructor would not run.
        std::weak_ptr<SuggestionsSettingsViewModel> weak = weak_from_this();
        lanthornPreferences_->setNotifyHandler([weak] {
            if (auto model = weak.lock()) {
                model->loadAppSettings();
            }
        });
    }
    return lanthornPreferences_;
}

}  // namespace elvo
