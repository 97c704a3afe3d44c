#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "intelligence/BVAnalyticsAction.h"
#include "platform/foundation/PropertyList.h"
#include "platform/services/ModelAvailability.h"

namespace elvo {

// What the analytics payload needs of an availability: its unavailable reasons.
class BVAvailabilityProviderProtocol {
  public:
    virtual ~BVAvailabilityProviderProtocol() = default;
    virtual std::set<platform::services::ModelUnavailableReason> unavailableReasons() const = 0;
};

// An availability as the payload sees it: an unavailable status gives its reasons, every other
// status none.
class ModelAvailabilitySnapshot : public BVAvailabilityProviderProtocol {
  public:
    explicit ModelAvailabilitySnapshot(platform::services::ModelAvailabilityStatus status)
        : status_(std::move(status)) {}
    std::set<platform::services::ModelUnavailableReason> unavailableReasons() const override;
    const platform::services::ModelAvailabilityStatus& status() const { return status_; }

  private:
    platform::services::ModelAvailabilityStatus status_;
};

// Builds and sends the intelligence interaction event. Immutable once made: its availability
// snapshot is the one taken at construction, never refreshed.
class BVAnalyticsProvider : public std::enable_shared_from_this<BVAnalyticsProvider> {
  public:
    // Why the device is not eligible, as bits.
    struct Eligibility {
        std::uint64_t rawValue = 0;

        static const Eligibility none;
        static const Eligibility deviceNotCapable;
        static const Eligibility regionIneligible;
        static const Eligibility languageIneligible;
        static const Eligibility managedRestriction;
        static const Eligibility unknown;

        Eligibility operator|(Eligibility other) const { return {rawValue | other.rawValue}; }
        bool operator==(const Eligibility&) const = default;
    };

    using Payload = platform::plist::Dictionary;
    using PayloadBuilder = std::function<std::optional<Payload>()>;
    using SendFunction = std::function<bool(const std::string& event, PayloadBuilder builder)>;

    static constexpr const char* eventName = "com.ostrel.settings.intelligence.interactions";

    // Without a snapshot: the current availability of the intelligence settings in the system
    // language, taken now. Without a send function: defaultSendFunction.
    static std::shared_ptr<BVAnalyticsProvider> create(
        std::shared_ptr<const BVAvailabilityProviderProtocol> bvAvailabilityProvider = nullptr,
        SendFunction sendFunction = nullptr);
    virtual ~BVAnalyticsProvider() = default;

    // Sends the event with a payload that is built only if and when the service asks for it.
    // Returns what the send function returns.
    virtual bool sendAction(BVAnalyticsAction action);

    // {"act": code, "est": eligibility bits of the snapshot's unavailable reasons}
    static Payload payload(BVAnalyticsAction action,
                           const BVAvailabilityProviderProtocol& snapshot);
    // The eight reasons that set a bit; built once per process.
    static const std::map<platform::services::ModelUnavailableReason, Eligibility>&
    eligibilityTable();
    // Hands the event to the platform's analytics service.
    static bool defaultSendFunction(const std::string& event, PayloadBuilder builder);

    const BVAvailabilityProviderProtocol& bvAvailabilityProvider() const {
        return *bvAvailabilityProvider_;
    }

  protected:
    BVAnalyticsProvider(
        std::shared_ptr<const BVAvailabilityProviderProtocol> bvAvailabilityProvider,
        SendFunction sendFunction);

  private:
    const std::shared_ptr<const BVAvailabilityProviderProtocol> bvAvailabilityProvider_;
    const SendFunction sendFunction_;
};

inline const BVAnalyticsProvider::Eligibility BVAnalyticsProvider::Eligibility::none{0};
inline const BVAnalyticsProvider::Eligibility BVAnalyticsProvider::Eligibility::deviceNotCapable{1};
inline const BVAnalyticsProvider::Eligibility BVAnalyticsProvider::Eligibility::regionIneligible{2};
inline const BVAnalyticsProvider::Eligibility BVAnalyticsProvider::Eligibility::languageIneligible{
    4};
inline const BVAnalyticsProvider::Eligibility BVAnalyticsProvider::Eligibility::managedRestriction{
    8};
inline const BVAnalyticsProvider::Eligibility BVAnalyticsProvider::Eligibility::unknown{16};

}  // namespace elvo
