#pragma once
// Where one element of a collection view goes: a cell or a supplementary view (header, footer)
// with its index path, frame, stacking order and visibility. Layouts hand out copies; a subclass
// that changes frames copies first so the layout's own cache stays intact.

#include "Foundation/IndexPath.h"
#include "UIKit/CGRect.h"

#include <memory>
#include <string>

namespace UIKit {

enum class UICollectionElementCategory { cell, supplementaryView, decorationView };

inline constexpr const char* elementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline constexpr const char* elementKindSectionFooter = "UICollectionElementKindSectionFooter";

// True when two rectangles share some area (touching edges do not count): what "on screen" means
// for list elements.
inline bool overlapsVisibly(const CGRect& a, const CGRect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

class UICollectionViewLayoutAttributes {
public:
    static std::shared_ptr<UICollectionViewLayoutAttributes> forCell(Foundation::IndexPath indexPath);
    static std::shared_ptr<UICollectionViewLayoutAttributes>
    forSupplementaryView(std::string kind, Foundation::IndexPath indexPath);
    std::shared_ptr<UICollectionViewLayoutAttributes> copy() const;

    Foundation::IndexPath indexPath;
    CGRect frame;
    int zIndex = 0;
    bool isHidden = false;
    CGFloat alpha = 1;
    UICollectionElementCategory representedElementCategory = UICollectionElementCategory::cell;
    // Empty for cells.
    std::string representedElementKind;
    // The size is an estimate along these axes: the view is measured when it shows.
    bool estimatedWidth = false;
    bool estimatedHeight = false;

    CGSize size() const { return frame.size; }
    CGPoint center() const { return {frame.midX(), frame.midY()}; }
};

} // namespace UIKit
