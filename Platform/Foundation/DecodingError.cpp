/*
 * Joins kind, path and description into the text that what() returns, keeping the parts for
 * callers.
 */
#include "Foundation/DecodingError.h"

namespace Foundation {
namespace {

std::string message(DecodingError::Kind kind, const std::string& path, const std::string& description) {
    return rawValue(kind) + " at " + (path.empty() ? "the top level" : path) + ": " + description;
}

} // namespace

// The base is built first, so message() reads both strings before they are moved from.
DecodingError::DecodingError(Kind kind, std::string codingPath, std::string debugDescription)
    : Error(message(kind, codingPath, debugDescription)), kind_(kind), codingPath_(std::move(codingPath)),
      debugDescription_(std::move(debugDescription)) {}

} // namespace Foundation
