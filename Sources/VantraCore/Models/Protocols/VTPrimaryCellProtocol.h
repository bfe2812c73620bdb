#pragma once
// The data of the shared primary list cell: the one text it shows.

#include <string>

namespace VantraCore {

class VTPrimaryCellProtocol {
public:
    virtual ~VTPrimaryCellProtocol() = default;
    virtual std::string title() const = 0;
};

} // namespace VantraCore
