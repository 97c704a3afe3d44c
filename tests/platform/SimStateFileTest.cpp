/*
 * Checks that a simulated device keeps its user preferences and service settings in a JSON state
 * file across runs. A device is made from a profile, attachStateFile reads the file over it, and
 * saveState or synchronize writes the file back; an empty error text means success. A second
 * device attached to the same path plays the next run. Further tests guard what is on disk: a file
 * that could not be read, or that changed since it was last read or written, must stay as it was,
 * and a save replaces the file through a temporary one.
 */
#include "platform/sim/SimStateFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <sys/stat.h>

#include "platform/sim/SimDevice.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestPlatform.h"

namespace {

using platform::plist::Array;
using platform::plist::Data;
using platform::plist::Dictionary;
using platform::plist::Value;
using Domains = std::map<std::string, Dictionary>;

const std::string domain = "com.ostrel.suggestions";

// Binary mode for reading and writing keeps the bytes as they are, so a test can compare the file
// with the exact text it wrote.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Directory iteration has no defined order, so the names are sorted before a test compares them
// with a list. A leftover temporary file would show up as an extra name.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class SimStateFileTest : public ::testing::Test {
  protected:
    // Gives a separate device on each call, with one user value from the profile. That value shows
    // whether attaching a file replaced the profile's values, since a merge would leave
    // FromProfile behind.
    std::shared_ptr<platform::sim::SimDevice> freshDevice() {
        auto result = platform::sim::SimDevice::fromJson(
            std::string(R"({"preferences": {"com.ostrel.suggestions": {"FromProfile": 1}}})"),
            "test.json");
        // ASSERT_TRUE returns without a value and so cannot stand in a function that returns one.
        EXPECT_TRUE(result.device) << result.error;
        return result.device;
    }

    elvo::testing::TestPlatform test;
    elvo::testing::TemporaryDirectory folder;
    // Only the path is made here; the file does not exist until a test writes it or a device
    // saves.
    std::filesystem::path file = folder / "state.json";
    // Bound to the device of test, so test must be declared above it; file needs folder in the
    // same way. Members are initialized in the order of their declaration.
    platform::sim::SimPreferenceDomains& prefs = *test.device().preferenceDomains();
};

TEST_F(SimStateFileTest, EveryPropertyListTypeRoundTripsExactly) {
    // The values sit where a plain JSON number or text would lose something: 3 as signed and as
    // unsigned, 1.0 that could come back as an integer, the text "1" beside numbers, an infinity
    // that JSON cannot write as a number, and an empty key.
    Dictionary values{
        {"signed", Value(std::int64_t{3})},
        {"unsigned", Value(std::uint64_t{3})},
        {"min", Value(std::numeric_limits<std::int64_t>::min())},
        {"max", Value(std::numeric_limits<std::uint64_t>::max())},
        {"real", Value(0.1)},
        {"wholeReal", Value(1.0)},
        {"negativeZero", Value(-0.0)},
        {"tiny", Value(std::numeric_limits<double>::denorm_min())},
        {"infinity", Value(-std::numeric_limits<double>::infinity())},
        {"true", Value(true)},
        {"data", Value(Data{0x00, 0xFF, 0x7F, 0x80})},
        {"emptyData", Value(Data{})},
        {"text", Value("quote \" backslash \\ é \U0001F600 \n")},
        {"numberText", Value("1")},
        {"nested", Value(Dictionary{{"list", Array{1, "1", true, Array{}, Dictionary{}}},
                                    {"", Value("empty key")}})},
    };
    ASSERT_EQ(test.device().attachStateFile(file), "");
    for (const auto& [key, value] : values) {
        prefs.setValue(key, value, domain);
    }
    ASSERT_TRUE(prefs.synchronize(domain));

    auto restored = freshDevice();
    ASSERT_EQ(restored->attachStateFile(file), "");
    Domains read = restored->preferenceDomains()->userValues();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[domain], values);
    // Minus zero equals zero when doubles are compared, so the comparison above could miss a lost
    // sign; signbit sees it.
    EXPECT_TRUE(std::signbit(*read[domain]["negativeZero"].real()));
    EXPECT_TRUE(std::holds_alternative<std::uint64_t>(read[domain]["unsigned"].storage()));
    EXPECT_TRUE(std::holds_alternative<double>(read[domain]["wholeReal"].storage()));
}

