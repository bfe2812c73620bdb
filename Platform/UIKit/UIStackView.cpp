/*
 * Turns a list of arranged views into layout constraints. A change to the list, to a setting or to
 * an arranged view's hidden state ends in arrange, which discards the constraints and spacer
 * guides of the last pass and builds new ones from the views now showing. An Arrangement collects
 * the results of one pass while arrangeVisible goes through the views. The stack then keeps them
 * in arrangement_ and spacers_, so that the next pass can take them away again.
 */
#include "UIKit/UIStackView.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"

#include <algorithm>

namespace UIKit {

namespace {
// Below every default priority an app uses: lets a stack whose cross size nothing else fixes
// hug its largest view, and an empty stack collapse, without fighting real constraints.
constexpr UILayoutPriority canvasPriority = 49;

// Names the attributes along and across the axis, so the code below serves both directions: in a
// horizontal stack lead is leading and crossLead is top. edgesFor fills these by position, so the
// order here must match its lists.
struct Edges {
    NSLayoutAttribute lead, trail, size, crossLead, crossTrail, crossCenter, crossSize;
};
Edges edgesFor(NSLayoutConstraintAxis axis) {
    using A = NSLayoutAttribute;
    if (axis == NSLayoutConstraintAxis::horizontal)
        return {A::leading, A::trailing, A::width, A::top, A::bottom, A::centerY, A::height};
    return {A::top, A::bottom, A::height, A::leading, A::trailing, A::centerX, A::width};
}
} // namespace

// Only remembers the views, weakly; build adds them once the stack can be used as a superview. A
// view that nobody else holds until then is skipped.
UIStackView::UIStackView(std::vector<std::shared_ptr<UIView>> arrangedSubviews)
    : pendingArranged_(arrangedSubviews.begin(), arrangedSubviews.end()) {}

void UIStackView::build() {
    UIView::build();
    for (const auto& w : pendingArranged_)
        if (auto v = w.lock())
            addArrangedSubview(v);
    pendingArranged_.clear();
}

void UIStackView::setAxis(NSLayoutConstraintAxis axis) {
    if (axis_ == axis)
        return;
    axis_ = axis;
    arrange();
}

void UIStackView::setDistribution(Distribution d) {
    if (distribution_ == d)
        return;
    distribution_ = d;
    arrange();
}

void UIStackView::setAlignment(Alignment a) {
    if (alignment_ == a)
        return;
    alignment_ = a;
    arrange();
}

void UIStackView::setSpacing(CGFloat spacing) {
    if (spacing_ == spacing)
        return;
    spacing_ = spacing;
    arrange();
}

void UIStackView::setCustomSpacing(CGFloat spacing, const std::shared_ptr<UIView>& after) {
    // Drops the view's earlier entry, leaving one per view, and clears out entries whose views are
    // gone.
    std::erase_if(customSpacing_,
                  [&](const auto& p) { return p.first.expired() || p.first.lock() == after; });
    customSpacing_.emplace_back(after, spacing);
    arrange();
}

CGFloat UIStackView::customSpacing(const std::shared_ptr<UIView>& after) const {
    for (const auto& [w, s] : customSpacing_)
        if (w.lock() == after)
            return s;
    return spacing_;
}

void UIStackView::setLayoutMarginsRelativeArrangement(bool relative) {
    if (marginsRelative_ == relative)
        return;
    marginsRelative_ = relative;
    arrange();
}

std::vector<std::shared_ptr<UIView>> UIStackView::arrangedSubviews() const {
    return arranged_;
}

void UIStackView::addArrangedSubview(const std::shared_ptr<UIView>& view) {
    insertArrangedSubview(view, arranged_.size());
}

void UIStackView::insertArrangedSubview(const std::shared_ptr<UIView>& view, std::size_t at) {
    if (!view || view.get() == this)
        return;
    // Erasing first makes a second insertion a move instead of a duplicate, and the index counts
    // positions after that removal. Inserting A at 2 in A, B, C gives B, C, A. An index past the
    // end is cut to the end, which addArrangedSubview relies on when the view was already
    // arranged.
    std::erase(arranged_, view);
    arranged_.insert(arranged_.begin() + std::ptrdiff_t(std::min(at, arranged_.size())), view);
    // Constraints made from the view's autoresizing mask would conflict with those of the
    // arrangement.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    arranging_ = true; // adding the subview must not unarrange it
    // A view already in the stack is not added again, so its place among the subviews stays as it
    // was.
    if (view->superview().get() != this)
        addSubview(view);
    arranging_ = false;
    arrange();
}

void UIStackView::removeArrangedSubview(const std::shared_ptr<UIView>& view) {
    if (std::find(arranged_.begin(), arranged_.end(), view) == arranged_.end())
        return;
    // The view stays a subview and merely stops being laid out by the stack. Its custom spacing is
    // kept too, and applies again if it is arranged later.
    std::erase(arranged_, view);
    arrange();
}

void UIStackView::willRemoveSubview(const std::shared_ptr<UIView>& subview) {
    UIView::willRemoveSubview(subview);
    // Taking a view out of the stack's subviews also ends its arrangement.
    if (!arranging_)
        removeArrangedSubview(subview);
}

void UIStackView::subviewHiddenDidChange(UIView& subview) {
    // A hidden view gives up its space and its gap, so the others have to be arranged again.
    // Subviews outside the arrangement are ignored.
    if (std::any_of(arranged_.begin(), arranged_.end(), [&](const auto& v) { return v.get() == &subview; }))
        arrange();
}

namespace {
// The constraints of one arrangement, in the order they are made (which decides what breaks
// first when they conflict); all internal and named as the platform names them.
struct Arrangement {
    UIStackView& stack;
    Edges e;
    std::shared_ptr<LayoutItem> box; // the stack, or its margins guide
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints{};
    std::vector<std::shared_ptr<UILayoutGuide>> spacers{};
    std::shared_ptr<UILayoutGuide> firstSpacer{};

