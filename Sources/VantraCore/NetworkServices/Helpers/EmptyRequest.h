#pragma once
// The request given for an operation the chosen server does not serve: the file URL of the
// empty path, default cache policy and time-out, no headers, no body. Building it never fails;
// sending it fails in the HTTP client without reaching any server.

#include "Foundation/URLRequest.h"

namespace VantraCore {

Foundation::URLRequest emptyRequest();

} // namespace VantraCore
