#pragma once
// One name=value pair of a URL query. A nil value is a bare name ("?flag").

#include <optional>
#include <string>

namespace Foundation {

struct URLQueryItem {
    std::string name;
    std::optional<std::string> value;
    bool operator==(const URLQueryItem&) const = default;
};

} // namespace Foundation
