#pragma once
// What the find-care screens search care locations by; every criterion is optional.

#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

struct VTLocationListPayload {
    std::optional<std::string> name;
    // Location-type codes.
    std::optional<std::vector<std::string>> type;
    // Decimal text; the distance filter needs lat, long and radius together.
    std::optional<std::string> lat;
    std::optional<std::string> long_;
    // Miles.
    std::optional<float> radius;
};

} // namespace VantraCore
