#pragma once
// Finds the image for a URL: the memory cache, then (unless the options skip it) the disk
// cache, then a download on its own HTTP session (no interceptor, no bearer, no network logger)
// whose answers are capped in size. Decoding (gdk-pixbuf, through UIImage) runs off the main
// thread; completions run on the main queue, never after their task was cancelled.

#include "Foundation/URL.h"
#include "ImageLoader/ImageCache.h"
#include "ImageLoader/ImageDownloadTask.h"
#include "ImageLoader/ImageLoadingOptions.h"

#include <functional>
#include <memory>

namespace HTTPClient {
class Session;
}

namespace ImageLoader {

class ImageManager {
public:
    struct Configuration {
        ImageCache::Limits cacheLimits;
        // Larger answers are dropped unread.
        std::size_t maximumDownloadBytes = 10u * 1024 * 1024;
        Foundation::TimeInterval timeout = 30;
        std::optional<std::filesystem::path> cacheDirectory;
        // A CA to trust besides the system's (a local test server's or sandbox's).
        std::optional<std::filesystem::path> additionalCertificateAuthorityFile;
    };
    enum class Source { memory, disk, network };
    // nil image: refused URL, failed download or undecodable bytes.
    using Completion = std::function<void(std::shared_ptr<UIKit::UIImage> image, Source source)>;

    explicit ImageManager(Configuration configuration);
    ~ImageManager();
    // The process-wide manager (made on first use with the default configuration).
    static ImageManager& shared();
    // Replaces it (tests point it at a fresh cache); nullptr goes back to the default.
    static void setShared(std::shared_ptr<ImageManager> manager);

    static bool isSupported(const Foundation::URL& url);

    // Main thread. A memory hit completes before returning and gives no task.
    std::shared_ptr<ImageDownloadTask>
    retrieveImage(const Foundation::URL& url, const ImageLoadingOptions& options, Completion completion);

    ImageCache& cache() { return *cache_; }

private:
    Configuration configuration_;
    // Shared with running downloads, which may outlive a replaced manager.
    std::shared_ptr<ImageCache> cache_;
    std::shared_ptr<HTTPClient::Session> session_;
};

} // namespace ImageLoader
