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

#include "platform/sim/ProfileReader.h"

namespace platform::sim {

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
};

// The device's state file: where its facilities' lasting state is written, one section each,
//   {"stateFileVersion": 1, "preferences": {...}, ...}
// A file that exists but cannot be read, parsed or understood is never written over: from then
// on every save fails. Sections that no facility of this device owns are kept as they are.
// Writes are atomic (see writeFileAtomically). Thread-safe.
class SimStateFile {
  public:
    static constexpr int version = 1;

    // A facility joins when the device is built; the file holds it weakly.
    void add(std::weak_ptr<SimPersistentFacility> facility);

    // Attaches the file at `path` and restores every facility's state from it when it exists.
    // Returns the error, or the empty text.
    [[nodiscard]] std::string attach(const std::filesystem::path& path);
    // Writes every facility's state; does nothing while no file is attached. Returns the error,
    // or the empty text.
    [[nodiscard]] std::string save();

    // The state as the file holds it, and restoring from such a text; `name` names it in errors.
    std::string serialize() const;
    [[nodiscard]] std::string restore(std::string_view text, const std::string& name);

    std::optional<std::filesystem::path> path() const;
    // Why the attached file is not written, when it is not.
    std::optional<std::string> refusal() const;

  private:
    std::vector<std::shared_ptr<SimPersistentFacility>> facilities() const;
    std::string serializeLocked() const;
    // Reads a whole state text; on success fills `apply` and keeps the foreign sections.
    std::string readLocked(std::string_view text, const std::string& name,
                           std::vector<std::function<void()>>& apply);

    mutable std::mutex mutex_;
    std::vector<std::weak_ptr<SimPersistentFacility>> facilities_;
    std::optional<std::filesystem::path> path_;
    std::optional<std::string> refusal_;
    // Sections of the file that no facility here owns.
    nlohmann::json foreignSections_ = nlohmann::json::object();
};

}  // namespace platform::sim
