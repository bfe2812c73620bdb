#pragma once
// The owner of a VTTitleFooterView: hears taps on the footer's button.

namespace UIKit {
class UITableViewHeaderFooterView;
}

namespace VantraCore {

class VTTitleFooterViewDelegate {
public:
    virtual ~VTTitleFooterViewDelegate() = default;
    // The footer carries the tag its owner gave it (the search screen's section number).
    virtual void didSelectFooterView(UIKit::UITableViewHeaderFooterView& footer) = 0;
};

} // namespace VantraCore
