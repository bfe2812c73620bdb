/*
 * Settles an error's message before the base class is built, since std::runtime_error takes its
 * text at construction.
 */
#include "CoreLocation/CLError.h"

namespace CoreLocation {

namespace {

std::string describe(CLError::Code code, const std::string& description) {
    if (!description.empty())
        return description;
    // Code network without a description ends in "(kCLErrorDomain error 2.)".
    return "The operation couldn't be completed. (" + std::string(CLError::kCLErrorDomain) + " error " +
           std::to_string(static_cast<int>(code)) + ".)";
}

} // namespace

CLError::CLError(Code code, const std::string& description)
    : std::runtime_error(describe(code, description)), code_(code) {}

} // namespace CoreLocation
