/*
 * Lays out a scrolling table of sections and rows, creating views just for the area around the
 * viewport and fitting self-sized heights once a view exists. Answers from the data source and
 * delegate become heights per section (ensureGeometry, makeSection), these are summed into
 * positions (computeOffsets), and updateVisible recycles, places and measures views in rounds
 * until nothing changes or the rounds run out. A false geometryValid_ means heights must be asked
 * for again, a true offsetsDirty_ that positions must be summed again. Setters and reloads mark
 * this state and request a layout, so code that reads positions calls ensureGeometry first and
 * then computeOffsets if needed. Anchors and offset shifts hold the content on screen still while
 * heights above it change.
 */
#include "UIKit/UITableView.h"

#include "Foundation/FatalError.h"
#include "UIKit/UILayoutPriority.h"
#include "UIKit/UITapGestureRecognizer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace UIKit {

namespace {
// Last resort for a row's estimate, when neither estimatedRowHeight_ nor rowHeight_ gives a usable
// positive number.
constexpr CGFloat defaultRowHeight = 44;
// 0 and the least normal magnitude collapse a header or footer.
bool collapses(CGFloat height) {
    // Negative heights pass this test too, so headerHeightFor never returns a negative fixed
    // height.
    return height <= DBL_MIN;
}
} // namespace

UITableView::UITableView(CGRect frame, Style style) : UIScrollView(frame), style_(style) {}

// The tap is wired here because sharedFromThis needs an owning shared_ptr, which doesn't exist yet
// while the constructor runs.
void UITableView::build() {
    UIScrollView::build();
    auto tap = std::make_shared<UITapGestureRecognizer>();
    // Touches still reach the views inside a cell after the tap is recognized.
    tap->setCancelsTouchesInView(false);
    // The table holds the recognizer, so a strong capture in its action would form a cycle and
    // keep the table alive forever.
    std::weak_ptr<UITableView> weak = std::static_pointer_cast<UITableView>(sharedFromThis());
    tap->addAction([weak](UIGestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (!self)
            return;
        // The location is in the table's own coordinates, whose origin moves with the scroll
        // offset, so it compares directly with content positions. A point outside the rows' bands
        // gives no path and the tap is ignored.
        if (auto path = self->indexPathForRow(recognizer.location(self.get())))
            self->userSelectRow(*path);
    });
    addGestureRecognizer(tap);
}

// The table locks the source before each use and doesn't own it, so the caller has to keep it
// alive. Geometry built after it is gone has zero sections.
void UITableView::setDataSource(const std::shared_ptr<UITableViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    reloadData();
}

void UITableView::setDelegate(const std::shared_ptr<UITableViewDelegate>& delegate) {
    delegate_ = delegate;
    // The scroll view gets the same object for its own callbacks, so the two must be set together.
    UIScrollView::setDelegate(delegate);
    reloadData();
}

// Each generated setter treats all sections as reloaded: the delegate is asked for heights again,
// and fitted row heights survive by index as placeholders. Shown cells aren't recycled here; the
// next layout pass resizes them.
#define TABLE_GEOMETRY_SETTER(name, field)                                                                   \
    void UITableView::name(CGFloat value) {                                                                  \
        field = value;                                                                                       \
        reloadAll_ = true;                                                                                   \
        geometryValid_ = false;                                                                              \
        setNeedsLayout();                                                                                    \
    }
TABLE_GEOMETRY_SETTER(setRowHeight, rowHeight_)
TABLE_GEOMETRY_SETTER(setEstimatedRowHeight, estimatedRowHeight_)
TABLE_GEOMETRY_SETTER(setSectionHeaderHeight, sectionHeaderHeight_)
TABLE_GEOMETRY_SETTER(setSectionFooterHeight, sectionFooterHeight_)
TABLE_GEOMETRY_SETTER(setEstimatedSectionHeaderHeight, estimatedSectionHeaderHeight_)
TABLE_GEOMETRY_SETTER(setEstimatedSectionFooterHeight, estimatedSectionFooterHeight_)
TABLE_GEOMETRY_SETTER(setSectionHeaderTopPadding, sectionHeaderTopPadding_)
#undef TABLE_GEOMETRY_SETTER

void UITableView::setSeparatorStyle(UITableViewCell::SeparatorStyle style) {
    separatorStyle_ = style;
    applySeparators();
}

void UITableView::setSeparatorColor(std::shared_ptr<UIColor> color) {
    // A null color selects the standard one, so applySeparator doesn't get a null color from here.
    separatorColor_ = color ? std::move(color) : UIColor::separator();
    applySeparators();
}

void UITableView::setSeparatorInset(const UIEdgeInsets& insets) {
    separatorInset_ = insets;
    applySeparators();
}

void UITableView::applySeparator(UITableViewCell& cell, const Foundation::IndexPath& path) const {
    const auto s = std::size_t(path.section());
    // Outside the plain style the last row of a section has no separator: of 3 rows, row 2 gives 2
    // + 1 == 3 and is left out. The size check keeps a path beyond the current sections from
    // indexing out of range.
    const bool lastInGroup = style_ != Style::plain && s < sections_.size() &&
                             std::size_t(path.row()) + 1 == sections_[s].rowHeights.size();
    cell.applyTableSeparator(separatorStyle_ == UITableViewCell::SeparatorStyle::singleLine && !lastInGroup,
                             separatorInset_, separatorColor_);
}

void UITableView::applySeparators() {
    for (auto& [path, cell] : cells_)
        applySeparator(*cell, path);
}

