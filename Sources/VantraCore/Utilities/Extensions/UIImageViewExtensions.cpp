#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"

#include "Foundation/URL.h"
#include "ImageLoader/ImageViewLoading.h"

namespace VantraCore {

void setImage(UIKit::UIImageView& view, const std::optional<std::string>& url,
              std::shared_ptr<UIKit::UIImage> placeholder) {
    static constexpr ImageLoader::ImageLoadingOptions options{0.35, true};
    // No URL also cancels the load the view still waits for, so a late photo cannot land.
    const auto parsed = url ? Foundation::URL::fromString(*url) : std::nullopt;
    ImageLoader::setImage(view, parsed, std::move(placeholder), options);
}

} // namespace VantraCore
