#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace elvo {

// The interaction codes of the intelligence analytics event. Valid raw values are 0 to 5 and 7
// to 13; the system sends the named ones.
class BVAnalyticsAction {
  public:
    // The keys a payload carries besides the code.
    enum class DataKey { eligibilityStatusKey };
    static const std::vector<DataKey>& allDataKeys();
    // "est"
    static std::string_view rawValue(DataKey key);
    static std::optional<DataKey> dataKey(std::string_view rawValue);

    static const BVAnalyticsAction joinButtonTapped;
    static const BVAnalyticsAction waitlistSheetShown;
    static const BVAnalyticsAction waitlistJoinRequested;
    static const BVAnalyticsAction waitlistDeclined;
    static const BVAnalyticsAction onboardingSheetShown;
    static const BVAnalyticsAction onboardingAcceptanceCancelled;
    static const BVAnalyticsAction optedOut;
    static const BVAnalyticsAction optedIn;

    // The code with this raw value; nothing for 6, negative values and values above 13.
    static std::optional<BVAnalyticsAction> fromRawValue(std::int64_t rawValue);

    std::int64_t rawValue() const { return rawValue_; }
    // The keys this code's payload carries.
    const std::vector<DataKey>& dataKeys() const;
    bool operator==(const BVAnalyticsAction&) const = default;

  private:
    constexpr explicit BVAnalyticsAction(std::int64_t rawValue) : rawValue_(rawValue) {}
    std::int64_t rawValue_;
};

inline const BVAnalyticsAction BVAnalyticsAction::joinButtonTapped{2};
inline const BVAnalyticsAction BVAnalyticsAction::waitlistSheetShown{3};
inline const BVAnalyticsAction BVAnalyticsAction::waitlistJoinRequested{4};
inline const BVAnalyticsAction BVAnalyticsAction::waitlistDeclined{5};
inline const BVAnalyticsAction BVAnalyticsAction::onboardingSheetShown{7};
inline const BVAnalyticsAction BVAnalyticsAction::onboardingAcceptanceCancelled{8};
inline const BVAnalyticsAction BVAnalyticsAction::optedOut{10};
inline const BVAnalyticsAction BVAnalyticsAction::optedIn{11};

}  // namespace elvo
