#pragma once
// What the speciality page opens with: its title and the speciality code its practitioner
// search sends.

#include <string>

namespace VantraCore {

struct VTSpecialityDetailCoordinatorInput {
    std::string title;
    std::string specialityCode;
};

} // namespace VantraCore
