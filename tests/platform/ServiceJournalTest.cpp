/*
 * Checks the simulated device's journal of service calls: when it records, how calls can be
 * filtered and how arguments are written out. Recording starts only once enabled, and each entry
 * then carries the service, operation, arguments, thread and a sequence number. The test mixes
 * main-thread and background calls to show that the thread noted is the one the call ran on.
 */
#include "platform/sim/ServiceJournal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/services/AssistantPreferences.h"
#include "platform/services/TriggerPhrasePreferences.h"
#include "tests/support/TestPlatform.h"

namespace elvo::testing {
namespace {

using platform::sim::ServiceCallFilter;
namespace services = platform::services;

TEST(ServiceJournal, IsOffUntilTurnedOnThenRecordsEachCallWithItsThread) {
    TestPlatform test;
    auto& journal = test.device().journal();
    auto preferences = services::AssistantPreferences::shared();
    // Made while the journal is off; de-DE must be missing from the text below.
    preferences->setLanguageCode("de-DE");
    EXPECT_EQ(journal.count(), 0u);

    journal.setEnabled(true);
    preferences->setLanguageCode("fr-FR");
    (void)preferences->languageCode();
    // The background task has run by the time runUntilIdle returns, which puts its entry third,
    // between the two reads on main.
    test.platform().background().post([&] { (void)preferences->languageCode(); });
    test.runUntilIdle();
    (void)preferences->languageCode();

    EXPECT_EQ(journal.text(),
              "AssistantPreferences.setLanguageCode(fr-FR) on main\n"
              "AssistantPreferences.languageCode() on main\n"
              "AssistantPreferences.languageCode() on thread 1\n"
              "AssistantPreferences.languageCode() on main\n");
    // Filter fields left out match everything, and those given must all match: three reads in
    // total, one of them on thread 1.
    EXPECT_EQ(journal.count({.operation = "languageCode"}), 3u);
    EXPECT_EQ(journal.count({.operation = "languageCode", .thread = "thread 1"}), 1u);
    EXPECT_EQ(journal.count({.service = "TriggerPhrasePreferences"}), 0u);
    auto writes = journal.calls({.operation = "setLanguageCode"});
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].service, "AssistantPreferences");
    EXPECT_EQ(writes[0].arguments, std::vector<std::string>{"fr-FR"});
    // Sequence numbers grow with call order, so the write precedes the last read.
    EXPECT_LT(writes[0].sequence, journal.calls().back().sequence);

    journal.clear();
    EXPECT_EQ(journal.text(), "");
}

TEST(ServiceJournal, SpellsArgumentsAsAPersonReadsThem) {
    using platform::sim::journalText;
    EXPECT_EQ(journalText(true), "true");
    EXPECT_EQ(journalText(std::int64_t{-3}), "-3");
    EXPECT_EQ(journalText(0.25), "0.25");
    EXPECT_EQ(journalText(std::optional<std::string>()), "nil");
    EXPECT_EQ(journalText(std::vector<std::string>{"a", "b"}), "[a, b]");
    EXPECT_EQ(journalText(std::map<std::string, int>{{"x", 1}}), "{x: 1}");
    // A structure is written with its type name and named fields, and an empty optional inside it
    // still reads nil.
    EXPECT_EQ(journalText(services::AssistantVoice{"Aaron", std::nullopt}),
              "AssistantVoice(name: Aaron, languageCode: nil)");
    // The journal of no platform takes nothing and costs nothing.
    platform::sim::recordServiceCall("Nowhere", "call", 1);
}

}  // namespace
}  // namespace elvo::testing
