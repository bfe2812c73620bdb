#pragma once
// One item of a DropDownListView: an identity for the owner and the text of its row.

#include <string>

namespace VantraCore {

class DropDownListViewDataSource {
public:
    virtual ~DropDownListViewDataSource() = default;
    // The owner's identity of the item; the list does not read it.
    virtual std::string itemId() const = 0;
    virtual std::string itemText() const = 0;
};

} // namespace VantraCore
