/*
 * Carries a line from a Logger through the level check to the sinks, and lets LogCapture collect
 * lines by registering itself as one more sink. Writers of the sink list take a mutex, copy the
 * current list, change the copy and publish it through an atomic pointer, so logging threads read
 * without locking. A separate helper makes text printable by escaping its control characters.
 */
#include "platform/log/LogSystem.h"

#include <algorithm>

#include "platform/Platform.h"

namespace platform::log {

std::string_view levelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Default:
            return "default";
        case Level::Error:
            return "error";
        case Level::Fault:
            return "fault";
    }
    return "default";
}

std::string escapeControlCharacters(std::string text) {
    auto isControl = [](unsigned char c, unsigned char next) {
        // UTF-8 encodes U+0080 to U+009F as C2 followed by 80 to 9F, so the lead byte alone
        // decides nothing: C2 85 is a control character, while C2 A9 is a printable sign and
        // stays.
        return c < 0x20 || c == 0x7F || (c == 0xC2 && next >= 0x80 && next <= 0x9F);
    };
    bool clean = true;
    for (std::size_t i = 0; i < text.size() && clean; ++i) {
        // The last byte gets 0 as its successor, so a C2 cut off at the end of the text counts as
        // ordinary and is kept.
        unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        clean = !isControl(static_cast<unsigned char>(text[i]), next);
    }
    if (clean) {
        return text;
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (!isControl(c, next)) {
            escaped += static_cast<char>(c);
            continue;
        }
        unsigned codePoint = c;
        if (c == 0xC2) {
            codePoint = next;  // a two-byte C1 control character
            // The second byte is already part of this escape; without the skip it would also be
            // copied out as a stray byte.
            ++i;
        }
        switch (codePoint) {
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            case '\t':
                escaped += "\\t";
                break;
            default:
                escaped += "\\u00";
                escaped += hex[codePoint >> 4];
                escaped += hex[codePoint & 0xF];
        }
    }
    return escaped;
}

bool LogSystem::isEnabled(Level level) const {
    return enabled_[static_cast<int>(level)].load(std::memory_order_relaxed);
}

void LogSystem::setEnabled(Level level, bool enabled) {
    enabled_[static_cast<int>(level)].store(enabled, std::memory_order_relaxed);
}

LogSystem::LogSystem() {
    // Publishing an empty list first means write() has a valid list to walk even before a sink is
    // added.
    lists_.push_back(std::make_unique<const SinkList>());
    current_.store(lists_.back().get(), std::memory_order_release);
}

void LogSystem::write(Entry entry) const {
    // The acquire load pairs with the release store in publish(), so the list is seen fully built.
    // Sinks run on the calling thread, in the order they were added.
    for (const auto& [id, sink] : *current_.load(std::memory_order_acquire)) {
        (*sink)(entry);
    }
}

void LogSystem::publish(SinkList sinks) {
    lists_.push_back(std::make_unique<const SinkList>(std::move(sinks)));
    current_.store(lists_.back().get(), std::memory_order_release);
}

int LogSystem::addSink(Sink sink) {
    std::lock_guard lock(writerMutex_);
    int id = nextSink_++;
    // Relaxed is enough here, since the mutex already orders this load after the previous writer's
    // store.
    SinkList sinks = *current_.load(std::memory_order_relaxed);
    sinks.emplace_back(id, std::make_shared<Sink>(std::move(sink)));
    publish(std::move(sinks));
    return id;
}

void LogSystem::removeSink(int id) {
    std::lock_guard lock(writerMutex_);
    SinkList sinks = *current_.load(std::memory_order_relaxed);
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
    publish(std::move(sinks));
}

bool Logger::isEnabled(Level level) const {
    return Platform::current().logSystem().isEnabled(level);
}

void Logger::log(Level level, std::string message) const {
    auto& system = Platform::current().logSystem();
    // The level is checked here because write() itself does not filter.
    if (system.isEnabled(level)) {
        system.write({subsystem_, category_, level, std::move(message)});
    }
}

LogCapture::LogCapture(LogSystem& system) : system_(system) {
    sink_ = system_.addSink([this](const Entry& entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
    });
}

LogCapture::~LogCapture() {
    system_.removeSink(sink_);
}

std::vector<Entry> LogCapture::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::messages(std::string_view subsystem) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    for (const auto& entry : entries_) {
        if (subsystem.empty() || entry.subsystem == subsystem) {
            result.push_back(entry.message);
        }
    }
    return result;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace platform::log
