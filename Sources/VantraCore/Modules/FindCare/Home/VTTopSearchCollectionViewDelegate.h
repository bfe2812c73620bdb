#pragma once
// What the top-search grid reports: the header's actions and a tapped tile.

#include "VantraCore/Modules/FindCare/Home/Views/VTTopSearchCollectionReusableViewDelegate.h"

namespace Foundation {
class IndexPath;
}

namespace VantraCore {

class VTTopSearchCollectionViewDelegate : public VTTopSearchCollectionReusableViewDelegate {
public:
    virtual void collectionView(const Foundation::IndexPath& didSelect) = 0;
};

} // namespace VantraCore