// Takes the most recently pooled cell for the identifier, or else builds one with the registered
// factory; null means nothing is registered. A new cell gets the identifier as its pool key, which
// is how enqueue later finds the way back to this pool.
std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const std::string& identifier) {
    auto& pool = pools_[identifier];
    if (!pool.empty()) {
        auto cell = std::static_pointer_cast<UITableViewCell>(pool.back());
        pool.pop_back();
        // Needed just for pooled cells, which still carry the content of their former row.
        cell->prepareForReuse();
        cell->setDequeued(true);
        return cell;
    }
    auto factory = cellFactories_.find(identifier);
    if (factory == cellFactories_.end())
        return nullptr;
    auto cell = factory->second();
    cell->setReusePoolKey(identifier);
    cell->setDequeued(true);
    return cell;
}

// The index path doesn't affect the choice of cell. What differs from the other overload is that a
// missing registration is fatal here instead of giving null.
std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const std::string& identifier,
                                                                  const Foundation::IndexPath&) {
    auto cell = dequeueReusableCell(identifier);
    if (!cell)
        Foundation::fatalError("unable to dequeue a cell with identifier " + identifier +
                               " - must register a nib or a class for the identifier");
    return cell;
}

std::shared_ptr<UITableViewHeaderFooterView>
UITableView::dequeueReusableHeaderFooterView(const std::string& identifier) {
    // Cells and header views share the pools_ map, so the prefix keeps equal identifiers apart;
    // without it the static_pointer_cast below could meet a cell. The factory lookup uses the
    // plain identifier.
    const std::string key = "header\n" + identifier;
    auto& pool = pools_[key];
    if (!pool.empty()) {
        auto view = std::static_pointer_cast<UITableViewHeaderFooterView>(pool.back());
        pool.pop_back();
        view->prepareForReuse();
        return view;
    }
    auto factory = headerFactories_.find(identifier);
    if (factory == headerFactories_.end())
        return nullptr;
    auto view = factory->second();
    view->setReusePoolKey(key);
    return view;
}

void UITableView::enqueue(const std::shared_ptr<UIView>& view) {
    view->removeFromSuperview();
    // A view that isn't reusable, or has no pool key, is just taken out of the table, and it ends
    // when its last owner lets go.
    if (auto reusable = std::dynamic_pointer_cast<UICollectionReusableView>(view);
        reusable && !reusable->reusePoolKey().empty()) {
        reusable->setDequeued(false);
        pools_[reusable->reusePoolKey()].push_back(reusable);
    }
}

void UITableView::setTableHeaderView(std::shared_ptr<UIView> view) {
    if (tableHeaderView_)
        tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_)
        addSubview(tableHeaderView_);
    // The header's height is where computeOffsets starts the first section, so a new header moves
    // all of them.
    offsetsDirty_ = true;
    layoutTableHeaderAndFooter();
    setNeedsLayout();
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view) {
    if (tableFooterView_)
        tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_)
        addSubview(tableFooterView_);
    // The footer isn't placed here, because its position depends on contentHeight_, which
    // computeOffsets must first bring up to date with the new footer's height.
    offsetsDirty_ = true;
    setNeedsLayout();
}

void UITableView::layoutTableHeaderAndFooter() {
    const CGFloat width = bounds().width();
    if (tableHeaderView_) {
        const CGRect frame = tableHeaderView_->frame();
        if (frame != CGRect{0, 0, width, frame.height()})
            tableHeaderView_->setFrame({0, 0, width, frame.height()});
    }
    if (tableFooterView_) {
        const CGRect frame = tableFooterView_->frame();
        // contentHeight_ already includes the footer, so it ends flush with the content: a height
        // of 1000 and a footer of 60 put it at y 940.
        const CGRect wanted{0, contentHeight_ - frame.height(), width, frame.height()};
        if (frame != wanted)
            tableFooterView_->setFrame(wanted);
    }
}

// Answers from the cached geometry; the data source is asked again after an invalidation.
std::int64_t UITableView::numberOfSections() {
    ensureGeometry();
    return std::int64_t(sections_.size());
}

std::int64_t UITableView::numberOfRows(std::int64_t inSection) {
    ensureGeometry();
    return inSection >= 0 && inSection < std::int64_t(sections_.size())
               ? std::int64_t(sections_[std::size_t(inSection)].rowHeights.size())
               : 0;
}

// The delegate's answer goes before the table's property, and automaticDimension from whichever
// applies switches to an estimate. A delegate answer of 30 gives 30, fixed; automaticDimension
// with an estimate of 28 gives 28, estimated, to be fitted when the view is shown.
CGFloat UITableView::headerHeightFor(std::int64_t section, bool footer, Sizing& sizing) {
    auto delegate = delegate_.lock();
    std::optional<CGFloat> asked = delegate ? (footer ? delegate->heightForFooterInSection(*this, section)
                                                      : delegate->heightForHeaderInSection(*this, section))
                                            : std::nullopt;
    const CGFloat height = asked.value_or(footer ? sectionFooterHeight_ : sectionHeaderHeight_);
    if (height != automaticDimension) {
        sizing = Sizing::fixed;
        return collapses(height) ? 0 : height;
    }
    sizing = Sizing::estimated;
    // Headers alone can have an estimate from the delegate; footers go straight to the table's
    // value.
    std::optional<CGFloat> estimate =
        !footer && delegate ? delegate->estimatedHeightForHeaderInSection(*this, section) : std::nullopt;
    const CGFloat fallback = footer ? estimatedSectionFooterHeight_ : estimatedSectionHeaderHeight_;
    const CGFloat value = estimate.value_or(fallback);
    // An estimate of 0 is still marked as estimated, so placeSupplementary asks for the view and
    // fits it.
    return value == automaticDimension || value < 0 ? 0 : value;
}

