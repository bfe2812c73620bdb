#pragma once
// What constraints attach to: a view or a layout guide. Hands out anchors and tells the layout
// engine which view tree the item lives in.

#include "UIKit/NSLayoutAnchor.h"

#include <memory>
#include <string>

namespace UIKit {

class UIView;

class LayoutItem {
public:
    virtual ~LayoutItem() = default;

    NSLayoutXAxisAnchor leadingAnchor() { return {weakSelf(), NSLayoutAttribute::leading}; }
    NSLayoutXAxisAnchor trailingAnchor() { return {weakSelf(), NSLayoutAttribute::trailing}; }
    NSLayoutXAxisAnchor leftAnchor() { return {weakSelf(), NSLayoutAttribute::left}; }
    NSLayoutXAxisAnchor rightAnchor() { return {weakSelf(), NSLayoutAttribute::right}; }
    NSLayoutXAxisAnchor centerXAnchor() { return {weakSelf(), NSLayoutAttribute::centerX}; }
    NSLayoutYAxisAnchor topAnchor() { return {weakSelf(), NSLayoutAttribute::top}; }
    NSLayoutYAxisAnchor bottomAnchor() { return {weakSelf(), NSLayoutAttribute::bottom}; }
    NSLayoutYAxisAnchor centerYAnchor() { return {weakSelf(), NSLayoutAttribute::centerY}; }
    NSLayoutDimension widthAnchor() { return {weakSelf(), NSLayoutAttribute::width}; }
    NSLayoutDimension heightAnchor() { return {weakSelf(), NSLayoutAttribute::height}; }

    // The view whose tree the item belongs to: the view itself, or the guide's owning view.
    virtual std::shared_ptr<UIView> layoutOwnerView() const = 0;
    // "UILabel:0x…'identifier'": how conflict logs name the item.
    virtual std::string layoutItemDescription() const = 0;
    virtual std::shared_ptr<LayoutItem> layoutItemPointer() = 0;

protected:
    LayoutItem() = default;

private:
    std::weak_ptr<LayoutItem> weakSelf() { return layoutItemPointer(); }
};

} // namespace UIKit
