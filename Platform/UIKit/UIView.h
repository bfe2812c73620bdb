#pragma once
// The retained view tree: geometry, hierarchy, drawing properties (through its CALayer),
// Auto Layout participation, the layout pass, hit-testing, gestures and accessibility.
// Views are created with UIKit::make<T>(…) (construct, then build()); a superview holds its
// subviews strongly and each subview refers back weakly.

#include "UIKit/CALayer.h"
#include "UIKit/LayoutItem.h"
#include "UIKit/NSDirectionalEdgeInsets.h"
#include "UIKit/PassKey.h"
#include "UIKit/UIAccessibilityTraits.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIEdgeInsets.h"
#include "UIKit/UILayoutPriority.h"
#include "UIKit/UIResponder.h"
#include "UIKit/UITraitCollection.h"
#include "UIKit/UIViewAnimationOptions.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace UIKit {

class LayoutBranch;
class LayoutEngine;
class NSLayoutConstraint;
class UIGestureRecognizer;
class UILayoutGuide;
class UIWindow;
class UIViewController;
class UIViewAnimation;
class UIScreen;

enum class UIViewContentMode {
    scaleToFill,
    scaleAspectFit,
    scaleAspectFill,
    redraw,
    center,
    top,
    bottom,
    left,
    right,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
};

