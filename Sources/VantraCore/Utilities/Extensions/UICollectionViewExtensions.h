#pragma once
// Collection views register and dequeue their cells and supplementary views by type alone
// (under the type's name). A dequeue that yields a view of another type is a programming error
// and stops the program.

#include "Foundation/FatalError.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UICollectionViewLayoutAttributes.h"
#include "VantraCore/Utilities/Extensions/ReuseIdentifier.h"

#include <memory>
#include <string>

namespace VantraCore {

// register(cell:) and register(view:type:), the element kind given as `type`.
template <class Cell> void registerCell(UIKit::UICollectionView& collectionView) {
    collectionView.registerCell<Cell>(reuseIndentifier<Cell>());
}
template <class View> void registerView(UIKit::UICollectionView& collectionView, const std::string& type) {
    collectionView.registerSupplementaryView<View>(type, reuseIndentifier<View>());
}

template <class Cell>
std::shared_ptr<Cell> dequeueReusableCell(UIKit::UICollectionView& collectionView,
                                          const Foundation::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<Cell>(
        collectionView.dequeueReusableCell(reuseIndentifier<Cell>(), indexPath));
    if (!cell)
        Foundation::fatalError("Failed to dequeue cell.");
    return cell;
}

template <class View>
std::shared_ptr<View> dequeueSupplementaryViewOfKind(UIKit::UICollectionView& collectionView,
                                                     const char* kind,
                                                     const Foundation::IndexPath& indexPath) {
    auto view = std::dynamic_pointer_cast<View>(
        collectionView.dequeueReusableSupplementaryView(kind, reuseIndentifier<View>(), indexPath));
    if (!view)
        Foundation::fatalError("Failed to dequeue View.");
    return view;
}

// What an item that is gone shows (its list changed before the collection view asked): a blank
// cell of its own identifier, never another item's data.
inline std::shared_ptr<UIKit::UICollectionViewCell> emptyCell(UIKit::UICollectionView& collectionView,
                                                              const Foundation::IndexPath& indexPath) {
    static const std::string identifier = "VantraCore.emptyCell";
    collectionView.registerCell<UIKit::UICollectionViewCell>(identifier);
    return collectionView.dequeueReusableCell(identifier, indexPath);
}

// The section header (footer) view of the type.
template <class View>
std::shared_ptr<View> dequeueResuableSupplementaryHeaderView(UIKit::UICollectionView& collectionView,
                                                             const Foundation::IndexPath& indexPath) {
    return dequeueSupplementaryViewOfKind<View>(collectionView, UIKit::elementKindSectionHeader, indexPath);
}
template <class View>
std::shared_ptr<View> dequeueResuableSupplementaryFooterView(UIKit::UICollectionView& collectionView,
                                                             const Foundation::IndexPath& indexPath) {
    return dequeueSupplementaryViewOfKind<View>(collectionView, UIKit::elementKindSectionFooter, indexPath);
}

} // namespace VantraCore