    using R = NSLayoutRelation;
    void add(const std::shared_ptr<LayoutItem>& a, NSLayoutAttribute aa, NSLayoutRelation r,
             const std::shared_ptr<LayoutItem>& b, NSLayoutAttribute ba, CGFloat m = 1, CGFloat c = 0,
             UILayoutPriority p = UILayoutPriority::required()) {
        // Only collects the constraint; arrange activates the whole set at the end.
        auto constraint = NSLayoutConstraint::make(a, aa, r, b, ba, m, c);
        constraint->setPriority(p);
        constraint->setInternal(true);
        constraint->setIdentifier("UISV-arrangement");
        constraints.push_back(constraint);
    }

    // Between `view` and `next`: the spacing, or with equal spacing a spacer guide at least as
    // long as the spacing and as long as the first spacer.
    void space(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& next, bool equalSpacing) {
        const CGFloat gap = stack.customSpacing(view);
        if (!equalSpacing) {
            add(next, e.lead, R::equal, view, e.trail, 1, gap);
            return;
        }
        auto spacer = std::make_shared<UILayoutGuide>();
        spacer->setIdentifier("UISV-distributing");
        stack.addLayoutGuide(spacer);
        spacers.push_back(spacer);
        add(spacer, e.lead, R::equal, view, e.trail);
        add(spacer, e.trail, R::equal, next, e.lead);
        // The spacing is a minimum here. As all spacers are equally long, the largest minimum
        // holds for every gap: spacings of 10 and 20 make both at least 20. Three views 50 wide in
        // a box of 300 get two gaps of 75.
        add(spacer, e.size, R::greaterThanOrEqual, nullptr, NSLayoutAttribute::notAnAttribute, 1, gap);
        if (firstSpacer)
            add(spacer, e.size, R::equal, firstSpacer, e.size);
        else
            firstSpacer = spacer;
    }

