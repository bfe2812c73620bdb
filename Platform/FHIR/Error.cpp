/*
 * Joins path and message for what() before moving each into its member.
 */
#include "FHIR/Error.h"

namespace FHIR {

Error::Error(Kind kind, std::string path, std::string message)
    : std::runtime_error(path.empty() ? message : path + ": " + message), kind_(kind), path_(std::move(path)),
      message_(std::move(message)) {}

} // namespace FHIR
