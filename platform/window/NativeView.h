#pragma once

#include <memory>
#include <vector>

#include "platform/window/Geometry.h"

namespace platform::window {

class NativeWindow;

// A native view of the window toolkit: a frame in its superview, subviews in front-to-back
// order of addition, and the window it ends up in. Main thread only.
class NativeView : public std::enable_shared_from_this<NativeView> {
  public:
    static std::shared_ptr<NativeView> make(Rect frame = {});
    virtual ~NativeView() = default;
    NativeView(const NativeView&) = delete;
    NativeView& operator=(const NativeView&) = delete;

    Rect frame() const { return frame_; }
    void setFrame(Rect frame) { frame_ = frame; }
    Rect bounds() const { return {{0, 0}, frame_.size}; }
    // Whether layout sizes the view from its autoresizing mask rather than from constraints.
    bool translatesAutoresizingMaskIntoConstraints() const { return autoresizing_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool value) { autoresizing_ = value; }

    std::shared_ptr<NativeView> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<NativeView>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<NativeView>& view);
    void removeFromSuperview();

    // The window whose content view this view is, or is inside.
    std::shared_ptr<NativeWindow> window() const;

    // A point in `from`'s coordinates (the window's when `from` is null) in this view's.
    Point convert(Point point, const NativeView* from) const;
    // The frontmost, deepest view under `point`, given in this view's own coordinates; this view
    // itself when no subview is hit; nothing outside its bounds.
    std::shared_ptr<NativeView> hitTest(Point point);

  protected:
    explicit NativeView(Rect frame) : frame_(frame) {}
    // Asked by the window before it makes this view its first responder (false refuses), and
    // told when another view takes over.
    virtual bool becomeFirstResponder() { return true; }
    virtual void resignFirstResponder() {}

  private:
    friend class NativeWindow;
    Point originInWindow() const;

    Rect frame_;
    bool autoresizing_ = true;
    std::weak_ptr<NativeView> superview_;
    std::vector<std::shared_ptr<NativeView>> subviews_;
    std::weak_ptr<NativeWindow> window_;  // set on a window's content view
};

// A window: one content view, and the view that receives keyboard input.
class NativeWindow : public std::enable_shared_from_this<NativeWindow> {
  public:
    static std::shared_ptr<NativeWindow> make(Size contentSize);
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    std::shared_ptr<NativeView> contentView() const { return contentView_; }
    void setContentView(std::shared_ptr<NativeView> view);

    // Only a view inside this window can become its first responder.
    bool makeFirstResponder(const std::shared_ptr<NativeView>& view);
    std::shared_ptr<NativeView> firstResponder() const { return firstResponder_.lock(); }

  private:
    NativeWindow() = default;

    std::shared_ptr<NativeView> contentView_;
    std::weak_ptr<NativeView> firstResponder_;
};

}  // namespace platform::window