// Builds the heights of one section; positions are left to computeOffsets. The section's previous
// state comes in through keep, or null if there was none. With asEstimates set the section is
// being reloaded, so fitted heights return as placeholders to be fitted again.
UITableView::Section UITableView::makeSection(std::int64_t index, const Section* keep, bool asEstimates) {
    Section section;
    auto source = dataSource_.lock();
    auto delegate = delegate_.lock();
    // A missing source or a negative count gives an empty section.
    const std::int64_t rows =
        source ? std::max<std::int64_t>(0, source->numberOfRowsInSection(*this, index)) : 0;
    section.headerHeight = headerHeightFor(index, false, section.headerSizing);
    section.footerHeight = headerHeightFor(index, true, section.footerSizing);
    // A height fitted before (or remembered from then) keeps its place; a reload asks for it again.
    auto carry = [asEstimates](Sizing before, CGFloat height, Sizing& sizing, CGFloat& into) {
        // A height that is now fixed ignores its past, and an old estimate isn't worth keeping.
        // For a row fitted at 72 with an estimate of 44, a reload gives 72 as remembered, anything
        // else 72 as measured.
        if (sizing != Sizing::estimated || (before != Sizing::measured && before != Sizing::remembered))
            return;
        into = height;
        sizing = asEstimates ? Sizing::remembered : before;
    };
    // A reloaded section's header and footer start again from their estimates: a header view
    // fitted where it stood at its old height can come out taller than it fits from the estimate.
    if (keep && !asEstimates) {
        carry(keep->headerSizing, keep->headerHeight, section.headerSizing, section.headerHeight);
        carry(keep->footerSizing, keep->footerHeight, section.footerSizing, section.footerHeight);
    }
    // Padding needs a plain table, an explicit value and a header with some height;
    // automaticDimension counts as none.
    section.padding =
        style_ == Style::plain && sectionHeaderTopPadding_ != automaticDimension && section.headerHeight > 0
            ? sectionHeaderTopPadding_
            : 0;
    section.rowHeights.resize(std::size_t(rows));
    section.rowSizing.resize(std::size_t(rows));
    // Without a usable estimate a positive rowHeight_ stands in: an estimate of 0 with a row
    // height of 60 gives 60.
    const CGFloat estimate = estimatedRowHeight_ == automaticDimension || estimatedRowHeight_ <= 0
                                 ? (rowHeight_ > 0 ? rowHeight_ : defaultRowHeight)
                                 : estimatedRowHeight_;
    // Rows of a reloaded section keep their heights by index path; others only while the count holds.
    const bool keepRows = keep && (asEstimates || keep->rowHeights.size() == std::size_t(rows));
    for (std::int64_t r = 0; r < rows; ++r) {
        const Foundation::IndexPath path(r, index);
        const CGFloat height =
            (delegate ? delegate->heightForRowAt(*this, path) : std::nullopt).value_or(rowHeight_);
        const auto i = std::size_t(r);
        if (height != automaticDimension) {
            // A negative height would make rowTops fall from one row to the next, and the
            // upper_bound searches need it in ascending order.
            section.rowHeights[i] = std::max<CGFloat>(0, height);
            section.rowSizing[i] = Sizing::fixed;
        } else {
            section.rowHeights[i] =
                (delegate ? delegate->estimatedHeightForRowAt(*this, path) : std::nullopt).value_or(estimate);
            section.rowSizing[i] = Sizing::estimated;
            // Outside a reload a changed count means the indexes may have shifted, so fitted
            // heights are dropped rather than given to other rows. Going from 10 rows to 11 starts
            // all automatic rows from estimates, while a reload of the section still carries over
            // the first 10.
            if (keepRows && i < keep->rowSizing.size())
                carry(keep->rowSizing[i], keep->rowHeights[i], section.rowSizing[i], section.rowHeights[i]);
        }
    }
    return section;
}

void UITableView::ensureGeometry() {
    if (geometryValid_)
        return;
    // Set before the source and delegate are called, so a callback that asks this table for its
    // counts doesn't start the rebuild again.
    geometryValid_ = true;
    auto source = dataSource_.lock();
    const std::int64_t count = source ? std::max<std::int64_t>(0, source->numberOfSections(*this)) : 0;
    // The old sections move to a local that outlives the loop, because makeSection reads their
    // fitted heights while sections_ is refilled.
    std::vector<Section> old = std::move(sections_);
    sections_.clear();
    for (std::int64_t s = 0; s < count; ++s) {
        const Section* keep = s < std::int64_t(old.size()) ? &old[std::size_t(s)] : nullptr;
        sections_.push_back(makeSection(s, keep, reloadAll_ || sectionsToReload_.count(s)));
    }
    reloadAll_ = false;
    sectionsToReload_.clear();
    offsetsDirty_ = true;
}

// Sums heights from top to bottom; rowTops are relative to rowsTop. With a table header of 100, no
// padding, a section header of 30, rows of 44 and 60 and a footer of 20, the section has top 100,
// rowsTop 130, rowTops 0 and 44, and bottom 254, where the next section starts.
void UITableView::computeOffsets() {
    CGFloat y = tableHeaderView_ ? tableHeaderView_->frame().height() : 0;
    for (Section& section : sections_) {
        section.top = y;
        y += section.padding + section.headerHeight;
        section.rowsTop = y;
        section.rowTops.resize(section.rowHeights.size());
        CGFloat rowY = 0;
        for (std::size_t r = 0; r < section.rowHeights.size(); ++r) {
            section.rowTops[r] = rowY;
            rowY += section.rowHeights[r];
        }
        y += rowY + section.footerHeight;
        section.bottom = y;
    }
    contentHeight_ = y + (tableFooterView_ ? tableFooterView_->frame().height() : 0);
    // Cleared before setContentSize, since a clamped offset can lead into updateVisible, which
    // would compute the offsets again inside this call.
    offsetsDirty_ = false;
    const bool keeps = std::exchange(keepsAnchor_, true); // a shrinking content may clamp the offset
    setContentSize({bounds().width(), contentHeight_});
    // Restores the former value instead of writing false, so a caller that had set the flag itself
    // still has it set.
    keepsAnchor_ = keeps;
    layoutTableHeaderAndFooter();
}

