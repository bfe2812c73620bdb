// UIView's Auto Layout side and the layout pass.
#include "UIKit/UIView.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/Thread.h"
#include "UIKit/Layout/LayoutBranch.h"
#include "UIKit/Layout/LayoutEngine.h"
#include "UIKit/Layout/LayoutLog.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <algorithm>

namespace UIKit {

namespace {
// A layout pass that keeps changing what it laid out stops here and says so.
constexpr int maxLayoutPasses = 16;
int axisIndex(NSLayoutConstraintAxis a) {
    return a == NSLayoutConstraintAxis::horizontal ? 0 : 1;
}

// Whether a view's own layout can move the views under it: a pending layoutSubviews, or, at the
// root of an engine, something left to solve (a root never laid out has everything to solve).
bool hasOwnLayoutWork(const UIView& view, bool engineRoot) {
    if (view.needsLayout())
        return true;
    if (!engineRoot)
        return false;
    const LayoutEngine* engine = LayoutEngine::engineOf(view);
    return !engine || engine->needsSolve();
}

// Where a layout pass starts, going up from `from`: the highest engine root (the top of the tree
// or a layout boundary) at or above every view on the way whose own layout can move the views
// below it, or nullptr when there is none; `pending` counts `from` as having work. A pass starts
// at an engine root so that the constraints under it are solved by the engine that holds them;
// views beside the way up are left for their own pass.
std::shared_ptr<UIView> layoutStart(std::shared_ptr<UIView> from, bool pending) {
    std::shared_ptr<UIView> start;
    for (auto v = std::move(from); v;) {
        auto parent = v->superview();
        const bool engineRoot = !parent || v->isLayoutEngineBoundary();
        pending = pending || hasOwnLayoutWork(*v, engineRoot);
        if (engineRoot && pending) {
            start = v;
            pending = false;
        }
        v = std::move(parent);
    }
    return start;
}
} // namespace

// MARK: layout pass

void UIView::setNeedsLayout() {
    needsLayout_ = true;
    LayoutBranch::mark(*this);
    auto w = window();
    if (!w || w->layoutScheduled_)
        return;
    w->layoutScheduled_ = true;
    std::weak_ptr<UIWindow> weak = w;
    Foundation::DispatchQueue::main().async([weak] {
        if (auto window = weak.lock()) {
            window->layoutScheduled_ = false;
            window->layoutIfNeeded();
        }
    });
}

void UIView::layoutIfNeeded() {
    Foundation::dispatchPreconditionOnMain();
    // Laying out one cell of a long list touches that cell's branch only. A layoutSubviews in
    // the pass may give work to a view above where it started (a cell that changed height tells
    // its list), so the pass goes on from there, higher each time.
    for (auto start = layoutStart(sharedFromThis(), true); start;
         start = layoutStart(start->superview(), false))
        start->runLayoutPass();
}

LayoutEngine& UIView::ensureEngine() {
    if (!engine_)
        engine_ = std::make_unique<LayoutEngine>(*this);
    return *engine_;
}

void UIView::runLayoutPass() {
    // A tree laid out on its own gets an engine of its own, which has everything to solve.
    if (!engine_ || engine_->needsSolve() || needsLayout_)
        LayoutBranch::mark(*this);
    const auto anyMarked = [](const std::vector<std::shared_ptr<UIView>>& views) {
        return std::any_of(views.begin(), views.end(),
                           [](const auto& v) { return LayoutBranch::isMarked(*v); });
    };
    // Top-down: an engine root solves and places its tree before anyone's layoutSubviews runs,
    // so an override that calls the base sees final frames. Only marked branches are walked; a
    // view stays marked while work is left in or under it, for the next round.
    auto layoutTree = [this, &anyMarked](auto& self, UIView& view) -> bool {
        bool ran = false;
        const bool solves = &view == this || view.layoutBoundary_;
        if (solves) {
            LayoutEngine& engine = view.ensureEngine();
            if (engine.needsSolve()) {
                engine.solve(view.bounds_.size, UILayoutPriority::required(), UILayoutPriority::required());
                if (engine.hasContent())
                    engine.applyFrames();
                ran = true;
            }
        }
        if (view.needsLayout_) {
            view.needsLayout_ = false;
            // A controller's root view brackets its layout with the controller's callbacks.
            auto controller = view.viewController_.lock();
            if (controller)
                controller->viewWillLayoutSubviews();
            view.layoutSubviews();
            if (controller)
                controller->viewDidLayoutSubviews();
            ran = true;
        }
        bool workBelow = false;
        if (anyMarked(view.subviews_)) {
            // The subviews as they were, kept while layoutSubviews adds or removes views, on one
            // stack that every level of every pass reuses instead of copying the list.
            static thread_local std::vector<std::shared_ptr<UIView>> walked;
            struct Snapshot {
                std::size_t base = walked.size(), end;
                explicit Snapshot(const std::vector<std::shared_ptr<UIView>>& views) {
                    walked.insert(walked.end(), views.begin(), views.end());
                    end = walked.size();
                }
                ~Snapshot() { walked.resize(base); }
            } snapshot(view.subviews_);
            for (std::size_t i = snapshot.base; i < snapshot.end; ++i)
                if (UIView* s = walked[i].get(); LayoutBranch::isMarked(*s))
                    ran = self(self, *s) || ran;
            workBelow = anyMarked(view.subviews_);
        }
        LayoutBranch::setMarked(view,
                                view.needsLayout_ || (solves && view.engine_->needsSolve()) || workBelow);
        return ran;
    };
    for (int pass = 0; pass < maxLayoutPasses; ++pass)
        if (!LayoutBranch::isMarked(*this) || !layoutTree(layoutTree, *this))
            return;
    LayoutLog::write("Layout pass of " + layoutItemDescription() + " did not settle after " +
                     std::to_string(maxLayoutPasses) +
                     " rounds; a layoutSubviews keeps changing the layout.");
}

CGSize UIView::sizeThatFits(CGSize) const {
    return bounds_.size;
}

void UIView::sizeToFit() {
    const CGSize size = sizeThatFits(bounds_.size);
    const CGRect f = frame();
    setFrame({f.origin, size});
}

// MARK: engines

void UIView::notifyLayoutEngines(bool structural) {
    for (UIView* v = this; v; v = v->superview_.lock().get()) {
        if (v->engine_) {
            if (structural)
                v->engine_->setNeedsRebuild();
            else
                v->engine_->itemChanged(this);
        }
        // Engines above a boundary never see what happens inside it.
        if (v != this && v->layoutBoundary_)
            break;
    }
}

void UIView::setLayoutEngineBoundary(bool boundary) {
    if (layoutBoundary_ == boundary)
        return;
    layoutBoundary_ = boundary;
    if (!boundary && superview())
        engine_.reset();
    notifyLayoutEngines(true);
    if (auto s = superview())
        s->notifyLayoutEngines(true);
    setNeedsLayout();
}

void UIView::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    if (translatesAutoresizing_ == translates)
        return;
    translatesAutoresizing_ = translates;
    notifyLayoutEngines(true);
    setNeedsLayout();
}

