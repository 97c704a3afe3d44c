/*
 * Builds the event for one interaction and passes it to a send function along with a closure
 * instead of a finished payload. When called, the closure reads the availability snapshot and
 * folds its unavailable reasons through a fixed table into a bit mask. The factory fills in the
 * snapshot and the send function when the caller gives none, so sending needs no null checks.
 */
#include "intelligence/BVAnalyticsProvider.h"

#include "platform/services/AnalyticsService.h"
#include "platform/services/ModelUseCase.h"

namespace elvo {

using platform::services::ModelUnavailableReason;

std::set<ModelUnavailableReason> ModelAvailabilitySnapshot::unavailableReasons() const {
    if (const auto* info = status_.unavailableInfo()) {
        return info->reasons;
    }
    return {};
}

BVAnalyticsProvider::BVAnalyticsProvider(
    std::shared_ptr<const BVAvailabilityProviderProtocol> bvAvailabilityProvider,
    SendFunction sendFunction)
    : bvAvailabilityProvider_(std::move(bvAvailabilityProvider)),
      sendFunction_(std::move(sendFunction)) {}

std::shared_ptr<BVAnalyticsProvider> BVAnalyticsProvider::create(
    std::shared_ptr<const BVAvailabilityProviderProtocol> bvAvailabilityProvider,
    SendFunction sendFunction) {
    using platform::services::ModelAvailability;
    if (!bvAvailabilityProvider) {
        auto current =
            ModelAvailability::current({platform::services::ModelUseCase::settingsLumora.id,
                                        platform::services::ModelLanguageOption::systemLanguage});
        bvAvailabilityProvider = std::make_shared<ModelAvailabilitySnapshot>(current.availability);
    }
    if (!sendFunction) {
        sendFunction = defaultSendFunction;
    }
    // The constructor is protected, so make_shared cannot reach it. The object needs a shared_ptr
    // owner because sendAction calls shared_from_this, which throws without one.
    return std::shared_ptr<BVAnalyticsProvider>(
        new BVAnalyticsProvider(std::move(bvAvailabilityProvider), std::move(sendFunction)));
}

bool BVAnalyticsProvider::sendAction(BVAnalyticsAction action) {
    // Capturing self keeps the provider, and with it the snapshot dereferenced here, alive for as
    // long as the builder exists, even if the caller has dropped the provider by the time it runs.
    PayloadBuilder builder = [self = shared_from_this(), action]() -> std::optional<Payload> {
        return payload(action, *self->bvAvailabilityProvider_);
    };
    return sendFunction_(eventName, std::move(builder));
}

BVAnalyticsProvider::Payload BVAnalyticsProvider::payload(
    BVAnalyticsAction action, const BVAvailabilityProviderProtocol& snapshot) {
    Payload payload{{"act", platform::plist::Value(action.rawValue())}};
    for (auto key : action.dataKeys()) {
        switch (key) {
            case BVAnalyticsAction::DataKey::eligibilityStatusKey: {
                Eligibility bits = Eligibility::none;
                const auto& table = eligibilityTable();
                // A reason without a table entry, such as notOptedIn, adds nothing. Reasons that
                // share a bit set it once: regionIneligible with localeIneligible gives 2, and
                // deviceNotCapable on top gives 3.
                for (auto reason : snapshot.unavailableReasons()) {
                    if (auto found = table.find(reason); found != table.end()) {
                        bits = bits | found->second;
                    }
                }
                // Written even when no bit was set, so a snapshot without reasons yields 0 and not
                // a missing key.
                payload[std::string(BVAnalyticsAction::rawValue(key))] =
                    platform::plist::Value(bits.rawValue);
                break;
            }
        }
    }
    return payload;
}

const std::map<ModelUnavailableReason, BVAnalyticsProvider::Eligibility>&
BVAnalyticsProvider::eligibilityTable() {
    // Both language reasons map to 4 and the region, locale and country reasons to 2, so the exact
    // reason cannot be recovered from the mask.
    static const std::map<ModelUnavailableReason, Eligibility> table{
        {ModelUnavailableReason::deviceNotCapable, Eligibility::deviceNotCapable},
        {ModelUnavailableReason::selectedLanguageIneligible, Eligibility::languageIneligible},
        {ModelUnavailableReason::selectedElvoLanguageIneligible, Eligibility::languageIneligible},
        {ModelUnavailableReason::regionIneligible, Eligibility::regionIneligible},
        {ModelUnavailableReason::localeIneligible, Eligibility::regionIneligible},
        {ModelUnavailableReason::countryLocationIneligible, Eligibility::regionIneligible},
        {ModelUnavailableReason::mdmAndParentalControl, Eligibility::managedRestriction},
        {ModelUnavailableReason::unknown, Eligibility::unknown},
    };
    return table;
}

bool BVAnalyticsProvider::defaultSendFunction(const std::string& event, PayloadBuilder builder) {
    return platform::services::AnalyticsService::shared()->sendAnalyticsEventLazy(
        event, std::move(builder));
}

}  // namespace elvo
