/*
 * Picks a FHIR server's base URL from the environment current at the call; whatever is not EPIC
 * gets the HAPI address.
 */
#include "VantraCore/NetworkServices/Helpers/FHIRServiceType.h"

#include "VantraCore/NetworkServices/Helpers/Environment.h"

namespace VantraCore {

std::string baseURL(FHIRServiceType service) {
    const Environment environment = currentEnvironment();
    return service == FHIRServiceType::EPIC ? epicBaseURL(environment) : hapiBaseURL(environment);
}

} // namespace VantraCore