// The first row that reaches below the top edge of the view (under any inset), while the content
// is scrolled away from its top.
std::optional<UITableView::Anchor> UITableView::anchorInView() {
    // At the top, within half a point, no anchor is taken, so rows that a reload adds there come
    // into view instead of staying above the edge.
    if (cells_.empty() || contentOffset().y <= minimumContentOffset().y + 0.5)
        return std::nullopt;
    if (offsetsDirty_)
        computeOffsets();
    const CGFloat edge = contentOffset().y + adjustedContentInset().top;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_[s];
        if (section.bottom <= edge)
            continue;
        const auto& tops = section.rowTops;
        // The row before the first one that starts below the edge is the one that can hold it:
        // with tops 0, 44 and 88 and the edge 50 into the rows, next points at 88 and r starts at
        // 1. If the edge lies in the section's footer, no row reaches below it and the next
        // section is tried.
        auto next = std::upper_bound(tops.begin(), tops.end(), edge - section.rowsTop);
        for (auto r = next == tops.begin() ? 0 : std::size_t(next - tops.begin()) - 1; r < tops.size(); ++r) {
            const CGFloat top = section.rowsTop + tops[r];
            if (top + section.rowHeights[r] > edge)
                return Anchor{Foundation::IndexPath(std::int64_t(r), std::int64_t(s)),
                              top - contentOffset().y};
        }
    }
    return std::nullopt;
}

// Puts the anchor's row (or the nearest row left: the last of an earlier section, the first of
// a later one) where the anchor was, as far as the content allows.
void UITableView::restoreAnchor(const Anchor& anchor) {
    const auto count = std::int64_t(sections_.size());
    const std::int64_t wanted = anchor.path.section();
    // The anchor's section may be gone, so the search starts at the nearest index left. With no
    // sections the inner max keeps the clamp's bounds in order and the loop doesn't run.
    const std::int64_t start = std::clamp<std::int64_t>(wanted, 0, std::max<std::int64_t>(0, count - 1));
    std::optional<Foundation::IndexPath> path;
    // Searches outward, the earlier section first: from section 2 the order is 2, 1, 3, 0, 4. At
    // distance 0 both candidates are the same section.
    for (std::int64_t distance = 0; distance < count && !path; ++distance)
        for (const std::int64_t s : {start - distance, start + distance}) {
            if (s < 0 || s >= count || path)
                continue;
            const auto rows = std::int64_t(sections_[std::size_t(s)].rowHeights.size());
            if (rows == 0)
                continue;
            // An anchor at row 7 of a section that now has 5 rows lands on row 4.
            const std::int64_t row = s == wanted  ? std::min(anchor.path.row(), rows - 1)
                                     : s < wanted ? rows - 1
                                                  : 0;
            path = Foundation::IndexPath(row, s);
        }
    if (!path)
        return;
    if (offsetsDirty_)
        computeOffsets();
    const Section& section = sections_[std::size_t(path->section())];
    // Reverses the subtraction in anchorInView: a row that stood 20 below the offset and now
    // starts at 630 gives y 610.
    const CGFloat y = section.rowsTop + section.rowTops[std::size_t(path->row())] - anchor.offset;
    // std::clamp requires low <= high, and for content shorter than the view the maximum could
    // fall below the minimum.
    const CGFloat low = minimumContentOffset().y, high = std::max(low, maximumContentOffset().y);
    setContentOffset({contentOffset().x, std::clamp(y, low, high)});
}

// The width is required while the compressed height has the low fitting priority, so the result is
// the smallest height the content's constraints allow at exactly this width.
CGFloat UITableView::measure(UIView& view, CGFloat width) const {
    return view
        .systemLayoutSizeFitting({width, layoutFittingCompressedSize.height}, UILayoutPriority::required(),
                                 UILayoutPriority::fittingSizeLevel())
        .height;
}

void UITableView::placeWithoutAnimation(UIView& view, const CGRect& frame) const {
    if (!animatingUpdates_) {
        view.setFrame(frame);
        return;
    }
    // A view that comes into the table during an animated update starts where it belongs (its
    // content laid out there too) instead of sliding in from where it was last used.
    UIView::performWithoutAnimation([&] {
        view.setFrame(frame);
        view.layoutIfNeeded();
    });
}

// The negative inset widens the area above and below the viewport, so rows just off screen already
// have cells. Lookups of visible rows therefore test against the plain bounds instead.
CGRect UITableView::visibleRect() const {
    return bounds().insetBy(0, -visibleMargin);
}

