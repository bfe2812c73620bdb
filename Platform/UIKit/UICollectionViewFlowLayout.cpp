/*
 * Computes the frames of a flow layout in one pass and answers later queries from the stored
 * result. prepare() walks the sections in order, and a cursor shared through SectionPass moves
 * along the scroll direction past each header, inset, line of items and footer. Items collect in a
 * Line, which can place them only when it closes, because the gaps depend on how many fit. The
 * queries read what the last prepare() left in sections_ and contentSize_, so they are current
 * only after it has run.
 */
#include "UIKit/UICollectionViewFlowLayout.h"

#include "UIKit/Layout/LayoutLog.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewDelegateFlowLayout.h"

#include <algorithm>

namespace UIKit {

namespace {
// Along a line and across lines, so one loop serves both scroll directions.
struct Axes {
    // True when the content scrolls vertically, so lines run left to right. A 30 × 50 item is then
    // 30 along and 50 across; with horizontal scrolling it is 50 along and 30 across.
    bool vertical;
    CGFloat along(CGSize s) const { return vertical ? s.width : s.height; }
    CGFloat across(CGSize s) const { return vertical ? s.height : s.width; }
    // Turns line coordinates back into x and y: with horizontal scrolling, rect(10, 200, 50, 30)
    // gives x 200, y 10, width 30, height 50.
    CGRect rect(CGFloat alongPos, CGFloat acrossPos, CGFloat alongLen, CGFloat acrossLen) const {
        return vertical ? CGRect{alongPos, acrossPos, alongLen, acrossLen}
                        : CGRect{acrossPos, alongPos, acrossLen, alongLen};
    }
};
} // namespace

// Each setter invalidates without comparing values, so storing an equal value also causes a new
// prepare().
#define FLOW_SETTER(name, type, field)                                                                       \
    void UICollectionViewFlowLayout::name(type value) {                                                      \
        field = value;                                                                                       \
        invalidateLayout();                                                                                  \
    }
FLOW_SETTER(setScrollDirection, ScrollDirection, scrollDirection_)
FLOW_SETTER(setItemSize, CGSize, itemSize_)
FLOW_SETTER(setEstimatedItemSize, CGSize, estimatedItemSize_)
FLOW_SETTER(setMinimumLineSpacing, CGFloat, minimumLineSpacing_)
FLOW_SETTER(setMinimumInteritemSpacing, CGFloat, minimumInteritemSpacing_)
FLOW_SETTER(setSectionInset, const UIEdgeInsets&, sectionInset_)
FLOW_SETTER(setHeaderReferenceSize, CGSize, headerReferenceSize_)
FLOW_SETTER(setFooterReferenceSize, CGSize, footerReferenceSize_)
#undef FLOW_SETTER

std::shared_ptr<UICollectionViewLayoutAttributes>
UICollectionViewFlowLayout::supplementary(const char* kind, std::int64_t section, CGSize reference,
                                          CGFloat& cursor, CGFloat crossExtent) const {
    const Axes axes{scrollDirection_ == ScrollDirection::vertical};
    // Only the reference size's extent in the scroll direction counts; the other side always fills
    // crossExtent. With vertical scrolling, a cursor at 100, an extent of 320 and a reference
    // height of 44, the frame is {0, 100, 320, 44} and the cursor moves to 144.
    const CGFloat depth = axes.across(reference);
    // No depth means no view, and the cursor stays where it was.
    if (depth <= 0)
        return nullptr;
    auto attributes =
        UICollectionViewLayoutAttributes::forSupplementaryView(kind, Foundation::IndexPath(0, section));
    attributes->frame = axes.rect(0, cursor, crossExtent, depth);
    cursor += depth;
    return attributes;
}

namespace {
// The items of one line, placed once the next item no longer fits: spare room is spread between
// them; a single item sits in the middle.
struct Line {
    Axes axes;
    CGFloat available = 0; // the line's length inside the section insets
    CGFloat leadInset = 0;
    CGFloat itemSpacing = 0;
    // Shared with Section::items, so the frames that close() writes here are the ones the section
    // keeps.
    std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>> items{};
    CGFloat used = 0;

    // Adds an item (its frame holds its size), first closing the line when it would not fit.
    void add(std::shared_ptr<UICollectionViewLayoutAttributes> item, CGFloat& cursor, CGFloat lineSpacing) {
        // With 320 available, spacing 10 and items 100 long, used grows 100, 210, 320; the fourth
        // item needs 110 more and starts a new line. The 0.001 absorbs rounding when items fill
        // the line exactly.
        const CGFloat need = axes.along(item->frame.size) + (items.empty() ? 0 : itemSpacing);
        if (!items.empty() && used + need > available + 0.001) {
            close(cursor);
            // Line spacing is added only when another item follows, so the last line of a section
            // has none after it.
            cursor += lineSpacing;
        }
        // Tested again because close() may just have emptied the line, and the first item of a
        // line has no gap before it.
        used += items.empty() ? axes.along(item->frame.size) : need;
        items.push_back(std::move(item));
    }

