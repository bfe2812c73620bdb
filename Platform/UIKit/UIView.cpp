/*
 * Implements the view tree: geometry, parent and child links, window membership, hit-testing,
 * focus and inherited tint. Position is stored as a centre in the superview's coordinates plus a
 * bounds rectangle, and the frame is computed from these and the layer's transform. A size change
 * marks the view for layout and drawing, resizes its autoresizing subviews and informs its layout
 * engine. Parents own their subviews, while links to the superview, window and controller are
 * weak. Moving a view runs in a fixed order: "will" callbacks, detaching from the old parent,
 * linking to the new one, then "did" callbacks. Changes to the hierarchy belong on the main
 * thread.
 */
#include "UIKit/UIView.h"

#include "Foundation/Thread.h"
#include "Foundation/TypeName.h"
#include "UIKit/Layout/LayoutEngine.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>

namespace UIKit {

// The layer's link back to the view is left to build(), because a shared pointer to this object
// can't be obtained while its constructor runs.
UIView::UIView(CGRect frame) : layer_(std::make_shared<CALayer>()) {
    const CGRect f = frame.standardized();
    bounds_ = {0, 0, f.width(), f.height()};
    center_ = {f.midX(), f.midY()};
}

UIView::~UIView() {
    // Subviews outlive us only if someone else holds them; they must not point back.
    for (auto& s : subviews_)
        s->superview_.reset();
}

std::shared_ptr<UIView> UIView::make(CGRect frame) {
    return UIKit::make<UIView>(frame);
}

void UIView::build() {
    // A second call does nothing, so the layer link is made once.
    if (built_)
        return;
    built_ = true;
    layer_->view_ = sharedFromThis();
}

// MARK: geometry

CGRect UIView::frame() const {
    // The size is centred on zero so that a transform acts about the view's centre; the bounds
    // origin has no effect. With centre (60, 45) and size 100 x 50 the frame is (10, 20, 100, 50);
    // turned by 90 degrees it becomes (35, -5, 50, 100).
    const CGRect local{-bounds_.size.width / 2, -bounds_.size.height / 2, bounds_.size.width,
                       bounds_.size.height};
    const CGRect r = transform().isIdentity() ? local : transform().apply(local);
    return r.offsetBy(center_.x, center_.y);
}

void UIView::setFrame(const CGRect& frame) {
    setFrameFromLayout(frame);
    // Frames assigned by autoresizing or by the layout engine go straight to setFrameFromLayout
    // and skip this notice, so applying a layout doesn't itself report a new change.
    if (translatesAutoresizing_)
        notifyLayoutEngines(false);
}

bool UIView::applyLayoutFrame(PassKey<LayoutEngine>, const CGRect& frame) {
    return setFrameFromLayout(frame);
}

// Shared by setFrame, autoresizing and the layout engine; returns whether the centre or size
// really changed. The bounds origin is kept, so a scrolled view stays scrolled.
bool UIView::setFrameFromLayout(const CGRect& frame) {
    const CGRect f = frame.standardized();
    // With a transform the frame is only a bounding box; position and size are taken from it
    // as if there were none (the platform leaves this undefined).
    const CGPoint center{f.midX(), f.midY()};
    if (f.size == bounds_.size && center == center_)
        return false;
    // Runs while center_ and bounds_ still hold their old values; the other geometry setters keep
    // the same order.
    willChangeAnimatableProperty();
    center_ = center;
    if (bounds_.size != f.size) {
        const CGSize old = bounds_.size;
        bounds_.size = f.size;
        boundsSizeDidChange(old);
    }
    return true;
}

void UIView::setBounds(const CGRect& bounds) {
    // A negative size is made positive, but the origin is taken as given. A change of origin
    // alone, as in scrolling, triggers no layout or engine notice here.
    const CGRect b{bounds.origin, bounds.standardized().size};
    const CGSize old = bounds_.size;
    if (b != bounds_)
        willChangeAnimatableProperty();
    bounds_ = b;
    if (old != b.size) {
        boundsSizeDidChange(old);
        if (translatesAutoresizing_)
            notifyLayoutEngines(false);
    }
}

// Expects bounds_ to hold the new size already, since the subviews are resized from oldSize to
// bounds_.size. The boundsSizeChanged hook comes last, after autoresizing has been applied.
void UIView::boundsSizeDidChange(CGSize oldSize) {
    setNeedsLayout();
    setNeedsDisplay();
    resizeSubviewsWithOldSize(oldSize);
    if (engine_)
        engine_->rootSizeChanged();
    boundsSizeChanged(oldSize);
}

void UIView::setCenter(CGPoint center) {
    if (center != center_)
        willChangeAnimatableProperty();
    center_ = center;
    if (translatesAutoresizing_)
        notifyLayoutEngines(false);
}

void UIView::setTransform(const CGAffineTransform& transform) {
    willChangeAnimatableProperty();
    layer_->transform_ = transform;
}

CGAffineTransform UIView::transformToSuperview() const {
    // bounds point p → p - bounds.origin - size/2 → transform → + center
    auto t = CGAffineTransform::makeTranslation(-bounds_.origin.x - bounds_.size.width / 2,
                                                -bounds_.origin.y - bounds_.size.height / 2);
    if (!transform().isIdentity())
        t = t.concatenating(transform());
    // The centre is in the superview's bounds coordinates already.
    return t.concatenating(CGAffineTransform::makeTranslation(center_.x, center_.y));
}

// Autoresizing: each flexible part of an axis takes a share of the size change proportional to
// its old extent (equal shares when all flexible parts were zero).
namespace {
// Updates lead and size in place; the trailing margin is whatever remains. Growing from 100 to 140
// with lead 10, size 60, trail 30 and both margins flexible gives a sum of 40 and a delta of 40:
// lead gains 10 and becomes 20, size stays 60, and trail gains 30 and ends at 60.
void resizeAxis(CGFloat oldTotal, CGFloat newTotal, bool flexLead, bool flexSize, bool flexTrail,
                CGFloat& lead, CGFloat& size) {
    const CGFloat trail = oldTotal - lead - size;
    const CGFloat delta = newTotal - oldTotal;
    if (delta == 0)
        return;
    CGFloat flexSum = (flexLead ? lead : 0) + (flexSize ? size : 0) + (flexTrail ? trail : 0);
    const int flexCount = int(flexLead) + int(flexSize) + int(flexTrail);
    if (flexCount == 0)
        return;
    auto share = [&](bool flex, CGFloat extent) {
        if (!flex)
            return CGFloat(0);
        // A sum of zero or below, possible when a subview overhangs its parent, can't serve as a
        // divisor, so the change is split equally.
        return flexSum > 0 ? delta * extent / flexSum : delta / flexCount;
    };
    const CGFloat dLead = share(flexLead, lead), dSize = share(flexSize, size);
    lead += dLead;
    // A shrinking parent can take away more than the subview has; the size stops at zero.
    size = std::max(CGFloat(0), size + dSize);
}
} // namespace

void UIView::resizeSubviewsWithOldSize(CGSize oldSize) {
    using A = UIViewAutoresizing;
    for (const auto& s : subviews_) {
        // Views that opt out of autoresizing translation, or have an empty mask, keep their frame.
        if (!s->translatesAutoresizing_ || s->autoresizingMask_ == A::none)
            continue;
        CGRect f = s->frame();
        const A m = s->autoresizingMask_;
        resizeAxis(oldSize.width, bounds_.size.width, contains(m, A::flexibleLeftMargin),
                   contains(m, A::flexibleWidth), contains(m, A::flexibleRightMargin), f.origin.x,
                   f.size.width);
        resizeAxis(oldSize.height, bounds_.size.height, contains(m, A::flexibleTopMargin),
                   contains(m, A::flexibleHeight), contains(m, A::flexibleBottomMargin), f.origin.y,
                   f.size.height);
        s->setFrameFromLayout(f);
    }
}

// MARK: hierarchy

std::shared_ptr<UIWindow> UIView::window() const {
    return window_.lock();
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    insertSubview(view, subviews_.size());
}

void UIView::insertSubview(const std::shared_ptr<UIView>& view, std::size_t at) {
    Foundation::dispatchPreconditionOnMain();
    if (!view || view.get() == this || isDescendant(view.get()))
        return; // would make a cycle
    auto self = sharedFromThis();
    // The index counts positions with the view still in the list, so it drops by one once an
    // earlier entry is erased. Moving a to index 3 in [a, b, c] erases it, turns 3 into 2 and
    // gives [b, c, a]. No move callbacks are sent.
    if (view->superview().get() == this) {
        // Reordering among siblings only.
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        const std::size_t from = std::size_t(it - subviews_.begin());
        subviews_.erase(it);
        if (at > from)
            --at;
        subviews_.insert(subviews_.begin() + std::ptrdiff_t(std::min(at, subviews_.size())), view);
        setNeedsDisplay();
        return;
    }
    // Both windows are read before anything moves, because moveToWindow later needs the old one
    // for comparison. When the parent has no window_ set but is itself a window, it serves as the
    // new window.
    auto oldWindow = view->window();
    auto newWindow = window();
    if (!newWindow)
        newWindow = std::dynamic_pointer_cast<UIWindow>(self);
    view->willMoveToSuperview(self);
    if (oldWindow != newWindow)
        view->willMoveToWindow(newWindow);
    if (view->superview())
        view->detachFromSuperview(false);
    // A detached tree that had its own engine is now solved by ours.
    if (!view->layoutBoundary_)
        view->engine_.reset();
    // The index is limited to the list's size, so a large one appends.
    subviews_.insert(subviews_.begin() + std::ptrdiff_t(std::min(at, subviews_.size())), view);
    view->superview_ = self;
    // Comes after superview_ is set, so window callbacks already see the new parent.
    view->moveToWindow(oldWindow, newWindow);
    view->didMoveToSuperview();
    didAddSubview(view);
    // Without its own tint the view inherits from its new ancestors, so its effective colour may
    // have changed.
    if (!view->hasOwnTintColor())
        view->tintColorDidChangeRecursively();
    notifyLayoutEngines(true);
    view->setNeedsLayout();
    setNeedsLayout();
}

void UIView::insertSubviewAbove(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    // With an unknown sibling the view goes to the front; insertSubviewBelow sends it to the back
    // instead.
    insertSubview(view, it == subviews_.end() ? subviews_.size() : std::size_t(it - subviews_.begin()) + 1);
}

void UIView::insertSubviewBelow(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    insertSubview(view, it == subviews_.end() ? 0 : std::size_t(it - subviews_.begin()));
}

void UIView::bringSubviewToFront(const std::shared_ptr<UIView>& view) {
    if (view && view->superview().get() == this)
        insertSubview(view, subviews_.size());
}

void UIView::sendSubviewToBack(const std::shared_ptr<UIView>& view) {
    if (view && view->superview().get() == this)
        insertSubview(view, 0);
}

void UIView::removeFromSuperview() {
    Foundation::dispatchPreconditionOnMain();
    if (!superview())
        return;
    // The parent's list may hold the last strong reference, and detaching erases that entry; this
    // keeps the view alive until the final callback.
    auto keepAlive = sharedFromThis();
    auto oldWindow = window();
    willMoveToSuperview(nullptr);
    if (oldWindow)
        willMoveToWindow(nullptr);
    detachFromSuperview(true);
    moveToWindow(oldWindow, nullptr);
    didMoveToSuperview();
}

// Unlinks the view from its parent but leaves window_ unchanged, so the caller must follow up with
// moveToWindow. Constraints and focus are dealt with first, while the superview chain is still
// intact: isDescendant needs it to find a focused view inside this subtree.
void UIView::detachFromSuperview(bool notify) {
    auto parent = superview();
    if (!parent)
        return;
    auto self = sharedFromThis();
    parent->willRemoveSubview(self);
    // Constraints between this subtree and the rest of the old tree go away with the move.
    for (auto* ancestor = parent.get(); ancestor; ancestor = ancestor->superview().get())
        ancestor->removeConstraintsCrossing(*this);
    // A first responder leaving its place in the window resigns, so its editing ends and the
    // keyboard goes down unless another input takes focus. One that refuses loses focus anyway:
    // nothing can type into it outside a window.
    if (auto w = parent->window()) {
        if (auto fr = std::dynamic_pointer_cast<UIView>(w->firstResponder());
            fr && fr->isDescendant(this) && !fr->resignFirstResponder())
            fr->loseFirstResponder();
    }
    parent->notifyLayoutEngines(true);
    auto& list = parent->subviews_;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    superview_.reset();
    parent->setNeedsLayout();
    parent->setNeedsDisplay();
    (void)notify;
}

// Deactivates constraints with one item inside the subtree and the other outside. Those with both
// ends on the same side stay, and so do those without a second item, for which ib simply copies
// ia.
void UIView::removeConstraintsCrossing(UIView& subtreeRoot) {
    std::vector<std::shared_ptr<NSLayoutConstraint>> crossing;
    for (const auto& c : constraints_) {
        auto a = c->firstItem(), b = c->secondItem();
        auto inside = [&](const std::shared_ptr<LayoutItem>& item) {
            auto v = item ? item->layoutOwnerView() : nullptr;
            return v && v->isDescendant(&subtreeRoot);
        };
        const bool ia = inside(a), ib = b ? inside(b) : ia;
        if (ia != ib)
            crossing.push_back(c);
    }
    // Done after the scan, so that a constraint leaving constraints_ can't disturb the loop over
    // it.
    for (auto& c : crossing)
        c->setActive(false);
}

void UIView::moveToWindow(const std::shared_ptr<UIWindow>& oldWindow,
                          const std::shared_ptr<UIWindow>& newWindow) {
    // A move within the same window ends here, so neither this view nor its subviews get window
    // callbacks.
    if (oldWindow == newWindow)
        return;
    window_ = newWindow;
    // A window is its own window, whatever was passed in.
    if (auto self = std::dynamic_pointer_cast<UIWindow>(shared_from_this()); self)
        window_ = self;
    for (const auto& s : subviews_) {
        if (newWindow)
            s->willMoveToWindow(newWindow);
        s->moveToWindow(oldWindow, newWindow);
    }
    // Subviews have finished moving by now, so didMoveToWindow runs from the leaves up, with the
    // controller told after its view.
    didMoveToWindow();
    if (auto controller = viewController_.lock())
        controller->viewDidMoveToWindow({}, newWindow != nullptr);
}

// A view counts as its own descendant; the focus checks and the cycle test in insertSubview rely
// on this.
bool UIView::isDescendant(const UIView* of) const {
    for (const UIView* v = this; v; v = v->superview_.lock().get())
        if (v == of)
            return true;
    return false;
}

std::shared_ptr<UIView> UIView::viewWithTag(int tag) {
    // Searches depth first with this view included, so a parent wins over a child with the same
    // tag, and a sibling further back wins over one in front.
    if (tag_ == tag)
        return sharedFromThis();
    for (const auto& s : subviews_)
        if (auto found = s->viewWithTag(tag))
            return found;
    return nullptr;
}

// MARK: appearance

void UIView::setBackgroundColor(std::shared_ptr<UIColor> color) {
    willChangeAnimatableProperty();
    backgroundColor_ = std::move(color);
    layer_->backgroundColor_ =
        backgroundColor_ ? std::optional<CGColor>(backgroundColor_->cgColor()) : std::nullopt;
    setNeedsDisplay();
}

void UIView::setAlpha(CGFloat alpha) {
    willChangeAnimatableProperty();
    layer_->opacity_ = float(std::clamp(alpha, CGFloat(0), CGFloat(1)));
}

void UIView::setHidden(bool hidden) {
    if (hidden_ == hidden)
        return;
    hidden_ = hidden;
    if (hidden) {
        if (auto w = window()) {
            if (auto fr = std::dynamic_pointer_cast<UIView>(w->firstResponder());
                fr && fr->isDescendant(this))
                fr->resignFirstResponder();
        }
    }
    // Sent after hidden_ has its new value, and skipped when nothing changed.
    if (auto s = superview())
        s->subviewHiddenDidChange(*this);
}

std::shared_ptr<UIColor> UIView::tintColor() const {
    // The nearest view with a tint of its own decides, starting with this one; system blue is the
    // fallback.
    for (const UIView* v = this; v; v = v->superview_.lock().get())
        if (v->tintColor_)
            return v->tintColor_;
    return UIColor::systemBlue();
}

void UIView::setTintColor(std::shared_ptr<UIColor> color) {
    if (sameColor(color, tintColor_))
        return;
    tintColor_ = std::move(color);
    tintColorDidChangeRecursively();
}

void UIView::tintColorDidChangeRecursively() {
    tintColorDidChange();
    setNeedsDisplay();
    // A subview with its own tint shields its whole subtree, so the walk stops there.
    for (const auto& s : subviews_)
        if (!s->tintColor_)
            s->tintColorDidChangeRecursively();
}

// MARK: drawing

void UIView::setNeedsDisplay() {
    needsDisplay_ = true;
}

void UIView::draw(cairo_t*, const CGRect&) {}

// MARK: coordinates

namespace {
// Bounds coordinates of `v` → window (or tree-root) coordinates.
CGAffineTransform toRoot(const UIView* v) {
    CGAffineTransform t;
    for (; v && v->superview(); v = v->superview().get())
        t = t.concatenating(v->transformToSuperview());
    return t;
}
} // namespace

CGPoint UIView::convert(CGPoint point, const UIView* to) const {
    const CGPoint inRoot = toRoot(this).apply(point);
    return to ? toRoot(to).inverted().apply(inRoot) : inRoot;
}

CGPoint UIView::convertFrom(CGPoint point, const UIView* from) const {
    const CGPoint inRoot = from ? toRoot(from).apply(point) : point;
    return toRoot(this).inverted().apply(inRoot);
}

CGRect UIView::convert(const CGRect& rect, const UIView* to) const {
    const CGRect inRoot = toRoot(this).apply(rect);
    return to ? toRoot(to).inverted().apply(inRoot) : inRoot;
}

CGRect UIView::convertFrom(const CGRect& rect, const UIView* from) const {
    const CGRect inRoot = from ? toRoot(from).apply(rect) : rect;
    return toRoot(this).inverted().apply(inRoot);
}

// MARK: hit-testing

std::shared_ptr<UIView> UIView::hitTest(CGPoint p, UIEvent* event) {
    // A hidden, non-interactive or nearly transparent view takes its whole subtree out of
    // hit-testing.
    if (hidden_ || !userInteractionEnabled_ || alpha() < 0.01)
        return nullptr;
    // Tested before the subviews, so a part of a subview outside this view's bounds isn't hit
    // unless point() is overridden.
    if (!point(p, event))
        return nullptr;
    // Later subviews lie in front, so the search runs backwards: if both views in [a, b] contain
    // the point, b is asked first.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto& s = *it;
        const CGPoint local = s->transformToSuperview().inverted().apply(p);
        if (auto hit = s->hitTest(local, event))
            return hit;
    }
    return sharedFromThis();
}

