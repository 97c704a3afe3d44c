#pragma once

#include <cstdint>
#include <string>

namespace platform::services {

// Where a feature's waitlist ticket stands. The platform may add values beyond the named ones;
// they compare by raw value.
struct FeatureTicketStatus {
    std::int64_t rawValue = 0;

    static const FeatureTicketStatus notYetQueued;
    static const FeatureTicketStatus enqueued;
    static const FeatureTicketStatus active;

    // notYetQueued, enqueued, active, or FeatureTicketStatus(rawValue: 7)
    std::string description() const;
    bool operator==(const FeatureTicketStatus&) const = default;
};

inline const FeatureTicketStatus FeatureTicketStatus::notYetQueued{0};
inline const FeatureTicketStatus FeatureTicketStatus::enqueued{1};
inline const FeatureTicketStatus FeatureTicketStatus::active{2};

inline std::string FeatureTicketStatus::description() const {
    if (*this == notYetQueued) {
        return "notYetQueued";
    }
    if (*this == enqueued) {
        return "enqueued";
    }
    if (*this == active) {
        return "active";
    }
    return "FeatureTicketStatus(rawValue: " + std::to_string(rawValue) + ")";
}

// A waitlist ticket for one feature.
struct FeatureTicket {
    std::string feature;
    FeatureTicketStatus status;

    // <FeatureTicket feature: cloud.llm, status: enqueued>
    std::string description() const {
        return "<FeatureTicket feature: " + feature + ", status: " + status.description() + ">";
    }
    bool operator==(const FeatureTicket&) const = default;
};

}  // namespace platform::services
