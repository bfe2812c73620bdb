#pragma once
// A coordinator of a feature that works inside a navigation controller. Each conformer is
// created on its navigation controller (`init(navigationController:)` is its constructor taking
// a `std::shared_ptr<UIKit::UINavigationController>`) and keeps it.

#include <any>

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
};

} // namespace VantraCore
