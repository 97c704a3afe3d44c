/*
 * Checks how a device profile describes model availability and cloud feature tickets, both when it
 * is well formed and when a field is wrong. A good profile yields a device whose simulated
 * services answer from it, with fixed defaults for identifiers it does not list. A bad one yields
 * no device but a message with the profile's name, the path of the field and what was expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/ModelUseCase.h"
#include "platform/sim/SimDevice.h"

namespace {

using platform::services::FeatureTicketStatus;
using platform::services::ModelAvailabilityStatus;
using platform::sim::SimDevice;

TEST(SimIntelligenceProfile, DescribesEveryAvailabilityKindAndTicket) {
    // The std::string marks the argument as JSON text to be parsed, as opposed to an already built
    // json value.
    auto loaded = SimDevice::fromJson(std::string(R"({
        "modelAvailability": {"useCases": {
            "a": {"status": "available"},
            "r": {"status": "restricted", "reasons": ["shortOfStorage", "elvoAssetIsNotReady"]},
            "u": {"status": "unavailable", "reasons": ["accessNotGranted", "notOptedIn"]},
            "o": {"status": "other", "name": "future"}}},
        "cloudFeatures": {"tickets": {"cloud.llm": "enqueued", "other": 7}, "optedIn": true}
    })"),
                                      "test.json");
    ASSERT_TRUE(loaded.device) << loaded.error;
    auto& availability = loaded.device->modelAvailability();
    auto status = [&](const std::string& id) {
        return availability.current({id}).availability.description();
    };
    EXPECT_EQ(status("a"), "available");
    EXPECT_EQ(status("r"), "restricted([shortOfStorage, elvoAssetIsNotReady])");
    EXPECT_EQ(status("u"), "unavailable([accessNotGranted, notOptedIn])");
    EXPECT_EQ(status("o"), "other(future)");
    // An unlisted use case is not an error: it reads as unavailable for an unknown reason.
    EXPECT_EQ(status("unlisted"), "unavailable([unknown])");
    auto& cloud = loaded.device->cloudFeatures();
    EXPECT_EQ(cloud.ticketStatusOf("cloud.llm"), FeatureTicketStatus::enqueued);
    // A ticket may be a bare integer, which is kept as its raw status even where no name exists
    // for it.
    EXPECT_EQ(cloud.ticketStatusOf("other"), FeatureTicketStatus{7});
    // Without an entry a ticket counts as not yet queued.
    EXPECT_EQ(cloud.ticketStatusOf("unlisted"), FeatureTicketStatus::notYetQueued);
    EXPECT_TRUE(cloud.isOptedIn());
}

// Each case has a single fault, so the one reported error must belong to it. The whole message is
// compared, which makes the listed alternatives part of what is tested: a newly accepted status
// name, for instance, changes the expected text. A key containing a dot, such as cloud.llm,
// appears unescaped in the path.
TEST(SimIntelligenceProfile, NamesTheBadField) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The cases hold pointers to string literals, which live for the whole program, so iterating
    // over a temporary list is fine.
    for (
        const auto& c : {
            Case{R"({"modelAvailability": {"useCases": {"x": {"status": "gone"}}}})",
                 "field 'modelAvailability.useCases.x.status': expected \"available\", "
                 "\"restricted\", "
                 "\"unavailable\" or \"other\""},
            Case{
                R"({"modelAvailability": {"useCases": {"x": {"status": "unavailable", "reasons": ["nope"]}}}})",
                "field 'modelAvailability.useCases.x.reasons': expected names of unavailable "
                "reasons"},
            Case{
                R"({"cloudFeatures": {"tickets": {"cloud.llm": "queued"}}})",
                "field 'cloudFeatures.tickets.cloud.llm': expected \"notYetQueued\", \"enqueued\", "
                "\"active\" or an integer"},
            Case{R"({"modelDownload": {"fractions": [0.5, "half"]}})",
                 "field 'modelDownload.fractions': expected an array of numbers"},
            Case{R"({"network": {"available": "yes"}})",
                 "field 'network.available': expected a Boolean"},
        }) {
        auto loaded = SimDevice::fromJson(std::string(c.json), "bad.json");
        EXPECT_FALSE(loaded.device) << c.json;
        EXPECT_EQ(loaded.error, std::string("profile 'bad.json': ") + c.error);
    }
}

}  // namespace
