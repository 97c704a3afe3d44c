#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/log/LogSystem.h"

namespace elvo {

// The pane's tagged logger: each line is the calling function's name, then the tag text of its
// tag set, then the message, written to the subsystem "com.ostrel.elvo", category "Client".
class Log {
  public:
    // A set of topic tags over a signed raw value.
    struct LogType {
        std::int64_t rawValue = 0;

        static const LogType settings;
        static const LogType viewModel;
        static const LogType voiceDownloads;

        constexpr LogType() = default;
        constexpr explicit LogType(std::int64_t raw) : rawValue(raw) {}
        constexpr LogType(std::initializer_list<LogType> members) {
            for (auto member : members) {
                rawValue |= member.rawValue;
            }
        }

        constexpr bool contains(LogType other) const {
            return (rawValue & other.rawValue) == other.rawValue;
        }
        constexpr bool isEmpty() const { return rawValue == 0; }
        constexpr LogType operator|(LogType other) const {
            return LogType(rawValue | other.rawValue);
        }
        constexpr LogType operator&(LogType other) const {
            return LogType(rawValue & other.rawValue);
        }
        constexpr bool operator==(const LogType&) const = default;

        // The sorted, blank-separated texts of the known members, or nothing for a set without any.
        std::optional<std::string> tagString() const;
    };

    static void info(LogType tags, std::string_view function, std::string_view message = {});
    static void notice(LogType tags, std::string_view function, std::string_view message = {});
    static void fault(LogType tags, std::string_view function, std::string_view message = {});
    // A write that failed or was refused, with its reason.
    static void error(LogType tags, std::string_view function, std::string_view message = {});

    static const platform::log::Logger& logger();
    static void resetTagCache();
    static std::size_t tagCacheSize();

    // The line the operations emit, without emitting it; control characters in the message are
    // escaped.
    static std::string line(LogType tags, std::string_view function, std::string_view message);

  private:
    static void write(platform::log::Level level, LogType tags, std::string_view function,
                      std::string_view message);
};

}  // namespace elvo

// Hashes the raw value, so sets that compare equal hash alike and a set can key an unordered map.
template <>
struct std::hash<elvo::Log::LogType> {
    std::size_t operator()(const elvo::Log::LogType& tags) const noexcept {
        return std::hash<std::int64_t>{}(tags.rawValue);
    }
};