// NaN is tested apart from the other values because it is unequal to itself, which would fail a
// comparison of whole dictionaries. JSON has no number for it, so the file has to hold a text
// instead.
TEST_F(SimStateFileTest, NotANumberRoundTrips) {
    ASSERT_EQ(test.device().attachStateFile(file), "");
    prefs.setValue("nan", Value(std::numeric_limits<double>::quiet_NaN()), domain);
    ASSERT_EQ(test.device().saveState(), "");
    auto restored = freshDevice();
    ASSERT_EQ(restored->attachStateFile(file), "");
    auto value = restored->preferenceDomains()->copyValue("nan", domain);
    ASSERT_TRUE(value && std::holds_alternative<double>(value->storage()));
    EXPECT_TRUE(std::isnan(*value->real()));
}

TEST_F(SimStateFileTest, TheStateFileHoldsUserValuesNotManagedOnes) {
    auto device = platform::sim::SimDevice::fromJson(
        std::string(
            R"({"managedPreferences": {"com.ostrel.applicationaccess": {"_isLumoraRestricted": true}}})"),
        "managed.json");
    ASSERT_EQ(device.device->attachStateFile(file), "");
    device.device->preferenceDomains()->setValue("Key", Value(std::uint64_t{7}), domain);
    ASSERT_EQ(device.device->saveState(), "");
    auto saved = nlohmann::json::parse(contents(file));
    EXPECT_EQ(saved["stateFileVersion"], 2);
    // The whole section is compared, so a managed domain written along with the user's would fail
    // here. The type key "uint" is what lets 7 come back as unsigned.
    EXPECT_EQ(saved["preferences"],
              nlohmann::json::parse(R"({"com.ostrel.suggestions": {"Key": {"uint": 7}}})"));
}

TEST_F(SimStateFileTest, AttachingRestoresOverTheProfileAndAMissingFileIsCreatedOnSave) {
    auto device = freshDevice();
    ASSERT_EQ(device->attachStateFile(file), "") << "a missing file is no error";
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before a save";
    EXPECT_EQ(device->preferenceDomains()->copyValue("FromProfile", domain), Value(1));

    write(file,
          R"({"stateFileVersion": 1, "preferences": {"other.domain": {"k": {"bool": false}}}})");
    device = freshDevice();
    ASSERT_EQ(device->attachStateFile(file), "");
    // The file does not mention com.ostrel.suggestions, yet that domain goes too: the replacement
    // covers the whole set of domains, not only those the file lists.
    EXPECT_EQ(device->preferenceDomains()->userValues(),
              (Domains{{"other.domain", Dictionary{{"k", false}}}}))
        << "the state file's user values replace the profile's";
    EXPECT_EQ(nlohmann::json::parse(contents(file))["stateFileVersion"], 1)
        << "attaching alone writes nothing";
}

struct BadStateCase {
    const char* text;
    const char* error;  // after "state file '<path>': "
};

// Adds a parameter to the existing fixture. TestWithParam would not do, as it would bring in
// ::testing::Test as a base a second time.
class UnreadableStateFile : public SimStateFileTest,
                            public ::testing::WithParamInterface<BadStateCase> {};

TEST_P(UnreadableStateFile, IsAnErrorAndIsNeverWrittenOver) {
    write(file, GetParam().text);
    auto device = freshDevice();
    EXPECT_EQ(device->attachStateFile(file),
              "state file '" + file.string() + "': " + GetParam().error);
    EXPECT_EQ(device->preferenceDomains()->userValues(),
              (Domains{{domain, Dictionary{{"FromProfile", 1}}}}))
        << "nothing of the file is applied";

    // The value is changed first so that there is something to save; with an unchanged state,
    // synchronize may succeed without writing and the refusal would go untested.
    device->preferenceDomains()->setValue("New", Value(true), domain);
    // The path stays attached after the failed read, and an attempt to save reports failure
    // instead of being skipped quietly.
    EXPECT_FALSE(device->preferenceDomains()->synchronize(domain));
    EXPECT_NE(device->saveState(), "");
    EXPECT_EQ(contents(file), GetParam().text);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"state.json"});
}

