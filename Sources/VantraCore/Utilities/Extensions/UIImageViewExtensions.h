#pragma once
// Loading a remote picture into an image view from an address given as text. Cells and cards
// call it on every reuse, so a row without a usable address must never keep the photo of the
// row the view showed before.

#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"

#include <memory>
#include <optional>
#include <string>

namespace VantraCore {

// setImage(url:placeholder:). With an absent address, or text that is no http(s) URL, the view's
// pending load is cancelled and the placeholder shows (no placeholder: the image is cleared).
// Otherwise the placeholder shows while the image loads through the shared image loader (memory
// cache first, else a fresh download), and the picture fades in over 0.35 seconds; it lands only
// while the view still asks for that URL. Failures are not reported. Main thread only; the view
// must be owned by a shared_ptr.
void setImage(UIKit::UIImageView& view, const std::optional<std::string>& url,
              std::shared_ptr<UIKit::UIImage> placeholder);

// Gives the shared image loader a fresh manager that also trusts the current environment's
// extra CA (the sandbox's), when the settings name one; otherwise leaves it as it is. The
// services hub calls it once, when it is made.
void configureImageLoader();

} // namespace VantraCore
