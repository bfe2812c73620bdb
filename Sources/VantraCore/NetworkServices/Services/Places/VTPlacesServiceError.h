#pragma once
// A places answer that arrived but is no answer: the web API's own status says the request was
// refused or failed ("REQUEST_DENIED", "OVER_QUERY_LIMIT", "INVALID_REQUEST", ...), or names
// no status at all. Never carries the API key.

#include <stdexcept>
#include <string>

namespace VantraCore {

class VTPlacesServiceError : public std::runtime_error {
public:
    // `status` empty when the answer had none; `errorMessage` is the API's explanation, if any.
    VTPlacesServiceError(std::string status, std::string errorMessage);

    const std::string& status() const { return status_; }
    const std::string& errorMessage() const { return errorMessage_; }

private:
    std::string status_;
    std::string errorMessage_;
};

} // namespace VantraCore
