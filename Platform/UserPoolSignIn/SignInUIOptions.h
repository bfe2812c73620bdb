#pragma once
// How the client's built-in sign-in screen looks and what it offers: whether it may be
// cancelled, the logo (shown as given, so a tinted image stays tinted), the background colours
// (none: white) and the colour of its sign-in button. The client has no sign-up flow, so no
// sign-up control is ever shown; `disableSignUpButton` is kept for callers that say so.

#include <memory>

namespace UIKit {
class UIColor;
class UIImage;
} // namespace UIKit

namespace UserPoolSignIn {

struct SignInUIOptions {
    bool canCancel = false;
    std::shared_ptr<UIKit::UIImage> logoImage;
    std::shared_ptr<UIKit::UIColor> backgroundColor;
    std::shared_ptr<UIKit::UIColor> secondaryBackgroundColor;
    std::shared_ptr<UIKit::UIColor> primaryColor;
    bool disableSignUpButton = false;
};

// The web-hosted sign-in pages; this client does not offer them.
struct HostedUIOptions {};

} // namespace UserPoolSignIn
