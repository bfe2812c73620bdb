#pragma once
// Decoded images by URL: a memory cache bounded by pixel bytes (least recently used goes
// first) and a disk cache of the downloaded bytes in the data folder, bounded by total size
// (oldest files go first). Each disk file starts with its URL so a name collision reads as a miss.

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/Data.h"
#include "Foundation/DispatchQueue.h"
#include "UIKit/UIImage.h"

#include <cstddef>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace ImageLoader {

class ImageCache {
public:
    struct Limits {
        std::size_t memoryBytes = 64u * 1024 * 1024;
        std::size_t diskBytes = 128u * 1024 * 1024;
    };
    // `directory` defaults to "ImageCache" in the application data folder.
    explicit ImageCache(Limits limits, std::optional<std::filesystem::path> directory = std::nullopt);
    ImageCache() : ImageCache(Limits{}) {}

    std::shared_ptr<UIKit::UIImage> memoryImage(const std::string& key);
    void storeInMemory(const std::string& key, std::shared_ptr<UIKit::UIImage> image);
    // The stored bytes for `key`, or nil. Any thread.
    std::optional<Foundation::Data> diskData(const std::string& key) const;
    // Writes on the cache's own queue, then trims the folder to the size limit.
    void storeOnDisk(const std::string& key, Foundation::Data data);
    // Waits for pending disk writes (tests and shutdown).
    void waitForDiskWrites() const;
    void clearMemory();

    std::size_t memoryCost() const;
    const std::filesystem::path& directory() const { return directory_; }
    const Limits& limits() const { return limits_; }

private:
    struct Entry {
        std::string key;
        std::shared_ptr<UIKit::UIImage> image;
        std::size_t cost = 0;
    };
    std::filesystem::path fileFor(const std::string& key) const;
    static void trimDisk(const std::filesystem::path& directory, std::size_t limit);

    Limits limits_;
    std::filesystem::path directory_;
    mutable Foundation::Mutex mutex_;
    std::list<Entry> lru_ VT_GUARDED_BY(mutex_); // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_ VT_GUARDED_BY(mutex_);
    std::size_t memoryCost_ VT_GUARDED_BY(mutex_) = 0;
    Foundation::DispatchQueue diskQueue_;
};

} // namespace ImageLoader
