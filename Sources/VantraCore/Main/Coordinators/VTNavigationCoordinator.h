#pragma once
// A coordinator of a feature that works inside a navigation controller. Each conformer is
// created on its navigation controller (`init(navigationController:)` is its constructor taking
// a `std::shared_ptr<UIKit::UINavigationController>`) and keeps it.

#include <any>
#include <memory>

namespace UIKit {
class UIViewController;
}

namespace VantraCore {

class VTNavigationCoordinator {
public:
    virtual ~VTNavigationCoordinator() = default;

    // Starts with an input record; a conformer that takes one checks its type with
    // `std::any_cast<Input>(&data)` and does nothing for any other type or none.
    virtual void start(const std::any& data) { (void)data; }
    virtual void start() {}
    // A conformer that overrides one `start` brings the other back with
    // `using <Protocol>::start;`, as C++ hides overloads by name.

    // Pops the top screen of the view controller's navigation controller, animated; nothing
    // when it has none.
    void popViewController(const std::shared_ptr<UIKit::UIViewController>& viewController) const;
    // The view controller dismisses what it presents (or itself, when presented), animated.
    void dismissViewController(const std::shared_ptr<UIKit::UIViewController>& viewController) const;
};

} // namespace VantraCore
