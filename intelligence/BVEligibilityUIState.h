#pragma once

#include <string>
#include <variant>

#include "platform/services/ModelAvailabilityStatus.h"

namespace elvo {

// The intelligence feature's eligibility as the pane shows it. Two states are equal when they
// have the same case and, for unavailable and restricted, the same reason.
class BVEligibilityUIState {
  public:
    using UnavailableReason = platform::services::ModelUnavailableReason;
    using RestrictedReason = platform::services::ModelRestrictedReason;

    // In case-index order.
    enum class Case { unavailable, restricted, hidden, notYetQueued, enqueued, available };

    static BVEligibilityUIState unavailable(UnavailableReason reason) {
        return {Case::unavailable, reason};
    }
    static BVEligibilityUIState restricted(RestrictedReason reason) {
        return {Case::restricted, reason};
    }
    static BVEligibilityUIState hidden() { return {Case::hidden, {}}; }
    static BVEligibilityUIState notYetQueued() { return {Case::notYetQueued, {}}; }
    static BVEligibilityUIState enqueued() { return {Case::enqueued, {}}; }
    static BVEligibilityUIState available() { return {Case::available, {}}; }

    Case kind() const { return case_; }
    // The reason an unavailable or restricted state carries; nothing for the other cases.
    const UnavailableReason* unavailableReason() const {
        return std::get_if<UnavailableReason>(&reason_);
    }
    const RestrictedReason* restrictedReason() const {
        return std::get_if<RestrictedReason>(&reason_);
    }

    // Unavailable or restricted because the model assets are not ready.
    bool isAssetNotReady() const;

    // hidden, available, unavailable(shortOfStorage), restricted(assetIsNotReady)
    std::string description() const;
    bool operator==(const BVEligibilityUIState&) const = default;

  private:
    using Reason = std::variant<std::monostate, UnavailableReason, RestrictedReason>;
    BVEligibilityUIState(Case kind, Reason reason) : case_(kind), reason_(reason) {}

    Case case_;
    Reason reason_;
};

}  // namespace elvo
