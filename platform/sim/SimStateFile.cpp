#include "platform/sim/SimStateFile.h"

#include <set>

#include "platform/foundation/FileIO.h"

namespace platform::sim {

namespace {

constexpr const char* versionKey = "stateFileVersion";

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

void applyAll(const std::vector<std::function<void()>>& apply) {
    for (const auto& step : apply) {
        step();
    }
}

}  // namespace

void SimStateFile::add(std::weak_ptr<SimPersistentFacility> facility) {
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
    if (root.integer(versionKey, -1) != version && !errors->failed()) {
        root.reject(versionKey, "the version " + std::to_string(version));
    }

    std::vector<std::function<void()>> steps;
    std::set<std::string> owned{versionKey};
    for (const auto& facility : facilities()) {
        std::string section = facility->stateSection();
        owned.insert(section);
        if (root.has(section)) {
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

std::string SimStateFile::attach(const std::filesystem::path& path) {
    std::vector<std::function<void()>> apply;
    std::vector<std::shared_ptr<SimPersistentFacility>> live;
    {
        std::lock_guard lock(mutex_);
        path_ = path;
        refusal_.reset();
        foreignSections_ = nlohmann::json::object();
        foundation::FileContents read = foundation::readFile(path);
        if (!read.exists) {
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
    nlohmann::json state = foreignSections_;
    state[versionKey] = version;
    for (const auto& facility : facilities()) {
        state[facility->stateSection()] = facility->saveState();
    }
    // Texts are well-formed UTF-8 on a real platform; a stray byte becomes U+FFFD, not a crash.
    return state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string SimStateFile::serialize() const {
    std::lock_guard lock(mutex_);
    return serializeLocked();
}

std::string SimStateFile::save() {
    std::lock_guard lock(mutex_);
    if (!path_) {
        return "";
    }
    if (refusal_) {
        return "state file " + quoted(*path_) +
               " is not written over, since it could not be read: " + *refusal_;
    }
    std::string error = foundation::writeFileAtomically(*path_, serializeLocked());
    return error.empty() ? "" : "state file " + quoted(*path_) + ": " + error;
}

std::optional<std::filesystem::path> SimStateFile::path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

std::optional<std::string> SimStateFile::refusal() const {
    std::lock_guard lock(mutex_);
    return refusal_;
}

}  // namespace platform::sim
