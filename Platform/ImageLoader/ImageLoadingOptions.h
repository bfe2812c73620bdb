#pragma once
// How one image load behaves: the cross-fade to the loaded image and which caches it reads.

#include "Foundation/Clock.h"

namespace ImageLoader {

struct ImageLoadingOptions {
    // Seconds of cross-fade to a downloaded image; memory-cache hits are set at once.
    Foundation::TimeInterval fadeDuration = 0;
    // Memory cache first; on a miss a fresh download, skipping the disk cache (still written).
    bool fromMemoryCacheOrRefresh = false;
};

} // namespace ImageLoader
