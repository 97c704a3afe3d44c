/*
 * Keeps the tree of views and ties it to a window. Parents own their children, while the links
 * back to superview and window are weak, so the tree itself makes no ownership cycle. Only the
 * content view stores its window; views below reach it by climbing, which is also how the window
 * checks a new first responder.
 */
#include "platform/window/NativeView.h"

#include <algorithm>

namespace platform::window {

std::shared_ptr<NativeView> NativeView::make(Rect frame) {
    return std::shared_ptr<NativeView>(new NativeView(frame));
}

void NativeView::addSubview(const std::shared_ptr<NativeView>& view) {
    if (!view || view.get() == this) {
        return;
    }
    // Detaching first keeps a view in one parent's list; adding it again to the same parent moves
    // it to the end, the front.
    view->removeFromSuperview();
    view->superview_ = weak_from_this();
    subviews_.push_back(view);
}

void NativeView::removeFromSuperview() {
    auto parent = superview_.lock();
    superview_.reset();
    if (parent) {
        std::erase_if(parent->subviews_, [this](const auto& view) { return view.get() == this; });
    }
}

std::shared_ptr<NativeWindow> NativeView::window() const {
    const NativeView* view = this;
    while (auto parent = view->superview_.lock()) {
        view = parent.get();
        if (auto window = view->window_.lock()) {
            return window;
        }
    }
    return view->window_.lock();
}

Point NativeView::originInWindow() const {
    Point origin = frame_.origin;
    for (auto parent = superview_.lock(); parent; parent = parent->superview_.lock()) {
        origin.x += parent->frame_.origin.x;
        origin.y += parent->frame_.origin.y;
    }
    return origin;
}

Point NativeView::convert(Point point, const NativeView* from) const {
    Point fromOrigin = from ? from->originInWindow() : Point{};
    Point toOrigin = originInWindow();
    // Goes through window coordinates: (1, 2) from a view at (30, 20) becomes (21, 17) in one at
    // (10, 5).
    return {point.x + fromOrigin.x - toOrigin.x, point.y + fromOrigin.y - toOrigin.y};
}

std::shared_ptr<NativeView> NativeView::hitTest(Point point) {
    if (!bounds().contains(point)) {
        return nullptr;
    }
    // Later siblings lie in front, so the search runs backwards.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto& child = *it;
        Point inChild{point.x - child->frame_.origin.x, point.y - child->frame_.origin.y};
        if (auto hit = child->hitTest(inChild)) {
            return hit;
        }
    }
    return shared_from_this();
}

std::shared_ptr<NativeWindow> NativeWindow::make(Size contentSize) {
    std::shared_ptr<NativeWindow> window(new NativeWindow());
    // Needs the shared pointer above to exist already, since the content view's link comes from
    // weak_from_this.
    window->setContentView(NativeView::make({{0, 0}, contentSize}));
    return window;
}

void NativeWindow::setContentView(std::shared_ptr<NativeView> view) {
    if (contentView_) {
        contentView_->window_.reset();
    }
    contentView_ = std::move(view);
    if (contentView_) {
        contentView_->removeFromSuperview();
        contentView_->window_ = weak_from_this();
    }
}

bool NativeWindow::makeFirstResponder(const std::shared_ptr<NativeView>& view) {
    if (view && view->window().get() != this) {
        return false;
    }
    auto previous = firstResponder_.lock();
    if (previous == view) {
        return true;
    }
    // The new view is asked before the old one resigns, so a refusal leaves the focus as it was.
    if (view && !view->becomeFirstResponder()) {
        return false;
    }
    firstResponder_ = view;
    if (previous) {
        previous->resignFirstResponder();
    }
    return true;
}

}  // namespace platform::window