enum class UIViewAutoresizing : unsigned {
    none = 0,
    flexibleLeftMargin = 1 << 0,
    flexibleWidth = 1 << 1,
    flexibleRightMargin = 1 << 2,
    flexibleTopMargin = 1 << 3,
    flexibleHeight = 1 << 4,
    flexibleBottomMargin = 1 << 5,
};
constexpr UIViewAutoresizing operator|(UIViewAutoresizing a, UIViewAutoresizing b) {
    return static_cast<UIViewAutoresizing>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool contains(UIViewAutoresizing set, UIViewAutoresizing flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

enum class NSLayoutConstraintAxis { horizontal, vertical };

// systemLayoutSizeFitting targets.
inline constexpr CGSize layoutFittingCompressedSize{0, 0};
inline constexpr CGSize layoutFittingExpandedSize{1e7, 1e7};

class UIView : public UIResponder, public LayoutItem {
public:
    static constexpr CGFloat noIntrinsicMetric = -1;

    explicit UIView(CGRect frame = {});
    ~UIView() override;
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    static std::shared_ptr<UIView> make(CGRect frame = {});
    // Second construction phase: runs once, right after the constructor, from make<T>().
    // Overrides call the base first.
    virtual void build();

    std::shared_ptr<UIView> sharedFromThis() { return std::static_pointer_cast<UIView>(shared_from_this()); }

    // MARK: geometry
    CGRect frame() const;
    CGRect bounds() const { return bounds_; }
    CGPoint center() const { return center_; }
    CGAffineTransform transform() const { return layer_->transform_; }
    virtual void setFrame(const CGRect& frame);
    virtual void setBounds(const CGRect& bounds);
    void setCenter(CGPoint center);
    // Applied about the centre; frame() then reports the transformed bounding box.
    void setTransform(const CGAffineTransform& transform);

    // MARK: hierarchy
    std::shared_ptr<UIView> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    std::shared_ptr<UIWindow> window() const;
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubview(const std::shared_ptr<UIView>& view, std::size_t at);
    void insertSubviewAbove(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling);
    void insertSubviewBelow(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling);
    void bringSubviewToFront(const std::shared_ptr<UIView>& view);
    void sendSubviewToBack(const std::shared_ptr<UIView>& view);
    void removeFromSuperview();
    bool isDescendant(const UIView* of) const;
    std::shared_ptr<UIView> viewWithTag(int tag);

    virtual void didAddSubview(const std::shared_ptr<UIView>& /*subview*/) {}
    virtual void willRemoveSubview(const std::shared_ptr<UIView>& /*subview*/) {}
    virtual void willMoveToSuperview(const std::shared_ptr<UIView>& /*newSuperview*/) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(const std::shared_ptr<UIWindow>& /*newWindow*/) {}
    virtual void didMoveToWindow() {}

    // MARK: appearance
    std::shared_ptr<UIColor> backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(std::shared_ptr<UIColor> color);
    CGFloat alpha() const { return layer_->opacity_; }
    void setAlpha(CGFloat alpha);
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    bool clipsToBounds() const { return layer_->masksToBounds_; }
    void setClipsToBounds(bool clips) { layer_->masksToBounds_ = clips; }
    // The effective tint: this view's own, else the nearest ancestor's, else systemBlue.
    std::shared_ptr<UIColor> tintColor() const;
    // nullptr goes back to inheriting.
    void setTintColor(std::shared_ptr<UIColor> color);
    virtual void tintColorDidChange() {}
    UIViewContentMode contentMode() const { return contentMode_; }
    virtual void setContentMode(UIViewContentMode mode) { contentMode_ = mode; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    const std::shared_ptr<CALayer>& layer() const { return layer_; }

    // MARK: drawing
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    // The renderer clears the flag after it has drawn the view.
    void clearNeedsDisplay() { needsDisplay_ = false; }
    // Custom content, drawn above the background in bounds coordinates (the context's origin
    // is the view's bounds origin). Does nothing by default.
    virtual void draw(cairo_t* context, const CGRect& rect);
    // Maps this view's bounds coordinates into its superview's bounds coordinates: position,
    // transform about the centre, and the bounds origin (scroll offset).
    CGAffineTransform transformToSuperview() const;

    // MARK: coordinates (nullptr = the window)
    CGPoint convert(CGPoint point, const UIView* to) const;
    CGPoint convertFrom(CGPoint point, const UIView* from) const;
    CGRect convert(const CGRect& rect, const UIView* to) const;
    CGRect convertFrom(const CGRect& rect, const UIView* from) const;

    // MARK: hit-testing
    // Front-most first; hidden, alpha < 0.01 and interaction-disabled views (and their
    // subviews) are skipped; points outside a view never reach its subviews.
    virtual std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event);
    virtual bool point(CGPoint inside, UIEvent* event) const;

    // MARK: responder
    std::shared_ptr<UIResponder> next() const override;
    bool isFirstResponder() const override;
    // Asks the first responder inside this view to resign; with force it resigns regardless.
    bool endEditing(bool force);

    // MARK: traits
    UITraitCollection traitCollection() const;
    virtual void traitCollectionDidChange(const UITraitCollection& /*previous*/) {}

    // MARK: layout pass
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Solves constraints and runs layoutSubviews top-down until nothing changes (capped).
    void layoutIfNeeded();
    virtual CGSize sizeThatFits(CGSize size) const;
    void sizeToFit();

    // MARK: Auto Layout
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizing_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates);
    UIViewAutoresizing autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(UIViewAutoresizing mask);
    // The constraints this view holds (those whose nearest common ancestor it is).
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints() const;
    void addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
    void addConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
    void removeConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
    void removeConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);

    // noIntrinsicMetric in either dimension means "none" there.
    virtual CGSize intrinsicContentSize() const;
    void invalidateIntrinsicContentSize();
    // Views whose natural height depends on the width they get (wrapping text) return true and
    // answer intrinsicContentHeight(forWidth:): the layout pass measures them at the solved
    // width and solves again until the heights are stable.
    virtual bool intrinsicHeightDependsOnWidth() const { return false; }
    virtual CGFloat intrinsicContentHeight(CGFloat forWidth) const;
    UILayoutPriority contentHuggingPriority(NSLayoutConstraintAxis axis) const;
    void setContentHuggingPriority(UILayoutPriority priority, NSLayoutConstraintAxis axis);
    UILayoutPriority contentCompressionResistancePriority(NSLayoutConstraintAxis axis) const;
    void setContentCompressionResistancePriority(UILayoutPriority priority, NSLayoutConstraintAxis axis);

    CGSize systemLayoutSizeFitting(CGSize targetSize);
    CGSize systemLayoutSizeFitting(CGSize targetSize, UILayoutPriority horizontalFittingPriority,
                                   UILayoutPriority verticalFittingPriority);

    std::shared_ptr<UILayoutGuide> safeAreaLayoutGuide();
    std::shared_ptr<UILayoutGuide> layoutMarginsGuide();
    const std::vector<std::shared_ptr<UILayoutGuide>>& layoutGuides() const { return layoutGuides_; }
    void addLayoutGuide(const std::shared_ptr<UILayoutGuide>& guide);
    void removeLayoutGuide(const std::shared_ptr<UILayoutGuide>& guide);
    // A guide this view owns got a new frame from the layout engine (scroll views size their content).
    virtual void layoutGuideFrameDidChange(UILayoutGuide& /*guide*/) {}

    // The part of this view covered by the window's safe area (plus any additional insets a
    // controller sets on its root view), in this view's coordinates.
    UIEdgeInsets safeAreaInsets() const;
    void setAdditionalSafeAreaInsets(const UIEdgeInsets& insets);
    virtual void safeAreaInsetsDidChange() {}
    UIEdgeInsets layoutMargins() const;
    void setLayoutMargins(const UIEdgeInsets& margins);
    NSDirectionalEdgeInsets directionalLayoutMargins() const;
    void setDirectionalLayoutMargins(const NSDirectionalEdgeInsets& margins);
    bool insetsLayoutMarginsFromSafeArea() const { return insetsLayoutMarginsFromSafeArea_; }
    void setInsetsLayoutMarginsFromSafeArea(bool insets);
    bool preservesSuperviewLayoutMargins() const { return preservesSuperviewLayoutMargins_; }
    void setPreservesSuperviewLayoutMargins(bool preserves);
    // The margins layoutMarginsGuide is inset by: own margins, widened by the safe area and the
    // superview's margins where the flags above ask for it.
    UIEdgeInsets effectiveLayoutMargins() const;
    virtual void layoutMarginsDidChange() {}

    // A view whose subtree is solved in its own small system against the frame its container
    // gives it (table and collection cells). Constraints must not cross the boundary.
    bool isLayoutEngineBoundary() const { return layoutBoundary_; }
    void setLayoutEngineBoundary(bool boundary);

    // MARK: animations (UIViewAnimation.cpp)
    // Changes to frame, bounds, centre, alpha, transform and background colour made inside the
    // block take effect at once; drawing interpolates them on the clock. The completion runs on a
    // later main-queue turn, also when there was nothing to animate; `finished` is false only when
    // the animation was cut short.
    using AnimationBlock = std::function<void()>;
    using AnimationCompletion = std::function<void(bool finished)>;
    static void animate(double duration, AnimationBlock animations, AnimationCompletion completion = nullptr);
    static void animate(double duration, double delay, UIViewAnimationOptions options,
                        AnimationBlock animations, AnimationCompletion completion = nullptr);
    // The spring form; the spring settles within `duration`.
    static void animate(double duration, double delay, CGFloat dampingRatio, CGFloat initialVelocity,
                        UIViewAnimationOptions options, AnimationBlock animations,
                        AnimationCompletion completion = nullptr);
    // A cross-fade of `view`'s content while `animations` changes it.
    static void transition(const std::shared_ptr<UIView>& view, double duration,
                           UIViewAnimationOptions options, AnimationBlock animations,
                           AnimationCompletion completion = nullptr);
    static void performWithoutAnimation(const AnimationBlock& actions);
    static bool areAnimationsEnabled();
    static void setAnimationsEnabled(bool enabled);
    // The view has an animation in flight (its drawing differs from its model values).
    bool isAnimating() const;

    // MARK: gestures
    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const {
        return recognizers_;
    }
    // Lets a view veto a recognizer attached to it or an ancestor (UIControl does for taps on itself).
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer& /*recognizer*/) { return true; }

    // MARK: accessibility (getters are virtual so controls and labels can supply defaults)
    virtual bool isAccessibilityElement() const { return accessibilityElement_.value_or(false); }
    void setIsAccessibilityElement(bool element) { accessibilityElement_ = element; }
    virtual std::string accessibilityLabel() const { return accessibilityLabel_.value_or(""); }
    void setAccessibilityLabel(std::optional<std::string> label) { accessibilityLabel_ = std::move(label); }
    virtual std::string accessibilityHint() const { return accessibilityHint_; }
    void setAccessibilityHint(std::string hint) { accessibilityHint_ = std::move(hint); }
    virtual std::string accessibilityValue() const { return accessibilityValue_; }
    void setAccessibilityValue(std::string value) { accessibilityValue_ = std::move(value); }
    virtual UIAccessibilityTraits accessibilityTraits() const { return accessibilityTraits_; }
    // Assignment replaces the whole set.
    void setAccessibilityTraits(UIAccessibilityTraits traits) { accessibilityTraits_ = traits; }
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string identifier) {
        accessibilityIdentifier_ = std::move(identifier);
    }
    // nullopt: the default order (subviews, front to back in add order).
    std::optional<std::vector<std::shared_ptr<UIView>>> accessibilityElements() const;
    void setAccessibilityElements(std::optional<std::vector<std::shared_ptr<UIView>>> elements);

    // MARK: LayoutItem
    std::shared_ptr<UIView> layoutOwnerView() const override;
    std::string layoutItemDescription() const override;
    std::shared_ptr<LayoutItem> layoutItemPointer() override { return sharedFromThis(); }
    // The type name without namespace ("UILabel"), for logs and dumps.
    std::string typeName() const;

    // The controller whose root view this is: the view's next responder.
    std::shared_ptr<UIViewController> owningViewController() const { return viewController_.lock(); }

    // MARK: engine access
    // Each of these takes a key that only the engine named in it can make (see PassKey.h).
    // The layout engine: sets the frame from a solved layout without turning it back into
    // constraints (true when the view moved or changed size); reads the constraints this view
    // holds and the safe-area and margins guides that exist (without making them, as the public
    // getters would); finds the engine of a tree.
    bool applyLayoutFrame(PassKey<LayoutEngine>, const CGRect& frame);
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& heldConstraints(PassKey<LayoutEngine>) const {
        return constraints_;
    }
    std::array<UILayoutGuide*, 2> existingSystemGuides(PassKey<LayoutEngine>) const {
        return {safeAreaGuide_.get(), marginsGuide_.get()};
    }
    LayoutEngine* layoutEngineIfPresent(PassKey<LayoutEngine>) const { return engine_.get(); }
    // Whether layout work waits in or under this view (see LayoutBranch.h).
    bool& layoutBranchMark(PassKey<LayoutBranch>) const { return layoutBranchMark_; }
    // Engines holding this view hear about its intrinsic size, frame, margins and safe area.
    void notifyLayoutEngines(PassKey<LayoutEngine>, bool structural) { notifyLayoutEngines(structural); }
    // A constraint becoming active or inactive is held by (released from) its items' nearest
    // common ancestor; a held constraint's change rebuilds the engines that see it.
    void holdConstraint(PassKey<NSLayoutConstraint>, const std::shared_ptr<NSLayoutConstraint>& constraint);
    void releaseConstraint(PassKey<NSLayoutConstraint>, const NSLayoutConstraint* constraint);
    void heldConstraintDidChange(PassKey<NSLayoutConstraint>) { notifyLayoutEngines(true); }
    // The controller that takes this view as its root (nullptr when it lets go).
    void setOwningViewController(PassKey<UIViewController>,
                                 const std::shared_ptr<UIViewController>& controller) {
        viewController_ = controller;
    }
    // The animation engine: shows interpolated geometry while drawing, then puts the model back,
    // without the side effects of setFrame/setBounds.
    void setPresentationGeometry(PassKey<UIViewAnimation>, CGPoint center, const CGRect& bounds) {
        center_ = center;
        bounds_ = bounds;
    }
    // The screen's traits changed: this window's tree hears it, top-down.
    void traitCollectionDidChange(PassKey<UIScreen>, const UITraitCollection& previous) {
        traitCollectionDidChangeRecursively(previous);
    }

