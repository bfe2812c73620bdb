/*
 * Turns the views, layout guides and active constraints below one root view into linear rows for a
 * CassowarySolver, and writes the solved frames back to the views. Every item taken in gets four
 * solver variables (x, y, w, h) in the root's coordinates, so a row can relate items at different
 * depths of the tree. Changes gather in flags and lists that also mark the root's branch; solve()
 * feeds them to the solver as new constants while the rows keep their shape, and calls rebuild()
 * otherwise. Views whose height depends on their width are measured again after each solution, for
 * a few rounds. applyFrames() comes after solve() and may itself leave edits for another solve.
 */
#include "UIKit/Layout/LayoutEngine.h"

#include "UIKit/Layout/LayoutBranch.h"
#include "UIKit/Layout/LayoutLog.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace UIKit {

namespace {
using Relation = CassowarySolver::Relation;

// Optional priorities become weights that grow tenfold every 125 steps: a 750 constraint
// outweighs a 250 one ten thousand times, neighbours differ by about 2%. 0 means required.
double strengthFor(UILayoutPriority p) {
    if (p.isRequired())
        return 0;
    // Priorities below 1 weigh the same as 1, about 1.02. The power is above 0 for every optional
    // priority, which matters because the solver reads 0 as required.
    return std::pow(10.0, double(std::max(p.rawValue, 1.0f)) / 125.0);
}

Relation relationFor(NSLayoutRelation r) {
    switch (r) {
    case NSLayoutRelation::lessThanOrEqual:
        return Relation::lessThanOrEqual;
    case NSLayoutRelation::equal:
        return Relation::equal;
    case NSLayoutRelation::greaterThanOrEqual:
        return Relation::greaterThanOrEqual;
    }
    // Reached only by a value outside the enumeration, which is then treated as an equality.
    return Relation::equal;
}

// Maps a margin attribute to the plain one it stands for and returns the others as they are.
// expressionFor() compares the result with its input: a difference tells it to use the view's
// margins guide in place of the view.
NSLayoutAttribute withoutMargin(NSLayoutAttribute a) {
    switch (a) {
    case NSLayoutAttribute::leftMargin:
        return NSLayoutAttribute::left;
    case NSLayoutAttribute::rightMargin:
        return NSLayoutAttribute::right;
    case NSLayoutAttribute::topMargin:
        return NSLayoutAttribute::top;
    case NSLayoutAttribute::bottomMargin:
        return NSLayoutAttribute::bottom;
    case NSLayoutAttribute::leadingMargin:
        return NSLayoutAttribute::leading;
    case NSLayoutAttribute::trailingMargin:
        return NSLayoutAttribute::trailing;
    case NSLayoutAttribute::centerXWithinMargins:
        return NSLayoutAttribute::centerX;
    case NSLayoutAttribute::centerYWithinMargins:
        return NSLayoutAttribute::centerY;
    default:
        return a;
    }
}

// Removes floating-point dust so solved frames compare equal to the numbers that produced them.
double tidy(double v) {
    // Most solved values are whole numbers, which are tidy already (v·1e6 stays exact below 1e9);
    // a whole number made back from its integer is never -0.
    if (std::abs(v) < 1e9) {
        // The bound above keeps the cast within the integer's range; NaN fails that test too and
        // so never reaches the cast.
        const double whole = double(std::int64_t(v));
        if (whole == v)
            return whole;
    }
    // Keeps six decimals: 99.99999999 becomes 100 and 33.33333333 becomes 33.333333. A tiny
    // negative value rounds to -0, which the next line turns into plain 0.
    const double r = std::round(v * 1e6) / 1e6;
    return r == 0 ? 0 : r;
}

// An axis of an autoresizing view: offset = alpha·S + beta and size = gamma·S + delta, where S is
// the superview's extent. Fixed parts keep their length; flexible ones share the rest in
// proportion to their current lengths.
struct AxisRule {
    double alpha = 0, beta = 0, gamma = 0, delta = 0;
};
// Derives the rule from the current geometry, so that putting today's extent back in for S gives
// today's offset and size. The trailing part is whatever is left over, and may be negative when
// the view sticks out of its superview.
AxisRule axisRule(double lead, double size, double total, bool flexLead, bool flexSize, bool flexTrail) {
    const double trail = total - lead - size;
    const int count = int(flexLead) + int(flexSize) + int(flexTrail);
    // With nothing flexible, or only the trailing margin, the offset and size do not depend on S
    // at all.
    if (count == 0 || (!flexLead && !flexSize))
        return {0, lead, 0, size};
    const double fixed = (flexLead ? 0 : lead) + (flexSize ? 0 : size) + (flexTrail ? 0 : trail);
    const double flexSum = (flexLead ? lead : 0) + (flexSize ? size : 0) + (flexTrail ? trail : 0);
    auto share = [&](bool flex, double extent) {
        // When the flexible parts are all of zero length there are no proportions to keep and the
        // division would fail, so they share equally.
        return flex ? (flexSum != 0 ? extent / flexSum : 1.0 / count) : 0;
    };
    const double sl = share(flexLead, lead), ss = share(flexSize, size);
    // Each flexible part is share·(S - fixed). With lead 10, size 80, total 100 and only the size
    // flexible, fixed is 20 and the share 1, giving size = S - 20: 180 in a superview of 200. With
    // lead 20, size 40, total 100 and both margins flexible, fixed is 40 and the lead's share
    // 20/60, so at S = 160 the lead is 40.
    return {sl, flexLead ? -fixed * sl : lead, ss, flexSize ? -fixed * ss : size};
}

// The horizontal and vertical rules for a view that translates its frame into constraints.
std::pair<AxisRule, AxisRule> frameRules(const UIView& view, const UIView& super) {
    // The frame is worked out from centre and bounds, taking the centre as the middle of the
    // bounds, instead of being read from the view's frame.
    const CGRect f{
        {view.center().x - view.bounds().size.width / 2, view.center().y - view.bounds().size.height / 2},
        view.bounds().size};
    const CGSize total = super.bounds().size;
    using A = UIViewAutoresizing;
    const A m = view.autoresizingMask();
    return {axisRule(f.origin.x, f.size.width, total.width, contains(m, A::flexibleLeftMargin),
                     contains(m, A::flexibleWidth), contains(m, A::flexibleRightMargin)),
            axisRule(f.origin.y, f.size.height, total.height, contains(m, A::flexibleTopMargin),
                     contains(m, A::flexibleHeight), contains(m, A::flexibleBottomMargin))};
}
} // namespace

