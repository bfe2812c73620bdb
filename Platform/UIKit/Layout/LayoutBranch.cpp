#include "UIKit/Layout/LayoutBranch.h"

#include "Foundation/Thread.h"
#include "UIKit/UIView.h"

#include <unordered_map>

namespace UIKit::LayoutBranch {

namespace {
// Main thread only, like layout itself: a view made on another thread is marked when it is
// added to a tree (which happens on the main thread). A view keeps its entry, marked or not,
// until it goes away, so marking and unmarking allocate nothing.
std::unordered_map<const UIView*, bool>& marks() {
    static auto* table = new std::unordered_map<const UIView*, bool>; // views may outlive statics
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
    if (!Foundation::Thread::isMainThread())
        return false;
    const auto& table = marks();
    const auto it = table.find(&view);
    return it != table.end() && it->second;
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
