#include "UIKit/UICollectionViewFlowLayout.h"

#include "UIKit/Layout/LayoutLog.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewDelegateFlowLayout.h"

#include <algorithm>

namespace UIKit {

namespace {
// Along a line and across lines, so one loop serves both scroll directions.
struct Axes {
    bool vertical;
    CGFloat along(CGSize s) const { return vertical ? s.width : s.height; }
    CGFloat across(CGSize s) const { return vertical ? s.height : s.width; }
    CGRect rect(CGFloat alongPos, CGFloat acrossPos, CGFloat alongLen, CGFloat acrossLen) const {
        return vertical ? CGRect{alongPos, acrossPos, alongLen, acrossLen}
                        : CGRect{acrossPos, alongPos, acrossLen, alongLen};
    }
};
} // namespace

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
    const CGFloat depth = axes.across(reference);
    if (depth <= 0)
        return nullptr;
    auto attributes =
        UICollectionViewLayoutAttributes::forSupplementaryView(kind, Foundation::IndexPath(0, section));
    attributes->frame = axes.rect(0, cursor, crossExtent, depth);
    cursor += depth;
    return attributes;
}

void UICollectionViewFlowLayout::prepare() {
    sections_.clear();
    contentSize_ = {};
    auto view = collectionView();
    if (!view)
        return;
    const Axes axes{scrollDirection_ == ScrollDirection::vertical};
    const UIEdgeInsets inset = view->adjustedContentInset();
    const CGSize visible{std::max<CGFloat>(0, view->bounds().width() - inset.left - inset.right),
                         std::max<CGFloat>(0, view->bounds().height() - inset.top - inset.bottom)};
    const CGFloat lineExtent = axes.along(visible);
    auto* delegate = dynamic_cast<UICollectionViewDelegateFlowLayout*>(view->delegate().get());
    auto flowDelegate = view->delegate(); // keeps the delegate alive while asking it
    const bool selfSizing = estimatedItemSize_.width != 0 || estimatedItemSize_.height != 0;
    const CGSize estimate = estimatedItemSize_ == automaticSize ? itemSize_ : estimatedItemSize_;

    CGFloat cursor = 0;
    bool oversizeReported = false;
    const std::int64_t sectionCount = view->numberOfSections();
    for (std::int64_t s = 0; s < sectionCount; ++s) {
        Section section;
        const CGFloat sectionStart = cursor;
        const UIEdgeInsets sInset =
            delegate ? delegate->insetForSectionAt(*view, *this, s).value_or(sectionInset_) : sectionInset_;
        const CGFloat lineSpacing =
            delegate ? delegate->minimumLineSpacingForSectionAt(*view, *this, s).value_or(minimumLineSpacing_)
                     : minimumLineSpacing_;
        const CGFloat itemSpacing = delegate ? delegate->minimumInteritemSpacingForSectionAt(*view, *this, s)
                                                   .value_or(minimumInteritemSpacing_)
                                             : minimumInteritemSpacing_;
        const CGSize headerSize =
            delegate
                ? delegate->referenceSizeForHeaderInSection(*view, *this, s).value_or(headerReferenceSize_)
                : headerReferenceSize_;
        const CGSize footerSize =
            delegate
                ? delegate->referenceSizeForFooterInSection(*view, *this, s).value_or(footerReferenceSize_)
                : footerReferenceSize_;
        const CGFloat crossExtent = axes.along(visible);
        section.header = supplementary(elementKindSectionHeader, s, headerSize, cursor, crossExtent);

        const CGFloat leadInset = axes.vertical ? sInset.left : sInset.top;
        const CGFloat trailInset = axes.vertical ? sInset.right : sInset.bottom;
        cursor += axes.vertical ? sInset.top : sInset.left;
        const CGFloat available = std::max<CGFloat>(0, lineExtent - leadInset - trailInset);

        const std::int64_t count = view->numberOfItemsInSection(s);
        std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>> line;
        CGFloat lineUsed = 0;
        auto flushLine = [&] {
            if (line.empty())
                return;
            CGFloat depth = 0, total = 0;
            for (auto& a : line) {
                depth = std::max(depth, axes.across(a->frame.size));
                total += axes.along(a->frame.size);
            }
            // Spread spare room between the items; a single item sits in the middle.
            const CGFloat spare = std::max<CGFloat>(0, available - total);
            const CGFloat gap = line.size() > 1 ? std::max(itemSpacing, spare / CGFloat(line.size() - 1)) : 0;
            CGFloat pos = leadInset + (line.size() == 1 ? spare / 2 : 0);
            for (auto& a : line) {
                const CGSize size = a->frame.size;
                a->frame = axes.rect(pos, cursor + (depth - axes.across(size)) / 2, axes.along(size),
                                     axes.across(size));
                pos += axes.along(size) + gap;
            }
            cursor += depth;
            line.clear();
            lineUsed = 0;
        };

        for (std::int64_t i = 0; i < count; ++i) {
            const Foundation::IndexPath path(i, s);
            auto attributes = UICollectionViewLayoutAttributes::forCell(path);
            CGSize size = itemSize_;
            if (selfSizing) {
                const CGSize* measured = measuredSize(UICollectionElementCategory::cell, {}, path);
                size = measured ? *measured : estimate;
                attributes->estimatedWidth = attributes->estimatedHeight = true;
            } else if (delegate) {
                size = delegate->sizeForItemAt(*view, *this, path).value_or(itemSize_);
            }
            size.width = std::max<CGFloat>(0, size.width);
            size.height = std::max<CGFloat>(0, size.height);
            // An item longer than the line keeps its size and sits alone on its line, as on the
            // platform, which only warns about it.
            if (axes.along(size) > available + 0.001 && !oversizeReported) {
                oversizeReported = true;
                LayoutLog::write(
                    "The behavior of the UICollectionViewFlowLayout is not defined because the item "
                    "is larger than the collection view minus the section insets.");
            }
            attributes->frame.size = size;
            const CGFloat need = axes.along(size) + (line.empty() ? 0 : itemSpacing);
            if (!line.empty() && lineUsed + need > available + 0.001) {
                flushLine();
                cursor += lineSpacing;
            }
            lineUsed += line.empty() ? axes.along(size) : need;
            line.push_back(attributes);
            section.items.push_back(std::move(attributes));
        }
        flushLine();
        cursor += axes.vertical ? sInset.bottom : sInset.right;
        section.footer = supplementary(elementKindSectionFooter, s, footerSize, cursor, crossExtent);
        section.frame = axes.rect(0, sectionStart, crossExtent, cursor - sectionStart);
        sections_.push_back(std::move(section));
    }
    contentSize_ = axes.vertical ? CGSize{visible.width, cursor} : CGSize{cursor, visible.height};
}