// The version is checked before the preferences: {"stateFileVersion": "1"} has no preferences and
// is refused for its version. Column 18 in the second case is the "]" where a key or "}" must
// stand. 9223372036854775808 is one above the largest signed 64-bit integer, "abc" has three
// digits and so does not split into pairs, and "NaN" fails because the accepted spelling is "nan".
// The case with "ok" holds a good value before the bad one, so a reader that applied values as it
// went would be caught.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableStateFile,
    ::testing::Values(
        BadStateCase{"", "not valid JSON (line 1, column 1)"},
        BadStateCase{"{\"stateFileVersion\": 1,\n \"preferences\": {]}",
                     "not valid JSON (line 2, column 18)"},
        BadStateCase{"[]", "expected an object at the top"},
        BadStateCase{"{}", "field 'stateFileVersion': expected a version from 1 to 2"},
        BadStateCase{R"({"stateFileVersion": 0, "preferences": {}})",
                     "field 'stateFileVersion': expected a version from 1 to 2"},
        BadStateCase{R"({"stateFileVersion": 3, "preferences": {}})",
                     "written by a later version (3); this device reads versions 1 to 2"},
        BadStateCase{R"({"stateFileVersion": "1"})",
                     "field 'stateFileVersion': expected an integer"},
        BadStateCase{R"({"stateFileVersion": 1, "preferences": []})",
                     "field 'preferences': expected an object"},
        BadStateCase{R"({"stateFileVersion": 1, "preferences": {"d": {"k": 1}}})",
                     "field 'preferences.d.k': expected an object with one type key (bool, int, "
                     "uint, real, string, data, array, dict)"},
        BadStateCase{
            R"({"stateFileVersion": 1, "preferences": {"d": {"ok": {"int": 1}, "k": {"int": 1.5}}}})",
            "field 'preferences.d.k.int': expected a signed 64-bit integer"},
        BadStateCase{R"({"stateFileVersion": 1, "preferences": {"d": {"k": {"uint": -1}}}})",
                     "field 'preferences.d.k.uint': expected an unsigned 64-bit integer"},
        BadStateCase{
            R"({"stateFileVersion": 1, "preferences": {"d": {"k": {"int": 9223372036854775808}}}})",
            "field 'preferences.d.k.int': expected a signed 64-bit integer"},
        BadStateCase{R"({"stateFileVersion": 1, "preferences": {"d": {"k": {"data": "abc"}}}})",
                     "field 'preferences.d.k.data': expected a text of hexadecimal digit pairs"},
        BadStateCase{
            R"({"stateFileVersion": 1, "preferences": {"d": {"k": {"real": "NaN"}}}})",
            "field 'preferences.d.k.real': expected a number, \"nan\", \"inf\" or \"-inf\""},
        BadStateCase{
            R"({"stateFileVersion": 1, "preferences": {"d": {"k": {"array": [{"text": "x"}]}}}})",
            "field 'preferences.d.k.array[0]': expected one of the type keys bool, int, "
            "uint, real, string, data, array, dict"},
        BadStateCase{
            R"({"stateFileVersion": 1, "preferences": {"d": {"k": {"dict": {"a": {"bool": 1}}}}}})",
            "field 'preferences.d.k.dict.a.bool': expected a Boolean"}));

