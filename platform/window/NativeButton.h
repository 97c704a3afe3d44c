#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/window/NativeView.h"

namespace platform::window {

// How a push button behaves and looks, by the platform's raw values.
enum class ButtonType : int { momentaryPushIn = 7 };
enum class BezelStyle : int { push = 1, helpButton = 9 };

// A native push button. A click sends its action to its target, which the button holds weakly:
// once the target is gone a click does nothing. Main thread only.
class NativeButton : public NativeView {
  public:
    static std::shared_ptr<NativeButton> make(std::string title = {});

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    bool isBordered() const { return bordered_; }
    void setBordered(bool bordered) { bordered_ = bordered; }
    ButtonType buttonType() const { return buttonType_; }
    void setButtonType(ButtonType type) { buttonType_ = type; }
    BezelStyle bezelStyle() const { return bezelStyle_; }
    void setBezelStyle(BezelStyle style) { bezelStyle_ = style; }
    // A disabled or hidden button takes no click.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    // Drawn as the default button of its window.
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    // The key that clicks the button ("\r" for Return), or the empty text.
    const std::string& keyEquivalent() const { return keyEquivalent_; }
    void setKeyEquivalent(std::string key) { keyEquivalent_ = std::move(key); }
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string identifier) {
        accessibilityIdentifier_ = std::move(identifier);
    }

    // The target and the member the click calls on it.
    template <class Target>
    void setTarget(const std::shared_ptr<Target>& target, void (Target::*action)(NativeButton&)) {
        std::weak_ptr<Target> weak = target;
        send_ = [weak, action](NativeButton& sender) {
            if (auto strong = weak.lock()) {
                (strong.get()->*action)(sender);
            }
        };
    }
    bool hasTarget() const { return static_cast<bool>(send_); }

    // A click on the button.
    void performClick();

  private:
    explicit NativeButton(std::string title) : NativeView(Rect{}), title_(std::move(title)) {}

    std::string title_;
    bool bordered_ = false;
    ButtonType buttonType_ = ButtonType::momentaryPushIn;
    BezelStyle bezelStyle_ = BezelStyle::push;
    bool enabled_ = true;
    bool hidden_ = false;
    bool highlighted_ = false;
    std::string keyEquivalent_;
    std::string accessibilityIdentifier_;
    std::function<void(NativeButton&)> send_;
};

}  // namespace platform::window