    // Places the items at `cursor` and moves it past the line.
    void close(CGFloat& cursor) {
        if (items.empty())
            return;
        CGFloat depth = 0, total = 0;
        for (auto& a : items) {
            depth = std::max(depth, axes.across(a->frame.size));
            total += axes.along(a->frame.size);
        }
        // Three items of 90 in 320 leave 50 spare, so the gap is 25 and they start at 0, 115 and
        // 230 past the lead inset. Two such items on a last line are spread as well, with a gap of
        // 140. A lone item of 100 starts at 110.
        const CGFloat spare = std::max<CGFloat>(0, available - total);
        const CGFloat gap = items.size() > 1 ? std::max(itemSpacing, spare / CGFloat(items.size() - 1)) : 0;
        CGFloat pos = leadInset + (items.size() == 1 ? spare / 2 : 0);
        for (auto& a : items) {
            const CGSize size = a->frame.size;
            a->frame =
                axes.rect(pos, cursor + (depth - axes.across(size)) / 2, axes.along(size), axes.across(size));
            pos += axes.along(size) + gap;
        }
        cursor += depth;
        items.clear();
        used = 0;
    }
};
} // namespace

void UICollectionViewFlowLayout::prepare() {
    // Cleared before the view is looked up, so a layout without a view ends up empty and not with
    // old frames.
    sections_.clear();
    contentSize_ = {};
    auto view = collectionView();
    if (!view)
        return;
    const Axes axes{scrollDirection_ == ScrollDirection::vertical};
    const UIEdgeInsets inset = view->adjustedContentInset();
    const CGSize visible{std::max<CGFloat>(0, view->bounds().width() - inset.left - inset.right),
                         std::max<CGFloat>(0, view->bounds().height() - inset.top - inset.bottom)};
    auto flowDelegate = view->delegate(); // keeps the delegate alive while asking it
    // Null when the delegate does not implement the flow layout questions; the layout's own
    // properties then apply everywhere.
    auto* delegate = dynamic_cast<UICollectionViewDelegateFlowLayout*>(flowDelegate.get());
    SectionPass pass{*view, delegate, axes.along(visible)};
    const std::int64_t sectionCount = view->numberOfSections();
    // Order matters: each section starts where the cursor was left by the one before, and its
    // place in sections_ is its section number.
    for (std::int64_t s = 0; s < sectionCount; ++s)
        sections_.push_back(prepareSection(pass, s));
    contentSize_ = axes.vertical ? CGSize{visible.width, pass.cursor} : CGSize{pass.cursor, visible.height};
}

// The delegate's answers for one section, else the layout's own properties.
UICollectionViewFlowLayout::SectionMetrics UICollectionViewFlowLayout::metrics(const SectionPass& pass,
                                                                               std::int64_t s) {
    auto* d = pass.delegate;
    auto& v = pass.view;
    if (!d)
        return {sectionInset_, minimumLineSpacing_, minimumInteritemSpacing_, headerReferenceSize_,
                footerReferenceSize_};
    // Only nullopt falls back to the layout's property. A zero is an answer, so a delegate can
    // drop the header of one section by returning a zero size.
    return {d->insetForSectionAt(v, *this, s).value_or(sectionInset_),
            d->minimumLineSpacingForSectionAt(v, *this, s).value_or(minimumLineSpacing_),
            d->minimumInteritemSpacingForSectionAt(v, *this, s).value_or(minimumInteritemSpacing_),
            d->referenceSizeForHeaderInSection(v, *this, s).value_or(headerReferenceSize_),
            d->referenceSizeForFooterInSection(v, *this, s).value_or(footerReferenceSize_)};
}

UICollectionViewFlowLayout::Section UICollectionViewFlowLayout::prepareSection(SectionPass& pass,
                                                                               std::int64_t s) {
    const Axes axes{scrollDirection_ == ScrollDirection::vertical};
    const SectionMetrics m = metrics(pass, s);
    CGFloat& cursor = pass.cursor;
    Section section;
    // Kept so that the section's frame can span everything from the header to the footer.
    const CGFloat sectionStart = cursor;
    section.header = supplementary(elementKindSectionHeader, s, m.headerSize, cursor, pass.lineExtent);

    Line line{axes};
    // The insets split by axis: the pair at the ends of a line shortens it, while the other pair
    // moves the cursor before the first line and after the last.
    line.leadInset = axes.vertical ? m.inset.left : m.inset.top;
    const CGFloat trailInset = axes.vertical ? m.inset.right : m.inset.bottom;
    line.available = std::max<CGFloat>(0, pass.lineExtent - line.leadInset - trailInset);
    line.itemSpacing = m.itemSpacing;
    cursor += axes.vertical ? m.inset.top : m.inset.left;

    const std::int64_t count = pass.view.numberOfItemsInSection(s);
    for (std::int64_t i = 0; i < count; ++i) {
        auto attributes = UICollectionViewLayoutAttributes::forCell(Foundation::IndexPath(i, s));
        // The size must be set before line.add(), which reads it from the frame to decide whether
        // the item fits.
        attributes->frame.size = itemSize(pass, *attributes);
        // An item longer than the line keeps its size and sits alone on its line, as on the
        // platform, which only warns about it.
        if (axes.along(attributes->frame.size) > line.available + 0.001 && !pass.oversizeReported) {
            // Limits the message to one per prepare(), however many items are too long.
            pass.oversizeReported = true;
            LayoutLog::write("The behavior of the UICollectionViewFlowLayout is not defined because the item "
                             "is larger than the collection view minus the section insets.");
        }
        section.items.push_back(attributes);
        line.add(std::move(attributes), cursor, m.lineSpacing);
    }
    // Places the last line, which no further item would close; without this its items would keep a
    // size but no position.
    line.close(cursor);
    cursor += axes.vertical ? m.inset.bottom : m.inset.right;
    section.footer = supplementary(elementKindSectionFooter, s, m.footerSize, cursor, pass.lineExtent);
    // A header of 40, insets of 10 before and after, two lines of 50 spaced by 10 and a footer of
    // 20 make a section 190 deep.
    section.frame = axes.rect(0, sectionStart, pass.lineExtent, cursor - sectionStart);
    return section;
}

// Fixed, delegate-given, or (self-sizing) measured once shown and estimated until then; never
// negative.
CGSize UICollectionViewFlowLayout::itemSize(const SectionPass& pass,
                                            UICollectionViewLayoutAttributes& attributes) {
    CGSize size = itemSize_;
    const bool selfSizing = estimatedItemSize_.width != 0 || estimatedItemSize_.height != 0;
    // Self-sizing takes precedence: the delegate's sizeForItemAt is not asked at all in this mode.
    if (selfSizing) {
        const CGSize* measured = measuredSize(UICollectionElementCategory::cell, {}, attributes.indexPath);
        // automaticSize is a marker of -1 × -1 and not a usable size, so itemSize_ stands in for
        // it until the item is measured.
        size = measured ? *measured : estimatedItemSize_ == automaticSize ? itemSize_ : estimatedItemSize_;
        // These flags let recordPreferredSize() accept a measured width and height; without them
        // it would put the laid-out size back.
        attributes.estimatedWidth = attributes.estimatedHeight = true;
    } else if (pass.delegate) {
        size = pass.delegate->sizeForItemAt(pass.view, *this, attributes.indexPath).value_or(itemSize_);
    }
    size.width = std::max<CGFloat>(0, size.width);
    size.height = std::max<CGFloat>(0, size.height);
    return size;
}

std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>>
UICollectionViewFlowLayout::layoutAttributesForElements(const CGRect& rect) const {
    std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>> result;
    for (const Section& section : sections_) {
        // Skips whole sections outside the rect. One with an empty frame is still searched when
        // its origin is inside, since its items may have room of their own: a line extent of 0
        // leaves the section 0 wide, yet a 50-wide item keeps its size.
        if (!section.frame.intersects(rect) &&
            !(section.frame.isEmpty() && rect.contains(section.frame.origin)))
            continue;
        // Copies are handed out so that a subclass can adjust their frames without changing the
        // prepared ones.
        if (section.header && section.header->frame.intersects(rect))
            result.push_back(section.header->copy());
        for (const auto& item : section.items)
            if (item->frame.intersects(rect))
                result.push_back(item->copy());
        if (section.footer && section.footer->frame.intersects(rect))
            result.push_back(section.footer->copy());
    }
    return result;
}

std::shared_ptr<UICollectionViewLayoutAttributes>
UICollectionViewFlowLayout::layoutAttributesForItem(const Foundation::IndexPath& indexPath) const {
    return itemAttributes(sections_, indexPath);
}

std::shared_ptr<UICollectionViewLayoutAttributes>
UICollectionViewFlowLayout::layoutAttributesForSupplementaryView(
    const std::string& kind, const Foundation::IndexPath& indexPath) const {
    const Section* section = sectionAt(sections_, indexPath);
    if (!section)
        return nullptr;
    // The nullptr branch makes the whole expression a temporary pointer, which the reference keeps
    // alive until the return. An unknown kind ends up here as null.
    const auto& found = kind == elementKindSectionHeader   ? section->header
                        : kind == elementKindSectionFooter ? section->footer
                                                           : nullptr;
    return found ? found->copy() : nullptr;
}

} // namespace UIKit
