#pragma once
// A value that has no JSON form (a non-finite number, a top-level value the caller rejected),
// with the coding path of the offending value.

#include "Foundation/Error.h"

#include <string>

namespace Foundation {

class EncodingError : public Error {
public:
    EncodingError(std::string codingPath, std::string debugDescription);

    const std::string& codingPath() const { return codingPath_; }
    const std::string& debugDescription() const { return debugDescription_; }

private:
    std::string codingPath_;
    std::string debugDescription_;
};

} // namespace Foundation
