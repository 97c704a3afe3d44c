#include "core/Log.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace elvo {

const Log::LogType Log::LogType::settings{1};
const Log::LogType Log::LogType::viewModel{2};
const Log::LogType Log::LogType::voiceDownloads{4};

namespace {

// Readers share the lock, so a cache hit never waits for another reader.
struct TagCache {
    std::shared_mutex mutex;
    std::unordered_map<std::int64_t, std::string> texts;
};

TagCache& tagCache() {
    static TagCache cache;
    return cache;
}

constexpr std::array<std::pair<std::int64_t, std::string_view>, 3> kTagTexts = {{
    {1, "#settings"},
    {2, "#viewModel"},
    {4, "#voiceDownloads"},
}};

}  // namespace

std::optional<std::string> Log::LogType::tagString() const {
    auto& cache = tagCache();
    {
        std::shared_lock lock(cache.mutex);
        auto it = cache.texts.find(rawValue);
        if (it != cache.texts.end()) {
            return it->second;
        }
    }
    std::vector<std::string_view> texts;
    for (const auto& [bit, text] : kTagTexts) {
        if (rawValue & bit) {
            texts.push_back(text);
        }
    }
    if (texts.empty()) {
        return std::nullopt;
    }
    std::sort(texts.begin(), texts.end());
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            joined += ' ';
        }
        joined += texts[i];
    }
    std::unique_lock lock(cache.mutex);
    return cache.texts.emplace(rawValue, std::move(joined)).first->second;
}

const platform::log::Logger& Log::logger() {
    static const platform::log::Logger logger("com.ostrel.elvo", "Client");
    return logger;
}

void Log::resetTagCache() {
    auto& cache = tagCache();
    std::unique_lock lock(cache.mutex);
    cache.texts.clear();
}

std::size_t Log::tagCacheSize() {
    auto& cache = tagCache();
    std::shared_lock lock(cache.mutex);
    return cache.texts.size();
}

std::string Log::line(LogType tags, std::string_view function, std::string_view message) {
    std::string line(function);
    if (auto tagText = tags.tagString()) {
        line += ' ';
        line += *tagText;
    }
    if (!message.empty()) {
        line += ' ';
        line += message;
    }
    return line;
}

void Log::write(platform::log::Level level, LogType tags, std::string_view function,
                std::string_view message) {
    const auto& channel = logger();
    std::string text = line(tags, function, message);
    if (channel.isEnabled(level)) {
        channel.log(level, std::move(text));
    }
}

void Log::info(LogType tags, std::string_view function, std::string_view message) {
    write(platform::log::Level::Info, tags, function, message);
}

void Log::notice(LogType tags, std::string_view function, std::string_view message) {
    write(platform::log::Level::Default, tags, function, message);
}

void Log::fault(LogType tags, std::string_view function, std::string_view message) {
    write(platform::log::Level::Fault, tags, function, message);
}

}  // namespace elvo
