/*
 * Keeps images in two independent stores, and neither fills the other; the caller does that. The
 * memory store is a list in order of use plus a map from key to list position, and one mutex
 * guards both together with their running cost. The disk store has one file per key: writing and
 * trimming happen on a queue, while reads open the file directly on the calling thread.
 */
#include "ImageLoader/ImageCache.h"

#include "Foundation/AtomicFile.h"
#include "Foundation/ProcessInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/stat.h>

namespace ImageLoader {

namespace {

// The cache shows what the patient looked at, so its folder is the user's alone, like the data
// folder it sits in.
void createPrivateDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    // An existing folder is left as it is, permissions included.
    if (std::filesystem::exists(directory, error))
        return;
    // Missing parents get the default permissions. The last folder is left to mkdir, so it has the
    // narrow mode from the moment it exists.
    std::filesystem::create_directories(directory.parent_path(), error);
    ::mkdir(directory.c_str(), 0700);
}

// Bytes a decoded image holds (4 per pixel at its scale).
std::size_t costOf(const UIKit::UIImage& image) {
    // An image of 100 x 50 points at scale 2 has 200 x 100 pixels and costs 80,000 bytes. The
    // minimum of 1 keeps an empty image from counting as free.
    const double pixels = image.size().width * image.scale() * image.size().height * image.scale();
    return static_cast<std::size_t>(std::max(1.0, pixels * 4));
}

// A stable name for a key across runs (std::hash need not be).
std::string fileNameFor(const std::string& key) {
    // Changing either number renames the file of nearly every key, so images already on disk would
    // no longer be found.
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : key) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits and the closing NUL.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return name;
}

} // namespace

ImageCache::ImageCache(Limits limits, std::optional<std::filesystem::path> directory)
    : limits_(limits),
      directory_(directory ? *directory : Foundation::applicationDataDirectory() / "ImageCache"),
      diskQueue_("ImageCache.disk") {}

std::shared_ptr<UIKit::UIImage> ImageCache::memoryImage(const std::string& key) {
    Foundation::MutexLock lock(mutex_);
    auto found = index_.find(key);
    if (found == index_.end())
        return nullptr;
    // splice moves the node without invalidating iterators, so the position held in index_ stays
    // right.
    lru_.splice(lru_.begin(), lru_, found->second);
    return found->second->image;
}

void ImageCache::storeInMemory(const std::string& key, std::shared_ptr<UIKit::UIImage> image) {
    if (!image)
        return;
    const std::size_t cost = costOf(*image);
    Foundation::MutexLock lock(mutex_);
    // The old entry goes even if the new image proves too large below; the key then misses instead
    // of returning an outdated image.
    if (auto found = index_.find(key); found != index_.end()) {
        memoryCost_ -= found->second->cost;
        lru_.erase(found->second);
        index_.erase(found);
    }
    if (cost > limits_.memoryBytes)
        return; // would evict everything and still not fit
    lru_.push_front({key, std::move(image), cost});
    index_[key] = lru_.begin();
    memoryCost_ += cost;
    // The new entry alone fits, so the loop ends with it at the latest. With a limit of 100,
    // entries of 60 and 30 (the older) and a new one of 50, the total goes 140, 110, 50.
    while (memoryCost_ > limits_.memoryBytes) {
        memoryCost_ -= lru_.back().cost;
        // Needs the key held in the list node, so it must come before pop_back().
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
}

// Files on disk stay, so a later load can still find the image there.
void ImageCache::clearMemory() {
    Foundation::MutexLock lock(mutex_);
    lru_.clear();
    index_.clear();
    memoryCost_ = 0;
}

std::size_t ImageCache::memoryCost() const {
    Foundation::MutexLock lock(mutex_);
    return memoryCost_;
}

std::filesystem::path ImageCache::fileFor(const std::string& key) const {
    return directory_ / fileNameFor(key);
}

// File layout: the key, a NUL, then the bytes.
std::optional<Foundation::Data> ImageCache::diskData(const std::string& key) const {
    std::ifstream in(fileFor(key), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first because the other two read up to bytes[key.size()]: a key of 20
    // bytes needs a file of at least 21.
    if (bytes.size() <= key.size() || !std::equal(key.begin(), key.end(), bytes.begin()) ||
        bytes[key.size()] != 0)
        return std::nullopt;
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(key.size() + 1));
    return Foundation::Data(std::move(bytes));
}

void ImageCache::storeOnDisk(const std::string& key, Foundation::Data data) {
    // Counts the key and the NUL as the file will hold them. A file above the limit could make
    // trimDisk() remove the older ones and then the new one too.
    if (data.count() + key.size() + 1 > limits_.diskBytes)
        return;
    // Captures no `this`: a write may still be queued when the cache is gone.
    diskQueue_.async([directory = directory_, file = fileFor(key), limit = limits_.diskBytes, key,
                      data = std::move(data)] {
        // Done for each write, so a folder deleted while the program runs is made again.
        createPrivateDirectory(directory);
        Foundation::Data contents(key);
        contents.bytes().push_back(0);
        contents.append(data);
        try {
            Foundation::writeFileAtomically(contents, file);
        } catch (const std::exception&) {
            return; // a full or read-only disk only costs a later download
        }
        trimDisk(directory, limit);
    });
}

void ImageCache::trimDisk(const std::filesystem::path& directory, std::size_t limit) {
    struct File {
        std::filesystem::path path;
        std::filesystem::file_time_type time;
        std::uintmax_t size;
    };
    std::vector<File> files;
    std::uintmax_t total = 0;
    std::error_code error;
    // If the folder cannot be opened, the loop has no entries, the total stays 0 and nothing is
    // removed.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::error_code itemError;
        if (!entry.is_regular_file(itemError))
            continue;
        File file{entry.path(), entry.last_write_time(itemError), entry.file_size(itemError)};
        if (itemError)
            continue;
        total += file.size;
        files.push_back(std::move(file));
    }
    if (total <= limit)
        return;
    // Age is the time of writing. diskData() does not refresh it, so frequent reading does not
    // keep a file longer.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.time < b.time; });
    for (const File& file : files) {
        if (total <= limit)
            break;
        // A file that could not be removed stays in the total, so the next oldest goes as well.
        if (std::filesystem::remove(file.path, error))
            total -= file.size;
    }
}

void ImageCache::waitForDiskWrites() const {
    // Relies on the queue running its blocks in order: the empty block follows the writes queued
    // before it, and sync returns once it has run.
    diskQueue_.sync([] {});
}

} // namespace ImageLoader
