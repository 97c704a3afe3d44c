#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "platform/Platform.h"
#include "platform/foundation/Uuid.h"

namespace platform::services {

class RemoteDeviceBrowser;

// Hears which remote devices of a browser's type are connected. The platform calls it on the
// main thread: once after the browser starts when devices are connected already, then after
// every change.
class RemoteDeviceBrowserDelegate {
  public:
    virtual ~RemoteDeviceBrowserDelegate() = default;
    virtual void remoteDeviceBrowserDidChange(
        RemoteDeviceBrowser& browser,
        const std::set<foundation::Uuid>& connectedDeviceIdentifiers) = 0;
};

// Follows the connected remote devices of one device type for as long as it lives.
class RemoteDeviceBrowser {
  public:
    // The device type of remote displays that can listen for the trigger phrase.
    static constexpr std::int64_t remoteDisplayDeviceType = 11;

    virtual ~RemoteDeviceBrowser() = default;
    virtual std::int64_t deviceType() const = 0;
    // Whether the connected device supports the compact trigger phrase; false for a device that
    // is not connected.
    virtual bool supportsCompactPhrase(const foundation::Uuid& deviceID) const = 0;

    // A browser that reports to `delegate`, held weakly; nothing when the platform offers none.
    static std::shared_ptr<RemoteDeviceBrowser> make(
        std::int64_t deviceType, std::weak_ptr<RemoteDeviceBrowserDelegate> delegate);
};

// Makes the remote-device browsers.
class RemoteDeviceBrowsers {
  public:
    virtual ~RemoteDeviceBrowsers() = default;
    virtual std::shared_ptr<RemoteDeviceBrowser> makeBrowser(
        std::int64_t deviceType, std::weak_ptr<RemoteDeviceBrowserDelegate> delegate) = 0;
};

inline std::shared_ptr<RemoteDeviceBrowser> RemoteDeviceBrowser::make(
    std::int64_t deviceType, std::weak_ptr<RemoteDeviceBrowserDelegate> delegate) {
    return platform::service<RemoteDeviceBrowsers>()->makeBrowser(deviceType, std::move(delegate));
}

}  // namespace platform::services
