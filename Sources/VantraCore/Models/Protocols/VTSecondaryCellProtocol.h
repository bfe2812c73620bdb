#pragma once
// The data of the secondary list cell: a title and a line below it.

#include <string>

namespace VantraCore {

class VTSecondaryCellProtocol {
public:
    virtual ~VTSecondaryCellProtocol() = default;
    virtual std::string title() const = 0;
    virtual std::string subTitle() const = 0;
};

} // namespace VantraCore
