#pragma once
// The owner of a DropDownListView: hears the item chosen by a tap.

#include <memory>

namespace VantraCore {

class DropDownListView;
class DropDownListViewDataSource;

class DropDownListViewDelegate {
public:
    virtual ~DropDownListViewDelegate() = default;
    // dropDownListView(_:didSelectItem:)
    virtual void didSelectItem(DropDownListView& view,
                               const std::shared_ptr<DropDownListViewDataSource>& item) = 0;
};

} // namespace VantraCore
