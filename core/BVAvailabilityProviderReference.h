#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace elvo {

// What the core reads of the intelligence availability provider, which lives above it.
class BVAvailability {
  public:
    virtual ~BVAvailability() = default;
    // The feature is usable and the user has opted in.
    virtual bool bvEnabled() const = 0;
    // The device supports the new assistant experience.
    virtual bool qzeEnabled() const = 0;
};

template <class Provider>
concept BVAvailabilityProviderType = requires(const Provider& provider) {
    { provider.bvEnabled() } -> std::convertible_to<bool>;
    { provider.qzeEnabled() } -> std::convertible_to<bool>;
};

// A weak reference to the availability provider, made where the provider's type is known (the
// extension entry). Locking it gives the provider, alive while the answer is held, or nothing.
class BVAvailabilityProviderReference {
  public:
    BVAvailabilityProviderReference() = default;

    template <BVAvailabilityProviderType Provider>
    BVAvailabilityProviderReference(const std::shared_ptr<Provider>& provider)  // NOLINT: implicit
        : target_(provider),
          lock_([weak = std::weak_ptr<Provider>(provider)]() -> std::shared_ptr<BVAvailability> {
              if (auto strong = weak.lock()) {
                  return std::make_shared<Held<Provider>>(std::move(strong));
              }
              return nullptr;
          }) {}

    std::shared_ptr<BVAvailability> lock() const { return lock_ ? lock_() : nullptr; }
    // The reference names this object, which is still alive.
    bool refersTo(const void* object) const {
        auto target = target_.lock();
        return target && target.get() == object;
    }

  private:
    template <class Provider>
    class Held final : public BVAvailability {
      public:
        explicit Held(std::shared_ptr<Provider> provider) : provider_(std::move(provider)) {}
        bool bvEnabled() const override { return provider_->bvEnabled(); }
        bool qzeEnabled() const override { return provider_->qzeEnabled(); }

      private:
        std::shared_ptr<Provider> provider_;
    };

    std::weak_ptr<const void> target_;
    std::function<std::shared_ptr<BVAvailability>()> lock_;
};

}  // namespace elvo