void UIView::setAutoresizingMask(UIViewAutoresizing mask) {
    autoresizingMask_ = mask;
    if (translatesAutoresizing_)
        notifyLayoutEngines(false);
}

// MARK: constraints

std::vector<std::shared_ptr<NSLayoutConstraint>> UIView::constraints() const {
    std::vector<std::shared_ptr<NSLayoutConstraint>> out;
    for (const auto& c : constraints_)
        if (!c->isInternal())
            out.push_back(c);
    return out;
}

void UIView::addConstraint(const std::shared_ptr<NSLayoutConstraint>& c) {
    if (c)
        c->setActive(true);
}

void UIView::addConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& cs) {
    NSLayoutConstraint::activate(cs);
}

void UIView::removeConstraint(const std::shared_ptr<NSLayoutConstraint>& c) {
    if (c && std::find(constraints_.begin(), constraints_.end(), c) != constraints_.end())
        c->setActive(false);
}

void UIView::removeConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& cs) {
    for (const auto& c : cs)
        removeConstraint(c);
}

void UIView::holdConstraint(PassKey<NSLayoutConstraint>, const std::shared_ptr<NSLayoutConstraint>& c) {
    constraints_.push_back(c);
    setNeedsLayout();
    notifyLayoutEngines(true);
}

