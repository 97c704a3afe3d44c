/*
 * Checks the voice sheet, which has one list of regional varieties and one of the voices in the
 * chosen variety. VoiceSheet mounts it over a device profile with six voices and Ava as the stored
 * choice. A pick replaces a pair in the view model, registers an undo and, for a voice, plays a
 * preview; the stored voice is checked once the sheet has closed. Work is queued, so tests settle
 * before they read lists, marks or the stored voice. Downloads move only when a test reports
 * progress or finishes them.
 */
#include "screens/VoicePickerView.h"

#include <gtest/gtest.h>

#include "tests/screens/Golden.h"
#include "tests/screens/ScreenHarness.h"

namespace {

using namespace elvo::testing;
using elvo::VoicePickerView;
using platform::services::AssistantVoice;

// The language defaults to that of the stored choice, so voice("Ava") equals the voice the sheet
// opens with.
AssistantVoice voice(const char* name, const char* language = "en-US") {
    return {name, language};
}

Json voiceEntry(const char* name, const char* language, bool installed) {
    Json entry = {{"name", name},
                  {"language", language},
                  {"gender", "female"},
                  {"asset", {{"type", "neural"}, {"installed", installed}, {"units", 100}}}};
    // Voices of the other regions name en-US as an assistant language, which ties them to the
    // assistant of this profile; an en-US voice needs no such entry.
    if (std::string(language) != "en-US") {
        entry["assistantLanguages"] = Json::array({"en-US"});
    }
    return entry;
}

// The assistant speaks English, with voices of four regional varieties; the user reads French,
// whose names for them sort differently by code point ("anglais (États-Unis)" last) than by
// collation. The chosen variety has three voices of which Abe is not installed; downloads wait
// for the test.
Json englishVarieties() {
    return {{"locale", {{"identifier", "fr_FR"}}},
            {"voices",
             Json::array({voiceEntry("Ava", "en-US", true), voiceEntry("Ann", "en-US", true),
                          voiceEntry("Abe", "en-US", false), voiceEntry("Zoe", "en-GB", true),
                          voiceEntry("Eli", "en-AU", false), voiceEntry("Cal", "en-CA", false)})},
            {"assistant", {{"outputVoice", {{"name", "Ava"}, {"language", "en-US"}}}}},
            {"voiceDownloads", {{"mode", "manual"}}}};
}

// The voice sheet as the select-voice button presents it.
struct VoiceSheet : ScreenHarness {
    // The flag is set before mounting and the sheet gets a binding to it, so closing the sheet
    // shows up as the model's flag turning false.
    VoiceSheet() : ScreenHarness(englishVarieties()) {
        model->showVoiceSheet.set(true);
        mount(VoicePickerView(model, ui::bind(model, &elvo::PreferencesViewModel::showVoiceSheet)));
    }
    // Relies on the sheet rendering its variety list before its voice list, and on both being
    // there: the index is not checked. The search runs on each call because a render may replace
    // the elements.
    ui::ElementRef varieties() const {
        return ui::findAll(*runtime, ui::Query::kind(ui::Kind::list))[0];
    }
    ui::ElementRef voices() const {
        return ui::findAll(*runtime, ui::Query::kind(ui::Kind::list))[1];
    }
    std::vector<std::string> rowTexts(const ui::ElementRef& list) const {
        std::vector<std::string> texts;
        for (const auto& row : list->children()) {
            texts.push_back(ui::firstText(*row));
        }
        return texts;
    }
    // Needs a pair to be present in the model; a null one would be dereferenced here.
    AssistantVoice presentedVoice() const {
        return model->selectedVoiceInfo.get()->userPresentedValue();
    }
};

// "É" is U+00C9 and "R" is U+0052, so by code point États-Unis comes after Royaume-Uni, where
// French collation would put it before. The voices come as Abe, Ann, Ava although the profile
// lists Ava first.
TEST(VoicePickerViewTest, VarietiesSortByCodePointAndVoicesKeepTheModelsOrder) {
    VoiceSheet sheet;
    EXPECT_EQ(sheet.rowTexts(sheet.varieties()),
              (std::vector<std::string>{"anglais (Australie)", "anglais (Canada)",
                                        "anglais (Royaume-Uni)", "anglais (États-Unis)"}));
    EXPECT_EQ(sheet.rowTexts(sheet.voices()), (std::vector<std::string>{"Abe", "Ann", "Ava"}));
    EXPECT_TRUE(matchesGolden("voice-sheet", sheet.outline()));
}

TEST(VoicePickerViewTest, VarietiesWithEqualNamesKeepTheirOrder) {
    VoiceSheet sheet;
    // Ann and Ava are both en-US and so share one displayed name, with Zoe between them. Sorting
    // moves Zoe to the front and must leave Ann ahead of Ava, which calls for a stable sort.
    sheet.model->availableUniqueVarietiesForLanguage.set(
        std::vector{voice("Ann"), voice("Zoe", "en-GB"), voice("Ava")});
    sheet.settle();
    auto rows = sheet.varieties()->children();
    ASSERT_EQ(rows.size(), 3u);
    // The tags are compared because the texts of the last two rows are the same.
    EXPECT_EQ(rows[0]->tag()->description(), voice("Zoe", "en-GB").description());
    EXPECT_EQ(rows[1]->tag()->description(), voice("Ann").description());
    EXPECT_EQ(rows[2]->tag()->description(), voice("Ava").description());
}

TEST(VoicePickerViewTest, AVarietyPickIsANewPairWithItsUndo) {
    VoiceSheet sheet;
    ASSERT_TRUE(ui::pick(*sheet.runtime, sheet.varieties(), voice("Zoe", "en-GB")));
    auto variety = sheet.model->selectedVarietyInfo.get();
    // The pick sets both halves of the pair, the committed and the presented value.
    EXPECT_EQ(variety->committedValue(), voice("Zoe", "en-GB"));
    EXPECT_EQ(variety->userPresentedValue(), voice("Zoe", "en-GB"));
    EXPECT_EQ(sheet.undo->undoActionTitle(), "VOICE_VARIETY_UNDO");
    // The view model brought the variety's voice and list.
    sheet.settle();
    EXPECT_EQ(sheet.presentedVoice(), voice("Zoe", "en-GB"));
    EXPECT_EQ(sheet.rowTexts(sheet.voices()), (std::vector<std::string>{"Zoe"}));

    ASSERT_TRUE(sheet.undo->undo());
    // The undo restores the variety at once, but the voice list follows only after the queued work
    // has run.
    EXPECT_EQ(sheet.model->selectedVarietyInfo.get()->userPresentedValue(), voice("Ava"));
    sheet.settle();
    EXPECT_EQ(sheet.rowTexts(sheet.voices()), (std::vector<std::string>{"Abe", "Ann", "Ava"}));
}

TEST(VoicePickerViewTest, AVoicePickIsPreviewedAndItsUndoPreviewsTheOneBefore) {
    VoiceSheet sheet;
    ASSERT_TRUE(ui::pick(*sheet.runtime, sheet.voices(), voice("Ann")));
    auto pair = sheet.model->selectedVoiceInfo.get();
    EXPECT_EQ(pair->committedValue(), voice("Ann"));
    EXPECT_EQ(pair->userPresentedValue(), voice("Ann"));
    EXPECT_EQ(sheet.undo->undoActionTitle(), "VOICE_UNDO");
    ASSERT_TRUE(sheet.undo->undo());
    EXPECT_EQ(sheet.presentedVoice(), voice("Ava"));
    // The pick plays Ann and the undo plays Ava, so both plays must be there, in this order.
    const auto& plays = sheet.device().voicePreview().plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].voice, voice("Ann"));
    EXPECT_EQ(plays[1].voice, voice("Ava"));
    EXPECT_EQ(sheet.undo->count(), 0u) << "an undo registers nothing";
}