bool UIView::point(CGPoint inside, UIEvent*) const {
    return bounds_.contains(inside);
}

// MARK: responder

std::shared_ptr<UIResponder> UIView::next() const {
    // The responder chain passes through a view's controller, if it has one, before going further.
    if (auto controller = viewController_.lock())
        return controller;
    return superview();
}

bool UIView::isFirstResponder() const {
    auto w = window();
    return w && w->firstResponder().get() == this;
}

// Fails without a window or when the current responder refuses to resign. Passing null clears the
// focus without asking the current holder.
bool UIView::storeFirstResponder(const std::shared_ptr<UIResponder>& responder) {
    auto w = window();
    if (!w)
        return false;
    if (responder) {
        auto current = w->firstResponder();
        if (current && current != responder && !current->resignFirstResponder())
            return false;
    }
    w->setFirstResponder(responder);
    return true;
}

// Returns true when nothing inside this view has focus. If the focused view refuses to resign,
// force takes the focus away and gives true; otherwise the focus stays and the result is false.
bool UIView::endEditing(bool force) {
    auto w = window();
    if (!w)
        return true;
    auto fr = std::dynamic_pointer_cast<UIView>(w->firstResponder());
    if (!fr || !fr->isDescendant(this))
        return true;
    if (fr->resignFirstResponder())
        return true;
    if (force)
        fr->loseFirstResponder();
    return force;
}

