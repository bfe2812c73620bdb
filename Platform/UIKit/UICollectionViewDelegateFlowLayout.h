/*
 * Lets a delegate replace a flow layout's metrics for single items or whole sections, each method
 * answering nullopt until it is overridden.
 */
#pragma once
// Per-item and per-section answers a flow layout asks its collection view's delegate for; nil
// (the default) means "use the layout's own property".

#include "Foundation/IndexPath.h"
#include "UIKit/CGSize.h"
#include "UIKit/UICollectionViewDelegate.h"
#include "UIKit/UIEdgeInsets.h"

#include <cstdint>
#include <optional>

namespace UIKit {

class UICollectionViewLayout;

// The virtual base lets a class that also reaches UICollectionViewDelegate through another virtual
// path hold a single delegate part. It also means that a pointer to the base must be cast down
// with dynamic_cast, since static_cast cannot cross a virtual base.
class UICollectionViewDelegateFlowLayout : public virtual UICollectionViewDelegate {
public:
    // The flow layout asks this only while its estimated item size is zero; self-sizing items take
    // their measured size or the estimate instead.
    virtual std::optional<CGSize> sizeForItemAt(UICollectionView&, UICollectionViewLayout&,
                                                const Foundation::IndexPath&) {
        return std::nullopt;
    }
    virtual std::optional<UIEdgeInsets> insetForSectionAt(UICollectionView&, UICollectionViewLayout&,
                                                          std::int64_t) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> minimumLineSpacingForSectionAt(UICollectionView&, UICollectionViewLayout&,
                                                                  std::int64_t) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat>
    minimumInteritemSpacingForSectionAt(UICollectionView&, UICollectionViewLayout&, std::int64_t) {
        return std::nullopt;
    }
    virtual std::optional<CGSize> referenceSizeForHeaderInSection(UICollectionView&, UICollectionViewLayout&,
                                                                  std::int64_t) {
        return std::nullopt;
    }
    virtual std::optional<CGSize> referenceSizeForFooterInSection(UICollectionView&, UICollectionViewLayout&,
                                                                  std::int64_t) {
        return std::nullopt;
    }
};

} // namespace UIKit
