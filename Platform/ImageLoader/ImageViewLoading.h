#pragma once
// Loading a remote image into a UIImageView: the placeholder shows at once, one load per view
// (a new call, or a nil URL, cancels the previous one), and a result lands only while the view
// still wants that URL, so a reused cell never shows a late or old picture. Only http and https
// URLs load; others, failures and undecodable answers keep the placeholder. Main thread only.

#include "Foundation/URL.h"
#include "ImageLoader/ImageLoadingOptions.h"
#include "UIKit/UIImageView.h"

#include <memory>
#include <optional>

namespace ImageLoader {

class ImageManager;

// setImage(with:placeholder:options:). The view must be owned by a shared_ptr (UIKit::make).
void setImage(UIKit::UIImageView& view, const std::optional<Foundation::URL>& url,
              std::shared_ptr<UIKit::UIImage> placeholder = nullptr, const ImageLoadingOptions& options = {});
// The same through an explicit manager (tests).
void setImage(UIKit::UIImageView& view, const std::optional<Foundation::URL>& url,
              std::shared_ptr<UIKit::UIImage> placeholder, const ImageLoadingOptions& options,
              ImageManager& manager);
// cancelDownloadTask(): the running load ends and never lands; the current image stays.
void cancelDownloadTask(UIKit::UIImageView& view);
// The URL the view is still waiting for, if any.
std::optional<Foundation::URL> pendingURL(const UIKit::UIImageView& view);

} // namespace ImageLoader
