#pragma once
// The base of every error the Foundation layer throws, so callers can catch the layer's
// failures in one place and still tell them apart by their own type.

#include <stdexcept>
#include <string>

namespace Foundation {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Foundation
