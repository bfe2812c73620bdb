#include "UIKit/Layout/LayoutBranch.h"

#include "Foundation/Thread.h"
#include "UIKit/UIView.h"

namespace UIKit {

// Marks are read and written on the main thread only, like layout itself: a view made on
// another thread is marked when it is added to a tree (which happens on the main thread).
void LayoutBranch::mark(const UIView& view) {
    if (!Foundation::Thread::isMainThread())
        return;
    std::shared_ptr<UIView> parent;
    for (const UIView* v = &view; v; v = parent.get()) {
        bool& marked = v->layoutBranchMark(PassKey<LayoutBranch>());
        if (marked)
            return;
        marked = true;
        parent = v->superview();
    }
}

bool LayoutBranch::isMarked(const UIView& view) {
    return Foundation::Thread::isMainThread() && view.layoutBranchMark(PassKey<LayoutBranch>());
}

void LayoutBranch::setMarked(const UIView& view, bool marked) {
    if (Foundation::Thread::isMainThread())
        view.layoutBranchMark(PassKey<LayoutBranch>()) = marked;
}

} // namespace UIKit