    // Across the axis: the alignment, and a weak hug of the largest view where nothing fills.
    void align(const std::shared_ptr<UIView>& v, UIStackView::Alignment alignment) {
        using Alignment = UIStackView::Alignment;
        switch (alignment) {
        case Alignment::fill:
            add(v, e.crossLead, R::equal, box, e.crossLead);
            add(v, e.crossTrail, R::equal, box, e.crossTrail);
            break;
        case Alignment::leading:
            add(v, e.crossLead, R::equal, box, e.crossLead);
            add(v, e.crossTrail, R::lessThanOrEqual, box, e.crossTrail);
            break;
        case Alignment::center:
            // With the centers equal, keeping the leading edge inside the box keeps the trailing
            // edge inside as well.
            add(v, e.crossCenter, R::equal, box, e.crossCenter);
            add(v, e.crossLead, R::greaterThanOrEqual, box, e.crossLead);
            break;
        case Alignment::trailing:
            add(v, e.crossTrail, R::equal, box, e.crossTrail);
            add(v, e.crossLead, R::greaterThanOrEqual, box, e.crossLead);
            break;
        }
        // The constraints above make the box at least as large as each view, and these weak ones
        // pull it down to the largest: views of 20 and 40 give 40. A fixed size from elsewhere
        // wins over them.
        if (alignment != Alignment::fill)
            add(box, e.crossSize, R::equal, v, e.crossSize, 1, 0, canvasPriority);
    }
};

CGFloat intrinsicLength(const UIView& view, NSLayoutConstraintAxis axis) {
    const CGSize s = view.intrinsicContentSize();
    return axis == NSLayoutConstraintAxis::horizontal ? s.width : s.height;
}

// The shown views: pinned to both ends of the box, spaced, sized by the distribution and
// aligned across the axis, one view after the other.
void arrangeVisible(Arrangement& a, const std::vector<std::shared_ptr<UIView>>& visible) {
    using R = NSLayoutRelation;
    using Distribution = UIStackView::Distribution;
    const auto& e = a.e;
    const Distribution distribution = a.stack.distribution();
    CGFloat totalSpacing = 0;
    // Counts the gaps between shown views only, so a custom spacing after the last one has no
    // effect.
    for (std::size_t i = 0; i + 1 < visible.size(); ++i)
        totalSpacing += a.stack.customSpacing(visible[i]);
    CGFloat totalIntrinsic = 0;
    // A view without an intrinsic length may report a negative one, which must not reduce the
    // total.
    for (const auto& v : visible)
        if (const CGFloat along = intrinsicLength(*v, a.stack.axis()); along > 0)
            totalIntrinsic += along;
    // Needs at least one view; arrange handles the empty case itself.
    a.add(visible.front(), e.lead, R::equal, a.box, e.lead);
    a.add(visible.back(), e.trail, R::equal, a.box, e.trail);
    for (std::size_t i = 0; i < visible.size(); ++i) {
        const auto& v = visible[i];
        if (i + 1 < visible.size())
            a.space(v, visible[i + 1], distribution == Distribution::equalSpacing);
        // The first view is the reference for the others, so it gets no size constraint of its
        // own.
        if (distribution == Distribution::fillEqually && i > 0) {
            a.add(v, e.size, R::equal, visible.front(), e.size);
        } else if (distribution == Distribution::fillProportionally && visible.size() > 1) {
            const CGFloat along = std::max(CGFloat(0), intrinsicLength(*v, a.stack.axis()));
            // Each view gets its share of the box less the same share of the spacing. Intrinsic
            // widths of 100 and 300 with a spacing of 20 in a box of 420 give 105 - 5 = 100 and
            // 315 - 15 = 300, which fill the box with the gap. If no view has an intrinsic length,
            // the shares are equal. Priority 999 lets these sizes yield to required constraints.
            const CGFloat share = totalIntrinsic > 0 ? along / totalIntrinsic : 1.0 / CGFloat(visible.size());
            a.add(v, e.size, R::equal, a.box, e.size, share, -share * totalSpacing, 999);
        }
        a.align(v, a.stack.alignment());
    }
}
} // namespace

void UIStackView::arrange() {
    // Constraints go before the spacer guides, since some of them refer to those guides.
    NSLayoutConstraint::deactivate(arrangement_);
    arrangement_.clear();
    for (const auto& g : spacers_)
        removeLayoutGuide(g);
    spacers_.clear();

    // With margins on, the views are laid out against the margins guide; otherwise against the
    // stack's own edges.
    std::shared_ptr<LayoutItem> box = marginsRelative_ ? std::shared_ptr<LayoutItem>(layoutMarginsGuide())
                                                       : std::shared_ptr<LayoutItem>(sharedFromThis());
    Arrangement a{*this, edgesFor(axis_), box};
    std::vector<std::shared_ptr<UIView>> visible;
    for (const auto& v : arranged_)
        if (!v->isHidden())
            visible.push_back(v);

    if (visible.empty()) {
        // Hidden arranged views collapse to nothing, and so does a stack holding only those;
        // a stack with no arranged views at all takes whatever size it is given.
        a.add(box, a.e.size, NSLayoutRelation::equal, nullptr, NSLayoutAttribute::notAnAttribute, 1, 0,
              arranged_.empty() ? canvasPriority : UILayoutPriority::required());
    } else {
        arrangeVisible(a, visible);
    }
    // Kept as the record of what the next pass has to undo.
    arrangement_ = std::move(a.constraints);
    spacers_ = std::move(a.spacers);
    NSLayoutConstraint::activate(arrangement_);
    setNeedsLayout();
}

} // namespace UIKit
