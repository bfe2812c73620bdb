/*
 * Supplies one serial queue, shared by monitors that don't override queue().
 */
#include "HTTPClient/EventMonitor.h"

namespace HTTPClient {

Foundation::DispatchQueue EventMonitor::queue() const {
    static const Foundation::DispatchQueue shared("HTTPClient.EventMonitor");
    return shared;
}

} // namespace HTTPClient