// Compares the pairs themselves and not just their values: a new pair holding the same voice would
// count as a change. Picking the presented voice must not play it either.
TEST(VoicePickerViewTest, ThePresentedChoiceOrAClearedSelectionChangesNothing) {
    VoiceSheet sheet;
    auto voicePair = sheet.model->selectedVoiceInfo.get();
    auto varietyPair = sheet.model->selectedVarietyInfo.get();
    ASSERT_TRUE(ui::pick(*sheet.runtime, sheet.voices(), voice("Ava")));
    ASSERT_TRUE(ui::pick(*sheet.runtime, sheet.varieties(), voice("Ava")));
    ASSERT_TRUE(ui::clearSelection(*sheet.runtime, sheet.voices()));
    ASSERT_TRUE(ui::clearSelection(*sheet.runtime, sheet.varieties()));
    EXPECT_EQ(sheet.model->selectedVoiceInfo.get(), voicePair);
    EXPECT_EQ(sheet.model->selectedVarietyInfo.get(), varietyPair);
    EXPECT_EQ(sheet.undo->count(), 0u);
    EXPECT_TRUE(sheet.device().voicePreview().plays().empty());
}

TEST(VoicePickerViewTest, OnlyThePresentedVoiceHasAMarkAndTheRingGivesWayToTheCheckmark) {
    VoiceSheet sheet;
    // Gives one entry per row in list order, here Abe, Ann, Ava. A ring is looked for first, so a
    // row with both a ring and an image would read as "ring".
    auto marks = [&] {
        std::vector<std::string> found;
        for (const auto& row : sheet.voices()->children()) {
            auto ring = ui::find(row, ui::Query::kind(ui::Kind::progressView));
            auto check = ui::find(row, ui::Query::kind(ui::Kind::image));
            found.push_back(ring ? "ring" : check ? check->text() : "-");
        }
        return found;
    };
    // Ann is installed too, but only Ava is presented.
    EXPECT_EQ(marks(), (std::vector<std::string>{"-", "-", "checkmark"}));

    ASSERT_TRUE(ui::pick(*sheet.runtime, sheet.voices(), voice("Abe")));
    sheet.settle();  // the preview download starts off the main thread
    // Progress can only be reported for a download that has begun, hence the settle before it. The
    // asset has 100 units, of which 25 are reported.
    sheet.device().voiceAssets().reportProgress({"Abe", "en-US"}, 25);
    sheet.settle();
    EXPECT_EQ(marks(), (std::vector<std::string>{"ring", "-", "-"}));
    EXPECT_TRUE(sheet.find(ui::Query::label("Downloading the voice…")));

    // Abe was picked before it was installed, so finishing its download is what turns the ring
    // into the checkmark.
    sheet.device().voiceAssets().finishDownload({"Abe", "en-US"});
    sheet.settle();
    EXPECT_EQ(marks(), (std::vector<std::string>{"checkmark", "-", "-"}));
    EXPECT_FALSE(sheet.find(ui::Query::label("Downloading the voice…")));
}

