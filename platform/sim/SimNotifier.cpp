/*
 * Sends a notification to the local or distributed center, choosing the thread at each post. Both
 * public routes meet in post(), which reads the atomic delivery mode, so a change of mode affects
 * later posts only. The centers are held strongly but the device weakly, so the notifier does not
 * keep the device alive.
 */
#include "platform/sim/SimNotifier.h"

#include "platform/sim/SimDevice.h"

namespace platform::sim {

SimNotifier::SimNotifier(std::weak_ptr<SimDevice> device,
                         std::shared_ptr<foundation::LocalNotificationCenter> local,
                         std::shared_ptr<foundation::DistributedNotificationCenter> distributed)
    : device_(std::move(device)), local_(std::move(local)), distributed_(std::move(distributed)) {}

void SimNotifier::postLocal(foundation::Notification notification) const {
    post(local_, std::move(notification));
}

void SimNotifier::postDistributed(foundation::Notification notification) const {
    post(distributed_, std::move(notification));
}

void SimNotifier::post(const std::shared_ptr<foundation::NotificationCenter>& center,
                       foundation::Notification notification) const {
    if (delivery() == Delivery::onBackgroundThread) {
        Platform::current().background().post(
            [center, notification = std::move(notification)] { center->post(notification); });
        return;
    }
    // If the device is gone, the notification is dropped. The background route above does not need
    // the device.
    if (auto device = device_.lock()) {
        device->postLater(center, std::move(notification));
    }
}

}  // namespace platform::sim
