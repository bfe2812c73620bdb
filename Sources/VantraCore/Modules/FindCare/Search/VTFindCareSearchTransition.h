#pragma once
// A screen whose search field the find-care transition moves into place: the search screen
// adopts it with the text field at the top of its view.

#include <memory>

namespace UIKit {
class UITextField;
}

namespace VantraCore {

class VTFindCareSearchTransition {
public:
    virtual ~VTFindCareSearchTransition() = default;
    virtual std::shared_ptr<UIKit::UITextField> searchField() const = 0;
};

} // namespace VantraCore
