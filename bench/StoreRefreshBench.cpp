// One full refresh of the preference store on the default profile: thirteen platform queries,
// one write and the two delegate calls. Without a delegate, and with one that copies every cache
// as the view model's sync does.
#include <benchmark/benchmark.h>

#include "core/PreferencesStore.h"
#include "tests/support/TestPlatform.h"

namespace {

using elvo::PreferencesStore;

// The copies land in members that outlive the call, so from the second call on, the strings and
// vectors can reuse the storage they already have.
class CopyingDelegate : public elvo::PreferencesStoreDelegate {
  public:
    void PreferencesDidChange(PreferencesStore& store) override {
        enabled = store.prefsAssistantEnabled;
        dictation = store.prefsDictationEnabled;
        trigger = store.userVoiceTriggerEnabled;
        locked = store.userVoiceTriggerEnabledWhileLocked;
        headphones = store.pairedVoiceTriggerCapableHeadphone;
        available = store.deviceVoiceTriggerAvailable;
        lid = store.isClamshellMode;
        language = store.selectedLanguageCode;
        languages = store.supportedLanguageCodes;
        voices = store.availableVoices;
        voice = store.selectedVoice;
        response = store.selectedElvoResponse;
        // Counted here alone; the two empty callbacks below leave the total untouched, so the
        // check after the loop concerns this callback only.
        ++calls;
    }
    void deviceLidDidOpen(PreferencesStore&) override {}
    void profilePreferencesDidChange(PreferencesStore&) override {}

    std::optional<bool> enabled, dictation, trigger, locked, headphones, available, lid;
    std::optional<std::string> language;
    std::optional<std::vector<std::string>> languages;
    std::optional<std::vector<platform::services::AssistantVoice>> voices;
    std::optional<platform::services::AssistantVoice> voice;
    std::optional<platform::services::KXUseDeviceSpeakerForTTS> response;
    std::int64_t calls = 0;
};

// Locals are destroyed in reverse order, so the test platform, declared first, outlives the store
// created after it.
void StoreRefresh(benchmark::State& state) {
    elvo::testing::TestPlatform test;
    auto store = PreferencesStore::create();
    for (auto _ : state) {
        store->refreshPreferences();
        benchmark::DoNotOptimize(store->availableVoices);
    }
}
BENCHMARK(StoreRefresh);

void StoreRefreshWithDelegate(benchmark::State& state) {
    elvo::testing::TestPlatform test;
    auto store = PreferencesStore::create();
    auto delegate = std::make_shared<CopyingDelegate>();
    // Attached after create() returns, so the count covers only the refreshes in the loop. The
    // local shared pointer keeps the delegate alive for the final check.
    store->delegate = delegate;
    for (auto _ : state) {
        store->refreshPreferences();
        benchmark::DoNotOptimize(delegate->calls);
    }
    // Two calls are due per refresh, so 1,000 iterations must leave 2,000. Any other total marks
    // the run as failed, since its time would stand for a different amount of work.
    if (delegate->calls != 2 * static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("the delegate missed a call");
    }
}
BENCHMARK(StoreRefreshWithDelegate);

}  // namespace