// Drops the view outside the area, gets it from the delegate inside, and fits it while its height
// is an estimate. A changed height is stored and sets dirty, and the frame waits for the next
// round because the positions no longer hold.
void UITableView::placeSupplementary(std::int64_t s, bool footer, const CGRect& area, bool& dirty) {
    Section& section = sections_[std::size_t(s)];
    const CGFloat height = footer ? section.footerHeight : section.headerHeight;
    Sizing& sizing = footer ? section.footerSizing : section.headerSizing;
    const CGFloat naturalTop = footer ? section.bottom - section.footerHeight : section.top + section.padding;
    CGFloat top = naturalTop;
    // Plain tables keep the header of the section in view pinned to the top edge.
    if (!footer && style_ == Style::plain) {
        const CGFloat edge = contentOffset().y + adjustedContentInset().top;
        // The header follows the edge until the section's end pushes it out. With a natural top of
        // 300, an edge at 500, a section bottom at 520, no footer and a height of 40, min(500,
        // 480) puts it at 480, partly above the edge.
        top = std::max(naturalTop, std::min(edge, section.bottom - section.footerHeight - height));
    }
    const CGRect frame{0, top, bounds().width(), height};
    const auto key = std::make_pair(s, footer);
    // A height of 0 counts as in view while it awaits fitting, since the view has to exist before
    // it can be measured.
    const bool inView =
        (height > 0 || awaitsMeasuring(sizing)) && frame.maxY() >= area.minY() && frame.minY() <= area.maxY();
    auto found = headers_.find(key);
    if (!inView) {
        if (found != headers_.end()) {
            enqueue(found->second);
            headers_.erase(found);
        }
        return;
    }
    std::shared_ptr<UIView> view;
    if (found != headers_.end()) {
        view = found->second;
    } else {
        auto delegate = delegate_.lock();
        view = delegate ? (footer ? delegate->viewForFooterInSection(*this, s)
                                  : delegate->viewForHeaderInSection(*this, s))
                        : nullptr;
        if (!view) {
            // With no view to fit, an automatic height falls to 0 and counts as measured, so the
            // delegate isn't asked on each pass. A fixed height keeps its empty space.
            if (awaitsMeasuring(sizing) && height != 0) {
                (footer ? section.footerHeight : section.headerHeight) = 0;
                dirty = true;
            }
            sizing = awaitsMeasuring(sizing) ? Sizing::measured : sizing;
            return;
        }
        placeWithoutAnimation(*view, frame);
        addSubview(view);
        headers_[key] = view;
    }
    if (awaitsMeasuring(sizing)) {
        const CGFloat measured = measure(*view, bounds().width());
        sizing = Sizing::measured;
        // The tolerance stops small rounding differences from causing another round: an estimate
        // of 28 fitted at 28.2 stays 28, while a fit of 40 is stored.
        if (std::abs(measured - height) > 0.25) {
            (footer ? section.footerHeight : section.headerHeight) = measured;
            dirty = true;
            return;
        }
    }
    if (view->frame() != frame)
        view->setFrame(frame);
    bringSubviewToFront(view); // headers over rows
}

void UITableView::updateVisible() {
    // Changing the content size or offset below can come back here through didChangeContentOffset.
    // The flag ends that nested call, and the next round reads the new offset.
    if (updating_)
        return;
    updating_ = true;
    ensureGeometry();
    VisiblePass pass;
    // The locked pointers keep the source and delegate alive for all rounds, even if a callback
    // releases their last other owner.
    pass.source = dataSource_.lock();
    pass.delegate = delegate_.lock();
    pass.width = bounds().width();
    if (pass.width != measuredWidth_)
        remeasureAtWidth(pass.width);
    // Taken out so that it is applied once. It needs the new sections from ensureGeometry, as the
    // anchor's row is looked up among them.
    if (auto anchor = std::exchange(reloadAnchor_, std::nullopt))
        restoreAnchor(*anchor);
    // Rows whose measured height differs from their estimate move what follows; a few rounds
    // settle it.
    for (int round = 0; round < 8; ++round) {
        if (offsetsDirty_)
            computeOffsets();
        pass.area = visibleRect();
        pass.viewTop = contentOffset().y;
        pass.dirty = false;
        pass.anchorShift = 0;
        // Comes before showSections, so the cells that left the area are already in the pools when
        // the data source dequeues new ones.
        recycleRowsOutside(pass);
        showSections(pass);
        if (!pass.dirty)
            break;
        offsetsDirty_ = true;
        if (pass.anchorShift != 0) {
            // The content size has to include the new height before the offset moves. If a row
            // above the top edge is fitted at 60 instead of 44, the offset grows by 16 and the
            // rows below it stay where they were on screen.
            computeOffsets();
            setContentOffset({contentOffset().x, contentOffset().y + pass.anchorShift});
        }
    }
    updating_ = false;
}

// Self-sized heights were fitted at the old width.
void UITableView::remeasureAtWidth(CGFloat width) {
    // The old height stays as a placeholder, closer to the final one than a general estimate, so
    // positions shift less until the row is fitted again.
    for (Section& section : sections_)
        for (std::size_t r = 0; r < section.rowSizing.size(); ++r)
            if (section.rowSizing[r] == Sizing::measured)
                section.rowSizing[r] = Sizing::remembered;
    measuredWidth_ = width;
    offsetsDirty_ = true;
}

// Rows that left the area go back to the pools.
void UITableView::recycleRowsOutside(const VisiblePass& pass) {
    for (auto it = cells_.begin(); it != cells_.end();) {
        const auto& path = it->first;
        // A cell can outlast its row when counts shrink. Such a path is beyond the current
        // sections or rows, so its position must not be read and the cell is recycled.
        bool keep = path.section() < std::int64_t(sections_.size()) &&
                    path.row() < std::int64_t(sections_[std::size_t(path.section())].rowHeights.size());
        if (keep) {
            const Section& section = sections_[std::size_t(path.section())];
            const CGFloat top = section.rowsTop + section.rowTops[std::size_t(path.row())];
            keep = top < pass.area.maxY() &&
                   top + section.rowHeights[std::size_t(path.row())] > pass.area.minY();
        }
        if (keep) {
            ++it;
            continue;
        }
        // path refers to the key inside the map, so the delegate has to be told before the entry
        // is erased.
        if (pass.delegate)
            pass.delegate->didEndDisplaying(*this, *it->second, path);
        enqueue(it->second);
        it = cells_.erase(it);
    }
}

// Headers, rows and footers of the sections in the area, until a measured height changes the
// geometry.
void UITableView::showSections(VisiblePass& pass) {
    // Stops once a height has changed, because the sections below are still placed by the old
    // offsets.
    for (std::int64_t s = 0; s < std::int64_t(sections_.size()) && !pass.dirty; ++s) {
        const Section& section = sections_[std::size_t(s)];
        if (section.bottom < pass.area.minY() || section.top > pass.area.maxY()) {
            const CGRect nowhere{0, -1e12, 0, 0}; // drops shown header and footer views
            // With this rectangle the inView test fails, so these calls neither create nor measure
            // a view.
            placeSupplementary(s, false, nowhere, pass.dirty);
            placeSupplementary(s, true, nowhere, pass.dirty);
            continue;
        }
        // A header or footer above the top edge that changes keeps what is on screen in place,
        // as a row does.
        auto place = [&](bool footer) {
            // A reference, so that after placeSupplementary it gives the new height to compare
            // with before.
            const CGFloat& height = footer ? section.footerHeight : section.headerHeight;
            const CGFloat before = height;
            // The natural top and not the pinned one: a header pinned on screen whose own place is
            // above the top edge still pushes the rows down when it grows.
            const CGFloat top = footer ? section.bottom - height : section.top + section.padding;
            placeSupplementary(s, footer, pass.area, pass.dirty);
            if (height != before && top < pass.viewTop)
                pass.anchorShift += height - before;
        };
        place(false);
        showRows(s, pass);
        // A row with a new height makes section.bottom stale, so the footer waits for the next
        // round.
        if (!pass.dirty)
            place(true);
    }
}