std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>>
UICollectionViewFlowLayout::layoutAttributesForElements(const CGRect& rect) const {
    std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>> result;
    for (const Section& section : sections_) {
        if (!section.frame.intersects(rect) &&
            !(section.frame.isEmpty() && rect.contains(section.frame.origin)))
            continue;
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
    if (indexPath.section() < 0 || indexPath.section() >= std::int64_t(sections_.size()))
        return nullptr;
    const auto& items = sections_[std::size_t(indexPath.section())].items;
    if (indexPath.item() < 0 || indexPath.item() >= std::int64_t(items.size()))
        return nullptr;
    return items[std::size_t(indexPath.item())]->copy();
}

std::shared_ptr<UICollectionViewLayoutAttributes>
UICollectionViewFlowLayout::layoutAttributesForSupplementaryView(
    const std::string& kind, const Foundation::IndexPath& indexPath) const {
    if (indexPath.section() < 0 || indexPath.section() >= std::int64_t(sections_.size()))
        return nullptr;
    const Section& section = sections_[std::size_t(indexPath.section())];
    const auto& found = kind == elementKindSectionHeader   ? section.header
                        : kind == elementKindSectionFooter ? section.footer
                                                           : nullptr;
    return found ? found->copy() : nullptr;
}

} // namespace UIKit