LayoutEngine::LayoutEngine(UIView& root) : root_(root) {}

// Constraints keep a pointer to each engine they were added to, so the engine has to take itself
// off them before it goes.
LayoutEngine::~LayoutEngine() {
    clearAll();
}

LayoutEngine* LayoutEngine::engineOf(const UIView& root) {
    return root.layoutEngineIfPresent({});
}

void LayoutEngine::setNeedsRebuild(UIView& view) {
    view.notifyLayoutEngines({}, true);
}

// Empties the solver and everything that refers to it. viewOrder_, autoLayoutViews_ and rootEntry_
// point into items_, and origins_ is indexed by solver ids, so these have to go together. The root
// size edits and the rebuild flags are left alone; rebuild() resets them.
void LayoutEngine::clearAll() {
    for (auto& [c, entry] : constraints_)
        c->removeEngine(this);
    constraints_.clear();
    items_.clear();
    viewOrder_.clear();
    autoLayoutViews_.clear();
    rootEntry_ = nullptr;
    origins_.clear();
    changedConstants_.clear();
    changedItems_.clear();
    solver_.clear();
    solverConstraintCount_ = 0;
}

bool LayoutEngine::needsSolve() const {
    return rebuild_ || sizeDirty_ || corrupt_ || editsPending_ || !changedConstants_.empty() ||
           !changedItems_.empty();
}

// Whatever gives the engine something to solve marks its root, so the next layout pass
// comes to it.
void LayoutEngine::setNeedsRebuild() {
    rebuild_ = true;
    LayoutBranch::mark(root_);
}

// Only the need is noted here; the new size itself arrives as an argument of solve().
void LayoutEngine::rootSizeChanged() {
    sizeDirty_ = true;
    LayoutBranch::mark(root_);
}

// Constraints this engine does not hold are ignored. Broken ones are held too, so a new constant
// gives them another try. A constraint may be listed several times: solve() reads its constant
// when it gets there, so repeats set the same value.
void LayoutEngine::constantChanged(NSLayoutConstraint* c) {
    if (constraints_.count(c)) {
        changedConstants_.push_back(c);
        LayoutBranch::mark(root_);
    }
}

// Drops the raw pointers at once. The constraint's row stays in the solver until the rebuild
// requested here starts from an empty one.
void LayoutEngine::forgetConstraint(NSLayoutConstraint* c) {
    constraints_.erase(c);
    std::erase(changedConstants_, c);
    rebuild_ = true;
    LayoutBranch::mark(root_);
}

void LayoutEngine::itemChanged(UIView* view) {
    if (view == &root_)
        sizeDirty_ = true;
    // A view without an entry is listed only if it uses auto layout under this root.
    // applyItemChange() then finds no entry for it, and solve() answers with a rebuild that takes
    // the view in.
    if (entryOf(view) || (!view->translatesAutoresizingMaskIntoConstraints() && view->isDescendant(&root_)))
        changedItems_.push_back(view);
    if (needsSolve())
        LayoutBranch::mark(root_);
}

// Walks up from the view to the root. A boundary between the two hides the view, but the view's
// own boundary flag is not looked at, so a boundary view is still in scope while its subviews are
// not. The root is tested before the flag, so a root that is itself a boundary does not hide its
// content. A view outside the root's tree gives false.
bool LayoutEngine::inScope(const UIView* view) const {
    if (view == &root_)
        return true;
    for (auto s = view->superview(); s; s = s->superview()) {
        if (s.get() == &root_)
            return true;
        if (s->isLayoutEngineBoundary())
            return false;
    }
    return false;
}

