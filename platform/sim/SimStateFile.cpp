/*
 * Gathers the facilities' sections into one JSON text and restores them from such a text. A
 * restore reads and checks the whole text under the mutex, collecting steps, and runs them after
 * the mutex is released, only if no section had a fault. A save goes the other way: it checks that
 * the file may still be replaced, serializes the facilities, then writes. Facilities should be
 * added before attach(), since a section is restored only to a facility already present.
 */
#include "platform/sim/SimStateFile.h"

#include <set>

#include "platform/log/LogSystem.h"

namespace platform::sim {

namespace {

constexpr const char* versionKey = "stateFileVersion";

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

const log::Logger& stateFileLogger() {
    static const log::Logger logger("com.ostrel.simulator", "StateFile");
    return logger;
}

void logFailure(const std::string& error) {
    stateFileLogger().log(log::Level::Error, "cannot save the device state: " + error);
}

}  // namespace

void SimStateFile::add(std::weak_ptr<SimPersistentFacility> facility) {
    // Called before the mutex is taken, so a facility may call back into this object from
    // joined(). The weak pointer it gets is empty unless a shared_ptr owns this object.
    if (auto joining = facility.lock()) {
        joining->joined(weak_from_this());
    }
    std::lock_guard lock(mutex_);
    facilities_.push_back(std::move(facility));
}

std::vector<std::shared_ptr<SimPersistentFacility>> SimStateFile::facilities() const {
    std::vector<std::shared_ptr<SimPersistentFacility>> live;
    for (const auto& weak : facilities_) {
        if (auto facility = weak.lock()) {
            live.push_back(std::move(facility));
        }
    }
    return live;
}

// The caller holds the mutex. The foreign sections and `apply` are assigned only at the very end,
// so a text with a fault leaves both as they were.
std::string SimStateFile::readLocked(std::string_view text, const std::string& name,
                                     std::vector<std::function<void()>>& apply) {
    std::string syntaxError;
    auto json = parseJson(text, syntaxError);
    if (!json) {
        return "state file '" + name + "': " + syntaxError;
    }
    if (!json->is_object()) {
        return "state file '" + name + "': expected an object at the top";
    }
    auto errors = std::make_shared<ProfileErrors>(name, "state file");
    ProfileSection root(&*json, "", errors);
    // A missing version becomes -1, which the range check below rejects. With readable versions 1
    // to 2, a 3 is reported as later and a 0 as out of range.
    std::int64_t fileVersion = root.integer(versionKey, -1);
    if (errors->failed()) {
        return errors->message();
    }
    if (fileVersion > version) {
        return "state file '" + name + "': written by a later version (" +
               std::to_string(fileVersion) + "); this device reads versions " +
               std::to_string(oldestReadableVersion) + " to " + std::to_string(version);
    }
    if (fileVersion < oldestReadableVersion) {
        root.reject(versionKey, "a version from " + std::to_string(oldestReadableVersion) + " to " +
                                    std::to_string(version));
        return errors->message();
    }

    std::vector<std::function<void()>> steps;
    // The version key counts as owned, so it is not carried along as a foreign section.
    std::set<std::string> owned{versionKey};
    for (const auto& facility : facilities()) {
        std::string section = facility->stateSection();
        owned.insert(section);
        if (root.has(section)) {
            // Only collects the step. If any section has a fault, all steps are dropped and no
            // facility changes.
            steps.push_back(facility->readState(root.section(section)));
        }
    }
    if (errors->failed()) {
        return errors->message();
    }
    nlohmann::json foreign = nlohmann::json::object();
    for (auto it = json->begin(); it != json->end(); ++it) {
        if (!owned.count(it.key())) {
            foreign[it.key()] = it.value();
        }
    }
    foreignSections_ = std::move(foreign);
    apply = std::move(steps);
    return "";
}

void SimStateFile::applyAll(const std::vector<std::function<void()>>& apply) {
    {
        std::lock_guard lock(mutex_);
        // Makes saveAfterChange() skip while the steps run, or every restored value would write
        // the file again.
        applying_ = true;
    }
    for (const auto& step : apply) {
        step();
    }
    std::lock_guard lock(mutex_);
    applying_ = false;
}

std::string SimStateFile::attach(const std::filesystem::path& path) {
    std::vector<std::function<void()>> apply;
    std::vector<std::shared_ptr<SimPersistentFacility>> live;
    {
        std::lock_guard lock(mutex_);
        path_ = path;
        refusal_.reset();
        lastError_.reset();
        written_.reset();
        writtenText_.reset();
        // Sections kept from an earlier file must not be written into this one.
        foreignSections_ = nlohmann::json::object();
        std::string linkError;
        target_ = foundation::resolveLinks(path, linkError);
        if (!linkError.empty()) {
            // The refusal outlives this call, and every save returns it until the next attach().
            refusal_ = "state file " + quoted(path) + ": cannot follow its link: " + linkError;
            return *refusal_;
        }
        // The version first: a file replaced while it is read then reads as changed at the save.
        written_ = foundation::fileVersion(target_);
        foundation::FileContents read =
            foundation::readFile(target_, foundation::maximumInputFileSize, false);
        if (!read.exists) {
            // written_ is empty here, so a file that another process creates before the first save
            // counts as a change and is not written over.
            return "";  // the first save creates it
        }
        std::string error = read.contents
                                ? readLocked(*read.contents, path.string(), apply)
                                : "state file " + quoted(path) + ": cannot be read: " + read.error;
        if (!error.empty()) {
            refusal_ = error;
            return error;
        }
        live = facilities();  // alive until their steps have run
    }
    // Applied outside the lock, so a facility may save while it applies.
    applyAll(apply);
    return "";
}

// Leaves the path, the refusal and the known file version alone, and does not save: the attached
// file gets the restored state at the next save. A fault in the text changes nothing.
std::string SimStateFile::restore(std::string_view text, const std::string& name) {
    std::vector<std::function<void()>> apply;
    std::vector<std::shared_ptr<SimPersistentFacility>> live;
    {
        std::lock_guard lock(mutex_);
        std::string error = readLocked(text, name, apply);
        if (!error.empty()) {
            return error;
        }
        live = facilities();
    }
    applyAll(apply);
    return "";
}

std::string SimStateFile::serializeLocked() const {
    // Foreign sections go in first, so a facility's own section replaces one of the same name.
    nlohmann::json state = foreignSections_;
    state[versionKey] = version;
    for (const auto& facility : facilities()) {
        // Runs with the mutex held, so saveState() must not call back into this state file.
        state[facility->stateSection()] = facility->saveState();
    }
    // Texts are well-formed UTF-8 on a real platform; a stray byte becomes U+FFFD, not a crash.
    return state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string SimStateFile::serialize() const {
    std::lock_guard lock(mutex_);
    return serializeLocked();
}

// The caller holds the mutex and has checked that a path is attached.
std::string SimStateFile::saveLocked() {
    if (refusal_) {
        return "state file " + quoted(*path_) +
               " is not written over, since it could not be read: " + *refusal_;
    }
    // Compared before the text, so a change on disk is reported even when there is nothing new to
    // write. A file deleted since the last write differs too and is not recreated.
    if (foundation::fileVersion(target_) != written_) {
        return "state file " + quoted(*path_) +
               " is not written over, since it changed on disk after it was last read or written";
    }
    std::string text = serializeLocked();
    // writtenText_ is empty after attach(), so the first save writes even if the state is
    // unchanged.
    if (text == writtenText_) {
        return "";
    }
    std::string error = foundation::writeFileAtomically(target_, text);
    // A rename that happened replaced the file even when the folder could not be flushed.
    written_ = foundation::fileVersion(target_);
    if (error.empty()) {
        writtenText_ = std::move(text);
    } else {
        // What the file now holds is uncertain, so the text is forgotten and the next save does
        // not skip its write.
        writtenText_.reset();
    }
    return error.empty() ? "" : "state file " + quoted(*path_) + ": " + error;
}

std::string SimStateFile::save() {
    std::string error;
    {
        std::lock_guard lock(mutex_);
        if (!path_) {
            return "";
        }
        error = saveLocked();
        lastError_ = error.empty() ? std::nullopt : std::optional<std::string>(error);
    }
    if (!error.empty()) {
        // Logged after the mutex is released, so logging does not hold up other threads using the
        // state file.
        logFailure(error);
    }
    return error;
}

void SimStateFile::saveAfterChange() {
    {
        // The lock ends with this block because save() takes the same non-recursive mutex.
        std::lock_guard lock(mutex_);
        if (applying_) {
            return;  // the values come from the file: it holds them already
        }
    }
    (void)save();
}

std::optional<std::filesystem::path> SimStateFile::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

std::optional<std::string> SimStateFile::refusal() const {
    std::lock_guard lock(mutex_);
    return refusal_;
}

std::optional<std::string> SimStateFile::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

}  // namespace platform::sim
