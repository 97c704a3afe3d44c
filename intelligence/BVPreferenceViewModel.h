#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace elvo {

// What the availability provider uses of the preferences view model: the sign-up flag of the
// view model's store and the view model's keyboard-shortcut menu, nothing else.
class BVPreferenceViewModel {
  public:
    virtual ~BVPreferenceViewModel() = default;
    // Each read asks the assistant user defaults afresh.
    virtual bool userSignedUpForBV() const = 0;
    virtual void setUserSignedUpForBV(bool signedUp) = 0;
    virtual void updateKeyboardShortcuts() = 0;
};

// A view model type the provider can work with.
template <class ViewModel>
concept PreferenceViewModelType = requires(ViewModel& viewModel, bool flag) {
    viewModel.preferencesStore()->userSignedUpForBV();
    viewModel.preferencesStore()->setUserSignedUpForBV(flag);
    viewModel.updateKeyboardShortcuts();
};

// The provider's weak reference to its view model. Locking it gives the view model, kept alive
// for as long as the answer is held, or nothing once the view model is gone. It is made where
// the view model's type is known.
class BVPreferenceViewModelReference {
  public:
    BVPreferenceViewModelReference() = default;

    template <PreferenceViewModelType ViewModel>
    explicit BVPreferenceViewModelReference(const std::shared_ptr<ViewModel>& viewModel)
        : lock_([weak = std::weak_ptr<ViewModel>(
                     viewModel)]() -> std::shared_ptr<BVPreferenceViewModel> {
              if (auto strong = weak.lock()) {
                  return std::make_shared<Held<ViewModel>>(std::move(strong));
              }
              return nullptr;
          }) {}

    std::shared_ptr<BVPreferenceViewModel> lock() const { return lock_ ? lock_() : nullptr; }

  private:
    template <class ViewModel>
    class Held final : public BVPreferenceViewModel {
      public:
        explicit Held(std::shared_ptr<ViewModel> viewModel) : viewModel_(std::move(viewModel)) {}
        bool userSignedUpForBV() const override {
            return viewModel_->preferencesStore()->userSignedUpForBV();
        }
        void setUserSignedUpForBV(bool signedUp) override {
            viewModel_->preferencesStore()->setUserSignedUpForBV(signedUp);
        }
        void updateKeyboardShortcuts() override { viewModel_->updateKeyboardShortcuts(); }

      private:
        std::shared_ptr<ViewModel> viewModel_;
    };

    std::function<std::shared_ptr<BVPreferenceViewModel>()> lock_;
};

}  // namespace elvo
