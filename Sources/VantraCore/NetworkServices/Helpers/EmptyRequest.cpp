/*
 * Each call builds a fresh request, so callers share no state.
 */
#include "VantraCore/NetworkServices/Helpers/EmptyRequest.h"

namespace VantraCore {

Foundation::URLRequest emptyRequest() {
    return Foundation::URLRequest(Foundation::URL::fileURLWithPath(""));
}

} // namespace VantraCore
