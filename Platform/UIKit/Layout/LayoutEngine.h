#pragma once
// Solves one view tree's constraints: the tree under a root view (a window, a detached view,
// a cell marked as a layout boundary, or a view asked for its fitting size). It turns active
// constraints, frames of views that translate them, intrinsic sizes, guides and the root's
// size into a Cassowary system, keeps it between passes, and feeds later changes of constants,
// frames, intrinsic sizes and the root size in as edits. Structural changes rebuild it.

#include "UIKit/CGRect.h"
#include "UIKit/Layout/CassowarySolver.h"
#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/UILayoutPriority.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace UIKit {

class LayoutItem;
class NSLayoutConstraint;
class UILayoutGuide;
class UIView;

class LayoutEngine {
public:
    explicit LayoutEngine(UIView& root);
    ~LayoutEngine();
    LayoutEngine(const LayoutEngine&) = delete;
    LayoutEngine& operator=(const LayoutEngine&) = delete;

    void setNeedsRebuild();
    void constantChanged(NSLayoutConstraint* constraint);
    void forgetConstraint(NSLayoutConstraint* constraint);
    // A view's frame (when it translates it), intrinsic size, margins or safe area changed.
    void itemChanged(UIView* view);
    void rootSizeChanged();

    bool needsSolve() const;
    // Holds the root at `size` with the given priorities (required for a normal layout pass,
    // fitting priorities for systemLayoutSizeFitting) and solves.
    void solve(CGSize size, UILayoutPriority widthPriority, UILayoutPriority heightPriority);
    CGSize solvedRootSize() const;
    // Sets every solved view's frame (relative to its superview) and refreshes guide
    // constants that depend on frames (safe area); returns true when any frame changed.
    bool applyFrames();
    // True when the tree has anything for the engine to do (constraints or auto-layout views).
    bool hasContent() const { return !constraints_.empty() || !autoLayoutViews_.empty(); }
    std::size_t constraintCount() const { return solverConstraintCount_; }

    // For measurements: the engine of `root`'s tree (nullptr before its first layout pass), and
    // making every engine that holds `view` rebuild its system at the next pass.
    static LayoutEngine* engineOf(const UIView& root);
    static void setNeedsRebuild(UIView& view);

private:
    struct Vars {
        CassowarySolver::Variable x, y, w, h;
    };
    struct Edit {
        CassowarySolver::ConstraintId id = 0;
        double constant = 0;
        bool present = false;
    };
    struct ItemEntry {
        Vars vars{};
        std::weak_ptr<UIView> view; // for views
        UILayoutGuide* guide = nullptr;
        // Frame constraints (x, y, w, h) for a view that translates its frame, or the guide's
        // insets for the safe-area and margins guides.
        Edit frame[4];
        double frameMultiplier[4] = {0, 0, 0, 0};
        // Intrinsic size: width ≥, width ≤, height ≥, height ≤.
        Edit intrinsic[4];
        bool widthDependentHeight = false;
        std::size_t order = 0; // a view's index in viewOrder_
    };
    struct ConstraintEntry {
        std::shared_ptr<NSLayoutConstraint> constraint;
        CassowarySolver::ConstraintId id = 0;
        bool broken = false;
    };
    // Where a solver constraint came from, for conflict reports.
    struct Origin {
        NSLayoutConstraint* user = nullptr;
        const char* prefix = "";
        const LayoutItem* item = nullptr;
        const char* suffix = "";
    };
    struct Expression {
        std::vector<CassowarySolver::Term> terms;
        double constant = 0;
    };

    void rebuild();
    void clearAll();
    ItemEntry* ensureItem(LayoutItem* item);
    ItemEntry* ensureView(UIView* view);
    bool inScope(const UIView* view) const;
    void addFrameConstraints(UIView& view, ItemEntry& entry);
    void addGuideConstraints(UILayoutGuide& guide, ItemEntry& entry);
    void addIntrinsicConstraints(UIView& view, ItemEntry& entry);
    void updateFrameConstraints(UIView& view, ItemEntry& entry);
    bool updateGuideConstraints(ItemEntry& entry);
    void updateIntrinsicConstraints(UIView& view, ItemEntry& entry);
    ItemEntry* entryOf(const UIView* view);
    // Updates the system for a view whose frame, intrinsic size or guides changed; false when
    // the view is not in the system yet.
    bool applyItemChange(UIView* view);
    bool addUserConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
    bool expressionFor(LayoutItem* item, NSLayoutAttribute attribute, double coefficient, Expression& out);
    std::optional<CassowarySolver::ConstraintId> addInternal(const Expression& e,
                                                             CassowarySolver::Relation relation,
                                                             UILayoutPriority priority, const char* prefix,
                                                             const LayoutItem* item, const char* suffix);
    bool setEdit(Edit& edit, double constant);
    void applyRootSize();
    void recordOrigin(CassowarySolver::ConstraintId id, const Origin& origin);
    std::string describe(const Origin& origin) const;
    void reportConflict(const std::string& breaking,
                        const std::vector<CassowarySolver::ConstraintId>& conflicts);
    CGRect solvedFrame(const ItemEntry& entry) const;
    bool resolveWidthDependentHeights();

    UIView& root_;
    CassowarySolver solver_;
    std::unordered_map<const LayoutItem*, ItemEntry> items_;
    struct SolvedView {
        UIView* view;
        const ItemEntry* entry;
        std::size_t superview; // index of the superview's SolvedView (the root's own for the root)
    };
    std::vector<SolvedView> viewOrder_; // superviews first
    std::vector<CGRect> solvedFrames_;  // applyFrames' scratch, in the root's coordinates
    std::vector<std::pair<UIView*, ItemEntry*>> autoLayoutViews_;
    ItemEntry* rootEntry_ = nullptr;
    std::unordered_map<NSLayoutConstraint*, ConstraintEntry> constraints_;
    std::vector<Origin> origins_; // by solver constraint id
    std::vector<NSLayoutConstraint*> changedConstants_;
    std::vector<UIView*> changedItems_;
    Edit rootWidth_, rootHeight_;
    UILayoutPriority rootWidthHeld_, rootHeightHeld_; // the priorities rootWidth_/rootHeight_ have
    UILayoutPriority rootWidthPriority_ = UILayoutPriority::required();
    UILayoutPriority rootHeightPriority_ = UILayoutPriority::required();
    CGSize rootSize_;
    std::size_t solverConstraintCount_ = 0;
    bool rebuild_ = true;
    bool sizeDirty_ = true;
    bool corrupt_ = false;
    bool solved_ = false;
    bool editsPending_ = false; // constants changed in the tableau, not yet re-solved
};

} // namespace UIKit