// MARK: building

std::optional<CassowarySolver::ConstraintId>
LayoutEngine::addInternal(const Expression& e, Relation relation, UILayoutPriority priority,
                          const char* prefix, const LayoutItem* item, const char* suffix) {
    std::vector<CassowarySolver::ConstraintId> conflicts;
    auto id = solver_.add(e.terms, e.constant, relation, strengthFor(priority), &conflicts);
    if (!id) {
        reportConflict(describe({nullptr, prefix, item, suffix}), conflicts);
        // A row the engine itself needs is now absent. The flag makes solve() start over with a
        // rebuild instead of resolving the incomplete system.
        corrupt_ = true;
        return std::nullopt;
    }
    recordOrigin(*id, {nullptr, prefix, item, suffix});
    ++solverConstraintCount_;
    return id;
}

// Gives the solver a new constant for an existing row, and returns whether there was anything to
// change. edit.constant mirrors what the solver holds, so setting -320 twice costs nothing the
// second time and leaves editsPending_ alone. The solution is not valid again until resolve() has
// run.
bool LayoutEngine::setEdit(Edit& edit, double constant) {
    if (!edit.present || edit.constant == constant)
        return false;
    edit.constant = constant;
    solver_.setConstant(edit.id, constant);
    editsPending_ = true;
    return true;
}

// Returns the view's entry, creating it and those of its superviews on first use, or null when the
// view is out of scope. The recursion finishes the superview first, so viewOrder_ has every
// superview before its subviews, which applyFrames() depends on.
LayoutEngine::ItemEntry* LayoutEngine::ensureView(UIView* view) {
    if (auto it = items_.find(view); it != items_.end())
        return &it->second;
    if (!inScope(view))
        return nullptr;
    ItemEntry* super = nullptr;
    if (view != &root_) {
        super = ensureView(view->superview().get());
        if (!super)
            return nullptr;
    }
    // The address of this entry is kept in viewOrder_, autoLayoutViews_ and rootEntry_, so items_
    // must not move its entries when it grows.
    ItemEntry& e = items_[view];
    e.view = view->sharedFromThis();
    e.vars = {solver_.newVariable(), solver_.newVariable(), solver_.newVariable(), solver_.newVariable()};
    e.order = viewOrder_.size();
    // The third value is the superview's index in this same list; the root names itself.
    viewOrder_.push_back({view, &e, super ? super->order : e.order});
    if (view == &root_) {
        rootEntry_ = &e;
        // Pinning the root at (0, 0) fixes the origin that all other positions are measured from.
        addInternal({{{e.vars.x, 1}}, 0}, Relation::equal, 1000, "UIView-Encapsulated-Layout-Left", view, "");
        addInternal({{{e.vars.y, 1}}, 0}, Relation::equal, 1000, "UIView-Encapsulated-Layout-Top", view, "");
        applyRootSize();
        // The root gets intrinsic size constraints whichever way it is laid out: here if it
        // translates its mask, just below if it does not. It never gets frame constraints, since
        // its size is held by applyRootSize().
        if (view->translatesAutoresizingMaskIntoConstraints())
            addIntrinsicConstraints(*view, e);
    }
    if (!view->translatesAutoresizingMaskIntoConstraints())
        addIntrinsicConstraints(*view, e);
    else if (view != &root_)
        addFrameConstraints(*view, e);
    return &e;
}

LayoutEngine::ItemEntry* LayoutEngine::ensureItem(LayoutItem* item) {
    if (auto* view = dynamic_cast<UIView*>(item))
        return ensureView(view);
    if (auto it = items_.find(item); it != items_.end())
        return &it->second;
    auto* guide = dynamic_cast<UILayoutGuide*>(item);
    auto owner = guide ? guide->owningView() : nullptr;
    // A guide can only be placed relative to its owner, so it is refused when it has none or when
    // the owner is out of scope. Calling ensureView() first also ensures that
    // addGuideConstraints() finds the owner's variables.
    if (!owner || !ensureView(owner.get()))
        return nullptr;
    ItemEntry& e = items_[item];
    e.guide = guide;
    e.vars = {solver_.newVariable(), solver_.newVariable(), solver_.newVariable(), solver_.newVariable()};
    // System guides are tied to their owner by its insets. A custom guide gets its place only from
    // the constraints that mention it.
    if (guide->kind() != UILayoutGuide::Kind::custom)
        addGuideConstraints(*guide, e);
    return &e;
}

