#pragma once
// The data of the location row view: name, address, opening hours, photo and status.

#include <string>

namespace VantraCore {

class VTLocationViewDataSource {
public:
    virtual ~VTLocationViewDataSource() = default;
    virtual std::string locationTitle() const = 0;
    virtual std::string locationSubtitle() const = 0;
    virtual std::string locationHoursOfOperation() const = 0;
    virtual std::string locationImageUrl() const = 0;
    virtual std::string locationStatus() const = 0;
};

} // namespace VantraCore
