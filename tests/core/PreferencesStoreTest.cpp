/*
 * Checks the store that mirrors assistant, dictation and voice trigger settings. The store keeps
 * cached copies that a refresh fills, and it refreshes either inside its own writer methods or
 * later, when the platform announces a change. Tests therefore look at three places: the cached
 * fields, the simulated device that holds the real values, and a recording delegate. Checks before
 * runUntilIdle show what a call did at once, checks after it what the announcements added. Query
 * methods that read the platform directly can be ahead of the cached fields in between.
 */
#include "core/PreferencesStore.h"

#include <gtest/gtest.h>

#include "platform/services/AssistantNotifications.h"
#include "tests/support/TestPlatform.h"

namespace {

using elvo::PreferencesStore;
using platform::plist::Array;
using platform::plist::Dictionary;
using platform::plist::Value;
using platform::services::AssistantVoice;
using platform::services::KXUseDeviceSpeakerForTTS;
using platform::services::NotificationName;
using platform::sim::SimNotifier;

// Records each callback with what the store held at that moment.
class RecordingDelegate : public elvo::PreferencesStoreDelegate {
  public:
    // A snapshot taken during the callback. Reading the store after the test step would show the
    // final state and hide the order of events.
    struct Call {
        std::string name;
        std::optional<bool> isClamshellMode;
        // Number of enrolment discards so far, which places a callback before or after the
        // discard.
        int enrolmentDiscards;
        bool onMainQueue;
    };

    // Keeps a reference to the device, so the delegate must not be used after the platform is
    // gone.
    explicit RecordingDelegate(platform::sim::SimDevice& device) : device_(device) {}

    void PreferencesDidChange(PreferencesStore& store) override {
        record("PreferencesDidChange", store);
    }
    void deviceLidDidOpen(PreferencesStore& store) override { record("deviceLidDidOpen", store); }
    void profilePreferencesDidChange(PreferencesStore& store) override {
        record("profilePreferencesDidChange", store);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& call : calls) {
            result.push_back(call.name);
        }
        return result;
    }

    std::vector<Call> calls;

  private:
    void record(const char* name, PreferencesStore& store) {
        calls.push_back({name, store.isClamshellMode,
                         device_.voiceTriggerPreferences().discardCount(),
                         platform::mainQueue().isCurrent()});
    }
    platform::sim::SimDevice& device_;
};

using Names = std::vector<std::string>;
// A full refresh calls the same delegate method twice. Counts in the tests below follow from this:
// two refreshes give four calls, three give six.
const Names kOneRefresh = {"PreferencesDidChange", "PreferencesDidChange"};

class PreferencesStoreTest : public ::testing::Test {
  protected:
    // Takes the device profile as an argument because the platform is configured while it is
    // built; a derived fixture passes its own settings here.
    explicit PreferencesStoreTest(const nlohmann::json& profile = nlohmann::json::object())
        : test_(profile) {}

    // The delegate is attached after create() has returned, so the refresh done during creation is
    // not recorded and the call list starts empty.
    std::shared_ptr<PreferencesStore> makeStore() {
        auto store = PreferencesStore::create();
        store->delegate = delegate_;
        return store;
    }
    platform::sim::SimDevice& device() { return test_.device(); }
    std::vector<std::string> messages() { return test_.log().messages("com.ostrel.elvo"); }

    elvo::testing::TestPlatform test_;
    // Declared after test_ because it is built from the device inside it.
    std::shared_ptr<RecordingDelegate> delegate_ =
        std::make_shared<RecordingDelegate>(test_.device());
};

TEST_F(PreferencesStoreTest, FirstRefreshFillsEveryCacheAndReachesNoDelegate) {
    auto delegate = std::make_shared<RecordingDelegate>(device());
    // create() fills the caches before it returns: the values below are there without running the
    // queue.
    auto store = PreferencesStore::create();
    EXPECT_TRUE(delegate->calls.empty());
    EXPECT_EQ(store->prefsAssistantEnabled, true);
    EXPECT_EQ(store->prefsDictationEnabled, true);
    EXPECT_EQ(store->userVoiceTriggerEnabled, true);
    EXPECT_EQ(store->userVoiceTriggerEnabledWhileLocked, true);
    EXPECT_EQ(store->pairedVoiceTriggerCapableHeadphone, false);
    EXPECT_EQ(store->deviceVoiceTriggerAvailable, true);
    EXPECT_EQ(store->isClamshellMode, false);
    EXPECT_EQ(store->selectedLanguageCode, "en-US");
    EXPECT_EQ(store->supportedLanguageCodes,
              (std::vector<std::string>{"en-US", "en-GB", "fr-FR", "de-DE", "es-ES"}));
    ASSERT_TRUE(store->availableVoices);
    EXPECT_EQ(store->availableVoices->size(), 2u);
    EXPECT_EQ(store->selectedVoice, (AssistantVoice{"Aaron", "en-US"}));
    EXPECT_EQ(store->selectedElvoResponse, KXUseDeviceSpeakerForTTS::automatic);
    EXPECT_EQ(store->elvoBundleIdentifier, "com.ostrel.Elvo");
    EXPECT_EQ(device().voiceTriggerStrings().language(), "en-US");
    // One call means that creation refreshes once; a second refresh would tell the strings helper
    // the language again.
    EXPECT_EQ(device().voiceTriggerStrings().setLanguageCalls(), 1);
    EXPECT_EQ(device().assistantSettings().connectionsMade(), 1);
}

