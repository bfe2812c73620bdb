#pragma once
// The owner of the category bar: hears which chip was tapped (also the selected one).

#include "Foundation/IndexPath.h"

namespace VantraCore {

class VTCategoryCollectionView;

class VTCategoryCollectionViewDelegate {
public:
    virtual ~VTCategoryCollectionViewDelegate() = default;
    virtual void categoryCollectionView(VTCategoryCollectionView& collectionView,
                                        const Foundation::IndexPath& didSelectItemAt) = 0;
};

} // namespace VantraCore