TEST_F(SimStateFileTest, AFolderAtThePathCannotBeReadAndIsLeftAlone) {
    std::filesystem::create_directory(file);
    EXPECT_EQ(test.device().attachStateFile(file),
              "state file '" + file.string() + "': cannot be read: not a regular file");
    EXPECT_EQ(test.device().saveState(),
              "state file '" + file.string() +
                  "' is not written over, since it could not be read: state file '" +
                  file.string() + "': cannot be read: not a regular file");
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(SimStateFileTest, DeeplyNestedValuesAreRefused) {
    std::string value = R"({"bool": true})";
    // Each round wraps the value in one more array, which gives 70 levels against a limit of 64.
    // The raw JSON is deeper, as every array also needs an object for its type key: 2 x 70, plus
    // three objects around and one inside, is 144.
    for (int i = 0; i < 70; ++i) {
        value = R"({"array": [)" + value + "]}";
    }
    write(file, R"({"stateFileVersion": 1, "preferences": {"d": {"k": )" + value + "}}}");
    std::string error = test.device().attachStateFile(file);
    EXPECT_NE(error.find("expected at most 64 levels of nesting"), std::string::npos) << error;
}

TEST_F(SimStateFileTest, SavingWritesATemporaryFileThenRenamesIt) {
    ASSERT_EQ(test.device().attachStateFile(file), "");
    prefs.setValue("Key", Value("first"), domain);
    ASSERT_EQ(test.device().saveState(), "");
    std::string first = contents(file);

    // A hard link keeps the old file: written in place it would change too, renamed over it
    // does not.
    auto link = folder / "old.json";
    std::filesystem::create_hard_link(file, link);
    prefs.setValue("Key", Value("second"), domain);
    ASSERT_TRUE(prefs.synchronize(domain));
    EXPECT_EQ(contents(link), first);
    EXPECT_NE(contents(file), first);
    EXPECT_EQ(filesIn(folder.path()), (std::vector<std::string>{"old.json", "state.json"}))
        << "no temporary file is left";
}

TEST_F(SimStateFileTest, ASaveWithNothingNewLeavesTheFileAlone) {
    ASSERT_EQ(test.device().attachStateFile(file), "");
    prefs.setValue("Key", Value("first"), domain);
    ASSERT_TRUE(prefs.synchronize(domain));
    auto link = folder / "old.json";
    // The link raises the file's count of names to 2. A save that renamed a new file over
    // state.json would leave old.json as the old file's only name, and the count for state.json
    // would be 1.
    std::filesystem::create_hard_link(file, link);

    // A render reads a managed preference and synchronizes its domain every time.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(prefs.synchronize(domain));
    }
    EXPECT_EQ(std::filesystem::hard_link_count(file), 2u) << "the file is not replaced";

    prefs.setValue("Key", Value("second"), domain);
    ASSERT_TRUE(prefs.synchronize(domain));
    EXPECT_EQ(std::filesystem::hard_link_count(file), 1u) << "a change is written";
    EXPECT_NE(contents(file), contents(link));
}