// Needs the root's entry to exist. Afterwards each dimension has one equality at the wanted
// priority, unless the solver refused it.
void LayoutEngine::applyRootSize() {
    auto& root = items_[&root_];
    // The size itself changes through setEdit. A change between optional priorities re-weighs the
    // constraint in place; only one to or from required replaces it (a required constraint has no
    // error to weigh), and then only in that dimension.
    auto hold = [&](Edit& edit, UILayoutPriority& held, CassowarySolver::Variable v, double size,
                    UILayoutPriority p, const char* what) {
        if (edit.present && held == p)
            return;
        // Only the weight changes here and the row keeps its old constant; solve() sends the new
        // size right afterwards.
        if (edit.present && !held.isRequired() && !p.isRequired() &&
            solver_.setStrength(edit.id, strengthFor(p))) {
            held = p;
            editsPending_ = true;
            return;
        }
        if (edit.present) {
            solver_.remove(edit.id);
            --solverConstraintCount_;
            edit.present = false;
        }
        // The row reads v - size = 0, hence the negated constant. A row added here already carries
        // the new size, so the setEdit() that follows in solve() finds nothing to do.
        if (auto id = addInternal({{{v, 1}}, -size}, Relation::equal, p, what, &root_, "")) {
            edit = {*id, -size, true};
            held = p;
        }
    };
    hold(rootWidth_, rootWidthHeld_, root.vars.w, rootSize_.width, rootWidthPriority_,
         "UIView-Encapsulated-Layout-Width");
    hold(rootHeight_, rootHeightHeld_, root.vars.h, rootSize_.height, rootHeightPriority_,
         "UIView-Encapsulated-Layout-Height");
}

// Writes the axis rules as four required rows. The superview's entry must exist already;
// ensureView() sees to that.
void LayoutEngine::addFrameConstraints(UIView& view, ItemEntry& e) {
    auto super = view.superview();
    const Vars& s = items_[super.get()].vars;
    const auto [h, v] = frameRules(view, *super);
    struct Part {
        CassowarySolver::Variable own, superPosition, superSize;
        double multiplier, constant;
        const char* what;
    };
    // Positions are in the root's coordinates, so x and y add the superview's own position to the
    // rule. Sizes need no such term: their superPosition is a filler that the loop skips from
    // index 2 on.
    const Part parts[4] = {{e.vars.x, s.x, s.w, h.alpha, h.beta, ".minX>"},
                           {e.vars.y, s.y, s.h, v.alpha, v.beta, ".minY>"},
                           {e.vars.w, CassowarySolver::Variable(-1), s.w, h.gamma, h.delta, ".width>"},
                           {e.vars.h, CassowarySolver::Variable(-1), s.h, v.gamma, v.delta, ".height>"}};
    for (int i = 0; i < 4; ++i) {
        const Part& p = parts[i];
        // The rule moves to the left side with its signs turned. For size = S - 20 the row is w -
        // superview.w + 20 = 0.
        Expression ex{{{p.own, 1}}, -p.constant};
        if (i < 2)
            ex.terms.push_back({p.superPosition, -1});
        if (p.multiplier != 0)
            ex.terms.push_back({p.superSize, -p.multiplier});
        if (auto id =
                addInternal(ex, Relation::equal, 1000, "NSAutoresizingMaskLayoutConstraint", &view, p.what))
            e.frame[i] = {*id, -p.constant, true};
        // Kept so that updateFrameConstraints() can tell a change of constant from a change of
        // coefficient.
        e.frameMultiplier[i] = p.multiplier;
    }
}

void LayoutEngine::updateFrameConstraints(UIView& view, ItemEntry& e) {
    auto super = view.superview();
    if (!super)
        return;
    const auto [h, v] = frameRules(view, *super);
    const double multipliers[4] = {h.alpha, v.alpha, h.gamma, v.gamma};
    const double constants[4] = {h.beta, v.beta, h.delta, v.delta};
    // An existing row can take a new constant but not a new coefficient, so a changed multiplier
    // needs a rebuild. A view with only a flexible width always has multiplier 1 and is edited in
    // place; one with both margins flexible, moved from lead 20 to 30 in 100 at size 40, goes from
    // 1/3 to 1/2. All four are compared before the first edit, so the rows are never half updated.
    for (int i = 0; i < 4; ++i) {
        if (multipliers[i] != e.frameMultiplier[i]) {
            rebuild_ = true;
            return;
        }
    }
    for (int i = 0; i < 4; ++i)
        setEdit(e.frame[i], -constants[i]);
}

namespace {
UIEdgeInsets guideInsets(const UILayoutGuide& guide) {
    auto owner = guide.owningView();
    if (!owner)
        return {};
    return guide.kind() == UILayoutGuide::Kind::safeArea ? owner->safeAreaInsets()
                                                         : owner->effectiveLayoutMargins();
}
} // namespace

