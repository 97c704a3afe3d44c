/*
 * Turns availability values into text and back, and decides whether a status allows the models'
 * assets on the device. Two constant tables pair reasons with names; the name() overloads search
 * them by reason and the lookups by name search them by text, so both directions share one
 * spelling. The description() methods build on name(), and the status's own description wraps that
 * of its info struct. Branching on a status goes through kind(), which must agree with the order
 * of the variant's alternatives.
 */
#include "platform/services/ModelAvailabilityStatus.h"

#include <array>
#include <utility>

namespace platform::services {

namespace {

using enum ModelUnavailableReason;

// The declared size must follow the list: an entry beyond it does not compile, while a size too
// large pads the array with pairs of the first reason and empty text.
constexpr std::array<std::pair<ModelUnavailableReason, std::string_view>, 26> kUnavailableNames = {{
    {deviceNotCapable, "deviceNotCapable"},
    {regionIneligible, "regionIneligible"},
    {unknown, "unknown"},
    {unableToFetchAvailability, "unableToFetchAvailability"},
    {noCacheForBaseUnavailableReasons, "noCacheForBaseUnavailableReasons"},
    {noCacheForDeviceEligibility, "noCacheForDeviceEligibility"},
    {accessNotGranted, "accessNotGranted"},
    {notOptedIn, "notOptedIn"},
    {inWaitList, "inWaitList"},
    {pendingEnrollment, "pendingEnrollment"},
    {shortOfStorage, "shortOfStorage"},
    {assetIsNotReady, "assetIsNotReady"},
    {elvoAssetIsNotReady, "elvoAssetIsNotReady"},
    {elvoAssetStatusUnknown, "elvoAssetStatusUnknown"},
    {externalBootDrive, "externalBootDrive"},
    {deviceIsInsecure, "deviceIsInsecure"},
    {countryLocationIneligible, "countryLocationIneligible"},
    {localeIneligible, "localeIneligible"},
    {selectedLanguageIneligible, "selectedLanguageIneligible"},
    {selectedElvoLanguageIneligible, "selectedElvoLanguageIneligible"},
    {selectedLanguageDoesNotMatchSelectedElvoLanguage,
     "selectedLanguageDoesNotMatchSelectedElvoLanguage"},
    {sharedTablet, "sharedTablet"},
    {regionPolicy, "regionPolicy"},
    {policyLimited, "policyLimited"},
    {mdmAndParentalControl, "mdmAndParentalControl"},
    {useCaseDisabled, "useCaseDisabled"},
}};

// These entries spell out their enum because names such as policyLimited and shortOfStorage exist
// in both enums, so a second using enum would clash with the first.
constexpr std::array<std::pair<ModelRestrictedReason, std::string_view>, 7> kRestrictedNames = {{
    {ModelRestrictedReason::policyLimited, "policyLimited"},
    {ModelRestrictedReason::shortOfStorage, "shortOfStorage"},
    {ModelRestrictedReason::assetIsNotReady, "assetIsNotReady"},
    {ModelRestrictedReason::elvoAssetIsNotReady, "elvoAssetIsNotReady"},
    {ModelRestrictedReason::useCaseDisabled, "useCaseDisabled"},
    {ModelRestrictedReason::pendingEnrollment, "pendingEnrollment"},
    {ModelRestrictedReason::regionalSafetyAssetPendingUpdate, "regionalSafetyAssetPendingUpdate"},
}};

// A linear search in table order; a reason missing from the table comes out as "?", which reasonIn
// does not turn back into a reason.
template <class Reason, std::size_t N>
std::string_view nameIn(const std::array<std::pair<Reason, std::string_view>, N>& names,
                        Reason reason) {
    for (const auto& [candidate, text] : names) {
        if (candidate == reason) {
            return text;
        }
    }
    return "?";
}

// The match is exact and case-sensitive: "notOptedIn" is found, "NotOptedIn" gives nothing.
template <class Reason, std::size_t N>
std::optional<Reason> reasonIn(const std::array<std::pair<Reason, std::string_view>, N>& names,
                               std::string_view name) {
    for (const auto& [reason, text] : names) {
        if (text == name) {
            return reason;
        }
    }
    return std::nullopt;
}

template <class Reason>
std::string describeSet(const std::set<Reason>& reasons) {
    std::string text = "[";
    // The set iterates in enum order, not insertion order, so equal sets give equal text:
    // notOptedIn added before accessNotGranted still reads [accessNotGranted, notOptedIn].
    for (auto reason : reasons) {
        // Before the first name the text is just the opening bracket, size 1, so no separator is
        // due; an empty set gives [].
        if (text.size() > 1) {
            text += ", ";
        }
        text += name(reason);
    }
    return text + "]";
}

// Reasons under which the platform keeps the models' assets off the device.
constexpr std::array<ModelUnavailableReason, 8> kNoAssetReasons = {
    deviceNotCapable,
    regionIneligible,
    countryLocationIneligible,
    accessNotGranted,
    shortOfStorage,
    externalBootDrive,
    unknown,
    unableToFetchAvailability,
};

}  // namespace

std::string_view name(ModelUnavailableReason reason) {
    return nameIn(kUnavailableNames, reason);
}
std::string_view name(ModelRestrictedReason reason) {
    return nameIn(kRestrictedNames, reason);
}

std::optional<ModelUnavailableReason> unavailableReasonNamed(std::string_view name) {
    return reasonIn(kUnavailableNames, name);
}
std::optional<ModelRestrictedReason> restrictedReasonNamed(std::string_view name) {
    return reasonIn(kRestrictedNames, name);
}

std::string ModelUnavailableInfo::description() const {
    return describeSet(reasons);
}
std::string ModelRestrictedInfo::description() const {
    return describeSet(reasons);
}

ModelAvailabilityStatus::Kind ModelAvailabilityStatus::kind() const {
    // The indices follow the order in Value: Available 0, ModelRestrictedInfo 1,
    // ModelUnavailableInfo 2, Other 3. Reordering the alternatives would still compile but return
    // the wrong kinds.
    switch (value_.index()) {
        case 0:
            return Kind::available;
        case 1:
            return Kind::restricted;
        case 2:
            return Kind::unavailable;
        default:
            return Kind::other;
    }
}

bool ModelAvailabilityStatus::isOkayToHaveAsset() const {
    switch (kind()) {
        case Kind::available:
        case Kind::restricted:
            return true;
        case Kind::unavailable:
            // One blocking reason outweighs the rest: {notOptedIn} gives true, {notOptedIn,
            // shortOfStorage} gives false, and an empty set gives true. The info pointer is
            // non-null here because kind() found that alternative.
            for (auto reason : kNoAssetReasons) {
                if (unavailableInfo()->contains(reason)) {
                    return false;
                }
            }
            return true;
        case Kind::other:
            return false;
    }
    return false;
}

std::string ModelAvailabilityStatus::description() const {
    switch (kind()) {
        case Kind::available:
            return "available";
        case Kind::restricted:
            return "restricted(" + restrictedInfo()->description() + ")";
        case Kind::unavailable:
            return "unavailable(" + unavailableInfo()->description() + ")";
        case Kind::other:
            return "other(" + std::get<Other>(value_).name + ")";
    }
    return {};
}

}  // namespace platform::services
