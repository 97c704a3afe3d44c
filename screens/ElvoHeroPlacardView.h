#pragma once

#include <string>

#include "platform/ui/Node.h"

namespace elvo {

// The placard with the assistant's name, a short description and the assistant application's
// icon, as the workspace shows it. The path is not checked.
struct ElvoHeroPlacardView {
    // The assistant application in the system's core-services directory.
    static std::string defaultElvoAppFilePath();

    ElvoHeroPlacardView() : elvoAppFilePath(defaultElvoAppFilePath()) {}
    explicit ElvoHeroPlacardView(std::string elvoAppFilePath)
        : elvoAppFilePath(std::move(elvoAppFilePath)) {}

    platform::ui::Node body() const;

    std::string elvoAppFilePath;
};

}  // namespace elvo