// One section's rows in the area, from the first one the area reaches.
void UITableView::showRows(std::int64_t s, VisiblePass& pass) {
    Section& section = sections_[std::size_t(s)];
    const auto& tops = section.rowTops;
    auto first = std::upper_bound(tops.begin(), tops.end(), pass.area.minY() - section.rowsTop);
    std::size_t r = first == tops.begin() ? 0 : std::size_t(first - tops.begin()) - 1;
    for (; r < tops.size() && section.rowsTop + tops[r] < pass.area.maxY(); ++r) {
        const Foundation::IndexPath path(std::int64_t(r), s);
        const CGFloat top = section.rowsTop + tops[r];
        if (top + section.rowHeights[r] <= pass.area.minY() && section.rowHeights[r] > 0)
            continue;
        auto found = cells_.find(path);
        const bool fresh = found == cells_.end();
        if (fresh && !pass.source)
            break;
        auto cell = fresh ? makeCell(*pass.source, path) : found->second;
        applySeparator(*cell, path); // the last row of a section may have changed
        placeRow(*cell, section, r, fresh, pass);
        if (fresh) {
            // The delegate gets the cell after placeRow has given it a frame and before it becomes
            // a subview.
            if (pass.delegate)
                pass.delegate->willDisplay(*this, *cell, path);
            // Index 0 puts the cell behind the other subviews, so it can't cover a pinned header.
            insertSubview(cell, 0);
            // Stored even in a dirty pass, so that the next round can find the cell instead of
            // asking the source for another.
            cells_[path] = cell;
        }
        if (pass.dirty)
            break;
    }
}

std::shared_ptr<UITableViewCell> UITableView::makeCell(UITableViewDataSource& source,
                                                       const Foundation::IndexPath& path) {
    auto cell = source.cellForRowAt(*this, path);
    if (!cell)
        Foundation::fatalError("UITableView dataSource returned a nil cell for row at index path");
    // A recycled cell may still show the selection of its former row, so the state is set either
    // way.
    cell->setSelected(selected_ == path, false);
    return cell;
}

// Gives a row's cell its frame, measuring it first while its height is an estimate; a measured
// height that differs is kept and marks the pass dirty.
void UITableView::placeRow(UITableViewCell& cell, Section& section, std::size_t r, bool fresh,
                           VisiblePass& pass) {
    const CGFloat top = section.rowsTop + section.rowTops[r];
    if (fresh)
        placeWithoutAnimation(cell, {0, top, pass.width, section.rowHeights[r]});
    if (awaitsMeasuring(section.rowSizing[r])) {
        // A shown cell keeps its frame while animating, so it moves from where it was.
        if (!fresh && !animatingUpdates_)
            cell.setFrame({0, top, pass.width, section.rowHeights[r]});
        const CGFloat measured = measure(cell, pass.width);
        section.rowSizing[r] = Sizing::measured;
        // An estimate of 44 fitted at 71.5 is replaced and, if the row starts above the view's
        // top, adds 27.5 to the shift. A fit of 44.1 is ignored and 44 counts as measured.
        if (std::abs(measured - section.rowHeights[r]) > 0.25) {
            // A row above the top edge that changes keeps what is on screen in place.
            if (top < pass.viewTop)
                pass.anchorShift += measured - section.rowHeights[r];
            section.rowHeights[r] = measured;
            pass.dirty = true;
        }
    }
    // In a dirty pass the row takes its new height at once, while the rows after it move in the
    // next round.
    const CGRect frame{0, top, pass.width, section.rowHeights[r]};
    if (cell.frame() != frame)
        cell.setFrame(frame);
}

void UITableView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    updateVisible();
}

void UITableView::didChangeContentOffset() {
    UIScrollView::didChangeContentOffset();
    // An offset that someone sets after a reload (a scroll to a row, a drag) wins over the anchor.
    if (!updating_ && !keepsAnchor_)
        reloadAnchor_.reset();
    // Scrolling recycles and shows rows at once, without waiting for a layout pass.
    updateVisible();
}

void UITableView::safeAreaInsetsDidChange() {
    // New insets can move the offset by themselves. The flag keeps didChangeContentOffset from
    // taking that for a scroll and dropping the anchor.
    const bool keeps = std::exchange(keepsAnchor_, true);
    UIScrollView::safeAreaInsetsDidChange();
    keepsAnchor_ = keeps;
}

// The header and footer take a new width at once, also when a solved layout resizes the
// table: a controller that fits its header's height after its own layout pass (before the
// table's) then fits it at the table's width.
void UITableView::boundsSizeChanged(CGSize oldSize) {
    UIScrollView::boundsSizeChanged(oldSize);
    // The content size takes its width from the bounds, so computeOffsets has to run even if no
    // height changes.
    offsetsDirty_ = true;
    if (bounds().width() != oldSize.width)
        layoutTableHeaderAndFooter();
}