TEST_F(PreferencesStoreTest, RefreshTellsTheDelegateTwiceTheFirstAfterTheLidState) {
    auto store = makeStore();
    device().clamshell().setLidClosed(true);  // posted later; the refresh reads the state itself
    store->refreshPreferences();
    EXPECT_EQ(delegate_->names(), kOneRefresh);
    // The lid state is already new in the first of the two calls, so a delegate may read it there
    // without waiting for the second.
    EXPECT_EQ(delegate_->calls[0].isClamshellMode, true);
}

class RestrictedStoreTest : public PreferencesStoreTest {
  protected:
    // Builds the profile {"capabilities": {"restrictionReason": 2}}, so the restriction is in
    // place before the store's first refresh.
    RestrictedStoreTest() : PreferencesStoreTest({{"capabilities", {{"restrictionReason", 2}}}}) {}
};

// The cached switches combine the platform's setting with the restriction, whereas
// assistantIsEnabled() reports the setting alone. With reason 2 the first are false and the second
// is still true.
TEST_F(RestrictedStoreTest, RestrictionReportsBothSwitchesOffButNotThePlatformValue) {
    auto store = makeStore();
    EXPECT_EQ(store->prefsAssistantEnabled, false);
    EXPECT_EQ(store->prefsDictationEnabled, false);
    EXPECT_TRUE(store->assistantIsEnabled());
    EXPECT_EQ(store->assistantRestrictedReason(), 2);

    // Lifting the restriction is announced through the queue and causes one refresh. The assistant
    // switch comes back by itself because the setting beneath it did not change.
    device().assistantCapabilities().setRestrictionReason(0);
    test_.runUntilIdle();
    EXPECT_EQ(store->prefsAssistantEnabled, true);
    EXPECT_EQ(delegate_->names(), kOneRefresh);
}

// Pins the exact observations: seven in the local center and four in the distributed one. Adding,
// dropping or reordering one in the store means updating these lists.
TEST_F(PreferencesStoreTest, ObservesElevenNamesWithoutAQueueOfItsOwn) {
    using platform::foundation::NotificationObject;
    using platform::foundation::ObserverRegistration;
    auto& local = *device().localCenter();
    auto& distributed = *device().distributedCenter();
    // Other observers may be registered already, so the counts before creation mark where the
    // store's own entries begin.
    std::size_t localBefore = local.registrations().size();
    std::size_t distributedBefore = distributed.registrations().size();
    auto store = makeStore();
    // An observation identifies its sender by address. The two lid names are tied to the store's
    // own notifier; an empty object in the lists below means that any sender will do.
    const NotificationObject lidNotifier =
        static_cast<const void*>(store->evfClamshellStateNotifier.get());
    // Name and sender of each observer the store added.
    auto added = [](const std::vector<ObserverRegistration>& all, std::size_t before) {
        std::vector<std::pair<std::string, NotificationObject>> result;
        for (auto it = all.begin() + static_cast<std::ptrdiff_t>(before); it != all.end(); ++it) {
            // Without a queue a callback runs on the thread that posts, so the store has to move
            // the work to the main queue itself.
            EXPECT_EQ(it->queue, nullptr) << it->name.value_or("every name");
            result.emplace_back(it->name.value_or("every name"), it->object);
        }
        return result;
    };
    using Observed = std::vector<std::pair<std::string, NotificationObject>>;
    EXPECT_EQ(added(local.registrations(), localBefore),
              (Observed{{NotificationName::kxPreferencesDidChange, {}},
                        {NotificationName::deviceLidDidOpen, lidNotifier},
                        {NotificationName::deviceLidDidClose, lidNotifier},
                        {NotificationName::kxLanguageCodeDidChange, {}},
                        {NotificationName::kxOutputVoiceDidChange, {}},
                        {NotificationName::bluetoothDeviceConnectSuccess, {}},
                        {NotificationName::bluetoothDeviceDisconnectSuccess, {}}}));
    EXPECT_EQ(added(distributed.registrations(), distributedBefore),
              (Observed{{NotificationName::statusMenuVisibilityChanged, {}},
                        {NotificationName::userDidSwitchOnVoiceTrigger, {}},
                        {NotificationName::keyboardShortcutChanged, {}},
                        {NotificationName::profilePreferencesChanged, {}}}));
}