void UIView::loseFirstResponder() {
    // Checked first so that a focus already handed to another responder isn't cleared; the
    // keyboard is told in either case.
    if (auto w = window(); w && w->firstResponder().get() == this)
        w->setFirstResponder(nullptr);
    UIKeyboard::shared().inputDidResignFirstResponder();
}

// MARK: traits

UITraitCollection UIView::traitCollection() const {
    // Read from the main screen, not inherited through the superviews.
    return UIScreen::main().traitCollection();
}

void UIView::traitCollectionDidChangeRecursively(const UITraitCollection& previous) {
    traitCollectionDidChange(previous);
    setNeedsDisplay();
    for (const auto& s : subviews_)
        s->traitCollectionDidChangeRecursively(previous);
}

// MARK: gestures

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    if (!recognizer)
        return;
    // A recognizer belongs to one view at a time, so adding it here takes it from its previous
    // view; adding it twice to the same view leaves one entry.
    if (auto old = recognizer->view(); old && old.get() != this)
        old->removeGestureRecognizer(recognizer);
    if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) == recognizers_.end())
        recognizers_.push_back(recognizer);
    recognizer->setView(sharedFromThis());
}

void UIView::removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
    if (it == recognizers_.end())
        return;
    recognizer->setView(nullptr);
    recognizers_.erase(it);
}