TEST_F(SimStateFileTest, AFailedWriteLeavesNoTemporaryFile) {
    std::filesystem::path missing = folder / "missing" / "state.json";
    // The missing folder is not noticed when attaching, since a missing file is no error there;
    // the first save is what fails.
    ASSERT_EQ(test.device().attachStateFile(missing), "");
    std::string error = test.device().saveState();
    // rfind with position 0 matches only at the start, so this checks the beginning of the message
    // and leaves out the system's reason after it.
    EXPECT_EQ(
        error.rfind("state file '" + missing.string() + "': cannot create a temporary file in '" +
                        missing.parent_path().string() + "': ",
                    0),
        0u)
        << error;
    EXPECT_FALSE(prefs.synchronize(domain));
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

TEST_F(SimStateFileTest, SectionsOfOtherFacilitiesAreKept) {
    write(file,
          R"({"stateFileVersion": 1, "laterFacility": {"enabled": true}, "preferences": {}})");
    ASSERT_EQ(test.device().attachStateFile(file), "");
    prefs.setValue("Key", Value(1), domain);
    ASSERT_EQ(test.device().saveState(), "");
    auto saved = nlohmann::json::parse(contents(file));
    // The save has to start from what was read, not from an empty object, or a section that the
    // preferences know nothing of would be lost.
    EXPECT_EQ(saved["laterFacility"], nlohmann::json::parse(R"({"enabled": true})"));
    EXPECT_EQ(saved["preferences"][domain]["Key"], nlohmann::json::parse(R"({"int": 1})"));
}

TEST_F(SimStateFileTest, AnOutsideWriteChangesTheValueThenAnnouncesItLater) {
    ASSERT_EQ(test.device().attachStateFile(file), "");
    int announced = 0;
    std::optional<Value> seen;
    // The observer reads the preference itself, so seen proves that the value was in place by the
    // time the notice arrived. It captures locals by reference and is called from runUntilIdle
    // below, while they still exist.
    test.device().distributedCenter()->addObserver("com.ostrel.suggestions.settingsChanged", {},
                                                   [&](const platform::foundation::Notification&) {
                                                       ++announced;
                                                       seen = prefs.copyValue(
                                                           "ElvoCanLearnFromAppBlacklist", domain);
                                                   });
    EXPECT_EQ(test.device().writePreferenceFromOutside(
                  domain, "ElvoCanLearnFromAppBlacklist", Value(Array{"com.example.notes"}),
                  {{"com.ostrel.suggestions.settingsChanged", {}, {}}}),
              "");
    EXPECT_EQ(prefs.copyValue("ElvoCanLearnFromAppBlacklist", domain),
              Value(Array{"com.example.notes"}));
    EXPECT_EQ(prefs.synchronizeCount(), 0) << "the other process synchronized, not the pane";
    // Still zero before runUntilIdle: the notice is queued, and not delivered from within the call
    // that writes the value.
    EXPECT_EQ(announced, 0);
    test.runUntilIdle();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(seen, Value(Array{"com.example.notes"}));
    // No save is asked for in this test, so the outside write must itself have reached the file.
    EXPECT_NE(contents(file).find("com.example.notes"), std::string::npos);
}

}  // namespace

