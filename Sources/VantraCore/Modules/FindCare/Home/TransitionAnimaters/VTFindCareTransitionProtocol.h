#pragma once
// A screen from which the find-care search opens with its search field travelling to the top:
// the home and the speciality page.

#include "UIKit/CGFloat.h"

#include <memory>

namespace UIKit {
class UITextField;
}

namespace VantraCore {

class VTFindCareTransitionProtocol {
public:
    virtual ~VTFindCareTransitionProtocol() = default;
    // nullptr while the screen has no field to offer; the transition then does not animate.
    virtual std::shared_ptr<UIKit::UITextField> searchField() const = 0;
    // The width the travelling field starts with on a push.
    virtual UIKit::CGFloat searchFieldWidth() const = 0;
};

} // namespace VantraCore
