#include "Foundation/DecodingError.h"

namespace Foundation {
namespace {

std::string message(DecodingError::Kind kind, const std::string& path, const std::string& description) {
    return std::string(rawValue(kind)) + " at " + (path.empty() ? "the top level" : path) + ": " +
           description;
}

} // namespace

DecodingError::DecodingError(Kind kind, std::string codingPath, std::string debugDescription)
    : Error(message(kind, codingPath, debugDescription)), kind_(kind), codingPath_(std::move(codingPath)),
      debugDescription_(std::move(debugDescription)) {}

const char* rawValue(DecodingError::Kind kind) {
    switch (kind) {
    case DecodingError::Kind::typeMismatch:
        return "typeMismatch";
    case DecodingError::Kind::valueNotFound:
        return "valueNotFound";
    case DecodingError::Kind::keyNotFound:
        return "keyNotFound";
    case DecodingError::Kind::dataCorrupted:
        return "dataCorrupted";
    }
    return "unknown";
}

} // namespace Foundation
