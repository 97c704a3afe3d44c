#include "core/Log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace elvo {

const Log::LogType Log::LogType::settings{1};
const Log::LogType Log::LogType::viewModel{2};
const Log::LogType Log::LogType::voiceDownloads{4};

namespace {

using TagTexts = std::unordered_map<std::int64_t, std::string>;

// Readers take the current snapshot without a lock, so cache hits on many threads never wait for
// each other or touch shared memory. A writer publishes a new snapshot under the mutex; every
// snapshot is kept, so one a reader still holds is never freed. Insertions happen once per
// distinct raw value (a handful), so the kept snapshots stay few.
class TagCache {
  public:
    TagCache() { publish(std::make_unique<TagTexts>()); }

    const TagTexts& current() const { return *current_.load(std::memory_order_acquire); }

    const std::string& insert(std::int64_t rawValue, std::string text) {
        std::lock_guard lock(mutex_);
        const TagTexts& texts = *current_.load(std::memory_order_relaxed);
        if (auto it = texts.find(rawValue); it != texts.end()) {
            return it->second;
        }
        auto next = std::make_unique<TagTexts>(texts);
        const std::string& stored = next->emplace(rawValue, std::move(text)).first->second;
        publish(std::move(next));
        return stored;
    }

    void clear() {
        std::lock_guard lock(mutex_);
        publish(std::make_unique<TagTexts>());
    }

  private:
    void publish(std::unique_ptr<TagTexts> texts) {
        current_.store(texts.get(), std::memory_order_release);
        snapshots_.push_back(std::move(texts));
    }

    std::mutex mutex_;
    std::vector<std::unique_ptr<const TagTexts>> snapshots_;
    std::atomic<const TagTexts*> current_{nullptr};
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

// The cached text of a tag set; it lives as long as the process.
const std::string* tagText(std::int64_t rawValue) {
    auto& cache = tagCache();
    const TagTexts& texts = cache.current();
    if (auto it = texts.find(rawValue); it != texts.end()) {
        return &it->second;
    }
    std::vector<std::string_view> members;
    for (const auto& [bit, text] : kTagTexts) {
        if (rawValue & bit) {
            members.push_back(text);
        }
    }
    if (members.empty()) {
        return nullptr;
    }
    std::sort(members.begin(), members.end());
    std::string joined;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0) {
            joined += ' ';
        }
        joined += members[i];
    }
    return &cache.insert(rawValue, std::move(joined));
}

}  // namespace

std::optional<std::string> Log::LogType::tagString() const {
    if (const std::string* text = tagText(rawValue)) {
        return *text;
    }
    return std::nullopt;
}

const platform::log::Logger& Log::logger() {
    static const platform::log::Logger logger("com.ostrel.elvo", "Client");
    return logger;
}

void Log::resetTagCache() {
    tagCache().clear();
}

std::size_t Log::tagCacheSize() {
    return tagCache().current().size();
}

std::string Log::line(LogType tags, std::string_view function, std::string_view message) {
    const std::string* tagsText = tagText(tags.rawValue);
    std::string line;
    line.reserve(function.size() + (tagsText ? tagsText->size() + 1 : 0) +
                 (message.empty() ? 0 : message.size() + 1));
    line += function;
    if (tagsText) {
        line += ' ';
        line += *tagsText;
    }
    if (!message.empty()) {
        line += ' ';
        // Messages carry outside text (deep-link keys, device and language names): escaped, no
        // such text can forge a line of its own.
        line += platform::log::escapeControlCharacters(std::string(message));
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

void Log::error(LogType tags, std::string_view function, std::string_view message) {
    write(platform::log::Level::Error, tags, function, message);
}

void Log::fault(LogType tags, std::string_view function, std::string_view message) {
    write(platform::log::Level::Fault, tags, function, message);
}

}  // namespace elvo