// Position is the owner's plus the inset, and size is the owner's minus both insets: in an owner
// 320 wide with 16 on each side, the guide is 288 wide. updateGuideConstraints() must use the same
// signs and the same order of rows.
void LayoutEngine::addGuideConstraints(UILayoutGuide& guide, ItemEntry& e) {
    const Vars& o = items_[guide.owningView().get()].vars;
    const UIEdgeInsets i = guideInsets(guide);
    const Expression parts[4] = {{{{e.vars.x, 1}, {o.x, -1}}, -i.left},
                                 {{{e.vars.y, 1}, {o.y, -1}}, -i.top},
                                 {{{e.vars.w, 1}, {o.w, -1}}, i.left + i.right},
                                 {{{e.vars.h, 1}, {o.h, -1}}, i.top + i.bottom}};
    const char* what[4] = {".left>", ".top>", ".width>", ".height>"};
    for (int k = 0; k < 4; ++k)
        if (auto id = addInternal(parts[k], Relation::equal, 1000, "", &guide, what[k]))
            e.frame[k] = {*id, parts[k].constant, true};
}

bool LayoutEngine::updateGuideConstraints(ItemEntry& e) {
    if (!e.guide || e.guide->kind() == UILayoutGuide::Kind::custom)
        return false;
    const UIEdgeInsets i = guideInsets(*e.guide);
    // Each setEdit() stands to the left of the || so that it runs even when an earlier one has
    // already changed something.
    bool changed = setEdit(e.frame[0], -i.left);
    changed = setEdit(e.frame[1], -i.top) || changed;
    changed = setEdit(e.frame[2], i.left + i.right) || changed;
    changed = setEdit(e.frame[3], i.top + i.bottom) || changed;
    return changed;
}

// Each axis with an intrinsic length gets two inequalities. With width 100, hugging 250 and
// compression resistance 750, each point wider costs 100 and each point narrower a million, so the
// view stretches long before it is squeezed. An axis without an intrinsic length gets neither row.
// Priorities are read only here, so updateIntrinsicConstraints() does not pick up a new one.
void LayoutEngine::addIntrinsicConstraints(UIView& view, ItemEntry& e) {
    const CGSize size = view.intrinsicContentSize();
    e.widthDependentHeight = view.intrinsicHeightDependsOnWidth();
    auto add = [&](int index, CassowarySolver::Variable v, double value, Relation r, UILayoutPriority p,
                   const char* what) {
        if (auto id = addInternal({{{v, 1}}, -value}, r, p, "NSContentSizeLayoutConstraint", &view, what))
            e.intrinsic[index] = {*id, -value, true};
    };
    using Axis = NSLayoutConstraintAxis;
    if (size.width != UIView::noIntrinsicMetric) {
        add(0, e.vars.w, size.width, Relation::greaterThanOrEqual,
            view.contentCompressionResistancePriority(Axis::horizontal), ".width (compression)>");
        add(1, e.vars.w, size.width, Relation::lessThanOrEqual, view.contentHuggingPriority(Axis::horizontal),
            ".width (hugging)>");
    }
    if (size.height != UIView::noIntrinsicMetric) {
        add(2, e.vars.h, size.height, Relation::greaterThanOrEqual,
            view.contentCompressionResistancePriority(Axis::vertical), ".height (compression)>");
        add(3, e.vars.h, size.height, Relation::lessThanOrEqual, view.contentHuggingPriority(Axis::vertical),
            ".height (hugging)>");
    }
}

void LayoutEngine::updateIntrinsicConstraints(UIView& view, ItemEntry& e) {
    const CGSize size = view.intrinsicContentSize();
    const bool hasWidth = size.width != UIView::noIntrinsicMetric;
    const bool hasHeight = size.height != UIView::noIntrinsicMetric;
    // Rows cannot appear or vanish through an edit, so gaining or losing an intrinsic length on
    // either axis needs a rebuild. Indexes 0 and 2 speak for their pairs.
    if (hasWidth != e.intrinsic[0].present || hasHeight != e.intrinsic[2].present ||
        e.widthDependentHeight != view.intrinsicHeightDependsOnWidth()) {
        rebuild_ = true;
        return;
    }
    if (hasWidth) {
        setEdit(e.intrinsic[0], -size.width);
        setEdit(e.intrinsic[1], -size.width);
    }
    if (hasHeight) {
        double height = size.height;
        // Keep a width-dependent height measured at the width it was last solved at.
        if (e.widthDependentHeight)
            height = view.intrinsicContentHeight(solver_.value(e.vars.w));
        setEdit(e.intrinsic[2], -height);
        setEdit(e.intrinsic[3], -height);
    }
}

