/*
 * Scrolls by moving the origin of the view's own bounds. The offset is written by the one-argument
 * setContentOffset, and offsetChanged then tells the subclass hook, the delegate and the nearest
 * navigation controller above. A drag goes through handlePan, which follows the finger and passes
 * the release velocity to startDeceleration. That picks a resting point and moves there with
 * animateTo and tick, the same pair that runs animated scrolling. Both kinds of motion share one
 * timer and one set of from/to fields, so a new motion takes over from the one before.
 */
#include "UIKit/UIScrollView.h"

#include "UIKit/UIRefreshControl.h"

#include "Foundation/Clock.h"
#include "Foundation/Timer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPanGestureRecognizer.h"
#include "UIKit/UIRefreshControl.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

namespace UIKit {

namespace {
// Used for programmatic scrolling only; animateTo works out a deceleration's length from its
// distance.
constexpr double animationDuration = 0.3;
constexpr double frameInterval = 1.0 / 60;
// Below this speed (points per second) a released drag does not coast.
constexpr CGFloat minimumFlingSpeed = 50;
constexpr CGFloat indicatorThickness = 3;

double now() {
    return Foundation::Clock::current()->now();
}
// Quadratic ease-out: fast at first, then slowing, so half the time covers 0.75 of the way. The
// clamp makes a late tick (t above 1) land on the end instead of turning back.
double easeOut(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return 1 - (1 - t) * (1 - t);
}
} // namespace

// The timer repeats until it is invalidated, so it has to be stopped here. The refresh control is
// shared and may outlive this view, and it was attached with a raw pointer to it, so that link is
// cleared.
UIScrollView::~UIScrollView() {
    if (ticker_)
        ticker_->invalidate();
    if (refreshControl_)
        refreshControl_->attach(nullptr);
}

void UIScrollView::build() {
    UIView::build();
    setClipsToBounds(true);
    pan_ = std::make_shared<UIPanGestureRecognizer>();
    // The view owns the recognizer and the recognizer owns this action, so a strong capture would
    // form a cycle and keep the view alive. sharedFromThis needs an owning shared_ptr, which is
    // why this happens in build and not in a constructor.
    std::weak_ptr<UIScrollView> weak = std::static_pointer_cast<UIScrollView>(sharedFromThis());
    pan_->addAction([weak](UIGestureRecognizer&) {
        if (auto s = weak.lock())
            s->handlePan();
    });
    addGestureRecognizer(pan_);
    // The baseline that safeAreaInsetsDidChange compares with to notice a change.
    lastAdjustedInset_ = adjustedContentInset();
}

// MARK: geometry

void UIScrollView::setContentSize(CGSize size) {
    if (size == contentSize_)
        return;
    // One axis shrinking is enough, even if the other grows at the same time.
    const bool shrinks = size.width < contentSize_.width || size.height < contentSize_.height;
    contentSize_ = size;
    setNeedsDisplay();
    if (shrinks)
        keepOffsetInContent();
    // Iterating over a copy lets an observer add or remove observers while it runs. The lookup
    // skips one that an earlier observer has just removed; one added now waits for the next
    // change.
    auto observers = contentSizeObservers_;
    for (auto& [id, observer] : observers)
        if (contentSizeObservers_.count(id))
            observer(*this);
}

// Content that shrinks under the offset leaves nothing on screen: the offset (and where a scroll
// in progress is heading) comes back to the end of the content, as on the platform. An offset
// above the top (a pull to refresh) stays.
void UIScrollView::keepOffsetInContent() {
    const CGPoint max = maximumContentOffset();
    // Only the end of the motion is capped. The start and the clock stay, so the next tick carries
    // on along the shortened path.
    if (ticker_)
        animationTo_ = {std::min(animationTo_.x, max.x), std::min(animationTo_.y, max.y)};
    const CGPoint offset = contentOffset();
    setContentOffset({std::min(offset.x, max.x), std::min(offset.y, max.y)});
}

// An equal offset returns without telling anyone. This overload neither clamps nor stops a motion
// in progress, because tick and handlePan use it for their own steps, including those past the
// edges.
void UIScrollView::setContentOffset(CGPoint offset) {
    if (offset == contentOffset())
        return;
    CGRect b = bounds();
    b.origin = offset;
    setBounds(b);
    offsetChanged();
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated) {
    if (!animated) {
        // Without this the next tick would overwrite the offset set here.
        stopScrolling();
        setContentOffset(offset);
        return;
    }
    animateTo(offset, false);
}

void UIScrollView::offsetChanged() {
    setNeedsDisplay();
    // Subclasses lay out the newly visible part before the delegate hears of the move. Both run
    // after the bounds are updated, so they read the new offset.
    didChangeContentOffset();
    if (auto d = delegate())
        d->scrollViewDidScroll(*this);
    // The walk ends at the first navigation controller found, so one that encloses it is not told.
    for (auto v = superview(); v; v = v->superview())
        if (auto nav = std::dynamic_pointer_cast<UINavigationController>(v->owningViewController())) {
            nav->updateScrollEdge();
            break;
        }
}

void UIScrollView::setContentInset(const UIEdgeInsets& insets) {
    if (insets == contentInset_)
        return;
    contentInset_ = insets;
    safeAreaInsetsDidChange();
}

void UIScrollView::setContentInsetAdjustmentBehavior(ContentInsetAdjustmentBehavior behavior) {
    adjustmentBehavior_ = behavior;
    safeAreaInsetsDidChange();
}

// Adds the safe area per axis. With automatic, top and bottom count in every case but left and
// right only when the content is wider than the bounds; scrollableAxes applies that size test to
// both axes. A contentInset top of 10 with a safe area top of 47 gives 57.
UIEdgeInsets UIScrollView::adjustedContentInset() const {
    UIEdgeInsets i = contentInset_;
    if (adjustmentBehavior_ == ContentInsetAdjustmentBehavior::never)
        return i;
    const UIEdgeInsets safe = safeAreaInsets();
    const bool always = adjustmentBehavior_ == ContentInsetAdjustmentBehavior::always;
    const bool vertical = always || adjustmentBehavior_ == ContentInsetAdjustmentBehavior::automatic ||
                          contentSize_.height > bounds().height();
    const bool horizontal = always || contentSize_.width > bounds().width();
    if (vertical) {
        i.top += safe.top;
        i.bottom += safe.bottom;
    }
    if (horizontal) {
        i.left += safe.left;
        i.right += safe.right;
    }
    return i;
}

void UIScrollView::safeAreaInsetsDidChange() {
    UIView::safeAreaInsetsDidChange();
    const UIEdgeInsets old = lastAdjustedInset_, now = adjustedContentInset();
    if (old == now)
        return;
    // Stored before the offset moves, so a nested call made from a listener finds equal insets and
    // returns.
    lastAdjustedInset_ = now;
    // Content resting at its top (or leading) edge stays there when the inset changes.
    CGPoint offset = contentOffset();
    // When the top inset goes from 0 to 47, an offset of 0 becomes -47, while content scrolled to
    // 200 stays at 200. The half point of tolerance absorbs rounding.
    if (std::abs(offset.y + old.top) < 0.5)
        offset.y = -now.top;
    if (std::abs(offset.x + old.left) < 0.5)
        offset.x = -now.left;
    // The inset has changed even if the offset has not, so listeners are told either way, and just
    // once.
    if (offset != contentOffset())
        setContentOffset(offset);
    else
        offsetChanged();
}

void UIScrollView::setFrame(const CGRect& frame) {
    UIView::setFrame(frame);
    // The size of the bounds decides which axes take the safe area, so this has to follow the base
    // class call.
    safeAreaInsetsDidChange();
}

CGPoint UIScrollView::minimumContentOffset() const {
    const UIEdgeInsets i = adjustedContentInset();
    return {-i.left, -i.top};
}

// Content 1000 high with a bottom inset of 34 in bounds 800 high can scroll to 234. Content too
// short to fill the bounds would give a value below the minimum, so it is raised to the minimum;
// std::clamp needs that order in clamped and rubberBanded.
CGPoint UIScrollView::maximumContentOffset() const {
    const UIEdgeInsets i = adjustedContentInset();
    const CGPoint min = minimumContentOffset();
    return {std::max(min.x, contentSize_.width + i.right - bounds().width()),
            std::max(min.y, contentSize_.height + i.bottom - bounds().height())};
}

CGPoint UIScrollView::clamped(CGPoint offset) const {
    const CGPoint min = minimumContentOffset(), max = maximumContentOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

void UIScrollView::scrollRectToVisible(const CGRect& rect, bool animated) {
    // Both rectangles are in content coordinates, since the bounds origin is the offset.
    const CGRect visible = bounds().inset(adjustedContentInset());
    CGPoint offset = contentOffset();
    if (rect.maxY() > visible.maxY())
        offset.y += rect.maxY() - visible.maxY();
    // Checked after the far edge, and against the visible area as already shifted, so a rectangle
    // too large to fit ends with its top showing. With 0 to 100 visible and a rectangle from 150
    // to 400, the offset first becomes 300 and then 150.
    if (rect.minY() < visible.minY() + (offset.y - contentOffset().y))
        offset.y = rect.minY() - (visible.minY() - contentOffset().y);
    if (rect.maxX() > visible.maxX())
        offset.x += rect.maxX() - visible.maxX();
    if (rect.minX() < visible.minX() + (offset.x - contentOffset().x))
        offset.x = rect.minX() - (visible.minX() - contentOffset().x);
    setContentOffset(clamped(offset), animated);
}

void UIScrollView::setScrollIndicatorInsets(const UIEdgeInsets& insets) {
    verticalIndicatorInsets_ = horizontalIndicatorInsets_ = insets;
}

void UIScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    // The recognizer is created in build, so this must not be called earlier.
    pan_->setEnabled(enabled);
}

bool UIScrollView::scrollsVertically() const {
    const UIEdgeInsets i = adjustedContentInset();
    // Insets count as content here: 780 points plus a top inset of 57 scroll in bounds 800 high,
    // though the content alone would fit.
    return alwaysBounceVertical_ || contentSize_.height + i.top + i.bottom > bounds().height();
}

bool UIScrollView::scrollsHorizontally() const {
    const UIEdgeInsets i = adjustedContentInset();
    return alwaysBounceHorizontal_ || contentSize_.width + i.left + i.right > bounds().width();
}

// MARK: layout guides and observers

std::shared_ptr<UILayoutGuide> UIScrollView::contentLayoutGuide() {
    if (!contentGuide_) {
        contentGuide_ = std::make_shared<UILayoutGuide>();
        contentGuide_->setIdentifier("UIScrollView-contentLayoutGuide");
        addLayoutGuide(contentGuide_);
        // Only the leading and top edges are pinned, which leaves the size free for the content's
        // constraints to decide. The result comes back through layoutGuideFrameDidChange.
        NSLayoutConstraint::activate({contentGuide_->leadingAnchor().constraintEqualTo(leadingAnchor()),
                                      contentGuide_->topAnchor().constraintEqualTo(topAnchor())});
    }
    return contentGuide_;
}

std::shared_ptr<UILayoutGuide> UIScrollView::frameLayoutGuide() {
    if (!frameGuide_) {
        frameGuide_ = std::make_shared<UILayoutGuide>();
        frameGuide_->setIdentifier("UIScrollView-frameLayoutGuide");
        addLayoutGuide(frameGuide_);
        // Pinned on all four sides, this guide takes its size from the view, and its frame changes
        // leave the content size alone.
        NSLayoutConstraint::activate({frameGuide_->leadingAnchor().constraintEqualTo(leadingAnchor()),
                                      frameGuide_->trailingAnchor().constraintEqualTo(trailingAnchor()),
                                      frameGuide_->topAnchor().constraintEqualTo(topAnchor()),
                                      frameGuide_->bottomAnchor().constraintEqualTo(bottomAnchor())});
    }
    return frameGuide_;
}

int UIScrollView::addContentSizeObserver(std::function<void(UIScrollView&)> observer) {
    // Ids count up and are not reused, so removing an old id a second time cannot hit another
    // observer.
    const int id = nextObserver_++;
    contentSizeObservers_.emplace(id, std::move(observer));
    return id;
}

void UIScrollView::removeContentSizeObserver(int id) {
    contentSizeObservers_.erase(id);
}

void UIScrollView::layoutSubviews() {
    UIView::layoutSubviews();
    // setContentSize does not refresh the adjusted inset itself, so a new content size that
    // changes which axes take the safe area is picked up here, before the refresh control is
    // placed.
    safeAreaInsetsDidChange();
    if (refreshControl_)
        refreshControl_->layoutInScrollView();
}

void UIScrollView::layoutGuideFrameDidChange(UILayoutGuide& guide) {
    if (&guide == contentGuide_.get())
        setContentSize(guide.layoutFrame().size);
}

// MARK: dragging and motion

CGPoint UIScrollView::rubberBanded(CGPoint offset) const {
    const CGPoint min = minimumContentOffset(), max = maximumContentOffset();
    // Past an edge the content follows at 55% of the finger: with a minimum of 0, a pull to -100
    // shows -55. An axis that does not scroll, or a view with bounces off, stops at the edge.
    auto axis = [&](CGFloat v, CGFloat lo, CGFloat hi, bool scrolls) {
        if (!scrolls)
            return std::clamp(v, lo, hi);
        if (!bounces_)
            return std::clamp(v, lo, hi);
        if (v < lo)
            return lo - (lo - v) * 0.55;
        if (v > hi)
            return hi + (v - hi) * 0.55;
        return v;
    };
    return {axis(offset.x, min.x, max.x, scrollsHorizontally()),
            axis(offset.y, min.y, max.y, scrollsVertically())};
}

void UIScrollView::handlePan() {
    using S = UIGestureRecognizer::State;
    switch (pan_->state()) {
    case S::began:
        // A touch catches content that is still moving. This comes before dragStartOffset_ is
        // read, so no later tick moves the offset away from that start.
        stopScrolling();
        dragging_ = true;
        dragStartOffset_ = contentOffset();
        if (keyboardDismissMode_ != KeyboardDismissMode::none)
            endEditing(true);
        if (auto d = delegate())
            d->scrollViewWillBeginDragging(*this);
        [[fallthrough]];
    case S::changed: {
        // The translation counts from the start of the drag, so the offset is worked out afresh
        // from dragStartOffset_ each time and the rubber banding does not compound. A finger
        // moving down lowers the offset: from 200, a translation of 30 gives 170.
        const CGPoint t = pan_->translation(nullptr);
        CGPoint proposed{dragStartOffset_.x - (scrollsHorizontally() ? t.x : 0),
                         dragStartOffset_.y - (scrollsVertically() ? t.y : 0)};
        setContentOffset(rubberBanded(proposed));
        break;
    }
    case S::ended:
    case S::cancelled: {
        dragging_ = false;
        // A cancelled drag does not trigger a refresh. The distance passed is the pull beyond the
        // top, taken before deceleration moves the content: a minimum of -57 and an offset of -112
        // give 55.
        if (refreshControl_ && pan_->state() == S::ended)
            refreshControl_->dragEnded(minimumContentOffset().y - contentOffset().y);
        const CGPoint v = pan_->velocity(nullptr);
        // Negated because the offset runs against the finger. A release without speed goes through
        // here too, since content pulled past an edge still has to come back.
        startDeceleration({scrollsHorizontally() ? -v.x : 0, scrollsVertically() ? -v.y : 0});
        break;
    }
    default:
        break;
    }
}

void UIScrollView::setRefreshControl(std::shared_ptr<UIRefreshControl> control) {
    if (refreshControl_ == control)
        return;
    if (refreshControl_) {
        refreshControl_->attach(nullptr);
        refreshControl_->removeFromSuperview();
    }
    refreshControl_ = std::move(control);
    if (refreshControl_) {
        // Takes the control out of any view it was in before. Index 0 then puts it behind the
        // other subviews.
        refreshControl_->removeFromSuperview();
        refreshControl_->attach(this);
        insertSubview(refreshControl_, 0);
        refreshControl_->layoutInScrollView();
    }
}

void UIScrollView::startDeceleration(CGPoint velocity) {
    const CGPoint offset = contentOffset();
    CGPoint target;
    if (pagingEnabled_) {
        // The page nearest to where a short coast would end.
        const CGFloat pw = std::max<CGFloat>(1, bounds().width()),
                      ph = std::max<CGFloat>(1, bounds().height());
        // A fling moves one page on from where the drag began, however far the finger went; a slow
        // release settles on the page nearest to the current offset. With pages 320 wide and a
        // start at 320, a fling forward gives 640, and a slow release at 450 returns to 320. Page
        // sizes of at least 1 avoid dividing by zero before layout.
        auto page = [](CGFloat start, CGFloat now, CGFloat v, CGFloat size) {
            CGFloat p = std::round(start / size);
            if (std::abs(v) > minimumFlingSpeed)
                p += v > 0 ? 1 : -1;
            else
                p = std::round(now / size);
            return p * size;
        };
        target = clamped({page(dragStartOffset_.x, offset.x, velocity.x, pw),
                          page(dragStartOffset_.y, offset.y, velocity.y, ph)});
    } else {
        // Seconds of travel at the release speed: the normal rate of 0.998 gives 0.499, so 1000
        // points per second coast 499 points, and the fast rate of 0.99 gives 99. The rate has to
        // stay below 1.
        const CGFloat travel = decelerationRate_ / (1 - decelerationRate_) / 1000;
        target = clamped({offset.x + velocity.x * travel, offset.y + velocity.y * travel});
    }
    // The delegate gets the velocity in points per millisecond and may rewrite target, so whether
    // the view coasts is decided only afterwards.
    if (auto d = delegate())
        d->scrollViewWillEndDragging(*this, {velocity.x / 1000, velocity.y / 1000}, target);
    const bool coasts = target != offset;
    if (auto d = delegate())
        d->scrollViewDidEndDragging(*this, coasts);
    if (!coasts)
        return;
    decelerating_ = true;
    if (auto d = delegate())
        d->scrollViewWillBeginDecelerating(*this);
    animateTo(target, true);
}

void UIScrollView::animateTo(CGPoint target, bool endsDeceleration) {
    if (ticker_)
        ticker_->invalidate();
    animationFrom_ = contentOffset();
    animationTo_ = target;
    animationEndsDeceleration_ = endsDeceleration;
    motionStart_ = lastTick_ = now();
    if (endsDeceleration) {
        const CGFloat distance = std::hypot(target.x - animationFrom_.x, target.y - animationFrom_.y);
        // 900 points take 1.5 s. Short moves still get 0.3 s and anything beyond 1200 points takes
        // 2 s.
        animationDuration_ = std::clamp(distance / 600.0, 0.3, 2.0);
    } else {
        animationDuration_ = animationDuration;
        animatingScroll_ = true;
    }
    std::weak_ptr<UIScrollView> weak = std::static_pointer_cast<UIScrollView>(sharedFromThis());
    ticker_ = Foundation::Timer::scheduledTimer(frameInterval, true, [weak](Foundation::Timer&) {
        if (auto s = weak.lock())
            s->tick();
    });
}

void UIScrollView::tick() {
    // The position follows from the time passed, not from a count of ticks, so late or skipped
    // ticks do not stretch the motion.
    const double p = (now() - motionStart_) / animationDuration_;
    const double e = easeOut(p);
    setContentOffset({animationFrom_.x + (animationTo_.x - animationFrom_.x) * e,
                      animationFrom_.y + (animationTo_.y - animationFrom_.y) * e});
    if (p < 1)
        return;
    // The timer and the flag are cleared before the delegate is called, so a new scroll started
    // from that callback keeps its own timer.
    ticker_->invalidate();
    ticker_.reset();
    if (animationEndsDeceleration_) {
        decelerating_ = false;
        if (auto d = delegate())
            d->scrollViewDidEndDecelerating(*this);
    } else {
        animatingScroll_ = false;
        if (auto d = delegate())
            d->scrollViewDidEndScrollingAnimation(*this);
    }
    // The indicator shows only during motion, so one more drawing pass is needed to remove it.
    setNeedsDisplay();
}

// Sends no end callbacks to the delegate; those come from tick when a motion runs its full course.
void UIScrollView::stopScrolling() {
    if (ticker_) {
        ticker_->invalidate();
        ticker_.reset();
    }
    decelerating_ = animatingScroll_ = false;
}

// MARK: drawing

CGRect UIScrollView::verticalIndicatorFrame() const {
    if (!showsVertical_ || !(dragging_ || decelerating_ || animatingScroll_) || !scrollsVertically())
        return {};
    const UIEdgeInsets i = adjustedContentInset();
    const UIEdgeInsets ind = verticalIndicatorInsets_;
    // The adjusted inset already contains contentInset_, so adding it back leaves only the safe
    // area and the indicator insets cut from the track.
    const CGFloat track = bounds().height() - ind.top - ind.bottom - i.top - i.bottom + contentInset_.top +
                          contentInset_.bottom;
    const CGFloat total = std::max<CGFloat>(1, contentSize_.height + i.top + i.bottom);
    // The visible share of the content: a track and bounds of 800 over a total of 3200 give 200.
    // The floor of 36 keeps the bar visible on very long content.
    const CGFloat length = std::max<CGFloat>(36, track * bounds().height() / total);
    const CGPoint min = minimumContentOffset(), max = maximumContentOffset();
    // Clamped so that the bar stays in its track during a bounce; the test avoids dividing by zero
    // when the content fits.
    const CGFloat progress =
        max.y > min.y ? std::clamp((contentOffset().y - min.y) / (max.y - min.y), 0.0, 1.0) : 0;
    // Starts from the bounds origin, which is the offset, so the bar holds its place on screen
    // while the content moves.
    const CGFloat top = bounds().minY() + i.top - contentInset_.top + ind.top + (track - length) * progress;
    return {bounds().maxX() - indicatorThickness - 3 - ind.right, top, indicatorThickness, length};
}

void UIScrollView::draw(cairo_t* context, const CGRect& rect) {
    UIView::draw(context, rect);
    const CGRect r = verticalIndicatorFrame();
    if (r.isEmpty())
        return;
    cairo_save(context);
    cairo_set_source_rgba(context, 0, 0, 0, 0.35);
    const double radius = r.width() / 2;
    // Two half circles joined by straight sides make a rounded bar. Cairo's angles grow clockwise
    // with y pointing down, so the arc from pi to 0 passes over the top.
    cairo_new_sub_path(context);
    cairo_arc(context, r.midX(), r.minY() + radius, radius, M_PI, 0);
    cairo_arc(context, r.midX(), r.maxY() - radius, radius, 0, M_PI);
    cairo_close_path(context);
    cairo_fill(context);
    cairo_restore(context);
}

} // namespace UIKit
