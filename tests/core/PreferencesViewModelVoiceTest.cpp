/*
 * Checks how a pick of a voice or a variety spreads through PreferencesViewModel and when it
 * reaches the device. A pick assigns a new UIState to one property; the model then brings the
 * other properties and the voice list into line and, if the voice sheet is open, plays a preview
 * and starts a download. The sheet's flag therefore has to be set before the pick. Cancelling
 * returns to the stored voice, and only confirming writes the output voice and posts a
 * notification. The remaining tests cover voice lists without a sort order and the localized
 * names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/PreferencesViewModel.h"
#include "tests/core/ViewModelHarness.h"

namespace {

using elvo::PreferencesViewModel;
using elvo::UIState;
using elvo::testing::ViewModelHarness;
using platform::services::AssistantVoice;
using platform::services::KXUseDeviceSpeakerForTTS;
using Voices = std::vector<AssistantVoice>;
using nlohmann::json;
using ::testing::IsEmpty;

// The English assistant offers two American voices (variety A) and a British one (variety B).
const AssistantVoice A1{"A1", "en-US"};
const AssistantVoice A2{"A2", "en-US"};
const AssistantVoice B1{"B1", "en-GB"};

// Makes one entry of the profile's voice list. Name and language code are optionals dereferenced
// without a check, so a voice passed here needs both. The assistant language is en-US even for a
// British voice, which is why B1 is offered alongside A1 and A2.
json voice(const AssistantVoice& v, const char* gender, bool installed) {
    return {{"name", *v.name},
            {"language", *v.languageCode},
            {"gender", gender},
            {"assistantLanguages", {"en-US"}},
            {"asset", {{"type", "neural"}, {"installed", installed}, {"units", 100}}}};
}

// The voice list B1, A1, A2: the platform's order puts B1 last, and A2 comes after A1 in
// variety A. `selected` is the output voice.
json varietyProfile(const AssistantVoice& selected) {
    // Only A1 is installed, so previewing B1 needs a download. In manual mode that download stands
    // still until the test reports progress for it.
    return {
        {"voices", {voice(B1, "male", false), voice(A1, "male", true), voice(A2, "female", false)}},
        {"assistant",
         {{"outputVoice", {{"name", *selected.name}, {"language", *selected.languageCode}}}}},
        {"voiceDownloads", {{"mode", "manual"}}}};
}

// Assigning a fresh pair sets off the model's reaction to a pick. Made from a single value, the
// pair carries the pick on both sides, committed included.
void pickVariety(PreferencesViewModel& model, const AssistantVoice& variety) {
    model.selectedVarietyInfo.set(UIState<AssistantVoice>::make(variety));
}
void pickVoice(PreferencesViewModel& model, const AssistantVoice& picked) {
    model.selectedVoiceInfo.set(UIState<AssistantVoice>::make(picked));
}

TEST(VarietyTest, TheSelectedVoiceStandsForItsVarietyAndOtherwiseTheLastVoiceOfOneDoes) {
    ViewModelHarness withA1(varietyProfile(A1));
    EXPECT_EQ(withA1.model->availableUniqueVarietiesForLanguage.get(), (Voices{A1, B1}));
    EXPECT_EQ(withA1.model->availableUniqueVoicesForVariety.get(), (Voices{A1, A2}));

    ViewModelHarness withB1(varietyProfile(B1));
    // No voice of variety A is selected now, so A2, its last voice in the platform's order, stands
    // for it. The voice list narrows to the selected variety, which is B1 alone.
    EXPECT_EQ(withB1.model->availableUniqueVarietiesForLanguage.get(), (Voices{A2, B1}));
    EXPECT_EQ(withB1.model->availableUniqueVoicesForVariety.get(), (Voices{B1}));
    EXPECT_EQ(withB1.model->selectedVarietyInfo.get()->committedValue(), B1);
    EXPECT_EQ(withB1.model->selectedVoiceInfo.get()->committedValue(), B1);
}

TEST(VarietyTest, APickWithTheSheetOpenPreviewsTheSimilarVoiceAndKeepsTheOldOneCommitted) {
    ViewModelHarness harness(varietyProfile(A1));
    auto& model = *harness.model;
    model.showVoiceSheet.set(true);

    pickVariety(model, B1);

    // Picking a variety also moves the voice pair, but only its presented side. The committed side
    // stays on A1, the voice the device still uses.
    auto voice = model.selectedVoiceInfo.get();
    EXPECT_EQ(voice->userPresentedValue(), B1);
    EXPECT_EQ(voice->committedValue(), A1);
    EXPECT_EQ(model.availableUniqueVoicesForVariety.get(), (Voices{B1}));
    ASSERT_EQ(harness.device().voicePreview().plays().size(), 1u);
    EXPECT_EQ(harness.device().voicePreview().plays().back().voice, B1);
    EXPECT_EQ(model.voiceDownloader().optimisticDownloadForPreviewingVoice(), B1);
    // The download's first entry reaches the map through the queue, at 0.0 because nothing has
    // arrived yet. Reporting 50 of the asset's 100 units then makes it 0.5.
    harness.test.runUntilIdle();
    EXPECT_EQ(model.voiceDownloadProgress.get(), (std::map<std::string, float>{{"B1", 0.0f}}));
    harness.device().voiceAssets().reportProgress({"B1", "en-GB"}, 50);
    harness.test.runUntilIdle();
    EXPECT_EQ(model.voiceDownloadProgress.get(), (std::map<std::string, float>{{"B1", 0.5f}}));
    EXPECT_EQ(harness.posted, 0);
}

// Cancel leaves both pairs on the stored voice, in place, whatever was picked; the voice list
// follows, the preview download stops and nothing is written.
TEST(VoiceSheetTest, CancelPutsBothPairsBackOnTheStoredVoice) {
    const std::vector<std::pair<std::string, std::function<void(PreferencesViewModel&)>>> picks = {
        {"variety", [](PreferencesViewModel& m) { pickVariety(m, B1); }},
        {"voice", [](PreferencesViewModel& m) { pickVoice(m, A2); }},
        {"variety then voice",
         [](PreferencesViewModel& m) {
             // The second pick hands over a pair with B1 on both sides, and the cancel is still
             // expected to end on A1, the voice the store holds.
             pickVariety(m, B1);
             pickVoice(m, B1);
         }},
    };
    for (const auto& [name, pick] : picks) {
        SCOPED_TRACE(name);
        ViewModelHarness harness(varietyProfile(A1));
        auto& model = *harness.model;
        model.showVoiceSheet.set(true);
        pick(model);
        auto voice = model.selectedVoiceInfo.get();
        auto variety = model.selectedVarietyInfo.get();
        // Counted after the pick, so that only the cancel requests of closing and cancelling are
        // measured.
        const int cancels = harness.device().voiceAssets().cancelsRequested();
        int announcements = 0;
        auto counting = model.objectWillChange.connect([&] { ++announcements; });

        model.showVoiceSheet.set(false);
        model.cancelVoiceSelection();

        // These two compare pointers, not values. Cancelling changes the existing pairs from
        // within, so whoever holds one sees the restored voice, and no pair is assigned that could
        // count as a new pick.
        EXPECT_EQ(model.selectedVoiceInfo.get(), voice);
        EXPECT_EQ(model.selectedVarietyInfo.get(), variety);
        EXPECT_EQ(voice->userPresentedValue(), A1);
        EXPECT_EQ(voice->committedValue(), A1);
        EXPECT_EQ(variety->userPresentedValue(), A1);
        EXPECT_EQ(variety->committedValue(), A1);
        EXPECT_EQ(model.availableUniqueVoicesForVariety.get(), (Voices{A1, A2}));
        EXPECT_EQ(harness.device().voiceAssets().cancelsRequested(), cancels + 1);
        // The sheet's flag and the voice list: no pair was assigned.
        EXPECT_EQ(announcements, 2);
        harness.test.runUntilIdle();
        EXPECT_EQ(harness.posted, 0);
    }
}

TEST(VoiceSheetTest, CancelWithoutTheStoresVoiceListDoesNothing) {
    ViewModelHarness harness(varietyProfile(A1));
    auto& model = *harness.model;
    pickVoice(model, A2);
    // The list is removed only after the pick, so that cancelling is the step that finds it
    // missing. The pick then stays presented, where a normal cancel would have brought back A1.
    harness.store->availableVoices.reset();
    model.cancelVoiceSelection();
    EXPECT_EQ(model.selectedVoiceInfo.get()->userPresentedValue(), A2);
}

// Each row picks a voice with the sheet closed and confirms it. The third row keeps the name A1
// and changes only the language, which is enough to make it a different voice.
TEST(VoiceSheetTest, ConfirmWritesOnlyAVoiceThatDiffersByNameOrLanguage) {
    struct Case {
        std::string name;
        AssistantVoice picked;
        bool storeHasVoice;
        bool written;
    };
    for (const auto& row : {Case{"same", A1, true, false}, Case{"other", A2, true, true},
                            Case{"same name, other language", {"A1", "en-GB"}, true, true},
                            Case{"no stored voice", A2, false, false}}) {
        SCOPED_TRACE(row.name);
        ViewModelHarness harness(varietyProfile(A1));
        auto& model = *harness.model;
        pickVoice(model, row.picked);
        // Without a stored voice there is nothing to compare the pick with, so confirming writes
        // nothing, even though A2 differs from the device's A1.
        if (!row.storeHasVoice) {
            harness.store->selectedVoice.reset();
        }

        model.confirmVoiceSelection();

        EXPECT_EQ(harness.device().assistantPreferences().outputVoice(),
                  row.written ? row.picked : A1);
        // The device already has the new voice before the queue runs. The notification count and
        // the re-sync of the pairs are checked only after it has been drained.
        harness.test.runUntilIdle();
        EXPECT_EQ(harness.posted, row.written ? 1 : 0);
        if (row.written) {
            // The store's refresh re-syncs both pairs to the written voice.
            EXPECT_EQ(model.selectedVoiceInfo.get()->committedValue(), row.picked);
            EXPECT_EQ(model.selectedVarietyInfo.get()->committedValue(), row.picked);
        }
    }
}

TEST(VoiceSheetTest, AVoiceSelectedWhileTheSheetIsClosedIsNeitherPlayedNorDownloaded) {
    ViewModelHarness harness(varietyProfile(A1));
    pickVoice(*harness.model, A2);
    EXPECT_THAT(harness.device().voicePreview().plays(), IsEmpty());
    EXPECT_FALSE(harness.model->voiceDownloader().optimisticDownloadForPreviewingVoice());
}

TEST(VoiceListTest, WithoutThePlatformsOrderEveryListIsEmpty) {
    json profile = varietyProfile(A1);
    // Takes the platform's comparator away. Sorting then returns an empty list instead of the
    // unsorted input, and both lists built on it are set but empty, which is why they can be
    // dereferenced below.
    profile["localization"] = {{"voiceComparator", false}};
    ViewModelHarness harness(profile);
    EXPECT_THAT(*harness.model->availableUniqueVarietiesForLanguage.get(), IsEmpty());
    EXPECT_THAT(*harness.model->availableUniqueVoicesForVariety.get(), IsEmpty());
    EXPECT_THAT(harness.model->sortVoices({A1, B1}), IsEmpty());
}

TEST(VoiceNamesTest, NamesComeFromTheLocalisationServiceAndAnUnknownVoiceHasNone) {
    ViewModelHarness harness(varietyProfile(A1));
    auto& model = *harness.model;
    // This yields the name of the voice's language and region, not of the voice; the next call
    // gives the voice's own name, and the one after it combines the two.
    EXPECT_EQ(model.getLocalizedNameOfOutputVoice(B1), "English (United Kingdom)");
    EXPECT_EQ(model.getLocalizedStringForVoice(A1), "A1");
    EXPECT_EQ(model.getLocalizedStringForVoiceAndRegion(A1), "A1 (English (United States))");
    EXPECT_EQ(model.getLocalizedStringForLanguage("fr-FR"), "French (France)");
    // A code without a display name comes back unchanged.
    EXPECT_EQ(model.getLocalizedStringForLanguage("zz-not-a-code"), "zz-not-a-code");
    EXPECT_TRUE(model.isVoiceLocallyAvailable(A1));
    EXPECT_FALSE(model.isVoiceLocallyAvailable(B1));

    // The whole log is compared below, so anything logged by construction and by the successful
    // lookups has to go first.
    harness.test.log().clear();
    const AssistantVoice unknown{"Nobody", std::nullopt};
    EXPECT_EQ(model.getLocalizedStringForVoice(unknown), "");
    EXPECT_EQ(model.getLocalizedStringForVoiceAndRegion(unknown), "");
    EXPECT_EQ(harness.lines(),
              (std::vector<std::string>{
                  "getLocalizedStringForVoice(voice:) #settings Failed to get localized Voice. "
                  "Voice might be nil or not selected by user AssistantVoice(name: Nobody, "
                  "languageCode: nil).",
                  "getLocalizedStringForVoiceAndRegion(voice:) #settings Failed to get localized "
                  "Voice/Variety. Voice might be nil or not selected by user AssistantVoice(name: "
                  "Nobody, languageCode: nil)."}));
}

// 0 and 4 lie just outside the three modes. The cast lets such raw values through, and they get an
// empty key.
TEST(VoiceNamesTest, SpokenResponseModesHaveTheirKeysAndOtherValuesNone) {
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, ""},
        {1, "VOICE_FEEDBACK_AUTOMATIC"},
        {2, "VOICE_FEEDBACK_PREFER_SPOKEN_RESPONSES"},
        {3, "VOICE_FEEDBACK_PREFER_SILENT_RESPONSES"},
        {4, ""}};
    for (const auto& [raw, key] : cases) {
        EXPECT_EQ(PreferencesViewModel::getLocalizationKeyForVoiceFeedback(
                      static_cast<KXUseDeviceSpeakerForTTS>(raw)),
                  key);
    }
}

}  // namespace
