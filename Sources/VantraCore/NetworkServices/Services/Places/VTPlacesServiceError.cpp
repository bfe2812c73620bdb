/*
 * Composes the exception's what() text once, at construction, and keeps the status and the API's
 * explanation apart for callers that need them singly.
 */
#include "VantraCore/NetworkServices/Services/Places/VTPlacesServiceError.h"

namespace VantraCore {

namespace {

std::string describe(const std::string& status, const std::string& errorMessage) {
    std::string text = status.empty() ? "The places service answered without a status"
                                      : "The places service answered " + status;
    return errorMessage.empty() ? text + "." : text + ": " + errorMessage;
}

} // namespace

// The base class is initialised before the members, so describe reads both strings before they are
// moved from.
VTPlacesServiceError::VTPlacesServiceError(std::string status, std::string errorMessage)
    : std::runtime_error(describe(status, errorMessage)), status_(std::move(status)),
      errorMessage_(std::move(errorMessage)) {}

} // namespace VantraCore
