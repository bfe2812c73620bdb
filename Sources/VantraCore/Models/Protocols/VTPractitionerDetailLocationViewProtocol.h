#pragma once
// The locations the practitioner screen fetches: their ids.

#include <string>
#include <vector>

namespace VantraCore {

class VTPractitionerDetailLocationViewProtocol {
public:
    virtual ~VTPractitionerDetailLocationViewProtocol() = default;
    virtual std::vector<std::string> locationIDs() const = 0;
};

} // namespace VantraCore
