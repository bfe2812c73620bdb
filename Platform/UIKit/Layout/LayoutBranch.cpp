#include "UIKit/Layout/LayoutBranch.h"

#include "Foundation/Thread.h"
#include "UIKit/UIView.h"

#include <cstdint>
#include <vector>

namespace UIKit::LayoutBranch {

namespace {
// Each view's mark, by its address. A layout pass looks marks up several times per view it
// visits, so this is open addressing (Fibonacci hashing into a power-of-two table, linear
// probing): a node-based map's division and pointer chasing cost more than laying out a cell.
// A view keeps its slot, marked or not, until it goes away, so marking allocates nothing.
class Marks {
public:
    // The view's mark, given a slot (unmarked) if it has none.
    bool& operator[](const UIView* view) {
        if (2 * (used_ + 1) > slots_.size())
            grow();
        std::size_t i = home(view);
        while (slots_[i].view && slots_[i].view != view)
            i = (i + 1) & mask();
        if (!slots_[i].view) {
            slots_[i].view = view;
            ++used_;
        }
        return slots_[i].marked;
    }

    bool marked(const UIView* view) const {
        for (std::size_t i = home(view); slots_[i].view; i = (i + 1) & mask())
            if (slots_[i].view == view)
                return slots_[i].marked;
        return false;
    }

    void erase(const UIView* view) {
        std::size_t hole = home(view);
        while (slots_[hole].view != view) {
            if (!slots_[hole].view)
                return;
            hole = (hole + 1) & mask();
        }
        // Later views of the same run move back into the hole unless that would put them
        // before their home slot, so every view stays reachable from its home.
        for (std::size_t i = (hole + 1) & mask(); slots_[i].view; i = (i + 1) & mask()) {
            const std::size_t h = home(slots_[i].view);
            const bool homeInGap = hole <= i ? (hole < h && h <= i) : (hole < h || h <= i);
            if (!homeInGap) {
                slots_[hole] = slots_[i];
                hole = i;
            }
        }
        slots_[hole] = {};
        --used_;
    }

private:
    struct Slot {
        const UIView* view = nullptr;
        bool marked = false;
    };

    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t home(const UIView* view) const {
        return std::size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(view)) * 0x9E3779B97F4A7C15ull) >>
                           shift_);
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        --shift_;
        used_ = 0;
        for (const Slot& s : old)
            if (s.view)
                (*this)[s.view] = s.marked;
    }

    std::vector<Slot> slots_ = std::vector<Slot>(64);
    int shift_ = 64 - 6; // 64 minus log2 of the slot count
    std::size_t used_ = 0;
};

// Main thread only, like layout itself: a view made on another thread is marked when it is
// added to a tree (which happens on the main thread).
Marks& marks() {
    static auto* table = new Marks; // views may outlive statics
    return *table;
}
} // namespace

void mark(const UIView& view) {
    if (!Foundation::Thread::isMainThread())
        return;
    auto& table = marks();
    std::shared_ptr<UIView> parent;
    for (const UIView* v = &view; v; v = parent.get()) {
        bool& marked = table[v];
        if (marked)
            return;
        marked = true;
        parent = v->superview();
    }
}

bool isMarked(const UIView& view) {
    return Foundation::Thread::isMainThread() && marks().marked(&view);
}

void setMarked(const UIView& view, bool marked) {
    if (Foundation::Thread::isMainThread())
        marks()[&view] = marked;
}

void forget(const UIView& view) {
    if (Foundation::Thread::isMainThread())
        marks().erase(&view);
}

} // namespace UIKit::LayoutBranch
