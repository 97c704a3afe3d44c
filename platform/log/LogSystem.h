#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

// The levels lines are written at; Default is the level a plain "notice" line has, Error the
// level of a write that failed.
enum class Level { Info, Default, Error, Fault };

std::string_view levelName(Level level);

// The text with every control character (C0, DEL and C1) written as an escape: "\n", "\r",
// "\t", or "\u" with four hexadecimal digits. Every other byte stays as it is.
std::string escapeControlCharacters(std::string text);

struct Entry {
    std::string subsystem;
    std::string category;
    Level level;
    std::string message;
};

using Sink = std::function<void(const Entry&)>;

// The device's logging system: which levels are enabled and where lines go. Thread-safe: lines
// arrive from every thread. A line reads the current sink list without a lock; adding or removing
// a sink publishes a new list and keeps the old one until the system goes, since a line on
// another thread may still be walking it.
class LogSystem {
  public:
    LogSystem();
    LogSystem(const LogSystem&) = delete;
    LogSystem& operator=(const LogSystem&) = delete;

    bool isEnabled(Level level) const;
    void setEnabled(Level level, bool enabled);
    void write(Entry entry) const;
    // Returns an identifier for removeSink().
    int addSink(Sink sink);
    void removeSink(int id);

  private:
    using SinkList = std::vector<std::pair<int, std::shared_ptr<Sink>>>;
    void publish(SinkList sinks);

    std::atomic<bool> enabled_[4] = {true, true, true, true};
    std::mutex writerMutex_;
    int nextSink_ = 0;
    std::vector<std::unique_ptr<const SinkList>> lists_;
    std::atomic<const SinkList*> current_;
};

// A channel of the logging system with a subsystem and a category. It resolves the current
// platform's log system on every use, so one static logger follows each test's platform.
class Logger {
  public:
    Logger(std::string subsystem, std::string category)
        : subsystem_(std::move(subsystem)), category_(std::move(category)) {}

    bool isEnabled(Level level) const;
    void log(Level level, std::string message) const;
    const std::string& subsystem() const { return subsystem_; }
    const std::string& category() const { return category_; }

  private:
    std::string subsystem_;
    std::string category_;
};

// Keeps every line written while it lives; for tests.
class LogCapture {
  public:
    explicit LogCapture(LogSystem& system);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> entries() const;
    // The messages, in order, optionally only of one subsystem.
    std::vector<std::string> messages(std::string_view subsystem = {}) const;
    void clear();

  private:
    LogSystem& system_;
    int sink_;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace platform::log
