#pragma once
// The data of a location row of the practitioner screen.

#include <string>

namespace VantraCore {

class VTPractitionerDetailLocationListProtocol {
public:
    virtual ~VTPractitionerDetailLocationListProtocol() = default;
    virtual std::string locationName() const = 0;
    virtual std::string locationAddress() const = 0;
    virtual std::string locationImageURL() const = 0;
};

} // namespace VantraCore
