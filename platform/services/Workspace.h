#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/services/SystemDirectories.h"
#include "platform/services/TypeIdentifier.h"
#include "platform/window/NativeImage.h"

namespace platform::services {

// The workspace: what the system knows of files and applications. Thread-safe.
class Workspace {
  public:
    virtual ~Workspace() = default;
    // The icon the system shows for a file; a generic icon for a file it does not know.
    virtual window::NativeImage icon(const std::string& forFile) const = 0;
    // The icon the system shows for a content type it knows (see TypeIdentifier).
    virtual window::NativeImage icon(const TypeIdentifier& forContentType) const = 0;
    // The path of the installed application with this bundle identifier, or nothing when none is
    // installed.
    virtual std::optional<std::string> urlForApplication(
        const std::string& withBundleIdentifier) const = 0;

    static std::shared_ptr<Workspace> shared() { return platform::service<Workspace>(); }
};

}  // namespace platform::services
