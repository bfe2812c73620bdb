/*
 * Looks for an image in memory on the calling thread, then on a background queue on disk and over
 * HTTP, and caches what it finds. The background block holds its own shares of the cache, session
 * and task, so it does not need the manager to stay alive. Its results go through one closure that
 * moves to the main run loop and checks there for cancellation. HTTP client errors become a null
 * image.
 */
#include "ImageLoader/ImageManager.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "HTTPClient/Error.h"
#include "HTTPClient/Session.h"

namespace ImageLoader {

namespace {
std::shared_ptr<ImageManager>& sharedSlot() {
    static std::shared_ptr<ImageManager> manager;
    return manager;
}
} // namespace

// cache_ is built from configuration_, which works because configuration_ is declared before it.
ImageManager::ImageManager(Configuration configuration)
    : configuration_(std::move(configuration)),
      cache_(std::make_shared<ImageCache>(configuration_.cacheLimits, configuration_.cacheDirectory)) {
    HTTPClient::SessionConfiguration sessionConfiguration;
    sessionConfiguration.maximumResponseSize = configuration_.maximumDownloadBytes;
    sessionConfiguration.timeoutIntervalForRequest = configuration_.timeout;
    sessionConfiguration.additionalCertificateAuthorityFile =
        configuration_.additionalCertificateAuthorityFile;
    session_ = HTTPClient::Session::make(sessionConfiguration);
}

ImageManager::~ImageManager() = default;

// The slot may hold the only share, so the reference must not be kept across a setShared() call.
ImageManager& ImageManager::shared() {
    auto& slot = sharedSlot();
    if (!slot)
        slot = std::make_shared<ImageManager>(Configuration{});
    return *slot;
}

void ImageManager::setShared(std::shared_ptr<ImageManager> manager) {
    sharedSlot() = std::move(manager);
}

bool ImageManager::isSupported(const Foundation::URL& url) {
    const auto& scheme = url.scheme();
    return scheme && (*scheme == "http" || *scheme == "https") && url.host() && !url.host()->empty();
}

std::shared_ptr<ImageDownloadTask> ImageManager::retrieveImage(const Foundation::URL& url,
                                                               const ImageLoadingOptions& options,
                                                               Completion completion) {
    Foundation::dispatchPreconditionOnMain();
    const std::string key = url.absoluteString();
    // Completes before returning, like a memory hit, and reports Source::network although nothing
    // was sent.
    if (!isSupported(url)) {
        completion(nullptr, Source::network);
        return nullptr;
    }
    if (auto image = cache_->memoryImage(key)) {
        completion(std::move(image), Source::memory);
        return nullptr;
    }
    auto task = std::make_shared<ImageDownloadTask>();
    auto finish = [task, completion = std::move(completion)](std::shared_ptr<UIKit::UIImage> image,
                                                             Source source) {
        // The check runs on the main thread right before the completion, so a cancel() made there
        // still counts after the image has arrived.
        Foundation::RunLoop::main().perform([task, completion, image = std::move(image), source] {
            if (!task->isCancelled())
                completion(image, source);
        });
    };
    const bool readDisk = !options.fromMemoryCacheOrRefresh;
    Foundation::DispatchQueue::global().async(
        [cache = cache_, session = session_, task, url, key, readDisk, finish = std::move(finish)] {
            // Cancelled while still queued: this spares the disk read and the transfer, and the
            // completion would be dropped anyway.
            if (task->isCancelled())
                return;
            // Bytes that no longer decode fall through to the download, which writes the file anew
            // if its answer decodes.
            if (readDisk)
                if (auto data = cache->diskData(key))
                    if (auto image = UIKit::UIImage::init(*data)) {
                        cache->storeInMemory(key, image);
                        return finish(std::move(image), Source::disk);
                    }
            std::shared_ptr<UIKit::UIImage> image;
            try {
                auto request = session->request(Foundation::URLRequest(url));
                // Must come before responseData(), which holds this thread until the transfer
                // ends; otherwise cancel() would have no request to stop.
                task->attach(request);
                Foundation::Data data = request->validate().responseData();
                image = UIKit::UIImage::init(data);
                // Only bytes that decode are cached, so a broken answer is fetched again on the
                // next load. The disk gets the downloaded bytes, not the pixels.
                if (image) {
                    cache->storeInMemory(key, image);
                    cache->storeOnDisk(key, std::move(data));
                }
            } catch (const HTTPClient::Error&) {
                // Failures keep the placeholder; nothing to report.
            }
            finish(std::move(image), Source::network);
        });
    return task;
}

} // namespace ImageLoader
