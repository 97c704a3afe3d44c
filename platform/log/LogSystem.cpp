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
        case Level::Fault:
            return "fault";
    }
    return "default";
}

bool LogSystem::isEnabled(Level level) const {
    return enabled_[static_cast<int>(level)].load(std::memory_order_relaxed);
}

void LogSystem::setEnabled(Level level, bool enabled) {
    enabled_[static_cast<int>(level)].store(enabled, std::memory_order_relaxed);
}

LogSystem::LogSystem() {
    lists_.push_back(std::make_unique<const SinkList>());
    current_.store(lists_.back().get(), std::memory_order_release);
}

void LogSystem::write(Entry entry) const {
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
