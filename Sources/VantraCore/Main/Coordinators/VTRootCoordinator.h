#pragma once
// A coordinator that owns the application window (the root, sign-in and tab-bar coordinators).
// Each conformer is created on the window (`init(window:)` is its constructor taking a
// `std::shared_ptr<UIKit::UIWindow>`) and keeps it.

#include <any>

namespace VantraCore {

class VTRootCoordinator {
public:
    virtual ~VTRootCoordinator() = default;

    // Starts with an input record; a conformer that takes one checks its type with
    // `std::any_cast<Input>(&data)` and does nothing for any other type or none.
    virtual void start(const std::any& data) { (void)data; }
    virtual void start() {}
    // A conformer that overrides one `start` brings the other back with
    // `using <Protocol>::start;`, as C++ hides overloads by name.
};

} // namespace VantraCore