// Appends k times the attribute to `out` in the item's variables: the right edge with k = -1 gives
// -x - w, and centerX with k = 1 gives x + w/2. Baselines count as the top and bottom edges. On
// first use the item also enters the solver with its own rows, an effect that rebuild() relies on.
// Returns false for an item out of scope or an attribute with no expression.
bool LayoutEngine::expressionFor(LayoutItem* item, NSLayoutAttribute attribute, double k, Expression& out) {
    const NSLayoutAttribute plain = withoutMargin(attribute);
    if (plain != attribute) {
        auto* view = dynamic_cast<UIView*>(item);
        if (!view)
            return false;
        item = view->layoutMarginsGuide().get();
    }
    ItemEntry* e = ensureItem(item);
    if (!e)
        return false;
    const Vars& v = e->vars;
    switch (plain) {
    case NSLayoutAttribute::left:
    case NSLayoutAttribute::leading:
        out.terms.push_back({v.x, k});
        break;
    case NSLayoutAttribute::right:
    case NSLayoutAttribute::trailing:
        out.terms.push_back({v.x, k});
        out.terms.push_back({v.w, k});
        break;
    case NSLayoutAttribute::top:
    case NSLayoutAttribute::firstBaseline:
        out.terms.push_back({v.y, k});
        break;
    case NSLayoutAttribute::bottom:
    case NSLayoutAttribute::lastBaseline:
        out.terms.push_back({v.y, k});
        out.terms.push_back({v.h, k});
        break;
    case NSLayoutAttribute::centerX:
        out.terms.push_back({v.x, k});
        out.terms.push_back({v.w, k / 2});
        break;
    case NSLayoutAttribute::centerY:
        out.terms.push_back({v.y, k});
        out.terms.push_back({v.h, k / 2});
        break;
    case NSLayoutAttribute::width:
        out.terms.push_back({v.w, k});
        break;
    case NSLayoutAttribute::height:
        out.terms.push_back({v.h, k});
        break;
    default:
        return false;
    }
    return true;
}

// Returns false only when the solver refuses the constraint. One whose item is gone or out of
// scope is passed over with true: it is not broken, and it is not recorded, so later changes of
// its constant are ignored.
bool LayoutEngine::addUserConstraint(const std::shared_ptr<NSLayoutConstraint>& c) {
    auto first = c->firstItem();
    auto second = c->secondItem();
    Expression e;
    if (!first || !expressionFor(first.get(), c->firstAttribute(), 1, e))
        return true;
    if (c->secondAttribute() != NSLayoutAttribute::notAnAttribute) {
        if (!second || !expressionFor(second.get(), c->secondAttribute(), -c->multiplier(), e))
            return true;
    }
    // Everything is brought to the left side: a.width = 0.5·b.width + 8 becomes a.w - 0.5·b.w - 8
    // = 0. That is why solve() also negates a changed constant.
    e.constant = -c->constant();
    std::vector<CassowarySolver::ConstraintId> conflicts;
    auto id =
        solver_.add(e.terms, e.constant, relationFor(c->relation()), strengthFor(c->priority()), &conflicts);
    if (!id) {
        // Each broken constraint is reported once, however often the system is rebuilt.
        if (!c->hasBeenReportedBroken())
            reportConflict(c->description(), conflicts);
        c->setReportedBroken();
        return false;
    }
    ++solverConstraintCount_;
    c->addEngine(this);
    constraints_[c.get()] = {c, *id, false};
    recordOrigin(*id, {c.get(), "", nullptr, ""});
    return true;
}

// The list is indexed by solver id, so that the ids returned with a conflict lead straight to a
// description.
void LayoutEngine::recordOrigin(CassowarySolver::ConstraintId id, const Origin& origin) {
    if (origins_.size() <= id)
        origins_.resize(id + 1);
    origins_[id] = origin;
}

// Names are made only when a conflict is reported: building them for every constraint would
// cost more than solving.
std::string LayoutEngine::describe(const Origin& o) const {
    if (o.user)
        return o.user->description();
    std::string out = "<";
    out.append(o.prefix);
    if (o.item) {
        // Guide rows have an empty prefix, so their names start directly with the item.
        if (*o.prefix)
            out.append(" ");
        out.append(o.item->layoutItemDescription());
    }
    out.append(o.suffix).append(">");
    return out;
}

void LayoutEngine::reportConflict(const std::string& breaking,
                                  const std::vector<CassowarySolver::ConstraintId>& conflicts) {
    std::string message =
        "Unable to simultaneously satisfy constraints.\n\tProbably at least one of the constraints in the "
        "following list is one you don't want.\n(\n";
    for (auto id : conflicts)
        if (id < origins_.size())
            message += "    \"" + describe(origins_[id]) + "\",\n";
    message += "    \"" + breaking + "\"\n)\n\nWill attempt to recover by breaking constraint \n" + breaking;
    LayoutLog::write(message);
}

