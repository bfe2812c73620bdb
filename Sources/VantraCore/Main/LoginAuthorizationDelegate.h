#pragma once
// The receiver of the OAuth redirect URL (the sign-in screen). The hub holds it weakly.

#include "Foundation/URL.h"

namespace VantraCore {

class LoginAuthorizationDelegate {
public:
    virtual ~LoginAuthorizationDelegate() = default;
    // Called from a worker task; the receiver moves its own work to the main queue.
    virtual void authorizationCodeRecieved(const Foundation::URL& url) = 0;
};

} // namespace VantraCore
