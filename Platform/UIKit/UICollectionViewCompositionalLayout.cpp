/*
 * Turns section descriptions into absolute frames in one pass: prepare walks the sections from top
 * to bottom with a running cursor, and for each one places top boundary items, repeated groups,
 * then bottom boundary items. Groups recurse through placeGroup down to placeItem, and a shared
 * Placement carries the next item index, so nested groups use up the section's items in order.
 * Measured sizes replace estimates as cells are placed, and cells that follow their group's cross
 * length are corrected once it is known. The queries only read what the last prepare stored.
 */
#include "UIKit/UICollectionViewCompositionalLayout.h"

#include "UIKit/UICollectionView.h"

#include <algorithm>

namespace UIKit {

namespace {

// Lets the placing code work in "along" (the group's own direction) and "across" terms. A size of
// 300 by 100 is 300 along and 100 across in a horizontal group, and the reverse in a vertical one.
struct Axes {
    bool horizontal;
    CGFloat along(CGSize s) const { return horizontal ? s.width : s.height; }
    CGFloat across(CGSize s) const { return horizontal ? s.height : s.width; }
    CGSize size(CGFloat along, CGFloat across) const {
        return horizontal ? CGSize{along, across} : CGSize{across, along};
    }
    CGPoint point(CGPoint origin, CGFloat along) const {
        return horizontal ? CGPoint{origin.x + along, origin.y} : CGPoint{origin.x, origin.y + along};
    }
    const NSCollectionLayoutDimension& alongDimension(const NSCollectionLayoutSize& s) const {
        return horizontal ? s.widthDimension : s.heightDimension;
    }
    const NSCollectionLayoutDimension& acrossDimension(const NSCollectionLayoutSize& s) const {
        return horizontal ? s.heightDimension : s.widthDimension;
    }
    // Whether a fractional dimension measures along the group's cross axis.
    bool isFractionOfAcross(const NSCollectionLayoutDimension& d) const {
        return horizontal ? d.isFractionalHeight() : d.isFractionalWidth();
    }
};

CGFloat insetsAlong(const Axes& axes, const NSDirectionalEdgeInsets& i) {
    return axes.horizontal ? i.leading + i.trailing : i.top + i.bottom;
}
CGFloat insetsAcross(const Axes& axes, const NSDirectionalEdgeInsets& i) {
    return axes.horizontal ? i.top + i.bottom : i.leading + i.trailing;
}

} // namespace

// Progress through one section, passed by reference through every nested group. `next` only grows,
// and both placeGroup and prepare stop when it reaches `itemCount`.
struct UICollectionViewCompositionalLayout::Placement {
    std::int64_t section = 0;
    std::int64_t itemCount = 0;
    std::int64_t next = 0;
    std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>>* out = nullptr;
    // Items sized as a fraction of their estimated group's cross length, which is only known
    // once the whole group is placed. Each group takes the ones it added.
    struct Stretch {
        // Not owned. The shared pointer in `out` keeps the object alive, and growth of that vector
        // moves the pointers, not the attributes.
        UICollectionViewLayoutAttributes* attributes;
        CGFloat fraction;
        CGFloat insets;
    };
    std::vector<Stretch> stretches{};
};

namespace {
// Flexible spacing shares the room left over in a group of fixed length among the gaps between
// its last `placed` items.
void spreadFlexibleSpacing(const Axes& axes, CGFloat length, CGFloat used, int placed,
                           std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>>& out) {
    // Needs `placed` above 1, or the divisor is zero. `used` already includes the minimum spacing,
    // so only the rest is shared: length 300 with 240 used by 3 items gives 30 extra per gap,
    // moving them by 0, 30 and 60. Overfull groups get no shift.
    const CGFloat extra = std::max<CGFloat>(0, length - used) / CGFloat(placed - 1);
    int index = 0;
    for (auto it = out.end() - placed; it != out.end(); ++it, ++index) {
        CGPoint& o = (*it)->frame.origin;
        (axes.horizontal ? o.x : o.y) += extra * CGFloat(index);
    }
}
} // namespace

UICollectionViewCompositionalLayout::UICollectionViewCompositionalLayout(
    std::shared_ptr<NSCollectionLayoutSection> section)
    : provider_([section](std::int64_t, const NSCollectionLayoutEnvironment&) { return section; }) {}

UICollectionViewCompositionalLayout::UICollectionViewCompositionalLayout(SectionProvider sectionProvider)
    : provider_(std::move(sectionProvider)) {}

// Fills the group's slots one after another from `origin`, recursing for nested groups, and
// returns the room the group takes. `size` is the resolved size, and the two flags say which of
// its lengths are only estimates to be replaced by what the contents needed.
CGSize UICollectionViewCompositionalLayout::placeGroup(const NSCollectionLayoutGroup& group, CGPoint origin,
                                                       CGSize size, bool estimatedAlong, bool estimatedAcross,
                                                       Placement& placement) const {
    const Axes axes{group.axis() == NSCollectionLayoutGroup::Axis::horizontal};
    const auto& subitems = group.subitems();
    // With a count, the first subitem is repeated that many times; without one, each subitem gets
    // one slot.
    const int slots = group.count() ? *group.count() : int(subitems.size());
    const CGFloat spacing = group.interItemSpacing().spacing;
    // Gaps come off before the division: 320 long, 3 slots and spacing 10 give (320 - 20) / 3 =
    // 100 each. Clamped so that wide spacing cannot give a negative length.
    const CGFloat equalLength =
        group.count()
            ? std::max<CGFloat>(0, (axes.along(size) - spacing * CGFloat(slots - 1)) / CGFloat(slots))
            : 0;
    // Entries before this index belong to enclosing groups, whose cross length is still unknown.
    const std::size_t firstStretch = placement.stretches.size();
    CGFloat position = 0, maxAcross = 0;
    int placed = 0;
    // Also stops when the section runs out of items, so the last group may be partly filled.
    for (int slot = 0; slot < slots && placement.next < placement.itemCount; ++slot) {
        const auto& subitem = group.count() ? subitems.front() : subitems[std::size_t(slot)];
        const auto& alongDim = axes.alongDimension(subitem->layoutSize());
        const auto& acrossDim = axes.acrossDimension(subitem->layoutSize());
        const CGFloat along = group.count() ? equalLength : alongDim.resolve(size.width, size.height);
        const CGFloat across = acrossDim.resolve(size.width, size.height);
        // A counted group sets the length itself, so the subitem's own estimate along the axis is
        // ignored.
        const bool subEstimatedAlong = !group.count() && alongDim.isEstimated();
        // A fraction of an estimated length is itself an estimate, so such a cell is measured
        // first and stretched to the final length afterwards.
        const bool subEstimatedAcross =
            acrossDim.isEstimated() || (estimatedAcross && axes.isFractionOfAcross(acrossDim));
        // Spacing goes before every slot but the first, which leaves no gap after the last one.
        if (placed > 0)
            position += spacing;
        const CGPoint slotOrigin = axes.point(origin, position);
        CGSize got;
        if (auto nested = std::dynamic_pointer_cast<NSCollectionLayoutGroup>(subitem)) {
            // The estimate flags are relative to an axis, so they swap when the nested group runs
            // the other way: in a horizontal group an estimated height is across, but for a
            // vertical group inside it the same height is along.
            const bool sameAxis =
                (nested->axis() == NSCollectionLayoutGroup::Axis::horizontal) == axes.horizontal;
            got = placeGroup(*nested, slotOrigin, axes.size(along, across),
                             sameAxis ? subEstimatedAlong : subEstimatedAcross,
                             sameAxis ? subEstimatedAcross : subEstimatedAlong, placement);
        } else {
            // When the group's cross length is fixed, the fraction has already resolved to its
            // final value and needs no second pass.
            const bool stretches = estimatedAcross && axes.isFractionOfAcross(acrossDim);
            got = placeItem(*subitem, axes.horizontal, slotOrigin, axes.size(along, across),
                            subEstimatedAlong, subEstimatedAcross,
                            stretches ? std::optional(acrossDim.dimension()) : std::nullopt, placement);
        }
        // Advances by the room really taken, which differs from the slot when a measured size
        // replaced an estimate.
        position += axes.along(got);
        maxAcross = std::max(maxAcross, axes.across(got));
        ++placed;
    }
    // A group of estimated length shrinks or grows to its contents, so it has no leftover room to
    // share.
    if (group.interItemSpacing().isFlexible && !estimatedAlong && placed > 1)
        spreadFlexibleSpacing(axes, axes.along(size), position, placed, *placement.out);
    // A fixed length is reported in full even if the items ran out early, so a partly filled group
    // takes as much room as a full one.
    const CGFloat groupAlong = estimatedAlong ? position : axes.along(size);
    const CGFloat groupAcross = estimatedAcross ? maxAcross : axes.across(size);
    // Items sized as a fraction of an estimated group follow the group's final (tallest) size.
    for (std::size_t i = firstStretch; i < placement.stretches.size(); ++i) {
        // With fraction 1 and insets of 5 on both sides, cells measured at 80 and 120 make the
        // group 130, and both cells end at 130 - 10 = 120.
        const auto& s = placement.stretches[i];
        CGSize& cell = s.attributes->frame.size;
        (axes.horizontal ? cell.height : cell.width) =
            std::max<CGFloat>(0, s.fraction * groupAcross - s.insets);
    }
    // Drops this group's entries so that the enclosing group does not resize the same cells
    // against its own cross length.
    placement.stretches.resize(firstStretch);
    return axes.size(groupAlong, groupAcross);
}

// Places the next item's cell in a slot of `slot` size (insets included) at `origin`, with the
// measured size where the dimension is an estimate; returns the room it takes. A cell with a
// `stretch` fraction follows its group's final cross length.
CGSize UICollectionViewCompositionalLayout::placeItem(const NSCollectionLayoutItem& item, bool horizontal,
                                                      CGPoint origin, CGSize slot, bool estimatedAlong,
                                                      bool estimatedAcross, std::optional<CGFloat> stretch,
                                                      Placement& placement) const {
    const Axes axes{horizontal};
    const NSDirectionalEdgeInsets insets = item.contentInsets();
    auto attributes =
        UICollectionViewLayoutAttributes::forCell(Foundation::IndexPath(placement.next, placement.section));
    // Turns the axis-relative flags back into width and height, which is how attributes and
    // measured sizes are stored.
    attributes->estimatedWidth = axes.horizontal ? estimatedAlong : estimatedAcross;
    attributes->estimatedHeight = axes.horizontal ? estimatedAcross : estimatedAlong;
    // Insets larger than the slot give an empty cell, not a negative size.
    CGSize cell = axes.size(std::max<CGFloat>(0, axes.along(slot) - insetsAlong(axes, insets)),
                            std::max<CGFloat>(0, axes.across(slot) - insetsAcross(axes, insets)));
    // Only estimated dimensions take the measured value; fixed and fractional ones keep the
    // slot's. Without a measurement the estimate stands.
    if (const CGSize* measured = measuredSize(UICollectionElementCategory::cell, {}, attributes->indexPath)) {
        if (attributes->estimatedWidth)
            cell.width = measured->width;
        if (attributes->estimatedHeight)
            cell.height = measured->height;
    }
    attributes->frame = CGRect{{origin.x + insets.leading, origin.y + insets.top}, cell};
    // The insets are kept because the group's cross length includes them while the cell's frame
    // does not. This has to run before the attributes are moved into `out` below.
    if (stretch)
        placement.stretches.push_back({attributes.get(), *stretch, insetsAcross(axes, insets)});
    placement.out->push_back(std::move(attributes));
    // Taking an item is what lets the loops in placeGroup and prepare move on and end.
    ++placement.next;
    // Measured sizes exclude insets, so they are added back: a cell measured 60 high with 4 above
    // and below takes 68.
    return axes.size(axes.along(cell) + insetsAlong(axes, insets),
                     axes.across(cell) + insetsAcross(axes, insets));
}

// Stacks the section's boundary items of one alignment at `cursor` and moves it past each. prepare
// calls it twice per section, before the groups for top items and after them for bottom ones.
void UICollectionViewCompositionalLayout::placeBoundaryItems(const NSCollectionLayoutSection& layoutSection,
                                                             NSRectAlignment alignment,
                                                             std::int64_t sectionIndex, CGFloat x,
                                                             CGFloat width, CGFloat containerHeight,
                                                             CGFloat& cursor, Section& section) const {
    for (const auto& item : layoutSection.boundarySupplementaryItems()) {
        if (item->alignment() != alignment)
            continue;
        // Every boundary item of a section gets item index 0, so the element kind is what tells
        // them apart.
        auto attributes = UICollectionViewLayoutAttributes::forSupplementaryView(
            item->elementKind(), Foundation::IndexPath(0, sectionIndex));
        const auto& heightDim = item->layoutSize().heightDimension;
        CGSize size{item->layoutSize().widthDimension.resolve(width, containerHeight),
                    heightDim.resolve(width, containerHeight)};
        // Only the height can be replaced by a measurement; the width stays as resolved against
        // the section's inset width.
        attributes->estimatedHeight = heightDim.isEstimated();
        if (attributes->estimatedHeight)
            if (const CGSize* measured = measuredSize(UICollectionElementCategory::supplementaryView,
                                                      item->elementKind(), attributes->indexPath))
                size.height = measured->height;
        attributes->frame = {x, cursor, size.width, size.height};
        attributes->zIndex = 1;
        cursor += size.height;
        section.supplementaries.push_back(std::move(attributes));
    }
}

// Rebuilds all frames from nothing. Both results are cleared before the view is looked up, so a
// layout without a view is empty and keeps no old frames.
void UICollectionViewCompositionalLayout::prepare() {
    sections_.clear();
    contentSize_ = {};
    auto view = collectionView();
    if (!view)
        return;
    const UIEdgeInsets inset = view->adjustedContentInset();
    NSCollectionLayoutEnvironment environment;
    environment.container.contentSize = view->bounds().size;
    environment.container.effectiveContentSize = {
        std::max<CGFloat>(0, view->bounds().width() - inset.left - inset.right),
        std::max<CGFloat>(0, view->bounds().height() - inset.top - inset.bottom)};
    environment.traitCollection = view->traitCollection();
    const CGSize container = environment.container.effectiveContentSize;

    CGFloat cursor = 0, widest = container.width;
    const std::int64_t sectionCount = view->numberOfSections();
    for (std::int64_t s = 0; s < sectionCount; ++s) {
        Section section;
        const CGFloat start = cursor;
        // A missing provider, section or group skips placement, but an entry of zero height is
        // still stored below, so positions in `sections_` match section numbers.
        auto layoutSection = provider_ ? provider_(s, environment) : nullptr;
        if (layoutSection && layoutSection->group()) {
            const NSDirectionalEdgeInsets insets = layoutSection->contentInsets();
            const CGFloat x = insets.leading;
            const CGFloat width = std::max<CGFloat>(0, container.width - insets.leading - insets.trailing);
            placeBoundaryItems(*layoutSection, NSRectAlignment::top, s, x, width, container.height, cursor,
                               section);
            // The top inset lies between the header and the first group, and the bottom inset
            // between the last group and the footer.
            cursor += insets.top;
            const auto& group = *layoutSection->group();
            const auto& dims = group.layoutSize();
            const CGSize groupSize{dims.widthDimension.resolve(width, container.height),
                                   dims.heightDimension.resolve(width, container.height)};
            // An orthogonally scrolling section puts its groups in one row to the right; otherwise
            // they stack downwards.
            const bool sideways = layoutSection->orthogonalScrollingBehavior() !=
                                  UICollectionLayoutSectionOrthogonalScrollingBehavior::none;
            // `section.items` is filled through this pointer, so `section` may be moved only after
            // its groups are placed.
            Placement placement{s, view->numberOfItemsInSection(s), 0, &section.items};
            CGFloat along = 0, rowHeight = 0;
            bool first = true;
            while (placement.next < placement.itemCount) {
                if (!first)
                    along += layoutSection->interGroupSpacing();
                first = false;
                const CGPoint origin = sideways ? CGPoint{x + along, cursor} : CGPoint{x, cursor + along};
                const std::int64_t before = placement.next;
                const Axes axes{group.axis() == NSCollectionLayoutGroup::Axis::horizontal};
                const CGSize got =
                    placeGroup(group, origin, groupSize, axes.alongDimension(dims).isEstimated(),
                               axes.acrossDimension(dims).isEstimated(), placement);
                if (placement.next == before)
                    break; // a group that takes no items would repeat forever
                // Stacked groups 50 high with spacing 10 put three groups at 0, 60 and 120, and
                // the cursor then moves by 170.
                along += sideways ? got.width : got.height;
                rowHeight = std::max(rowHeight, got.height);
            }
            if (sideways) {
                // A row takes the height of its tallest group. Its length widens the section frame
                // but not the content size, which keeps the container's width.
                widest = std::max(widest, x + along + insets.trailing);
                cursor += rowHeight;
            } else {
                cursor += along;
            }
            cursor += insets.bottom;
            placeBoundaryItems(*layoutSection, NSRectAlignment::bottom, s, x, width, container.height, cursor,
                               section);
        }
        // `start` was taken before the header, so the frame covers boundary items and insets, and
        // the section test in layoutAttributesForElements does not skip a visible header.
        section.frame = {0, start, widest, cursor - start};
        sections_.push_back(std::move(section));
    }
    contentSize_ = {container.width, cursor};
}

std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>>
UICollectionViewCompositionalLayout::layoutAttributesForElements(const CGRect& rect) const {
    std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>> result;
    for (const Section& section : sections_) {
        // Whole sections outside the rectangle are skipped by height alone. Touching edges still
        // count, which keeps empty elements lying on an edge.
        if (section.frame.maxY() < rect.minY() || section.frame.minY() > rect.maxY())
            continue;
        // An element without area is matched by its origin, so a cell still at zero height can be
        // reported. Callers get copies, so the stored attributes stay as prepare left them.
        for (const auto& group : {&section.supplementaries, &section.items})
            for (const auto& attributes : *group)
                if (attributes->frame.intersects(rect) ||
                    (attributes->frame.isEmpty() && rect.contains(attributes->frame.origin)))
                    result.push_back(attributes->copy());
    }
    return result;
}

std::shared_ptr<UICollectionViewLayoutAttributes>
UICollectionViewCompositionalLayout::layoutAttributesForItem(const Foundation::IndexPath& indexPath) const {
    return itemAttributes(sections_, indexPath);
}

std::shared_ptr<UICollectionViewLayoutAttributes>
UICollectionViewCompositionalLayout::layoutAttributesForSupplementaryView(
    const std::string& kind, const Foundation::IndexPath& indexPath) const {
    const Section* section = sectionAt(sections_, indexPath);
    if (!section)
        return nullptr;
    // Only the kind is compared, not the item index. If two boundary items share a kind, the first
    // placed is returned, top ones before bottom ones.
    for (const auto& attributes : section->supplementaries)
        if (attributes->representedElementKind == kind)
            return attributes->copy();
    return nullptr;
}

} // namespace UIKit