void UIView::releaseConstraint(PassKey<NSLayoutConstraint>, const NSLayoutConstraint* c) {
    auto it =
        std::find_if(constraints_.begin(), constraints_.end(), [&](const auto& p) { return p.get() == c; });
    if (it != constraints_.end()) {
        auto keep = *it; // the caller may hold the last other reference
        constraints_.erase(it);
        setNeedsLayout();
    }
    notifyLayoutEngines(true);
}

// MARK: intrinsic size

CGSize UIView::intrinsicContentSize() const {
    return {noIntrinsicMetric, noIntrinsicMetric};
}

CGFloat UIView::intrinsicContentHeight(CGFloat) const {
    return intrinsicContentSize().height;
}

void UIView::invalidateIntrinsicContentSize() {
    notifyLayoutEngines(false);
    setNeedsLayout();
    if (auto s = superview())
        s->setNeedsLayout();
}

UILayoutPriority UIView::contentHuggingPriority(NSLayoutConstraintAxis axis) const {
    return hugging_[axisIndex(axis)];
}

void UIView::setContentHuggingPriority(UILayoutPriority p, NSLayoutConstraintAxis axis) {
    if (hugging_[axisIndex(axis)] == p)
        return;
    hugging_[axisIndex(axis)] = p;
    notifyLayoutEngines(true);
}

UILayoutPriority UIView::contentCompressionResistancePriority(NSLayoutConstraintAxis axis) const {
    return compression_[axisIndex(axis)];
}

void UIView::setContentCompressionResistancePriority(UILayoutPriority p, NSLayoutConstraintAxis axis) {
    if (compression_[axisIndex(axis)] == p)
        return;
    compression_[axisIndex(axis)] = p;
    notifyLayoutEngines(true);
}

CGSize UIView::systemLayoutSizeFitting(CGSize target) {
    return systemLayoutSizeFitting(target, UILayoutPriority::fittingSizeLevel(),
                                   UILayoutPriority::fittingSizeLevel());
}

CGSize UIView::systemLayoutSizeFitting(CGSize target, UILayoutPriority horizontal,
                                       UILayoutPriority vertical) {
    Foundation::dispatchPreconditionOnMain();
    // Solved in this view's own engine, kept for the next call: a re-measure after a content
    // change is an edit of that small system, whatever tree the view sits in.
    LayoutEngine& engine = ensureEngine();
    engine.solve(target, horizontal, vertical);
    const CGSize size = engine.solvedRootSize();
    engine.rootSizeChanged(); // the next layout pass solves at the real size again
    return size;
}

// MARK: guides

std::shared_ptr<UILayoutGuide> UIView::safeAreaLayoutGuide() {
    if (!safeAreaGuide_) {
        safeAreaGuide_ = std::make_shared<UILayoutGuide>(UILayoutGuide::Kind::safeArea);
        safeAreaGuide_->setOwningView(sharedFromThis());
    }
    return safeAreaGuide_;
}

std::shared_ptr<UILayoutGuide> UIView::layoutMarginsGuide() {
    if (!marginsGuide_) {
        marginsGuide_ = std::make_shared<UILayoutGuide>(UILayoutGuide::Kind::layoutMargins);
        marginsGuide_->setOwningView(sharedFromThis());
    }
    return marginsGuide_;
}

void UIView::addLayoutGuide(const std::shared_ptr<UILayoutGuide>& guide) {
    if (!guide || guide->owningView().get() == this)
        return;
    if (auto old = guide->owningView())
        old->removeLayoutGuide(guide);
    guide->setOwningView(sharedFromThis());
    layoutGuides_.push_back(guide);
}

void UIView::removeLayoutGuide(const std::shared_ptr<UILayoutGuide>& guide) {
    auto it = std::find(layoutGuides_.begin(), layoutGuides_.end(), guide);
    if (it == layoutGuides_.end())
        return;
    // Constraints on a removed guide go with it.
    for (UIView* v = this; v; v = v->superview_.lock().get()) {
        std::vector<std::shared_ptr<NSLayoutConstraint>> on;
        for (const auto& c : v->constraints_)
            if (c->firstItem() == guide || c->secondItem() == guide)
                on.push_back(c);
        for (auto& c : on)
            c->setActive(false);
    }
    guide->setOwningView(nullptr);
    layoutGuides_.erase(it);
    notifyLayoutEngines(true);
}

// MARK: safe area and margins

