#pragma once
// Receives the booking bar's taps: back (left) and cancel (right). The booking container decides
// what they do.

namespace VantraCore {

class VTNavigationBarDelegate {
public:
    virtual ~VTNavigationBarDelegate() = default;
    virtual void leftButtonAction() = 0;
    virtual void rightButtonAction() = 0;
};

} // namespace VantraCore
