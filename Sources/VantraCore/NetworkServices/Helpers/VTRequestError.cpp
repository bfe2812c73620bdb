/*
 * Makes the two refusals, each pairing a kind for code to test with a fixed message that carries
 * no request data.
 */
#include "VantraCore/NetworkServices/Helpers/VTRequestError.h"

namespace VantraCore {

VTRequestError VTRequestError::missingPatientID() {
    return VTRequestError(Kind::missingPatientID, "The request needs a patient id; none was given.");
}

VTRequestError VTRequestError::missingSlot() {
    return VTRequestError(Kind::missingSlot, "The booking has no chosen time slot to book.");
}

} // namespace VantraCore