UIEdgeInsets UIView::safeAreaInsets() const {
    CGRect safe = bounds_;
    if (auto* w = dynamic_cast<const UIWindow*>(this)) {
        safe = bounds_.inset(w->windowSafeAreaInsets());
    } else if (auto s = superview()) {
        // Only the superview's unsafe bands (inside its bounds) make a subview unsafe: a part
        // that hangs outside a superview with no inset on that side is not covered by anything.
        // Otherwise a cell measured while its frame still holds an estimate would take its
        // overhang as extra margins.
        const UIEdgeInsets i = s->safeAreaInsets();
        const CGRect b = s->bounds();
        constexpr CGFloat open = 1e7;
        const CGFloat minX = i.left > 0 ? b.minX() + i.left : b.minX() - open;
        const CGFloat minY = i.top > 0 ? b.minY() + i.top : b.minY() - open;
        const CGFloat maxX = i.right > 0 ? b.maxX() - i.right : b.maxX() + open;
        const CGFloat maxY = i.bottom > 0 ? b.maxY() - i.bottom : b.maxY() + open;
        safe = transformToSuperview().inverted().apply(CGRect{minX, minY, maxX - minX, maxY - minY});
    }
    safe = safe.inset(additionalSafeAreaInsets_);
    const CGFloat w = bounds_.size.width, h = bounds_.size.height;
    auto clampTo = [](CGFloat v, CGFloat limit) {
        return std::clamp(v, CGFloat(0), std::max(limit, CGFloat(0)));
    };
    return {clampTo(safe.minY() - bounds_.minY(), h), clampTo(safe.minX() - bounds_.minX(), w),
            clampTo(bounds_.maxY() - safe.maxY(), h), clampTo(bounds_.maxX() - safe.maxX(), w)};
}

void UIView::setAdditionalSafeAreaInsets(const UIEdgeInsets& insets) {
    if (additionalSafeAreaInsets_ == insets)
        return;
    additionalSafeAreaInsets_ = insets;
    notifyLayoutEngines(false);
    safeAreaInsetsDidChange();
    setNeedsLayout();
}

UIEdgeInsets UIView::layoutMargins() const {
    return layoutMargins_;
}

void UIView::setLayoutMargins(const UIEdgeInsets& margins) {
    if (layoutMargins_ == margins)
        return;
    layoutMargins_ = margins;
    notifyLayoutEngines(false);
    layoutMarginsDidChange();
    setNeedsLayout();
}

NSDirectionalEdgeInsets UIView::directionalLayoutMargins() const {
    return {layoutMargins_.top, layoutMargins_.left, layoutMargins_.bottom, layoutMargins_.right};
}

void UIView::setDirectionalLayoutMargins(const NSDirectionalEdgeInsets& m) {
    setLayoutMargins({m.top, m.leading, m.bottom, m.trailing});
}

void UIView::setInsetsLayoutMarginsFromSafeArea(bool insets) {
    insetsLayoutMarginsFromSafeArea_ = insets;
    notifyLayoutEngines(false);
    setNeedsLayout();
}

void UIView::setPreservesSuperviewLayoutMargins(bool preserves) {
    preservesSuperviewLayoutMargins_ = preserves;
    notifyLayoutEngines(false);
    setNeedsLayout();
}

UIEdgeInsets UIView::effectiveLayoutMargins() const {
    UIEdgeInsets m = layoutMargins_;
    if (insetsLayoutMarginsFromSafeArea_) {
        // Margins are measured from the safe area's edges.
        const UIEdgeInsets s = safeAreaInsets();
        m = {m.top + s.top, m.left + s.left, m.bottom + s.bottom, m.right + s.right};
    }
    if (preservesSuperviewLayoutMargins_) {
        if (auto s = superview()) {
            const CGRect superMargins =
                transformToSuperview().inverted().apply(s->bounds().inset(s->effectiveLayoutMargins()));
            m.top = std::max(m.top, superMargins.minY() - bounds_.minY());
            m.left = std::max(m.left, superMargins.minX() - bounds_.minX());
            m.bottom = std::max(m.bottom, bounds_.maxY() - superMargins.maxY());
            m.right = std::max(m.right, bounds_.maxX() - superMargins.maxX());
        }
    }
    return m;
}

} // namespace UIKit
