#pragma once
// The screen of a tab without content yet (messages, medication, my health): white, its only
// view the primary-coloured "Coming soon..." (the same in every language) 24 points inside the
// top layout margin and the leading and trailing edges, wrapping by words as it grows. No
// title, identifiers or navigation of its own.

#include "UIKit/UIViewController.h"

namespace UIKit {
class UILabel;
}

namespace VantraCore {

class PlaceholderTabViewController : public UIKit::UIViewController {
public:
    void viewDidLoad() override;

private:
    const std::shared_ptr<UIKit::UILabel>& headerLabel();
    void buildHeirarchy();
    void buildConstraints();

    std::shared_ptr<UIKit::UILabel> headerLabel_;
};

} // namespace VantraCore