TEST_F(PreferencesStoreTest, LidOpenAndCloseFollowOnlyTheSharedNotifier) {
    auto store = makeStore();
    device().clamshell().setLidClosed(true);
    test_.runUntilIdle();
    // A lid change is lighter than a refresh: one delegate call where a refresh makes two.
    EXPECT_EQ(delegate_->names(), Names{"PreferencesDidChange"});
    EXPECT_EQ(store->isClamshellMode, true);

    delegate_->calls.clear();
    device().clamshell().setLidClosed(false);
    test_.runUntilIdle();
    // Opening adds a second callback after the general one, when the cached lid state is already
    // false. Closing has no such extra callback.
    EXPECT_EQ(delegate_->names(), (Names{"PreferencesDidChange", "deviceLidDidOpen"}));
    EXPECT_EQ(store->isClamshellMode, false);

    delegate_->calls.clear();
    // Its address merely serves as a different sender; the value is not read. Neither a foreign
    // sender nor a missing one matches the store's lid observations.
    int otherNotifier = 0;
    device().localCenter()->post(NotificationName::deviceLidDidOpen, &otherNotifier);
    device().localCenter()->post(NotificationName::deviceLidDidClose, &otherNotifier);
    device().localCenter()->post(NotificationName::deviceLidDidOpen);
    EXPECT_TRUE(delegate_->calls.empty());
}

struct ProfileCase {
    const char* name;
    // nullopt stands for a notification that carries no user info at all, as opposed to a
    // dictionary without the expected key.
    std::optional<Dictionary> userInfo;
    bool reachesDelegate;
};

class ProfileChangeTest : public PreferencesStoreTest,
                          public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileChangeTest, OnlyTheApplicationAccessTypeReachesTheDelegate) {
    auto store = makeStore();
    device().postProfileChange(GetParam().userInfo);
    test_.runUntilIdle();
    // Names{} expects silence, and the other list expects exactly one call however often the type
    // occurs in the notification.
    EXPECT_EQ(delegate_->names(),
              GetParam().reachesDelegate ? Names{"profilePreferencesDidChange"} : Names{});
    // The log line is the same in each case: receipt is logged whether or not the delegate is
    // told.
    EXPECT_EQ(messages(),
              Names{"init() #settings Received RZProfilePreferencesChangedNotification"});
}

