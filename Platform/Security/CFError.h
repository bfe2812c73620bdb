#pragma once
// The error object key functions hand back through an out-parameter: a status code in the
// platform's OSStatus domain with a description that says what went wrong.

#include "Security/OSStatus.h"

#include <memory>
#include <string>

namespace Security {

class CFError {
public:
    CFError(OSStatus code, std::string description) : code_(code), description_(std::move(description)) {}

    OSStatus code() const { return code_; }
    std::string domain() const { return "NSOSStatusErrorDomain"; }
    const std::string& localizedDescription() const { return description_; }

private:
    OSStatus code_;
    std::string description_;
};

using CFErrorRef = std::shared_ptr<const CFError>;

} // namespace Security
