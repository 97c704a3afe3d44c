/*
 * Converts raw integers to interaction codes, refusing values outside the valid set, and maps the
 * payload's data key to its string form and back.
 */
#include "intelligence/BVAnalyticsAction.h"

namespace elvo {

namespace {
// Bits 0 to 13 without bit 6.
constexpr std::uint64_t kValidCodes = 0x3FBF;
}  // namespace

const std::vector<BVAnalyticsAction::DataKey>& BVAnalyticsAction::allDataKeys() {
    static const std::vector<DataKey> keys{DataKey::eligibilityStatusKey};
    return keys;
}

std::string_view BVAnalyticsAction::rawValue(DataKey) {
    return "est";
}

std::optional<BVAnalyticsAction::DataKey> BVAnalyticsAction::dataKey(std::string_view rawValue) {
    if (rawValue == "est") {
        return DataKey::eligibilityStatusKey;
    }
    return std::nullopt;
}

std::optional<BVAnalyticsAction> BVAnalyticsAction::fromRawValue(std::int64_t rawValue) {
    // The range check comes first because shifting by a negative count, or by 64 or more, is
    // undefined. For 6, 0x3FBF >> 6 is 0xFE, whose low bit is 0, so nothing is returned; for 7 it
    // is 0x7F and the code is accepted.
    if (rawValue < 0 || rawValue > 13 || !((kValidCodes >> rawValue) & 1)) {
        return std::nullopt;
    }
    return BVAnalyticsAction(rawValue);
}

const std::vector<BVAnalyticsAction::DataKey>& BVAnalyticsAction::dataKeys() const {
    // Every code carries the eligibility bits.
    return allDataKeys();
}

}  // namespace elvo
