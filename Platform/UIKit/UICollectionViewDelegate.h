/*
 * Offers callbacks to override one by one: the two selection questions answer yes by default and
 * the notifications do nothing, so a delegate that overrides none of them still allows selection
 * and deselection.
 */
#pragma once
// Hears what happens to a collection view's items (display, selection) and its scrolling.

#include "Foundation/IndexPath.h"
#include "UIKit/UIScrollViewDelegate.h"

#include <string>

namespace UIKit {

class UICollectionReusableView;
class UICollectionView;
class UICollectionViewCell;

class UICollectionViewDelegate : public UIScrollViewDelegate {
public:
    virtual bool shouldSelectItemAt(UICollectionView&, const Foundation::IndexPath&) { return true; }
    virtual bool shouldDeselectItemAt(UICollectionView&, const Foundation::IndexPath&) { return true; }
    virtual void didSelectItemAt(UICollectionView&, const Foundation::IndexPath&) {}
    virtual void didDeselectItemAt(UICollectionView&, const Foundation::IndexPath&) {}
    virtual void willDisplay(UICollectionView&, UICollectionViewCell&, const Foundation::IndexPath&) {}
    virtual void didEndDisplaying(UICollectionView&, UICollectionViewCell&, const Foundation::IndexPath&) {}
    // The string is the element kind, which tells a section's header from its footer when both
    // share one index path.
    virtual void willDisplaySupplementaryView(UICollectionView&, UICollectionReusableView&,
                                              const std::string&, const Foundation::IndexPath&) {}
};

} // namespace UIKit
