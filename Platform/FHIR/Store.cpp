#include "FHIR/Store.h"

#include "Foundation/Concurrency/Mutex.h"

#include <algorithm>
#include <malloc.h>
#include <new>

namespace FHIR {

namespace {
// Each block is preceded by this: the store it was carved from, or null for a heap block.
struct Header {
    Store* store;
};
static_assert(sizeof(Header) == Store::alignment);

constexpr std::size_t smallestChunk = std::size_t(4) << 10;
constexpr std::size_t largestChunk = std::size_t(256) << 10;
} // namespace

struct Store::Chunk {
    Chunk* next;
    std::size_t size;
    char* bytes() { return reinterpret_cast<char*>(this + 1); }
};

namespace {
// Chunks of the largest size that a store gives back are kept for the next stores, up to a bound:
// decoding one large answer after another then reuses memory that is already mapped, instead of
// the kernel mapping and zeroing fresh pages for each (which costs more than the decoding).
class ChunkCache {
public:
    static constexpr std::size_t bound = std::size_t(32) << 20;

    Store::Chunk* take() {
        Foundation::MutexLock lock(mutex_);
        Store::Chunk* chunk = free_;
        if (chunk) {
            free_ = chunk->next;
            bytes_ -= chunk->size;
        }
        return chunk;
    }
    std::size_t bytes() {
        Foundation::MutexLock lock(mutex_);
        return bytes_;
    }
    // Takes every kept chunk.
    Store::Chunk* takeAll() {
        Foundation::MutexLock lock(mutex_);
        Store::Chunk* chunks = free_;
        free_ = nullptr;
        bytes_ = 0;
        return chunks;
    }
    // Keeps what the bound allows of `chunks` and returns the rest.
    Store::Chunk* keep(Store::Chunk* chunks) {
        Store::Chunk* rest = nullptr;
        Foundation::MutexLock lock(mutex_);
        while (chunks) {
            Store::Chunk* chunk = chunks;
            chunks = chunk->next;
            if (chunk->size == largestChunk && bytes_ + chunk->size <= bound) {
                chunk->next = free_;
                free_ = chunk;
                bytes_ += chunk->size;
            } else {
                chunk->next = rest;
                rest = chunk;
            }
        }
        return rest;
    }

private:
    Foundation::Mutex mutex_;
    Store::Chunk* free_ VT_GUARDED_BY(mutex_) = nullptr;
    std::size_t bytes_ VT_GUARDED_BY(mutex_) = 0;
};

ChunkCache& chunkCache() {
    static ChunkCache* cache = new ChunkCache; // never destroyed: stores may go after exit starts
    return *cache;
}
} // namespace

Store::Store(std::size_t chunkSize) : chunkSize_(chunkSize) {
    static_assert(sizeof(Chunk) % alignment == 0);
}

namespace {
void deleteChunks(Store::Chunk* chunk) {
    while (chunk) {
        Store::Chunk* next = chunk->next;
        ::operator delete(chunk);
        chunk = next;
    }
}
} // namespace

Store::~Store() {
    deleteChunks(chunkCache().keep(chunks_));
}

void* Store::allocateOnHeap(std::size_t size) {
    auto* header = static_cast<Header*>(::operator new(size));
    header->store = nullptr;
    return header + 1;
}

void Store::deallocate(void* block) noexcept {
    if (!block)
        return;
    Header* header = static_cast<Header*>(block) - 1;
    Store* store = header->store;
    if (!store) {
        ::operator delete(header);
    } else if (store->beingFilled_) {
        --store->unpublished_; // only the thread filling it can hold its blocks yet
    } else {
        store->release(1);
    }
}

void* Store::carveFromNewChunk(std::size_t bytes) {
    // A block much larger than a chunk gets a chunk of its own, leaving the current one in use.
    if (bytes > chunkSize_ / 4)
        return carveAlone(bytes);
    Chunk* chunk = chunkSize_ == largestChunk ? chunkCache().take() : nullptr;
    if (!chunk)
        chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + chunkSize_));
    chunk->next = chunks_;
    chunk->size = chunkSize_;
    chunks_ = chunk;
    cursor_ = chunk->bytes() + bytes;
    limit_ = chunk->bytes() + chunkSize_;
    return chunk->bytes();
}

void* Store::carveAlone(std::size_t bytes) {
    auto* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + bytes));
    chunk->size = bytes;
    if (chunks_) {
        chunk->next = chunks_->next;
        chunks_->next = chunk;
    } else {
        chunk->next = nullptr;
        chunks_ = chunk;
    }
    return chunk->bytes();
}

void Store::release(std::size_t blocks) noexcept {
    if (references_.fetch_sub(blocks, std::memory_order_acq_rel) == blocks)
        delete this;
}

std::size_t Store::retainedBytes() {
    return chunkCache().bytes();
}

void Store::releaseRetained() {
    deleteChunks(chunkCache().takeAll());
    malloc_trim(0);
}

Store::Filling::Filling(std::size_t documentSize)
    : store_(new Store(std::clamp(roundUp(documentSize / 4), smallestChunk, largestChunk))),
      previous_(filling_) {
    store_->beingFilled_ = true;
    filling_ = store_;
}

Store::Filling::~Filling() {
    filling_ = previous_;
    store_->beingFilled_ = false;
    // The blocks still alive now belong to the decoded values; the filling's own reference goes.
    if (store_->unpublished_)
        store_->references_.fetch_add(store_->unpublished_, std::memory_order_relaxed);
    store_->unpublished_ = 0;
    store_->release(1);
}

} // namespace FHIR