protected:
    const std::optional<bool>& explicitAccessibilityElement() const { return accessibilityElement_; }
    bool storeFirstResponder(const std::shared_ptr<UIResponder>& responder) override;
    // Focus taken from this first responder whether it agreed or not (it left its window, or
    // editing was ended by force): it stops being first responder and the keyboard goes down
    // unless another input takes focus. Inputs end their editing with it.
    virtual void loseFirstResponder();
    // Gives a subclass the chance to react when an arranged child is shown or hidden.
    virtual void subviewHiddenDidChange(UIView& /*subview*/) {}
    // The bounds' size changed, by any path (frame, bounds, a solved layout).
    virtual void boundsSizeChanged(CGSize /*oldSize*/) {}
    bool hasOwnTintColor() const { return static_cast<bool>(tintColor_); }
    // A window puts itself (and its tree) into itself when it is made.
    void moveToWindow(const std::shared_ptr<UIWindow>& oldWindow, const std::shared_ptr<UIWindow>& newWindow);

private:
    void notifyLayoutEngines(bool structural);
    void traitCollectionDidChangeRecursively(const UITraitCollection& previous);
    void tintColorDidChangeRecursively();
    // Lets a running animation block capture the values before its first change to this view.
    void willChangeAnimatableProperty();
    bool setFrameFromLayout(const CGRect& frame);
    void boundsSizeDidChange(CGSize oldSize);
    void resizeSubviewsWithOldSize(CGSize oldSize);
    void detachFromSuperview(bool notify);
    void removeConstraintsCrossing(UIView& subtreeRoot);
    void runLayoutPass();
    LayoutEngine& ensureEngine();
    UIView* layoutRoot();

    std::shared_ptr<CALayer> layer_;
    std::weak_ptr<UIView> superview_;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::weak_ptr<UIWindow> window_;
    std::weak_ptr<UIViewController> viewController_;
    CGRect bounds_;
    CGPoint center_;
    std::shared_ptr<UIColor> backgroundColor_;
    std::shared_ptr<UIColor> tintColor_;
    UIViewContentMode contentMode_ = UIViewContentMode::scaleToFill;
    int tag_ = 0;
    bool hidden_ = false;
    bool userInteractionEnabled_ = true;
    bool needsDisplay_ = true;
    bool needsLayout_ = true;
    bool built_ = false;

    // Auto Layout
    bool translatesAutoresizing_ = true;
    bool layoutBoundary_ = false;
    UIViewAutoresizing autoresizingMask_ = UIViewAutoresizing::none;
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints_;
    std::vector<std::shared_ptr<UILayoutGuide>> layoutGuides_;
    std::shared_ptr<UILayoutGuide> safeAreaGuide_;
    std::shared_ptr<UILayoutGuide> marginsGuide_;
    std::unique_ptr<LayoutEngine> engine_;
    mutable bool layoutBranchMark_ = false; // layout bookkeeping, not part of the view's state
    UILayoutPriority hugging_[2] = {250, 250};
    UILayoutPriority compression_[2] = {750, 750};
    UIEdgeInsets layoutMargins_{8, 8, 8, 8};
    UIEdgeInsets additionalSafeAreaInsets_;
    bool insetsLayoutMarginsFromSafeArea_ = true;
    bool preservesSuperviewLayoutMargins_ = false;

    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;

    std::optional<bool> accessibilityElement_;
    std::optional<std::string> accessibilityLabel_;
    std::string accessibilityHint_;
    std::string accessibilityValue_;
    UIAccessibilityTraits accessibilityTraits_ = UIAccessibilityTraits::none;
    std::string accessibilityIdentifier_;
    std::optional<std::vector<std::weak_ptr<UIView>>> accessibilityElements_;
};

// Constructs a view (or any class with a build() phase) and runs build().
template <class T, class... Args> std::shared_ptr<T> make(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    object->build();
    return object;
}

} // namespace UIKit