void UITableView::reloadData() {
    // Must run before the cells are dropped, as anchorInView returns nothing without them. For the
    // same reason a second reload before the next layout keeps the first anchor.
    if (!reloadAnchor_)
        reloadAnchor_ = anchorInView();
    for (auto& [path, cell] : cells_)
        enqueue(cell);
    cells_.clear();
    for (auto& [key, view] : headers_)
        enqueue(view);
    headers_.clear();
    selected_.reset();
    // sections_ stays filled until ensureGeometry rebuilds it, so fitted row heights can be
    // carried over as placeholders and the restored position is close to the old one.
    reloadAll_ = true;
    geometryValid_ = false;
    setNeedsLayout();
}

void UITableView::reloadSections(const std::set<std::int64_t>& sections, RowAnimation) {
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (sections.count(it->first.section())) {
            enqueue(it->second);
            it = cells_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = headers_.begin(); it != headers_.end();) {
        if (sections.count(it->first.first)) {
            enqueue(it->second);
            it = headers_.erase(it);
        } else {
            ++it;
        }
    }
    // Collected until ensureGeometry applies and clears them, so several calls before one layout
    // all count.
    sectionsToReload_.insert(sections.begin(), sections.end());
    geometryValid_ = false;
    setNeedsLayout();
}

void UITableView::reloadRows(const std::vector<Foundation::IndexPath>& indexPaths, RowAnimation) {
    // The marks below are written into sections_, so a pending rebuild has to happen first or it
    // would replace them.
    ensureGeometry();
    for (const auto& path : indexPaths) {
        if (auto found = cells_.find(path); found != cells_.end()) {
            enqueue(found->second);
            cells_.erase(found);
        }
        if (path.section() < std::int64_t(sections_.size())) {
            auto& section = sections_[std::size_t(path.section())];
            // The old fitted height stays as the placeholder until the new cell is measured. With
            // valid geometry, neither row counts nor fixed heights are asked for again here.
            if (path.row() < std::int64_t(section.rowSizing.size()) &&
                section.rowSizing[std::size_t(path.row())] == Sizing::measured)
                section.rowSizing[std::size_t(path.row())] = Sizing::remembered;
        }
    }
    setNeedsLayout();
}

void UITableView::beginUpdates() {
    ++updateDepth_;
}

void UITableView::endUpdates() {
    endUpdates(nullptr);
}

void UITableView::endUpdates(std::function<void(bool)> completion) {
    // Nested calls leave their completion to the outermost one: a depth of 2 drops to 1 and
    // returns, 1 drops to 0 and goes on. A call at depth 0 goes on as well.
    if (updateDepth_ > 0 && --updateDepth_ > 0) {
        if (completion)
            pendingUpdateCompletions_.push_back(std::move(completion));
        return;
    }
    if (completion)
        pendingUpdateCompletions_.push_back(std::move(completion));
    // Moved out before any callback runs, so an update started from one of them collects its
    // completions separately.
    auto completions = std::move(pendingUpdateCompletions_);
    pendingUpdateCompletions_.clear();
    // Heights are asked for again; shown self-sized rows are fitted again with their current content.
    ensureGeometry();
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        // ensureGeometry does nothing while the geometry is valid, so each section is rebuilt here
        // with itself as the previous state. Fitted heights carry over if the row count is
        // unchanged.
        Section fresh = makeSection(std::int64_t(s), &sections_[s]);
        for (auto& [path, cell] : cells_)
            if (std::size_t(path.section()) == s && std::size_t(path.row()) < fresh.rowSizing.size() &&
                fresh.rowSizing[std::size_t(path.row())] == Sizing::measured)
                fresh.rowSizing[std::size_t(path.row())] = Sizing::remembered;
        sections_[s] = std::move(fresh);
    }
    offsetsDirty_ = true;
    setNeedsLayout();
    // Has to cover the animation block, which UIView::animate runs before it returns. During that
    // layout, views that join the table are placed without animation, and shown cells keep their
    // old frames while being measured, so they move from there.
    animatingUpdates_ = true;
    UIView::animate(
        updateAnimationDuration, [this] { layoutIfNeeded(); },
        [completions = std::move(completions)](bool finished) {
            for (const auto& done : completions)
                done(finished);
        });
    animatingUpdates_ = false;
}

// Batches nested inside updates join this one through the depth count. Without an updates function
// the heights are still asked for again and laid out with animation.
void UITableView::performBatchUpdates(const std::function<void()>& updates,
                                      std::function<void(bool)> completion) {
    beginUpdates();
    if (updates)
        updates();
    endUpdates(std::move(completion));
}

// cells_ also holds rows in the margin around the viewport, so a row can have a cell and still
// give null here.
std::shared_ptr<UITableViewCell> UITableView::cellForRow(const Foundation::IndexPath& indexPath) const {
    auto found = cells_.find(indexPath);
    return found == cells_.end() || !overlapsVisibly(found->second->frame(), bounds()) ? nullptr
                                                                                       : found->second;
}

std::vector<Foundation::IndexPath> UITableView::indexPathsForVisibleRows() const {
    std::vector<Foundation::IndexPath> paths;
    for (const auto& [path, cell] : cells_)
        if (overlapsVisibly(cell->frame(), bounds()))
            paths.push_back(path);
    return paths;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() const {
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    // The paths were just read from cells_, so at() finds each of them.
    for (const auto& path : indexPathsForVisibleRows())
        cells.push_back(cells_.at(path));
    return cells;
}

std::shared_ptr<UIView> UITableView::headerView(std::int64_t forSection) const {
    // Returns a header held for the margin as well, without the bounds test of cellForRow.
    auto found = headers_.find({forSection, false});
    return found == headers_.end() ? nullptr : found->second;
}

std::shared_ptr<UIView> UITableView::footerView(std::int64_t forSection) const {
    auto found = headers_.find({forSection, true});
    return found == headers_.end() ? nullptr : found->second;
}

std::optional<Foundation::IndexPath> UITableView::indexPathForRow(CGPoint point) {
    ensureGeometry();
    if (offsetsDirty_)
        computeOffsets();
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_[s];
        if (point.y < section.rowsTop || point.y >= section.bottom - section.footerHeight)
            continue;
        // A point on a boundary belongs to the lower row: with tops 0, 44 and 88 and a point 44
        // into the rows, upper_bound passes the equal value and points at index 2, which gives row
        // 1.
        auto next =
            std::upper_bound(section.rowTops.begin(), section.rowTops.end(), point.y - section.rowsTop);
        if (next == section.rowTops.begin())
            return std::nullopt;
        return Foundation::IndexPath(std::int64_t(next - section.rowTops.begin()) - 1, std::int64_t(s));
    }
    return std::nullopt;
}

