/*
 * Composes the what() text before moving the strings into the fields, showing an empty path as
 * "the top level".
 */
#include "Foundation/EncodingError.h"

namespace Foundation {

EncodingError::EncodingError(std::string codingPath, std::string debugDescription)
    : Error("invalidValue at " + (codingPath.empty() ? std::string("the top level") : codingPath) + ": " +
            debugDescription),
      codingPath_(std::move(codingPath)), debugDescription_(std::move(debugDescription)) {}

} // namespace Foundation
