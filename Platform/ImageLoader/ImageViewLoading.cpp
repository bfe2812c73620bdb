#include "ImageLoader/ImageViewLoading.h"

#include "Foundation/Thread.h"
#include "ImageLoader/ImageManager.h"
#include "UIKit/UIViewAnimationOptions.h"

#include <cstdint>
#include <unordered_map>

namespace ImageLoader {

namespace {

// What each view is waiting for. Keyed by address; the weak pointer tells a live view from a
// later one at the same address, the generation tells the current load from earlier ones.
struct Binding {
    std::weak_ptr<UIKit::UIView> view;
    Foundation::URL url;
    std::shared_ptr<ImageDownloadTask> task;
    std::uint64_t generation = 0;
};

std::unordered_map<const UIKit::UIImageView*, Binding>& bindings() {
    static std::unordered_map<const UIKit::UIImageView*, Binding> map;
    return map;
}

std::uint64_t nextGeneration() {
    static std::uint64_t generation = 0;
    return ++generation;
}

// Ends the view's running load and forgets it.
void unbind(const UIKit::UIImageView& view) {
    auto& map = bindings();
    auto found = map.find(&view);
    if (found == map.end())
        return;
    if (found->second.task)
        found->second.task->cancel();
    map.erase(found);
}

} // namespace

void setImage(UIKit::UIImageView& view, const std::optional<Foundation::URL>& url,
              std::shared_ptr<UIKit::UIImage> placeholder, const ImageLoadingOptions& options) {
    setImage(view, url, std::move(placeholder), options, ImageManager::shared());
}

void setImage(UIKit::UIImageView& view, const std::optional<Foundation::URL>& url,
              std::shared_ptr<UIKit::UIImage> placeholder, const ImageLoadingOptions& options,
              ImageManager& manager) {
    Foundation::dispatchPreconditionOnMain();
    unbind(view);
    if (!url || !ImageManager::isSupported(*url)) {
        view.setImage(std::move(placeholder));
        return;
    }
    // A memory hit is set at once, without the placeholder flashing first.
    if (auto cached = manager.cache().memoryImage(url->absoluteString())) {
        view.setImage(std::move(cached));
        return;
    }
    view.setImage(std::move(placeholder));
    const std::uint64_t generation = nextGeneration();
    bindings().insert_or_assign(&view, Binding{view.sharedFromThis(), *url, nullptr, generation});
    const UIKit::UIImageView* key = &view;
    const Foundation::TimeInterval fade = options.fadeDuration;
    auto task = manager.retrieveImage(
        *url, options,
        [key, generation, fade](std::shared_ptr<UIKit::UIImage> image, ImageManager::Source source) {
            auto& map = bindings();
            auto found = map.find(key);
            if (found == map.end() || found->second.generation != generation)
                return; // the view has moved on to another URL
            auto owner = found->second.view.lock();
            map.erase(found);
            if (!owner || !image)
                return;
            auto& target = static_cast<UIKit::UIImageView&>(*owner);
            if (fade <= 0 || source == ImageManager::Source::memory) {
                target.setImage(std::move(image));
                return;
            }
            UIKit::UIView::transition(owner, fade, UIKit::UIViewAnimationOptions::transitionCrossDissolve,
                                      [&] { target.setImage(std::move(image)); });
        });
    // retrieveImage may have completed synchronously (and erased the binding).
    if (auto found = bindings().find(&view);
        found != bindings().end() && found->second.generation == generation)
        found->second.task = std::move(task);
}

void cancelDownloadTask(UIKit::UIImageView& view) {
    Foundation::dispatchPreconditionOnMain();
    unbind(view);
}

std::optional<Foundation::URL> pendingURL(const UIKit::UIImageView& view) {
    auto found = bindings().find(&view);
    if (found == bindings().end() || found->second.view.expired())
        return std::nullopt;
    return found->second.url;
}

} // namespace ImageLoader