// Compares addresses among the cells in use, so a cell that went back to a pool has no path.
std::optional<Foundation::IndexPath> UITableView::indexPath(const UITableViewCell& cell) const {
    for (const auto& [path, shown] : cells_)
        if (shown.get() == &cell)
            return path;
    return std::nullopt;
}

// The position of an automatic row rests on estimates until it and the rows above it are fitted,
// so the result can change after a layout. Paths out of range give a zero rectangle.
CGRect UITableView::rectForRow(const Foundation::IndexPath& indexPath) {
    ensureGeometry();
    if (offsetsDirty_)
        computeOffsets();
    if (indexPath.section() < 0 || indexPath.section() >= std::int64_t(sections_.size()))
        return CGRect::zero();
    const Section& section = sections_[std::size_t(indexPath.section())];
    if (indexPath.row() < 0 || indexPath.row() >= std::int64_t(section.rowHeights.size()))
        return CGRect::zero();
    const auto r = std::size_t(indexPath.row());
    return {0, section.rowsTop + section.rowTops[r], bounds().width(), section.rowHeights[r]};
}

// Gives the header's natural place below the top padding; the view of a pinned header can be
// further down.
CGRect UITableView::rectForHeaderInSection(std::int64_t s) {
    ensureGeometry();
    if (offsetsDirty_)
        computeOffsets();
    if (s < 0 || s >= std::int64_t(sections_.size()))
        return CGRect::zero();
    const Section& section = sections_[std::size_t(s)];
    return {0, section.top + section.padding, bounds().width(), section.headerHeight};
}

void UITableView::scrollToRow(const Foundation::IndexPath& indexPath, ScrollPosition position,
                              bool animated) {
    // Applies pending reloads and restores a waiting anchor first, so the target comes from
    // current heights and isn't overridden by that anchor afterwards.
    layoutIfNeeded();
    const CGRect row = rectForRow(indexPath);
    const UIEdgeInsets inset = adjustedContentInset();
    // In a plain table the section's header is pinned over the top edge, so the row has to stop
    // below it: a row at 500 under a header of 30, with no inset, gives y 470.
    const CGFloat pinned =
        style_ == Style::plain ? sections_[std::size_t(indexPath.section())].headerHeight : CGFloat(0);
    CGFloat y = contentOffset().y;
    const CGFloat viewport = bounds().height() - inset.top - inset.bottom;
    switch (position) {
    case ScrollPosition::top:
        y = row.minY() - inset.top - pinned;
        break;
    case ScrollPosition::middle:
        y = row.midY() - inset.top - viewport / 2;
        break;
    case ScrollPosition::bottom:
        y = row.maxY() - inset.top - viewport;
        break;
    case ScrollPosition::none:
        // Moves the least distance that shows the row, or not at all if it already fits. With no
        // insets, an offset of 100, a viewport of 400 and a row from 480 to 540, the bottom edge
        // at 500 cuts the row and y becomes 140.
        if (row.minY() - pinned < y + inset.top)
            y = row.minY() - inset.top - pinned;
        else if (row.maxY() > y + inset.top + viewport)
            y = row.maxY() - inset.top - viewport;
        break;
    }
    // Rows near the ends can't always reach the wanted place; the last row asked for at the top
    // stops at the maximum offset.
    const CGFloat low = minimumContentOffset().y, high = std::max(low, maximumContentOffset().y);
    setContentOffset({contentOffset().x, std::clamp(y, low, high)}, animated);
}

// A row without a cell needs nothing here, since makeCell applies selected_ when its cell appears.
void UITableView::setCellSelected(const Foundation::IndexPath& indexPath, bool selected) {
    if (auto found = cells_.find(indexPath); found != cells_.end())
        found->second->setSelected(selected, false);
}

// Selection from code, which doesn't notify the delegate as userSelectRow does. An empty path just
// clears the selection.
void UITableView::selectRow(const std::optional<Foundation::IndexPath>& indexPath, bool animated,
                            ScrollPosition position) {
    if (selected_)
        setCellSelected(*selected_, false);
    selected_ = indexPath;
    if (!indexPath)
        return;
    setCellSelected(*indexPath, true);
    if (position != ScrollPosition::none)
        scrollToRow(*indexPath, position, animated);
}

// Any path other than the selected one is ignored, also when nothing is selected.
void UITableView::deselectRow(const Foundation::IndexPath& indexPath, bool) {
    if (selected_ != indexPath)
        return;
    setCellSelected(indexPath, false);
    selected_.reset();
}

void UITableView::userSelectRow(const Foundation::IndexPath& indexPath) {
    if (!allowsSelection_)
        return;
    auto delegate = delegate_.lock();
    if (selected_ && *selected_ != indexPath) {
        // Copied because deselectRow resets selected_, and the delegate still has to be given the
        // old path.
        const auto old = *selected_;
        deselectRow(old, false);
        if (delegate)
            delegate->didDeselectRowAt(*this, old);
    }
    selected_ = indexPath;
    setCellSelected(indexPath, true);
    // Called last, with the new selection in place, so a handler that deselects this row at once
    // finds it selected and can clear it.
    if (delegate)
        delegate->didSelectRowAt(*this, indexPath);
}

} // namespace UIKit
