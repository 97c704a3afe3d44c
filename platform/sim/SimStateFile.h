#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/FileIO.h"
#include "platform/sim/ProfileReader.h"

namespace platform::sim {

class SimStateFile;

// A facility of the simulated device whose state outlives the process. It owns one top-level
// section of the state file.
class SimPersistentFacility {
  public:
    virtual ~SimPersistentFacility() = default;
    // The facility's section name in the state file ("preferences").
    virtual std::string stateSection() const = 0;
    // The facility's lasting state, as JSON. Called from any thread.
    virtual nlohmann::json saveState() const = 0;
    // Reads a section written by saveState(), reporting faults through `section`, and returns
    // what applies it. Nothing may change before the returned function runs: the state file
    // applies the sections only once every one of them has been read without a fault, while it
    // keeps the facility alive. The function keeps copies of what it read, not the section.
    virtual std::function<void()> readState(const ProfileSection& section) = 0;
    // The facility has joined `stateFile`, which it may save after a change.
    virtual void joined(std::weak_ptr<SimStateFile>) {}
};

// The device's state file: where its facilities' lasting state is written, one section each,
//   {"stateFileVersion": 2, "preferences": {...}, "assistant": {...}, ...}
// Version 1 held only "preferences"; it is read as it is, and the rest keeps the profile's
// values. A file of a later version, or one that exists but cannot be read, parsed or understood,
// is never written over: from then on every save fails. So is a file that changed on disk since
// it was last read or written (another process wrote it). A symbolic link at the path is followed
// once, when the file is attached, and the file it names is the one read and written. Sections
// that no facility of this device owns are kept as they are. Writes are atomic (see
// writeFileAtomically). Every failed or refused save is logged at error level with its reason,
// and the state stays in memory for the next save. Thread-safe.
class SimStateFile : public std::enable_shared_from_this<SimStateFile> {
  public:
    static constexpr int version = 2;
    static constexpr int oldestReadableVersion = 1;

    // A facility joins when the device is built; the file holds it weakly.
    void add(std::weak_ptr<SimPersistentFacility> facility);
    // The same for a facility kept inside the object that owns it (a service's SimStateFields):
    // the file holds the owner weakly.
    template <class Owner>
    void add(const std::shared_ptr<Owner>& owner, SimPersistentFacility& facility) {
        add(std::shared_ptr<SimPersistentFacility>(owner, &facility));
    }

    // Attaches the file at `path` and restores every facility's state from it when it exists.
    // Returns the error, or the empty text.
    [[nodiscard]] std::string attach(const std::filesystem::path& path);
    // Writes every facility's state; does nothing while no file is attached. Returns the error,
    // or the empty text.
    [[nodiscard]] std::string save();
    // A facility's lasting value changed: saves, unless a restore is applying the values it read.
    // A failure is logged and kept in lastError().
    void saveAfterChange();

    // The state as the file holds it, and restoring from such a text; `name` names it in errors.
    std::string serialize() const;
    [[nodiscard]] std::string restore(std::string_view text, const std::string& name);

    // The path as attached.
    std::optional<std::filesystem::path> path() const;
    // Why the attached file is not written, when it is not.
    std::optional<std::string> refusal() const;
    // The error of the last save, explicit or after a change; nothing after a success.
    std::optional<std::string> lastError() const;

  private:
    std::vector<std::shared_ptr<SimPersistentFacility>> facilities() const;
    std::string serializeLocked() const;
    std::string saveLocked();
    // Reads a whole state text; on success fills `apply` and keeps the foreign sections.
    std::string readLocked(std::string_view text, const std::string& name,
                           std::vector<std::function<void()>>& apply);
    // Runs the steps of a restore; the changes they make are not saved back.
    void applyAll(const std::vector<std::function<void()>>& apply);

    mutable std::mutex mutex_;
    std::vector<std::weak_ptr<SimPersistentFacility>> facilities_;
    std::optional<std::filesystem::path> path_;
    // The file written: the path with its symbolic links followed.
    std::filesystem::path target_;
    // The version of the file as last read or written; nothing when there was no file.
    std::optional<foundation::FileVersion> written_;
    // What this run last wrote: a save that would write the same text leaves the file alone.
    std::optional<std::string> writtenText_;
    std::optional<std::string> refusal_;
    std::optional<std::string> lastError_;
    bool applying_ = false;
    // Sections of the file that no facility here owns.
    nlohmann::json foreignSections_ = nlohmann::json::object();
};

}  // namespace platform::sim
