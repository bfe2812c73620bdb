#pragma once
// What the top-search header reports: the search field began editing, the area line was tapped.

namespace UIKit {
class UITextField;
}

namespace VantraCore {

class VTTopSearchCollectionReusableViewDelegate {
public:
    virtual ~VTTopSearchCollectionReusableViewDelegate() = default;
    virtual void didSelectSearchTextField(UIKit::UITextField& textField) = 0;
    virtual void didSelectLocation() = 0;
};

} // namespace VantraCore
