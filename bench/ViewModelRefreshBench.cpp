// One notification-driven refresh end to end on the default profile: another process's write is
// announced, the store refreshes and tells the view model twice, each call syncs every published
// property (with the hooks and the log sinks they set off), and the main queue runs until idle.
// Info lines are enabled and formatted; the log system has no sink.
//
// Platform queries per refresh: 13 by the store's refresh (and one write), then per sync 41:
// the restriction reason, the remote-display trigger and the enrolment (3); the language names
// of the sort, two per comparison (14 for the five default languages); the variety and voice
// names and the voice order (8); the voice asset and whether it is installed (2); the three
// response settings and the three write-through comparisons (6); headphones, trigger
// availability, internal microphone, remote-display trigger and phrase type (5); the current and
// the most recent custom shortcut and the validation's current shortcut (3). 95 in all, 44 of
// them to the localisation service (counted below).
#include <benchmark/benchmark.h>

#include "bench/DefaultDevicePlatform.h"
#include "core/PreferencesCoordinator.h"
#include "core/PreferencesStore.h"
#include "core/PreferencesViewModel.h"
#include "platform/Platform.h"
#include "platform/services/AssistantNotifications.h"

namespace {

using platform::services::AssistantLocalization;
using platform::services::AssistantVoice;

// Counts the calls into the localisation service, the one service whose number of calls per
// refresh depends on the data (the language sort asks for two names per comparison).
class CountingLocalization : public AssistantLocalization {
  public:
    explicit CountingLocalization(std::shared_ptr<AssistantLocalization> inner)
        : inner_(std::move(inner)) {}

    std::optional<AssistantVoice> similarVoice(const AssistantVoice& voice,
                                               const std::string& sessionLanguage) const override {
        ++calls;
        return inner_->similarVoice(voice, sessionLanguage);
    }
    std::optional<std::string> localizedName(
        const std::string& forLanguage,
        const std::optional<std::string>& inDisplayLanguage) const override {
        ++calls;
        ++languageNames;
        return inner_->localizedName(forLanguage, inDisplayLanguage);
    }
    std::optional<std::string> localizedName(
        const AssistantVoice& ofVoice,
        const std::optional<std::string>& inDisplayLanguage) const override {
        ++calls;
        return inner_->localizedName(ofVoice, inDisplayLanguage);
    }
    std::optional<platform::services::VoiceDescriptor> voiceDescriptor(
        const std::string& languageCode, const std::string& voiceName) const override {
        ++calls;
        return inner_->voiceDescriptor(languageCode, voiceName);
    }
    std::optional<platform::services::VoiceComparator> outputVoiceComparator() const override {
        ++calls;
        return inner_->outputVoiceComparator();
    }

    mutable std::int64_t calls = 0;
    mutable std::int64_t languageNames = 0;

  private:
    std::shared_ptr<AssistantLocalization> inner_;
};

void ViewModelRefresh(benchmark::State& state) {
    auto sim = elvo::bench::DefaultDevicePlatform::load(state);
    if (!sim) {
        return;
    }
    auto& dispatch = sim->dispatch;
    auto localization =
        std::make_shared<CountingLocalization>(sim->platform.require<AssistantLocalization>());
    sim->platform.provide<AssistantLocalization>(localization);

    auto coordinator = elvo::PreferencesCoordinator::create();
    auto store = elvo::PreferencesStore::create();
    store->preferencesCoordinator = coordinator;
    auto model = elvo::PreferencesViewModel::create(store, coordinator);
    dispatch->runUntilIdle();

    std::int64_t syncs = 0;
    auto counting = model->selectedLanguageCode.publisher().sink([&](const auto&) { ++syncs; });
    syncs = 0;
    localization->calls = 0;
    localization->languageNames = 0;
    const auto& center = sim->device->localCenter();
    for (auto _ : state) {
        center->post(platform::services::NotificationName::kxPreferencesDidChange);
        dispatch->runUntilIdle();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["syncs"] = static_cast<double>(syncs) / iterations;
    state.counters["localizationCalls"] = static_cast<double>(localization->calls) / iterations;
    state.counters["languageNames"] = static_cast<double>(localization->languageNames) / iterations;
    if (syncs != 2 * static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("a refresh did not sync twice");
    }
}
BENCHMARK(ViewModelRefresh);

}  // namespace
