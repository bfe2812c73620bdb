#pragma once
// The memory of one decoded document. While a document is decoded, its texts, arrays, optional
// parts and resources are carved one after another out of a few large chunks instead of tens of
// thousands of heap blocks, so decoding makes few calls to malloc and freeing the document gives
// back a handful of chunks. Outside a decode (values built or copied by code) the same calls take
// heap blocks, so a copy never depends on the document it came from.
//
// Every block (an array's items, an optional part, a resource) starts with the store it came from,
// or none for a heap block. The store counts its live blocks atomically and goes when the last one
// does: a part moved out of a document keeps the document's memory alive, and resources may be
// dropped on any thread. Texts are the exception (see carveText).

#include <atomic>
#include <cstddef>

namespace FHIR {

class Store {
public:
    // A block of at least `bytes` (aligned for any model type) from the store being filled on this
    // thread, or from the heap when none is.
    static void* allocate(std::size_t bytes) {
        const std::size_t size = roundUp(bytes) + sizeof(Store*);
        Store* store = filling_;
        if (!store)
            return allocateOnHeap(size);
        auto* header = static_cast<Store**>(store->carve(size));
        ++store->unpublished_;
        *header = store;
        return header + 1;
    }
    static void deallocate(void* block) noexcept;
    static constexpr std::size_t alignment = alignof(void*);

    // True while this thread fills a store.
    static bool isFilling() noexcept { return filling_ != nullptr; }
    // Bytes for a text of the store being filled, or nullptr when none is. They are not counted
    // and never given back one by one: a text in a store lives inside a block of that store (its
    // element, array or resource), which keeps the store, and a text moved out of one outside a
    // decode takes a copy (see Text).
    static char* carveText(std::size_t bytes) {
        Store* store = filling_;
        return store ? static_cast<char*>(store->carve(roundUp(bytes))) : nullptr;
    }

    // Makes a new store the one this thread fills, for the life of the object (one decode). The
    // chunk size follows the document's size, so small documents stay small.
    class Filling {
    public:
        explicit Filling(std::size_t documentSize);
        ~Filling();
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        Store* store_;
        Store* previous_;
    };

    // Bytes of freed chunks kept for the next stores (for benchmarks that measure the heap).
    static std::size_t retainedBytes();
    // Frees the chunks kept for the next stores and hands the heap's free pages back to the system
    // (after a refused answer, whose memory would otherwise stay resident).
    static void releaseRetained();

    // Internal: a piece of memory the store carves blocks from.
    struct Chunk;

private:
    static constexpr std::size_t roundUp(std::size_t bytes) {
        return (bytes + alignment - 1) & ~(alignment - 1);
    }
    // The store this thread fills (constinit: read without a call, as decoding does for each block).
    static inline constinit thread_local Store* filling_ = nullptr;

    explicit Store(std::size_t chunkSize);
    ~Store();
    // `bytes` from the current chunk, or from a new one.
    void* carve(std::size_t bytes) {
        if (static_cast<std::size_t>(limit_ - cursor_) >= bytes) {
            void* block = cursor_;
            cursor_ += bytes;
            return block;
        }
        return carveFromNewChunk(bytes);
    }
    void* carveFromNewChunk(std::size_t bytes);
    void* carveAlone(std::size_t bytes);
    static void* allocateOnHeap(std::size_t size);
    void release(std::size_t blocks) noexcept;

    std::atomic<std::size_t> references_{1}; // live blocks, plus one while filling
    std::size_t unpublished_ = 0;            // blocks carved while filling, counted at its end
    bool beingFilled_ = false;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
    Chunk* chunks_ = nullptr;
    std::size_t chunkSize_;
};

// A standard allocator over Store, for the models' arrays and the resources a decode makes.
template <class T> struct StoreAllocator {
    using value_type = T;
    using is_always_equal = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    StoreAllocator() noexcept = default;
    template <class U> StoreAllocator(const StoreAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= Store::alignment, "model types need no more than pointer alignment");
        return static_cast<T*>(Store::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept {
        if (p) // an empty vector gives back nothing: most of a document's arrays are empty
            Store::deallocate(p);
    }

    template <class U> bool operator==(const StoreAllocator<U>&) const noexcept { return true; }
};

} // namespace FHIR
