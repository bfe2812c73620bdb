#pragma once
// The specialities the find-care screens list and search, from the resource bundle's speciality
// list. Blocking; call from a worker thread.

#include "VantraCore/Models/Speciality/VTSpecialityModel.h"

#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTSpecialityServiceProtocol {
public:
    virtual ~VTSpecialityServiceProtocol() = default;

    // Without a text every speciality; with one, those whose display contains it, ignoring case.
    // File order; empty when the list file is missing. A file that cannot be read or decoded
    // throws its error.
    virtual std::vector<VTSpecialityModel>
    fetchSpecialityList(const std::optional<std::string>& matchingWith) = 0;
};

} // namespace VantraCore
