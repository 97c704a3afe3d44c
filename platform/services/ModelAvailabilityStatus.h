#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace platform::services {

// Why the on-device models cannot serve a use case.
enum class ModelUnavailableReason {
    deviceNotCapable,
    regionIneligible,
    unknown,
    unableToFetchAvailability,
    noCacheForBaseUnavailableReasons,
    noCacheForDeviceEligibility,
    accessNotGranted,
    notOptedIn,
    inWaitList,
    pendingEnrollment,
    shortOfStorage,
    assetIsNotReady,
    elvoAssetIsNotReady,
    elvoAssetStatusUnknown,
    externalBootDrive,
    deviceIsInsecure,
    countryLocationIneligible,
    localeIneligible,
    selectedLanguageIneligible,
    selectedElvoLanguageIneligible,
    selectedLanguageDoesNotMatchSelectedElvoLanguage,
    sharedTablet,
    regionPolicy,
    policyLimited,
    mdmAndParentalControl,
    useCaseDisabled,
};

// Why the models, although granted, are held back.
enum class ModelRestrictedReason {
    policyLimited,
    shortOfStorage,
    assetIsNotReady,
    elvoAssetIsNotReady,
    useCaseDisabled,
    pendingEnrollment,
    regionalSafetyAssetPendingUpdate,
};

std::string_view name(ModelUnavailableReason reason);
std::string_view name(ModelRestrictedReason reason);
// The reason with this name, or nothing.
std::optional<ModelUnavailableReason> unavailableReasonNamed(std::string_view name);
std::optional<ModelRestrictedReason> restrictedReasonNamed(std::string_view name);

struct ModelUnavailableInfo {
    std::set<ModelUnavailableReason> reasons;

    bool contains(ModelUnavailableReason reason) const { return reasons.count(reason) > 0; }
    // [accessNotGranted, notOptedIn]
    std::string description() const;
    bool operator==(const ModelUnavailableInfo&) const = default;
};

struct ModelRestrictedInfo {
    std::set<ModelRestrictedReason> reasons;

    bool contains(ModelRestrictedReason reason) const { return reasons.count(reason) > 0; }
    std::string description() const;
    bool operator==(const ModelRestrictedInfo&) const = default;
};

// The availability of the models for one use case: available, restricted with reasons,
// unavailable with reasons, or a kind this pane does not know (the platform may add kinds).
class ModelAvailabilityStatus {
  public:
    enum class Kind { available, restricted, unavailable, other };

    static ModelAvailabilityStatus available() { return ModelAvailabilityStatus(Available{}); }
    static ModelAvailabilityStatus restricted(ModelRestrictedInfo info) {
        return ModelAvailabilityStatus(std::move(info));
    }
    static ModelAvailabilityStatus unavailable(ModelUnavailableInfo info) {
        return ModelAvailabilityStatus(std::move(info));
    }
    // A kind added by a later platform; `name` only shows in log text.
    static ModelAvailabilityStatus other(std::string name) {
        return ModelAvailabilityStatus(Other{std::move(name)});
    }

    Kind kind() const;
    const ModelRestrictedInfo* restrictedInfo() const {
        return std::get_if<ModelRestrictedInfo>(&value_);
    }
    const ModelUnavailableInfo* unavailableInfo() const {
        return std::get_if<ModelUnavailableInfo>(&value_);
    }

    // Whether the platform lets the device hold the models' assets in this availability: yes once
    // the use case is granted (available or restricted); when unavailable, only for reasons that
    // do not rule out the device, the region, access or the room to store them.
    bool isOkayToHaveAsset() const;

    // available, restricted([shortOfStorage]), unavailable([notOptedIn]), other(name)
    std::string description() const;
    bool operator==(const ModelAvailabilityStatus&) const = default;

  private:
    struct Available {
        bool operator==(const Available&) const = default;
    };
    struct Other {
        std::string name;
        bool operator==(const Other&) const = default;
    };
    using Value = std::variant<Available, ModelRestrictedInfo, ModelUnavailableInfo, Other>;
    explicit ModelAvailabilityStatus(Value value) : value_(std::move(value)) {}

    Value value_;
};

}  // namespace platform::services
