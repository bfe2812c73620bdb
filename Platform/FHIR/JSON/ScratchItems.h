#pragma once
// Internal: the items of an array being decoded are gathered in a buffer kept per thread and
// nesting level, then moved into a vector of exactly their number. A decoded array so costs one
// allocation, without the copies of a growing vector or capacity it never uses.

#include "FHIR/JSON/Reader.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace FHIR::JSON {

// Makes an item added without a value default-initialised, not value-initialised: every model
// member initialises itself, and zeroing a whole model first is a large part of adding it.
template <class T> struct DefaultInitAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = DefaultInitAllocator<U>; };
    DefaultInitAllocator() noexcept = default;
    template <class U> DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}

    template <class U> void construct(U* p) { ::new (static_cast<void*>(p)) U; }
    template <class U, class... A> void construct(U* p, A&&... arguments) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(arguments)...);
    }
};

template <class T> class ScratchItems {
public:
    ScratchItems() : pool_(pool()) {
        // The decoder nests at most 64 levels, so arrays of one type nest no deeper.
        if (pool_.depth == levelCount)
            Reader::fail(Error::Kind::limitExceeded, "arrays nested too deeply");
        items_ = &pool_.levels[pool_.depth++];
    }
    ~ScratchItems() {
        items_->clear();
        // A buffer that held a huge array is let go rather than kept for the thread's lifetime.
        if (items_->capacity() * sizeof(T) > maximumKeptBytes)
            Items().swap(*items_);
        --pool_.depth;
    }
    ScratchItems(const ScratchItems&) = delete;
    ScratchItems& operator=(const ScratchItems&) = delete;

    using Items = std::vector<T, DefaultInitAllocator<T>>;
    Items& items() { return *items_; }

    // Appends the gathered items to `out` (an Array, carved from the document's store): an empty
    // one gets a block of exactly their number.
    template <class Out> void moveInto(Out& out) {
        if (items_->empty())
            return;
        out.reserve(out.size() + items_->size());
        for (auto& item : *items_)
            out.push_back(std::move(item));
    }

private:
    static constexpr std::size_t maximumKeptBytes = std::size_t(256) << 10;
    static constexpr std::size_t levelCount = 66;

    struct Pool {
        std::array<Items, levelCount> levels; // one buffer per nesting level
        std::size_t depth = 0;
    };
    static Pool& pool() {
        thread_local Pool instance;
        return instance;
    }

    Pool& pool_;
    Items* items_;
};

} // namespace FHIR::JSON
