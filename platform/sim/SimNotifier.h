#pragma once

#include <atomic>
#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/sim/SimValue.h"

namespace platform::sim {

class SimDevice;

// How the simulated services deliver the notifications that follow their writes: on a later
// main-queue turn (as a cross-process service does), or, as a fault, on a background thread.
class SimNotifier {
  public:
    enum class Delivery { laterOnMainQueue, onBackgroundThread };

    SimNotifier(std::weak_ptr<SimDevice> device,
                std::shared_ptr<foundation::LocalNotificationCenter> local,
                std::shared_ptr<foundation::DistributedNotificationCenter> distributed);

    void postLocal(foundation::Notification notification) const;
    void postDistributed(foundation::Notification notification) const;
    void postLocal(const std::string& name) const { postLocal({name, {}, std::nullopt}); }
    void postDistributed(const std::string& name) const {
        postDistributed({name, {}, std::nullopt});
    }

    // A service's write: stores the value, then announces it.
    template <class T, class V>
    void writeLocal(SimValue<T>& field, V&& value, const std::string& name) const {
        field.set(std::forward<V>(value));
        postLocal(name);
    }
    template <class T, class V>
    void writeDistributed(SimValue<T>& field, V&& value, const std::string& name) const {
        field.set(std::forward<V>(value));
        postDistributed(name);
    }

    void setDelivery(Delivery delivery) { delivery_.store(delivery); }
    Delivery delivery() const { return delivery_.load(); }

  private:
    void post(const std::shared_ptr<foundation::NotificationCenter>& center,
              foundation::Notification notification) const;

    std::weak_ptr<SimDevice> device_;
    std::shared_ptr<foundation::LocalNotificationCenter> local_;
    std::shared_ptr<foundation::DistributedNotificationCenter> distributed_;
    std::atomic<Delivery> delivery_{Delivery::laterOnMainQueue};
};

}  // namespace platform::sim
