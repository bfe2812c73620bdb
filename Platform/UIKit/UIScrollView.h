#pragma once
// A view that shows part of a larger content area: content size (set, or from constraints to its
// content layout guide), offset (its bounds origin), insets adjusted for the safe area, bounces,
// paging, scroll indicators, dragging with deceleration on the clock, animated scrolling, and
// delegate callbacks for every offset change.

#include "UIKit/UIScrollViewDelegate.h"
#include "UIKit/UIView.h"

#include <functional>
#include <map>

namespace Foundation {
class Timer;
}

namespace UIKit {

class UIPanGestureRecognizer;
class UIRefreshControl;

class UIScrollView : public UIView {
public:
    enum class ContentInsetAdjustmentBehavior { automatic, scrollableAxes, never, always };
    enum class KeyboardDismissMode { none, onDrag, interactive };
    static constexpr CGFloat decelerationRateNormal = 0.998;
    static constexpr CGFloat decelerationRateFast = 0.99;

    using UIView::UIView;
    ~UIScrollView() override;
    void build() override;

    CGSize contentSize() const { return contentSize_; }
    // A smaller content brings an offset past its end back to the end.
    void setContentSize(CGSize size);
    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset);
    // Animated: moves there over 0.3 s, reporting each step, then scrollViewDidEndScrollingAnimation.
    void setContentOffset(CGPoint offset, bool animated);
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const UIEdgeInsets& insets);
    // contentInset plus the safe area the behaviour adds.
    UIEdgeInsets adjustedContentInset() const;
    ContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior() const { return adjustmentBehavior_; }
    void setContentInsetAdjustmentBehavior(ContentInsetAdjustmentBehavior behavior);
    // The smallest and largest offsets the content can rest at.
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;
    void scrollRectToVisible(const CGRect& rect, bool animated);

    UIEdgeInsets verticalScrollIndicatorInsets() const { return verticalIndicatorInsets_; }
    void setVerticalScrollIndicatorInsets(const UIEdgeInsets& insets) { verticalIndicatorInsets_ = insets; }
    UIEdgeInsets horizontalScrollIndicatorInsets() const { return horizontalIndicatorInsets_; }
    void setHorizontalScrollIndicatorInsets(const UIEdgeInsets& insets) {
        horizontalIndicatorInsets_ = insets;
    }
    void setScrollIndicatorInsets(const UIEdgeInsets& insets);
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    // The indicator rectangles while they show (in content coordinates), else empty.
    CGRect verticalIndicatorFrame() const;

    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool b) { alwaysBounceVertical_ = b; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool b) { alwaysBounceHorizontal_ = b; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    CGFloat decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(CGFloat rate) { decelerationRate_ = rate; }
    KeyboardDismissMode keyboardDismissMode() const { return keyboardDismissMode_; }
    void setKeyboardDismissMode(KeyboardDismissMode mode) { keyboardDismissMode_ = mode; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    bool isTracking() const { return dragging_; }

    std::shared_ptr<UIScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UIScrollViewDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<UIPanGestureRecognizer>& panGestureRecognizer() const { return pan_; }
    // Constraints from the content to this guide's edges decide the content size.
    std::shared_ptr<UILayoutGuide> contentLayoutGuide();
    std::shared_ptr<UILayoutGuide> frameLayoutGuide();

    // Called after each content-size change (never for an equal size). Returns an id for removal.
    int addContentSizeObserver(std::function<void(UIScrollView&)> observer);
    void removeContentSizeObserver(int id);

    // Ends deceleration and scrolling animations where they are.
    void stopScrolling();

    // Shown above the content; a pull past its trigger distance starts it (nullptr removes it).
    const std::shared_ptr<UIRefreshControl>& refreshControl() const { return refreshControl_; }
    void setRefreshControl(std::shared_ptr<UIRefreshControl> control);

    void layoutSubviews() override;
    void layoutGuideFrameDidChange(UILayoutGuide& guide) override;
    void safeAreaInsetsDidChange() override;
    void setFrame(const CGRect& frame) override;
    void draw(cairo_t* context, const CGRect& rect) override;

protected:
    // Subclasses (tables, collections) lay out what became visible.
    virtual void didChangeContentOffset() {}
    // The offset brought within the content (and its insets).
    CGPoint clamped(CGPoint offset) const;

private:
    void handlePan();
    void offsetChanged();
    void keepOffsetInContent();
    void startDeceleration(CGPoint velocity);
    void animateTo(CGPoint target, bool endsDeceleration);
    void tick();
    bool scrollsVertically() const;
    bool scrollsHorizontally() const;
    CGPoint rubberBanded(CGPoint offset) const;

    CGSize contentSize_;
    UIEdgeInsets contentInset_;
    UIEdgeInsets verticalIndicatorInsets_, horizontalIndicatorInsets_;
    UIEdgeInsets lastAdjustedInset_;
    ContentInsetAdjustmentBehavior adjustmentBehavior_ = ContentInsetAdjustmentBehavior::automatic;
    KeyboardDismissMode keyboardDismissMode_ = KeyboardDismissMode::none;
    bool showsVertical_ = true, showsHorizontal_ = true;
    bool bounces_ = true, alwaysBounceVertical_ = false, alwaysBounceHorizontal_ = false;
    bool pagingEnabled_ = false, scrollEnabled_ = true;
    bool dragging_ = false, decelerating_ = false, animatingScroll_ = false;
    CGFloat decelerationRate_ = decelerationRateNormal;
    std::weak_ptr<UIScrollViewDelegate> delegate_;
    std::shared_ptr<UIPanGestureRecognizer> pan_;
    std::shared_ptr<UIRefreshControl> refreshControl_;
    std::shared_ptr<UILayoutGuide> contentGuide_, frameGuide_;
    std::map<int, std::function<void(UIScrollView&)>> contentSizeObservers_;
    int nextObserver_ = 1;

    // Motion on the clock: deceleration (velocity) or an animation (from → to).
    std::shared_ptr<Foundation::Timer> ticker_;
    CGPoint dragStartOffset_, velocity_, animationFrom_, animationTo_;
    double motionStart_ = 0, lastTick_ = 0, animationDuration_ = 0;
    bool animationEndsDeceleration_ = false;
};

} // namespace UIKit
