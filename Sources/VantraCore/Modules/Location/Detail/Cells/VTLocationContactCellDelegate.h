#pragma once
// Hears the contact row's two buttons; neither carries data, the listener acts on its own record.

namespace VantraCore {

class VTLocationContactCellDelegate {
public:
    virtual ~VTLocationContactCellDelegate() = default;
    virtual void didSelectDirection() = 0;
    virtual void didSelctPhoneNumber() = 0;
};

} // namespace VantraCore