// The entry must be an array that contains the exact string. "AmongOthers" lists it twice and
// still gives one call, "OtherTypes" holds a number that must be tolerated, "NotAList" has the
// right text outside an array, and "CaseMatters" differs in capitals alone.
INSTANTIATE_TEST_SUITE_P(
    UserInfo, ProfileChangeTest,
    ::testing::Values(
        ProfileCase{
            "AmongOthers",
            Dictionary{{"ProfileTypes", Array{"com.ostrel.wifi", "com.ostrel.applicationaccess",
                                              "com.ostrel.applicationaccess"}}},
            true},
        ProfileCase{"Alone", Dictionary{{"ProfileTypes", Array{"com.ostrel.applicationaccess"}}},
                    true},
        ProfileCase{"OtherTypes", Dictionary{{"ProfileTypes", Array{"com.ostrel.wifi", 7}}}, false},
        ProfileCase{"NoUserInfo", std::nullopt, false},
        ProfileCase{"NoProfileTypes", Dictionary{{"Other", Array{"com.ostrel.applicationaccess"}}},
                    false},
        ProfileCase{"NotAList", Dictionary{{"ProfileTypes", "com.ostrel.applicationaccess"}},
                    false},
        ProfileCase{"CaseMatters",
                    Dictionary{{"ProfileTypes", Array{"com.ostrel.ApplicationAccess"}}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows a language change in two stages. The setter writes the language, informs the strings
// helper and synchronizes once; the queued announcement then refreshes the caches and switches the
// trigger off, since nobody is enrolled for fr-FR.
TEST_F(PreferencesStoreTest, LanguageChangeSwitchesTheTriggerOffWhenTheSpeakerIsNotEnrolled) {
    auto store = makeStore();
    store->setLanguageCode("fr-FR");
    EXPECT_EQ(device().assistantUIPreferences().languageCode(), "fr-FR");
    EXPECT_EQ(device().voiceTriggerStrings().language(), "fr-FR");
    EXPECT_EQ(device().assistantPreferences().synchronizeCount(), 1);
    EXPECT_TRUE(delegate_->calls.empty());  // the platform's notification refreshes

    test_.runUntilIdle();
    EXPECT_EQ(store->selectedLanguageCode, "fr-FR");
    // The voice was not set here: it follows from the new language.
    EXPECT_EQ(store->selectedVoice, (AssistantVoice{"Thomas", "fr-FR"}));
    // Checked on the device as well as in the cache, because the trigger is really switched off
    // and not just shown as off.
    EXPECT_FALSE(device().voiceTriggerPreferences().isUserEnabled());
    EXPECT_EQ(store->userVoiceTriggerEnabled, false);
}

TEST_F(PreferencesStoreTest, LanguageChangeKeepsTheTriggerWhenEnrolledOrAlreadyOff) {
    auto store = makeStore();
    // Enrolment has to come before the language change, since the handler looks for it when the
    // announcement arrives.
    device().voiceTriggerPreferences().enrollSpeaker("en-GB");
    store->setLanguageCode("en-GB");
    test_.runUntilIdle();
    EXPECT_TRUE(device().voiceTriggerPreferences().isUserEnabled());

    device().voiceTriggerPreferences().setUserEnabled(false);
    test_.runUntilIdle();
    // The announcements of the two earlier changes have been drained; clearing the list leaves
    // just what the direct languageDidChange() call causes.
    delegate_->calls.clear();
    store->languageDidChange();
    EXPECT_EQ(delegate_->names(), kOneRefresh);  // one refresh, no write and no second refresh
}

// Pins the order of a shutdown: switches first, then the two refreshes, and the enrolment
// discarded near the end. The queue is not run, so all of this happens inside disableAssistant().
TEST_F(PreferencesStoreTest, DisableAssistantRefreshesTwiceBeforeDiscardingTheEnrolment) {
    auto store = makeStore();
    auto& journal = device().journal();
    // Switched on after the store exists, so the calls made during its creation stay out of the
    // journal.
    journal.setEnabled(true);
    store->disableAssistant();
    // The writes, in the order the platform saw them.
    std::string writes;
    // Keeps the calls that change something and leaves out the reads, so the expected text does
    // not depend on how often a refresh queries the platform. A writer with another prefix would
    // have to be added here.
    for (const auto& call : journal.calls()) {
        if (call.operation.starts_with("set") || call.operation.starts_with("discard") ||
            call.operation.starts_with("adjust") || call.operation.starts_with("update")) {
            writes += call.text() + "\n";
        }
    }
    // Each refresh tells the strings helper the language; the assistant switch of the voice
    // trigger is the assistant's own.
    EXPECT_EQ(writes,
              "VoiceTriggerPreferences.setAssistantEnabled(false) on main\n"
              "AssistantPreferences.setAssistantEnabled(false) on main\n"
              "AssistantUserDefaults.updateStatusMenuVisibility(false) on main\n"
              "VoiceTriggerPreferences.setUserEnabled(false) on main\n"
              "VoiceTriggerStrings.setLanguage(en-US) on main\n"
              "VoiceTriggerPreferences.setRemoteDisplayTriggerEnabled(false) on main\n"
              "VoiceTriggerStrings.setLanguage(en-US) on main\n"
              "VoiceTriggerPreferences.discardAllSpeakerEnrollment() on main\n"
              "SpeechVoiceManager.adjustDownloadedVoices(false) on main\n");
    // Two refreshes with two calls each. A discard count of 0 in all four shows that both were
    // finished before the enrolment went away, while the count afterwards is 1.
    ASSERT_EQ(delegate_->calls.size(), 4u);
    for (const auto& call : delegate_->calls) {
        EXPECT_EQ(call.name, "PreferencesDidChange");
        EXPECT_EQ(call.enrolmentDiscards, 0);
    }
    EXPECT_EQ(device().voiceTriggerPreferences().discardCount(), 1);
    EXPECT_FALSE(device().assistantPreferences().isAssistantEnabled());
    EXPECT_FALSE(device().voiceTriggerPreferences().isUserEnabled());
    EXPECT_FALSE(device().voiceTriggerPreferences().isRemoteDisplayTriggerEnabled());
    EXPECT_FALSE(device().assistantUserDefaults().isStatusMenuVisible());
    EXPECT_EQ(device().speechVoiceManager().adjustments(), std::vector<bool>{false});
    EXPECT_EQ(store->prefsAssistantEnabled, false);
    EXPECT_EQ(messages(),
              (Names{"disableAssistant() #settings", "updateShowElvoInMenuBar(value:) #settings",
                     "preferencesDidChange() #settings", "preferencesDidChange() #settings"}));
}

TEST_F(PreferencesStoreTest, EnableAssistantLeavesTheRefreshToThePlatform) {
    // Switches the assistant off and drains the announcements before the store is made, so the
    // store starts with false in its cache and none of this setup reaches the delegate.
    device().assistantPreferences().setAssistantEnabled(false);
    test_.runUntilIdle();
    auto store = makeStore();
    store->enableAssistant();
    // Unlike disableAssistant(), enabling does not refresh by itself: the cache still says false
    // after the call, although the voices have been adjusted already.
    EXPECT_TRUE(delegate_->calls.empty());
    EXPECT_EQ(store->prefsAssistantEnabled, false);
    EXPECT_EQ(device().speechVoiceManager().adjustments(), std::vector<bool>{true});
    EXPECT_EQ(messages(),
              (Names{"enableAssistant() #settings", "updateShowElvoInMenuBar(value:) #settings"}));

    test_.runUntilIdle();  // the assistant switch and the status menu each announce themselves
    EXPECT_EQ(store->prefsAssistantEnabled, true);
    EXPECT_EQ(delegate_->calls.size(), 4u);
}

// Each writer updates the cache and the delegate before it returns, so no queue is run here. The
// list is cleared between steps to count one writer at a time.
TEST_F(PreferencesStoreTest, VoiceTriggerWritersRefreshAtOnce) {
    auto store = makeStore();
    store->disableVoiceTrigger();
    EXPECT_EQ(delegate_->names(), kOneRefresh);
    EXPECT_EQ(store->userVoiceTriggerEnabled, false);
    // Disabling leaves the interstitials alone; enabling updates them once, as the count of 1
    // below shows.
    EXPECT_EQ(device().interstitials().updateCount(), 0);

    delegate_->calls.clear();
    store->enableVoiceTrigger();
    EXPECT_EQ(delegate_->names(), kOneRefresh);
    EXPECT_EQ(store->userVoiceTriggerEnabled, true);
    EXPECT_EQ(device().interstitials().updateCount(), 1);

    delegate_->calls.clear();
    store->setVoiceTriggerEnabledWhileLocked(false);
    EXPECT_EQ(delegate_->names(), kOneRefresh);
    EXPECT_EQ(store->userVoiceTriggerEnabledWhileLocked, false);

    delegate_->calls.clear();
    store->setVoiceTriggerEnabledOnRemoteDisplay(true);
    EXPECT_EQ(delegate_->names(), kOneRefresh);
    EXPECT_TRUE(store->isVoiceTriggerEnabledOnRemoteDisplay());
}

// The first argument is the type, the second the key under which it is stored. Writing 0 over the
// stored 0 is skipped, while 1 over 0 is written once.
TEST_F(PreferencesStoreTest, PhraseTypeEqualToTheStoredOneIsNotWritten) {
    auto store = makeStore();
    store->setUserPreferredVoiceTriggerPhraseType(0, 0);
    EXPECT_EQ(device().triggerPhrasePreferences().writeCount(), 0);
    store->setUserPreferredVoiceTriggerPhraseType(1, 0);
    EXPECT_EQ(device().triggerPhrasePreferences().writeCount(), 1);
    EXPECT_EQ(store->userPreferredVoiceTriggerPhraseType(0), 1);
    // Key 3 still gives 0, so the write for key 0 did not spill over.
    EXPECT_EQ(store->userPreferredVoiceTriggerPhraseType(3), 0);
}

// The qzeEnabled argument picks one of two independent sets, and reader and writer must pass the
// same value to meet. Writing a shortcut also sets the confirmation flag, and clearing one resets
// it.
TEST_F(PreferencesStoreTest, KeyboardShortcutWritesAndTheClearedShortcutReadsDisabled) {
    auto store = makeStore();
    auto& defaults = device().assistantUserDefaults();
    Dictionary custom{
        {"enabled", true},
        {"value", Dictionary{{"parameters", Array{97, 0, 1048576}}, {"type", "standard"}}}};

    store->setKeyboardShortcut(custom, /*qzeEnabled=*/false);
    EXPECT_TRUE(defaults.confirmInvokedViaEitherCommandTwice());
    EXPECT_EQ(store->keyboardShortcut(false), custom);

    store->setKeyboardShortcut(std::nullopt, /*qzeEnabled=*/true);
    EXPECT_FALSE(defaults.confirmInvokedViaEitherCommandTwice());
    // A cleared shortcut does not read back as missing but as a dictionary with "enabled" set to
    // false, so callers need no empty case.
    EXPECT_EQ(store->keyboardShortcut(true), (Dictionary{{"enabled", false}}));
    EXPECT_EQ(store->keyboardShortcut(false), custom);  // the sets are separate

    store->setMostRecentCustomizedKeyboardShortcut(custom, false);
    EXPECT_EQ(store->mostRecentCustomizedKeyboardShortcut(false), custom);
    // The most recent customized shortcut behaves differently: when unset or cleared it does read
    // back as nullopt.
    EXPECT_EQ(store->mostRecentCustomizedKeyboardShortcut(true), std::nullopt);
    store->setMostRecentCustomizedKeyboardShortcut(std::nullopt, false);
    EXPECT_EQ(store->mostRecentCustomizedKeyboardShortcut(false), std::nullopt);

    test_.runUntilIdle();
    EXPECT_EQ(delegate_->calls.size(), 4u);  // each shortcut write is announced
}

TEST_F(PreferencesStoreTest, ResponseWritersLeaveTheCachesToThePlatform) {
    auto store = makeStore();
    store->setUseDeviceSpeakerForTTS(KXUseDeviceSpeakerForTTS::preferSilentResponses);
    store->setElvoResponseShouldAlwaysPrint(true);
    store->setAlwaysShowRecognizedSpeech(true);
    // The cached field still has the old response while the query beside it reads the new one from
    // the platform. Code that needs the value right after writing must use the query.
    EXPECT_EQ(store->selectedElvoResponse, KXUseDeviceSpeakerForTTS::automatic);
    EXPECT_EQ(store->useDeviceSpeakerForTTS(), KXUseDeviceSpeakerForTTS::preferSilentResponses);
    EXPECT_TRUE(store->elvoResponseShouldAlwaysPrint());
    EXPECT_TRUE(store->alwaysShowRecognizedSpeech());
    // The order is part of the contract: spoken, automatic, silent.
    EXPECT_EQ(store->voiceFeedbackOptions(), (std::vector<KXUseDeviceSpeakerForTTS>{
                                                 KXUseDeviceSpeakerForTTS::preferSpokenResponses,
                                                 KXUseDeviceSpeakerForTTS::automatic,
                                                 KXUseDeviceSpeakerForTTS::preferSilentResponses}));
    test_.runUntilIdle();
    EXPECT_EQ(store->selectedElvoResponse, KXUseDeviceSpeakerForTTS::preferSilentResponses);
}

TEST_F(PreferencesStoreTest, OutputVoiceWriteRefreshesThroughThePlatform) {
    auto store = makeStore();
    store->setOutputVoice({"Nicky", "en-US"});
    // The write is synchronized at once, but the cache and the delegate follow with the
    // announcement.
    EXPECT_EQ(device().assistantPreferences().synchronizeCount(), 1);
    test_.runUntilIdle();
    EXPECT_EQ(store->selectedVoice, (AssistantVoice{"Nicky", "en-US"}));
    EXPECT_EQ(delegate_->names(), kOneRefresh);
    EXPECT_EQ(messages(), Names{"preferencesDidChange() #settings"});
}

TEST_F(PreferencesStoreTest, WithoutALanguageTheVoiceListStaysAndTheStringsGetNoLanguage) {
    auto store = makeStore();
    // Copied before the language goes away, to compare with the list afterwards.
    auto voices = store->availableVoices;
    device().assistantPreferences().clearLanguage();
    test_.runUntilIdle();
    EXPECT_EQ(store->selectedLanguageCode, std::nullopt);
    // A refresh without a language keeps the previous voices instead of emptying the list, so
    // availableVoices can belong to a language that is no longer selected.
    EXPECT_EQ(store->availableVoices, voices);
    // The missing language is passed on: the helper loses its earlier en-US instead of keeping it.
    EXPECT_EQ(device().voiceTriggerStrings().language(), std::nullopt);
    // Queries that depend on the language answer false when there is none.
    EXPECT_FALSE(store->isSATEnrolledForSelectedLanguage());
    EXPECT_FALSE(store->isCompactVoiceTriggerAvailable());
}

// Here the changes come from the device and not through the store, so the announcements alone must
// bring the caches up to date.
TEST_F(PreferencesStoreTest, OutsideChangesReachTheStore) {
    auto store = makeStore();
    device().voiceTriggerDevices().connect({{"HP-1", "Mia's Earlos"}, true});
    test_.runUntilIdle();
    EXPECT_TRUE(store->hasConnectedVoiceTriggerHeadphones());
    EXPECT_TRUE(store->connectedHeadphonesSupportCompactTrigger());
    EXPECT_EQ(store->connectedVoiceTriggerHeadphonesName(), "Mia's Earlos");
    EXPECT_EQ(delegate_->names(), kOneRefresh);

    device().voiceTriggerDevices().disconnect();
    device().assistantPreferences().setDictationEnabled(false);
    test_.runUntilIdle();
    EXPECT_FALSE(store->hasConnectedVoiceTriggerHeadphones());
    EXPECT_FALSE(store->connectedHeadphonesSupportCompactTrigger());
    // With nothing connected the name is an empty string, not an absent value.
    EXPECT_EQ(store->connectedVoiceTriggerHeadphonesName(), "");
    EXPECT_EQ(store->prefsDictationEnabled, false);
    // The list was not cleared in between: two calls from connecting, plus two each for the
    // disconnection and the dictation switch, make six.
    EXPECT_EQ(delegate_->calls.size(), 6u);
}

// The raw value reported by the platform with the two answers derived from it.
struct DistributionCase {
    std::int64_t distribution;
    bool earloOnly;
    bool paired;
};

class PairedDistributionTest : public PreferencesStoreTest,
                               public ::testing::WithParamInterface<DistributionCase> {};

TEST_P(PairedDistributionTest, EarloOnlyMeansExactlyOne) {
    // Set before the store is made, because the paired flag is cached by the first refresh.
    device().voiceTriggerDevices().setPairedDeviceTypeDistribution(GetParam().distribution);
    auto store = makeStore();
    EXPECT_EQ(store->pairedVoiceTriggerDevicesAreEarloOnly(), GetParam().earloOnly);
    EXPECT_EQ(store->pairedVoiceTriggerCapableHeadphone, GetParam().paired);
}

// In these cases a nonzero value means that something is paired, and exactly 1 means nothing else
// is: 2 gives paired but not exclusive.
INSTANTIATE_TEST_SUITE_P(Values, PairedDistributionTest,
                         ::testing::Values(DistributionCase{0, false, false},
                                           DistributionCase{1, true, true},
                                           DistributionCase{2, false, true},
                                           DistributionCase{3, false, true}));

// Four inputs and the expected answer. managerRunning is separate from flag: one is the value in
// the profile, the other whether a manager has been started to check it.
struct CompactCase {
    const char* language;
    bool neuralEngine;
    bool flag;
    bool managerRunning;
    bool available;
};

// Does not use the store fixture, since each case needs a platform built from its own profile.
class CompactTriggerTest : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactTriggerTest, NeedsTheLanguageTheNeuralEngineAndTheFlag) {
    const auto& c = GetParam();
    elvo::testing::TestPlatform test(
        nlohmann::json{{"capabilities", {{"neuralEngine", c.neuralEngine}}},
                       {"featureFlags", {{"Speech/supportJE", c.flag}}}});
    auto store = PreferencesStore::create();
    // Overwrites the cached language directly, so the case depends on this field and not on a
    // language change with its side effects.
    store->selectedLanguageCode = c.language;
    auto manager = test.device().featureModules().makeManager(
        {platform::services::FeatureModuleType::featureFlagChecker});
    // The manager starts after the store was created, so availability has to be worked out when it
    // is asked for. ASSERT_FALSE ends the test if start returns something that converts to true.
    if (c.managerRunning) {
        ASSERT_FALSE(manager->start(false));
    }
    EXPECT_EQ(store->isCompactVoiceTriggerAvailable(), c.available);
}

// The first case meets all four conditions, and each of the others breaks exactly one, so a
// failure points to its condition. In the last one the flag is on but does not count, because no
// manager is running.
INSTANTIATE_TEST_SUITE_P(Inputs, CompactTriggerTest,
                         ::testing::Values(CompactCase{"en-US", true, true, true, true},
                                           CompactCase{"fr-FR", true, true, true, false},
                                           CompactCase{"en-US", false, true, true, false},
                                           CompactCase{"en-US", true, false, true, false},
                                           CompactCase{"en-US", true, true, false, false}));

// The first argument supplies the wanted variety, the second the voice to resemble. Martha with
// en-GB next to Aaron gives Arthur: the language comes from the first, the choice of voice from
// the second.
TEST_F(PreferencesStoreTest, VarietyVoiceIsTheSimilarOneOrTheVarietyItself) {
    auto store = makeStore();
    AssistantVoice aaron{"Aaron", "en-US"};
    EXPECT_EQ(store->voice(AssistantVoice{"Martha", "en-GB"}, aaron),
              (AssistantVoice{"Arthur", "en-GB"}));
    // An unknown language and a missing one both fall back to the first argument unchanged, so the
    // caller gets a voice back in either case.
    AssistantVoice noSuchVariety{"Zed", "xx-XX"};
    EXPECT_EQ(store->voice(noSuchVariety, aaron), noSuchVariety);
    AssistantVoice noLanguage{"Zed", std::nullopt};
    EXPECT_EQ(store->voice(noLanguage, aaron), noLanguage);
}

TEST_F(PreferencesStoreTest, SignUpFlagIsNotCached) {
    auto store = makeStore();
    EXPECT_FALSE(store->userSignedUpForBV());
    store->setUserSignedUpForBV(true);
    EXPECT_TRUE(device().assistantUserDefaults().userSignedUpForBV());
    // Changes the value behind the store's back without running the queue. The next read already
    // sees it, so the store asks the platform each time.
    device().assistantUserDefaults().setUserSignedUpForBV(false);
    EXPECT_FALSE(store->userSignedUpForBV());
}

// Both queries return at once and answer through a callback on a background thread. A caller that
// touches main queue state must move there itself. The callbacks write to locals by reference, so
// the queue has to be drained before the test ends.
TEST_F(PreferencesStoreTest, MultiUserQueriesRunOffTheMainThread) {
    auto store = makeStore();
    device().journal().setEnabled(true);
    std::optional<bool> enabled;
    std::optional<std::vector<std::string>> codes;
    bool offMain = false;
    store->fetchMultiUserVoiceIdentificationSetting([&](bool value) {
        enabled = value;
        offMain = !platform::mainQueue().isCurrent();
    });
    // The 42 is no string but still arrives as "42": entries are converted, not dropped.
    device().assistantSettings().setMultiUserLanguages(Array{"en-US", 42, "fr-FR"});
    store->fetchSupportedMultiUserLanguageCodes(
        [&](std::vector<std::string> value) { codes = value; });
    // Asks whether the optional is empty, that is, whether no answer has come yet. The comparison
    // with false further down asks for an answer of false.
    EXPECT_FALSE(enabled);
    test_.runUntilIdle();
    EXPECT_EQ(enabled, false);
    EXPECT_TRUE(offMain);
    EXPECT_EQ(codes, (std::vector<std::string>{"en-US", "42", "fr-FR"}));
    // Both questions reach the settings connection off the main queue.
    EXPECT_EQ(device().journal().text({.service = "AssistantSettingsConnection"}),
              "AssistantSettingsConnection.fetchMultiUserVoiceIdentification() on thread 1\n"
              "AssistantSettingsConnection.fetchSupportedMultiUserLanguageCodes() on thread 1\n");
}

// An error does not leave the caller waiting: the completion runs with an empty list, which the
// caller cannot tell from a platform that supports no languages.
TEST_F(PreferencesStoreTest, MultiUserLanguageErrorGivesAnEmptyListWithoutALogLine) {
    auto store = makeStore();
    device().assistantSettings().setLanguagesOutcome(
        platform::sim::SimAssistantSettings::Outcome::fail);
    std::optional<std::vector<std::string>> codes;
    store->fetchSupportedMultiUserLanguageCodes(
        [&](std::vector<std::string> value) { codes = value; });
    test_.runUntilIdle();
    // The optional must hold a list, so an unanswered query would fail here.
    EXPECT_EQ(codes, std::vector<std::string>{});
    EXPECT_TRUE(messages().empty());
}

// The store adds no answer of its own when the platform stays silent, so a caller must not make
// progress depend on this completion.
TEST_F(PreferencesStoreTest, MultiUserQueryThatNeverAnswersNeverCompletes) {
    auto store = makeStore();
    device().assistantSettings().setMultiUserOutcome(
        platform::sim::SimAssistantSettings::Outcome::neverComplete);
    bool completed = false;
    store->fetchMultiUserVoiceIdentificationSetting([&](bool) { completed = true; });
    test_.runUntilIdle();
    EXPECT_FALSE(completed);
}

// Covers the move from the posting thread to the main queue. The observers have no queue, so their
// callbacks start on the background thread, and the store must pass the work on before it touches
// its caches or the delegate.
TEST_F(PreferencesStoreTest, NotificationsFromAnotherThreadAreHandledOnTheMainQueue) {
    // Exact: the test thread outside a task does not count as the main queue.
    test_.dispatch().releaseOwnerThread();
    auto store = makeStore();
    // Changed after the store is made, so creation itself is not affected.
    device().notifier().setDelivery(SimNotifier::Delivery::onBackgroundThread);
    device().assistantPreferences().setAssistantEnabled(false);
    device().clamshell().setLidClosed(true);
    device().postProfileChange(Dictionary{{"ProfileTypes", Array{"com.ostrel.applicationaccess"}}});
    // The deliveries have run, the store's work waits for the main queue.
    test_.dispatch().runBackgroundUntilIdle();
    EXPECT_TRUE(delegate_->calls.empty());
    // Together with the empty call list this shows that the work was handed over and not lost.
    EXPECT_GT(test_.dispatch().pendingMainTasks(), 0u);
    test_.runUntilIdle();
    // Three events in the order they were sent: the assistant switch gives a refresh with two
    // calls, the lid one call, the profile change one call.
    EXPECT_EQ(delegate_->names(), (Names{"PreferencesDidChange", "PreferencesDidChange",
                                         "PreferencesDidChange", "profilePreferencesDidChange"}));
    for (const auto& call : delegate_->calls) {
        EXPECT_TRUE(call.onMainQueue) << call.name;
    }
    EXPECT_EQ(store->prefsAssistantEnabled, false);
    EXPECT_EQ(store->isClamshellMode, true);
}

// Ties the observations to the lifetime of the store, using one name from each notification center
// as a sample.
TEST_F(PreferencesStoreTest, TheObservationsOfAStoreEndWithIt) {
    auto& local = *device().localCenter();
    auto& distributed = *device().distributedCenter();
    const std::size_t before =
        local.observerCount(NotificationName::kxPreferencesDidChange) +
        distributed.observerCount(NotificationName::profilePreferencesChanged);
    auto store = makeStore();
    // Makes sure that the store did add observers; otherwise the comparison after the reset would
    // hold without proving anything.
    ASSERT_GT(local.observerCount(NotificationName::kxPreferencesDidChange) +
                  distributed.observerCount(NotificationName::profilePreferencesChanged),
              before);
    // This must be the last reference. An observer callback that kept the store alive would leave
    // the counts raised and fail the next check.
    store.reset();
    EXPECT_EQ(local.observerCount(NotificationName::kxPreferencesDidChange) +
                  distributed.observerCount(NotificationName::profilePreferencesChanged),
              before);
    // Two changes that a living store would pass on. Running the queue afterwards shows that no
    // late callback or log line comes from the destroyed one.
    device().assistantPreferences().setAssistantEnabled(false);
    device().postProfileChange(Dictionary{{"ProfileTypes", Array{"com.ostrel.applicationaccess"}}});
    test_.runUntilIdle();
    EXPECT_TRUE(delegate_->calls.empty());
    EXPECT_TRUE(messages().empty());
}

}  // namespace
