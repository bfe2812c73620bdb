#pragma once
// Internal: the items of an array being decoded are gathered in a buffer kept per thread and
// nesting level, then moved into a vector of exactly their number. A decoded array so costs one
// allocation, without the copies of a growing vector or capacity it never uses.

#include <cstddef>
#include <deque>
#include <iterator>
#include <vector>

namespace FHIR::JSON {

template <class T> class ScratchItems {
public:
    ScratchItems() : items_(acquire()) {}
    ~ScratchItems() {
        items_.clear();
        // A buffer that held a huge array is let go rather than kept for the thread's lifetime.
        if (items_.capacity() * sizeof(T) > maximumKeptBytes)
            std::vector<T>().swap(items_);
        --pool().depth;
    }
    ScratchItems(const ScratchItems&) = delete;
    ScratchItems& operator=(const ScratchItems&) = delete;

    std::vector<T>& items() { return items_; }

    // Appends the gathered items to `out` (an Array, carved from the document's store).
    template <class Out> void moveInto(Out& out) {
        if (items_.empty())
            return;
        if (out.empty()) {
            Out exact;
            exact.reserve(items_.size());
            exact.insert(exact.end(), std::make_move_iterator(items_.begin()),
                         std::make_move_iterator(items_.end()));
            out = std::move(exact);
        } else {
            out.reserve(out.size() + items_.size());
            out.insert(out.end(), std::make_move_iterator(items_.begin()),
                       std::make_move_iterator(items_.end()));
        }
    }

private:
    static constexpr std::size_t maximumKeptBytes = std::size_t(256) << 10;

    struct Pool {
        std::deque<std::vector<T>> levels; // a deque: the levels in use keep their addresses
        std::size_t depth = 0;
    };
    static Pool& pool() {
        thread_local Pool instance;
        return instance;
    }
    static std::vector<T>& acquire() {
        Pool& p = pool();
        if (p.levels.size() <= p.depth)
            p.levels.emplace_back();
        return p.levels[p.depth++];
    }

    std::vector<T>& items_;
};

} // namespace FHIR::JSON
