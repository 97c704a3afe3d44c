#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"

namespace platform::services {

// The file manager, for what a person sees of a file. Thread-safe.
class FileManager {
  public:
    virtual ~FileManager() = default;
    // The name under which a file browser shows the file: its localised name when it has one,
    // else its last path component without the extension a browser hides.
    virtual std::string displayName(const std::string& atPath) const = 0;

    static std::shared_ptr<FileManager> defaultManager() {
        return platform::service<FileManager>();
    }
};

}  // namespace platform::services
