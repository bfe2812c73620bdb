#pragma once
// What the find-care screens search practitioners by; every criterion is optional.

#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

struct VTPractitionerListPayload {
    std::optional<std::string> name;
    std::optional<std::vector<std::string>> genders;
    // Language codes.
    std::optional<std::vector<std::string>> communication;
    // The new-patients filter value.
    std::optional<std::string> availability;
    std::optional<std::string> speciality;
};

} // namespace VantraCore
