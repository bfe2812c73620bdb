#pragma once
// The most heap the whole process held at once since the last reset, for tests that bound
// memory (a hostile peer must not make a client keep what it sends). Counted through the
// sanitizer allocator's hooks, so only in sanitizer builds; supported() says whether it counts.

#include <cstddef>

namespace TestSupport {

class HeapWatch {
public:
    static bool supported();
    // The peak starts again from what is held now.
    static void resetPeak();
    static std::size_t peakBytes();
    static std::size_t currentBytes();
};

} // namespace TestSupport
