/*
 * Joins an error's domain, numeric code and message for printing.
 */
#include "CoreData/Error.h"

namespace CoreData {

std::string Error::description() const {
    return "Error Domain=" + domain() + " Code=" + std::to_string(errorCode()) + " \"" + what() + "\"";
}

} // namespace CoreData