void LayoutEngine::rebuild() {
    clearAll();
    corrupt_ = false;
    // The old ids belong to the solver just cleared. Left present, they would make applyRootSize()
    // try to keep or remove rows that no longer exist, so this comes before ensureView().
    rootWidth_ = rootHeight_ = {};
    ensureView(&root_);
    std::vector<std::shared_ptr<NSLayoutConstraint>> collected;
    // Every auto-layout view and every held constraint in scope, superviews first.
    std::vector<UIView*> stack{&root_};
    while (!stack.empty()) {
        UIView* v = stack.back();
        stack.pop_back();
        // These views get an entry even if no constraint mentions them, so that their intrinsic
        // size is solved and their frame applied.
        if (v != &root_ && !v->translatesAutoresizingMaskIntoConstraints()) {
            autoLayoutViews_.emplace_back(v, ensureView(v));
        }
        // A boundary view is laid out here as an item, but neither the constraints it holds nor
        // its subviews belong to this engine.
        if (v != &root_ && v->isLayoutEngineBoundary())
            continue;
        for (const auto& c : v->heldConstraints({}))
            if (c->isActive())
                collected.push_back(c);
        const auto& subs = v->subviews();
        // The stack hands back the last view pushed, so pushing in reverse visits subviews in
        // their own order.
        for (auto it = subs.rbegin(); it != subs.rend(); ++it)
            stack.push_back(it->get());
    }
    // The order decides which of two clashing required constraints survives: the one activated
    // first is in the solver already, and the later one is refused.
    std::sort(collected.begin(), collected.end(),
              [](const auto& a, const auto& b) { return a->activationOrder() < b->activationOrder(); });
    // Items first, so the frames of views that translate them are in before any constraint.
    for (const auto& c : collected) {
        // The terms are thrown away; the calls are made for the items that ensureItem() creates.
        // With the engine's own required rows in first, a clash breaks the user's constraint and
        // not a view's frame.
        Expression scratch;
        if (auto a = c->firstItem())
            expressionFor(a.get(), c->firstAttribute(), 1, scratch);
        if (auto b = c->secondItem())
            expressionFor(b.get(), c->secondAttribute(), 1, scratch);
    }
    // A refused constraint leaves the solver as it was, so one pass adds every constraint that
    // fits and breaks the others.
    std::vector<std::shared_ptr<NSLayoutConstraint>> broken;
    for (const auto& c : collected)
        if (!addUserConstraint(c))
            broken.push_back(c);
    // addInternal() may have set the flag again during this build. Left on, it would make
    // needsSolve() stay true and every later solve() rebuild.
    corrupt_ = false;
    // Broken constraints stay active; they are tried again on the next rebuild.
    for (const auto& c : broken) {
        // Registered like the others, so that clearAll() can undo it. The id 0 is only a filler:
        // solve() checks the broken flag before it uses an id.
        c->addEngine(this);
        constraints_[c.get()] = {c, 0, true};
    }
    rebuild_ = false;
    sizeDirty_ = false;
    changedConstants_.clear();
    changedItems_.clear();
}

// MARK: solving

LayoutEngine::ItemEntry* LayoutEngine::entryOf(const UIView* view) {
    if (view == &root_)
        return rootEntry_; // changed at every placement of a cell
    const auto it = items_.find(view);
    return it == items_.end() ? nullptr : &it->second;
}

// Brings the rows of a changed view, and of its system guides, up to date. False means the view
// has no entry yet; a change that edits cannot express sets rebuild_ and still returns true.
bool LayoutEngine::applyItemChange(UIView* view) {
    ItemEntry* entry = entryOf(view);
    if (!entry)
        return false;
    if (view != &root_ && view->translatesAutoresizingMaskIntoConstraints())
        updateFrameConstraints(*view, *entry);
    else
        updateIntrinsicConstraints(*view, *entry);
    for (auto* guide : view->existingSystemGuides({}))
        if (auto g = items_.find(guide); guide && g != items_.end())
            updateGuideConstraints(g->second);
    return true;
}

void LayoutEngine::solve(CGSize size, UILayoutPriority widthPriority, UILayoutPriority heightPriority) {
    // A change of the root itself (its frame, as when a cell is placed at the size it was just
    // fitted to) is applied first: when it changes no edit, a layout at the solved size finds
    // nothing to do below.
    if (!rebuild_ && !corrupt_ && !changedItems_.empty() &&
        std::all_of(changedItems_.begin(), changedItems_.end(), [&](UIView* v) { return v == &root_; })) {
        if (!applyItemChange(&root_))
            rebuild_ = true;
        changedItems_.clear();
    }
    const bool unchanged =
        !rebuild_ && !corrupt_ && !editsPending_ && changedConstants_.empty() && changedItems_.empty();
    // Nothing changed, or a fitted cell is now given exactly the size it asked for: the last
    // solution is still optimal (it already meets the new size), so there is nothing to solve.
    if (unchanged && solved_ &&
        ((size == rootSize_ && widthPriority == rootWidthPriority_ &&
          heightPriority == rootHeightPriority_) ||
         (widthPriority.isRequired() && heightPriority.isRequired() && size == solvedRootSize()))) {
        // The stored size and priorities stay as they were, because they describe what the
        // solver's root rows hold; the next call has to compare against those.
        sizeDirty_ = false;
        return;
    }
    solved_ = true;
    // Has to be worked out before the stored priorities are overwritten below.
    const bool prioritiesChanged =
        widthPriority != rootWidthPriority_ || heightPriority != rootHeightPriority_;
    rootSize_ = size;
    rootWidthPriority_ = widthPriority;
    rootHeightPriority_ = heightPriority;
    // A rebuild reads the stored size, the constants and the views afresh, so edits are worth
    // making only when none is due.
    if (!rebuild_ && !corrupt_) {
        if (prioritiesChanged)
            applyRootSize();
        setEdit(rootWidth_, -size.width);
        setEdit(rootHeight_, -size.height);
        for (auto* c : changedConstants_) {
            auto it = constraints_.find(c);
            if (it == constraints_.end())
                continue;
            if (it->second.broken)
                rebuild_ = true; // try it again
            else
                solver_.setConstant(it->second.id, -c->constant());
        }
        for (auto* view : changedItems_) {
            if (!applyItemChange(view)) {
                rebuild_ = true; // a new auto-layout view
                break;
            }
        }
    }
    changedConstants_.clear();
    changedItems_.clear();
    sizeDirty_ = false;
    // resolve() is not called when a rebuild is already due. When it fails, the tableau cannot be
    // used any more and only a rebuild gives a solution again.
    if (rebuild_ || corrupt_ || !solver_.resolve())
        rebuild();
    // A new height can alter a width through other constraints, which alters the height again, so
    // the rounds are limited in case they never settle. Each round that changes a height is
    // followed by a resolve() or a rebuild, so the solution read afterwards includes the last
    // edits.
    for (int round = 0; round < 4 && resolveWidthDependentHeights(); ++round) {
        if (!solver_.resolve())
            rebuild();
    }
    // Cleared last because the rounds above set it through setEdit().
    editsPending_ = false;
}

