/*
 * Joins base URL and raw value without adding a slash, so the base must end with one.
 */
#include "VantraCore/Modules/Home/VTHomeConstants.h"

#include "VantraCore/NetworkServices/Helpers/Environment.h"

namespace VantraCore {

std::string defaultImageURL(VTHomeConstants picture) {
    return vtwsBaseURL(currentEnvironment()) + rawValue(picture);
}

} // namespace VantraCore
