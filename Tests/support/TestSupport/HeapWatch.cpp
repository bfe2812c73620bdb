/*
 * Keeps two process-wide atomic counters, the bytes held now and the highest that figure has
 * reached, which the HeapWatch functions read and reset. In an address sanitizer build, hooks on
 * malloc and free feed them from whichever thread allocates. In other builds nothing feeds them
 * and supported() returns false.
 */
#include "TestSupport/HeapWatch.h"

#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VANTRA_HEAP_HOOKS 1
// The sanitizer runtime's allocator interface (GCC ships no header for it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc)(const volatile void*, std::size_t),
                                              void (*free)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
std::size_t __sanitizer_get_current_allocated_bytes();
}
#endif

namespace TestSupport {
namespace {

std::atomic<std::size_t> current{0};
std::atomic<std::size_t> peak{0};

#if VANTRA_HEAP_HOOKS
void onMalloc(const volatile void*, std::size_t size) {
    const std::size_t now = current.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `seen`, so the loop ends once this total is stored or another
    // thread has stored one at least as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

void onFree(const volatile void* pointer) {
    // Blocks from before the hooks were installed were never counted.
    const std::size_t size = __sanitizer_get_allocated_size(pointer);
    std::size_t held = current.load(std::memory_order_relaxed);
    // Stops at zero because the counter is unsigned: freeing 50 bytes with 30 counted gives 0, not
    // a huge wrapped number.
    while (!current.compare_exchange_weak(held, held >= size ? held - size : 0, std::memory_order_relaxed)) {
    }
}

const bool installed = [] {
    // Both counters start from what is already allocated, before the hooks begin to add to them.
    current = __sanitizer_get_current_allocated_bytes();
    peak = current.load();
    return __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
}();
#else
const bool installed = false;
#endif

} // namespace

bool HeapWatch::supported() {
    return installed;
}

void HeapWatch::resetPeak() {
    peak = current.load();
}

std::size_t HeapWatch::peakBytes() {
    return peak.load();
}

std::size_t HeapWatch::currentBytes() {
    return current.load();
}

} // namespace TestSupport