// Measures each view with a width-dependent height at its solved width and edits both height rows
// where the result differs from what they hold. Returns whether another resolve() is needed.
bool LayoutEngine::resolveWidthDependentHeights() {
    bool changed = false;
    for (auto [view, entry] : autoLayoutViews_) {
        if (!entry || !entry->widthDependentHeight || !entry->intrinsic[2].present)
            continue;
        ItemEntry& e = *entry;
        // The width is tidied first, so that dust such as 199.9999999 for 200 cannot change the
        // measurement.
        const double height = view->intrinsicContentHeight(tidy(solver_.value(e.vars.w)));
        if (-e.intrinsic[2].constant == height)
            continue;
        setEdit(e.intrinsic[2], -height);
        setEdit(e.intrinsic[3], -height);
        changed = true;
    }
    return changed;
}

// Before the first build there is nothing solved, so the size last asked for is returned.
CGSize LayoutEngine::solvedRootSize() const {
    if (!rootEntry_)
        return rootSize_;
    return {tidy(solver_.value(rootEntry_->vars.w)), tidy(solver_.value(rootEntry_->vars.h))};
}

// In the root's coordinates, not the superview's. The solver may give a negative size when
// constraints push edges past each other; it is cut to 0 while the origin stays.
CGRect LayoutEngine::solvedFrame(const ItemEntry& e) const {
    return {tidy(solver_.value(e.vars.x)), tidy(solver_.value(e.vars.y)),
            std::max(0.0, tidy(solver_.value(e.vars.w))), std::max(0.0, tidy(solver_.value(e.vars.h)))};
}

bool LayoutEngine::applyFrames() {
    bool changed = false;
    // Each view's solved frame is read once, for itself and for its subviews.
    solvedFrames_.resize(viewOrder_.size());
    for (std::size_t i = 0; i < viewOrder_.size(); ++i) {
        const auto& [view, entry, superview] = viewOrder_[i];
        const CGRect own = solvedFrames_[i] = solvedFrame(*entry);
        // The root's frame is left to whoever places it; its solved frame is still stored above
        // for its subviews.
        if (view == &root_)
            continue;
        // A frame set while frames are being applied (a table giving its header the width it
        // was just given) wins over the solved one; the next solve takes it in.
        if (view->translatesAutoresizingMaskIntoConstraints() &&
            std::find(changedItems_.begin(), changedItems_.end(), view) != changedItems_.end())
            continue;
        // Already filled in, as superviews come first in viewOrder_. A view solved at x = 36 in a
        // superview at 16 gets 20; the difference is tidied again because subtracting can bring
        // dust back.
        const CGRect& parent = solvedFrames_[superview];
        const CGRect frame{tidy(own.origin.x - parent.origin.x), tidy(own.origin.y - parent.origin.y),
                           own.size.width, own.size.height};
        // The call stands before the || so that every view gets its frame, even after one has
        // reported a change.
        changed = view->applyLayoutFrame({}, frame) || changed;
    }
    for (auto& [item, e] : items_) {
        if (!e.guide)
            continue;
        auto owner = e.guide->owningView();
        // Checking the count first keeps the lookup below from inserting an entry while items_ is
        // being walked.
        if (!owner || !items_.count(owner.get()))
            continue;
        const CGRect g = solvedFrame(e), o = solvedFrame(items_[owner.get()]);
        e.guide->setLayoutFrame(
            {tidy(g.origin.x - o.origin.x), tidy(g.origin.y - o.origin.y), g.size.width, g.size.height});
        // Safe-area and margin insets follow the frames just applied; a change needs another solve.
        updateGuideConstraints(e);
    }
    // Reports changed view frames only. Insets that moved with them show up as pending edits
    // through needsSolve().
    return changed;
}

} // namespace UIKit