namespace {

using platform::foundation::maximumInputFileSize;

TEST_F(SimStateFileTest, AFifoOrFolderAtThePathIsRefusedAtOnceAndNeverWrittenOver) {
    // Opening a FIFO for reading normally waits until something opens it for writing, and nothing
    // does so here. The kind of file must therefore be known before any such open, or the test
    // would hang instead of failing.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    auto read = platform::foundation::readFile(file);
    EXPECT_TRUE(read.exists);
    EXPECT_FALSE(read.contents);
    EXPECT_EQ(read.error, "not a regular file");
    EXPECT_EQ(test.device().attachStateFile(file),
              "state file '" + file.string() + "': cannot be read: not a regular file");
    EXPECT_NE(test.device().saveState(), "");
    EXPECT_TRUE(std::filesystem::is_fifo(file));

    auto loaded = platform::sim::SimDevice::loadFile(file);
    EXPECT_FALSE(loaded.device);
    EXPECT_EQ(loaded.error, "profile '" + file.string() + "': cannot be read: not a regular file");
}

TEST_F(SimStateFileTest, FilesAboveTheLimitAreRefused) {
    // Spaces are enough, as the size is judged before the text is parsed: the file is not valid
    // JSON, yet the errors below speak of its size. 1048576 bytes pass and 1048577 do not.
    const std::string atLimit(maximumInputFileSize, ' ');
    write(file, atLimit);
    EXPECT_EQ(platform::foundation::readFile(file).contents, atLimit);

    write(file, atLimit + " ");
    const std::string tooLarge = "larger than the limit of 1048576 bytes";
    EXPECT_EQ(platform::foundation::readFile(file).error, tooLarge);
    EXPECT_EQ(test.device().attachStateFile(file),
              "state file '" + file.string() + "': cannot be read: " + tooLarge);
    EXPECT_EQ(platform::sim::SimDevice::loadFile(file).error,
              "profile '" + file.string() + "': cannot be read: " + tooLarge);
}

TEST_F(SimStateFileTest, ASymbolicLinkIsWrittenThroughAndTheFileKeepsItsMode) {
    std::filesystem::create_directory(folder / "real");
    const auto target = folder / "real" / "target.json";
    write(target, R"({"stateFileVersion": 1, "preferences": {}})");
    std::filesystem::permissions(target, std::filesystem::perms(0640));
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory of the test, so it starts with "real".
    std::filesystem::create_symlink(std::filesystem::path("real") / "target.json", file);

    ASSERT_EQ(test.device().attachStateFile(file), "");
    prefs.setValue("Key", Value(1), domain);
    ASSERT_TRUE(prefs.synchronize(domain));
    // Renaming the new file over the link's own path would replace the link with a regular file;
    // the rename has to go to the target instead.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    // The mode has to be carried over, because the replacement is a new file that would otherwise
    // get 0600, as the last check shows.
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(nlohmann::json::parse(contents(target))["preferences"][domain]["Key"],
              nlohmann::json::parse(R"({"int": 1})"));

    // A new file is private to its owner.
    const auto fresh = folder / "fresh.json";
    ASSERT_EQ(platform::foundation::writeFileAtomically(fresh, "{}"), "");
    EXPECT_EQ(std::filesystem::status(fresh).permissions(), std::filesystem::perms(0600));
}

TEST_F(SimStateFileTest, AFileChangedOnDiskAfterItWasReadIsNotWrittenOver) {
    ASSERT_EQ(test.device().attachStateFile(file), "");
    prefs.setValue("Key", Value(1), domain);
    ASSERT_TRUE(prefs.synchronize(domain));

    const std::string garbage = "written by someone else, and longer than before";
    write(file, garbage);
    // A new value makes a save necessary; without it synchronize could succeed with nothing to
    // write and would not meet the foreign text.
    prefs.setValue("Key", Value(2), domain);
    EXPECT_FALSE(prefs.synchronize(domain));
    const std::string refusal = "state file '" + file.string() +
                                "' is not written over, since it changed on disk after it was "
                                "last read or written";
    EXPECT_EQ(prefs.synchronizeError(), refusal);
    // A service's write tries to save as well, and fails the same way.
    test.device().assistantUserDefaults().setUserSignedUpForBV(true);
    EXPECT_EQ(test.device().stateFile()->lastError(), refusal);
    EXPECT_EQ(contents(file), garbage);
    EXPECT_EQ(prefs.copyValue("Key", domain), Value(2)) << "the state stays in memory";

    std::vector<std::string> errors;
    for (const auto& entry : test.log().entries()) {
        if (entry.level == platform::log::Level::Error) {
            errors.push_back(entry.message);
        }
    }
    // Two entries: one from synchronize and one from the sign-up write. Setting the preference
    // adds none, as setValue alone does not save.
    EXPECT_EQ(errors, std::vector<std::string>(2, "cannot save the device state: " + refusal));
}

// One write of a simulated service, and how a later run sees it.
struct LastingWrite {
    const char* name;
    std::function<void(platform::sim::SimDevice&)> write;
    // Must be false on an untouched device and true after write, or the entry proves nothing.
    std::function<bool(platform::sim::SimDevice&)> seen;
};

TEST_F(SimStateFileTest, EveryServiceWriteLastsIntoTheNextRun) {
    using platform::services::AssistantVoice;
    // The shortcut lambdas capture this by reference, so it has to outlive the list.
    const platform::plist::Dictionary shortcut{{"enabled", true}, {"value", Dictionary{}}};
    // An entry may write through one service and read through another: the assistant switch is set
    // in the trigger preferences and read from the assistant's, so both must share the stored
    // value. The calls that take a callback are given an empty one, since only the stored result
    // matters here.
    const std::vector<LastingWrite> writes{
        {"language", [](auto& d) { d.assistantPreferences().setLanguageCode("fr-FR"); },
         [](auto& d) { return d.assistantPreferences().languageCode() == "fr-FR"; }},
        {"voice",
         [](auto& d) {
             d.assistantPreferences().setOutputVoice(AssistantVoice{"Zed", "en-GB"});
         },
         [](auto& d) {
             auto voice = d.assistantPreferences().outputVoice();
             return voice && voice->name == "Zed" && voice->languageCode == "en-GB";
         }},
        {"assistant switch",
         [](auto& d) { d.voiceTriggerPreferences().setAssistantEnabled(false); },
         [](auto& d) { return !d.assistantPreferences().isAssistantEnabled(); }},
        {"trigger", [](auto& d) { d.voiceTriggerPreferences().setUserEnabled(false); },
         [](auto& d) { return !d.voiceTriggerPreferences().isUserEnabled(); }},
        {"speaker enrolment",
         [](auto& d) { d.voiceTriggerPreferences().discardAllSpeakerEnrollment(); },
         [](auto& d) { return !d.voiceTriggerPreferences().isSpeakerEnrolled("en-US"); }},
        {"trigger phrase",
         [](auto& d) {
             d.triggerPhrasePreferences().setPreferredPhraseType(2, std::nullopt, 11, std::nullopt);
         },
         [](auto& d) {
             return d.triggerPhrasePreferences().preferredPhraseType(11, std::nullopt) == 2;
         }},
        {"shortcut",
         [&](auto& d) { d.assistantUserDefaults().setKeyboardShortcut(shortcut, true); },
         [&](auto& d) { return d.assistantUserDefaults().keyboardShortcut(true) == shortcut; }},
        {"custom shortcut",
         [&](auto& d) { d.assistantUserDefaults().setMostRecentCustomShortcut(shortcut, false); },
         [&](auto& d) {
             return d.assistantUserDefaults().mostRecentCustomShortcut(false) == shortcut;
         }},
        {"lock screen", [](auto& d) { d.assistantUserDefaults().setLockScreenEnabled(false); },
         [](auto& d) { return !d.assistantUserDefaults().isLockScreenEnabled(); }},
        {"sign-up", [](auto& d) { d.assistantUserDefaults().setUserSignedUpForBV(true); },
         [](auto& d) { return d.assistantUserDefaults().userSignedUpForBV(); }},
        {"intelligence opt-in", [](auto& d) { d.cloudFeatures().setOptedIn(false); },
         [](auto& d) { return !d.cloudFeatures().isOptedIn(); }},
        {"model opt-in status",
         [](auto& d) { d.modelAvailability().updateOptInStatus(true, [](auto) {}); },
         [](auto& d) { return d.modelAvailability().optInStatus() == true; }},
        {"waitlist ticket", [](auto& d) { d.cloudFeatures().ticket("lumora", [](auto) {}); },
         [](auto& d) {
             return d.cloudFeatures().ticketStatusOf("lumora") ==
                    platform::services::FeatureTicketStatus::enqueued;
         }},
        {"interface language", [](auto& d) { d.assistantUIPreferences().setLanguageCode("de-DE"); },
         [](auto& d) { return d.assistantUIPreferences().languageCode() == "de-DE"; }},
        {"trigger strings language", [](auto& d) { d.voiceTriggerStrings().setLanguage("de-DE"); },
         [](auto& d) { return d.voiceTriggerStrings().language() == "de-DE"; }},
        {"language used", [](auto& d) { d.speechSynthesisPreferences().markLanguageUsed("ja-JP"); },
         [](auto& d) {
             return !d.speechSynthesisPreferences().firstTimeAssistantLanguage("ja-JP");
         }},
    };
    for (const auto& lasting : writes) {
        SCOPED_TRACE(lasting.name);
        // Every entry starts without a file, else values saved by an earlier one would be restored
        // and could make seen true too early. Removing a file that is not there is no error.
        std::filesystem::remove(file);
        elvo::testing::TestPlatform first;
        ASSERT_EQ(first.device().attachStateFile(file), "");
        ASSERT_FALSE(lasting.seen(first.device())) << "the profile has it already";
        lasting.write(first.device());
        // Gives work that is only queued the chance to finish before the next run starts. No save
        // is called here: each service write has to bring one about by itself.
        first.runUntilIdle();

        elvo::testing::TestPlatform next;
        ASSERT_EQ(next.device().attachStateFile(file), "");
        EXPECT_TRUE(lasting.seen(next.device()));
        EXPECT_FALSE(next.device().stateFile()->lastError());
    }
}

}  // namespace