TEST(VoicePickerViewTest, TheRingIsWhiteWhileTheVoiceListHasTheFocus) {
    VoiceSheet sheet;
    ASSERT_TRUE(ui::pick(*sheet.runtime, sheet.voices(), voice("Abe")));
    sheet.settle();  // the preview download starts off the main thread
    sheet.device().voiceAssets().reportProgress({"Abe", "en-US"}, 25);
    sheet.settle();
    ASSERT_TRUE(ui::focus(*sheet.runtime, sheet.voices()));
    sheet.settle();
    EXPECT_TRUE(matchesGolden("voice-sheet-downloading-focused", sheet.outline()));
    ASSERT_TRUE(ui::focus(*sheet.runtime, sheet.varieties()));
    sheet.settle();
    // With the focus moved to the other list the same ring is drawn in blue again; the golden
    // outline above covers the focused look.
    auto ring = ui::find(sheet.voices(), ui::Query::kind(ui::Kind::progressView));
    EXPECT_NE(ui::renderText(*ring).find("blue"), std::string::npos);
}

// What the view model holds at the moment the sheet's flag goes false.
struct ClosingWatch {
    // The sink captures this object and the sheet by address, so the watch must stay where it was
    // built and be declared after the sheet, to be destroyed before it.
    explicit ClosingWatch(VoiceSheet& sheet) {
        subscription = sheet.model->showVoiceSheet.publisher().sink([this, &sheet](bool shown) {
            if (!shown) {
                presentedAtClose = sheet.presentedVoice();
            }
        });
    }
    // Stays empty if the flag never turns false, so comparing it with a voice also proves that the
    // sheet closed. Being declared before the subscription, it outlives it on destruction.
    std::optional<AssistantVoice> presentedAtClose;
    platform::observation::Subscription subscription;
};

TEST(VoicePickerViewTest, CancelClosesTheSheetThenPutsTheChoiceBack) {
    VoiceSheet sheet;
    ASSERT_TRUE(ui::pick(*sheet.runtime, sheet.voices(), voice("Abe")));
    ClosingWatch watch(sheet);
    ASSERT_TRUE(ui::tap(*sheet.runtime, ui::Query::label("Cancel")));
    // The order shows in the two values: Abe is still presented when the flag turns false, and Ava
    // is back once the tap has returned. Restoring first would make the voice visibly jump in the
    // open sheet.
    EXPECT_EQ(watch.presentedAtClose, voice("Abe"));
    EXPECT_EQ(sheet.presentedVoice(), voice("Ava"));
    EXPECT_EQ(sheet.model->selectedVarietyInfo.get()->userPresentedValue(), voice("Ava"));
    // Abe is not installed, so picking it asks for a download, which Cancel must call off.
    EXPECT_EQ(sheet.device().voiceAssets().cancelsRequested(), 1);
    sheet.settle();
    EXPECT_EQ(sheet.device().assistantPreferences().outputVoice(), voice("Ava"));
}

TEST(VoicePickerViewTest, ConfirmAndTheReturnKeyCloseTheSheetThenMakeTheChoiceTheVoice) {
    VoiceSheet sheet;
    // Ann is installed, so this choice waits for no download, and it differs from the stored Ava,
    // so the change can be seen.
    ASSERT_TRUE(ui::pick(*sheet.runtime, sheet.voices(), voice("Ann")));
    ClosingWatch watch(sheet);
    ASSERT_TRUE(ui::pressDefaultAction(*sheet.runtime));
    EXPECT_EQ(watch.presentedAtClose, voice("Ann"));
    sheet.settle();
    // Read after settling, since the stored voice is written by queued work and may lag behind the
    // closing of the sheet.
    EXPECT_EQ(sheet.device().assistantPreferences().outputVoice(), voice("Ann"));
    EXPECT_FALSE(sheet.model->showVoiceSheet.get());
}

}  // namespace
