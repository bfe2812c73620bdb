#pragma once
// What the location's identifier row shows: a title and the NPI and BCA values, each optional.

#include <optional>
#include <string>

namespace VantraCore {

class VTLocationDetailsTableViewCellProtocol {
public:
    virtual ~VTLocationDetailsTableViewCellProtocol() = default;
    virtual std::string locationDetailTitle() const = 0;
    virtual std::optional<std::string> locationNPIValue() const = 0;
    virtual std::optional<std::string> locationBCAValue() const = 0;
};

} // namespace VantraCore