// MARK: accessibility

std::optional<std::vector<std::shared_ptr<UIView>>> UIView::accessibilityElements() const {
    // No list set and an empty list are different answers: nullopt against an empty vector. Views
    // destroyed since the list was set are dropped.
    if (!accessibilityElements_)
        return std::nullopt;
    std::vector<std::shared_ptr<UIView>> out;
    for (const auto& w : *accessibilityElements_)
        if (auto v = w.lock())
            out.push_back(std::move(v));
    return out;
}

void UIView::setAccessibilityElements(std::optional<std::vector<std::shared_ptr<UIView>>> elements) {
    if (!elements) {
        accessibilityElements_.reset();
        return;
    }
    // Held weakly: the list usually names this view's own subviews (or itself).
    accessibilityElements_.emplace(elements->begin(), elements->end());
}

// MARK: descriptions

std::string UIView::typeName() const {
    // typeid on the object yields its runtime class, so a subclass reports its own name.
    return Foundation::unqualifiedTypeName(typeid(*this));
}

std::string UIView::layoutItemDescription() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    std::string out = typeName() + ":" + address;
    if (!accessibilityIdentifier_.empty())
        out += " '" + accessibilityIdentifier_ + "'";
    return out;
}

std::shared_ptr<UIView> UIView::layoutOwnerView() const {
    // Needs the view to be owned by a shared pointer already. The const cast is there because a
    // const method gets back a pointer to const.
    return std::static_pointer_cast<UIView>(std::const_pointer_cast<UIResponder>(shared_from_this()));
}

} // namespace UIKit
