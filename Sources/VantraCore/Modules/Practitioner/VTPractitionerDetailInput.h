#pragma once
// What the practitioner screen opens with: the practitioner itself when the caller has it, or
// only its id.

#include <memory>
#include <optional>
#include <string>

namespace VantraCore {

class VTPractitionerModel;

struct VTPractitionerDetailInput {
    std::shared_ptr<VTPractitionerModel> practitionerModel;
    std::optional<std::string> practitionerId;
};

} // namespace VantraCore
