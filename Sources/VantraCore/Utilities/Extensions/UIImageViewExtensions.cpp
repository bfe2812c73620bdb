/*
 * Parses the address text and passes the view, URL and placeholder to the shared image loader;
 * separately, it replaces that loader's manager with one built for an extra certificate authority
 * file when the current environment names one.
 */
#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"

#include "Foundation/URL.h"
#include "ImageLoader/ImageManager.h"
#include "ImageLoader/ImageViewLoading.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"

namespace VantraCore {

void setImage(UIKit::UIImageView& view, const std::optional<std::string>& url,
              std::shared_ptr<UIKit::UIImage> placeholder) {
    static constexpr ImageLoader::ImageLoadingOptions options{0.35, true};
    // No URL also cancels the load the view still waits for, so a late photo cannot land.
    const auto parsed = url ? Foundation::URL::fromString(*url) : std::nullopt;
    // A missing address and text that does not parse both arrive here as an empty `parsed`, so
    // they share one path.
    ImageLoader::setImage(view, parsed, std::move(placeholder), options);
}

void configureImageLoader() {
    const std::string file = caFile(currentEnvironment());
    if (file.empty())
        return;
    ImageLoader::ImageManager::Configuration configuration;
    configuration.additionalCertificateAuthorityFile = file;
    ImageLoader::ImageManager::setShared(std::make_shared<ImageLoader::ImageManager>(configuration));
}

} // namespace VantraCore
