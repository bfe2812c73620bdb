#pragma once
// What the location's contact row shows: the address and the phone number, as displayed.

#include <string>

namespace VantraCore {

class VTLocationContactCellProtocol {
public:
    virtual ~VTLocationContactCellProtocol() = default;
    virtual std::string address() const = 0;
    virtual std::string phoneNumber() const = 0;
};

} // namespace VantraCore
