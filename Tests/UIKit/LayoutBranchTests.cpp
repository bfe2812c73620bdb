#include "UIKit/Layout/LayoutBranch.h"
#include "UIKit/UIView.h"

#include <gtest/gtest.h>

using namespace UIKit;

// Many views, then many of them gone and their places taken by new views (often at reused
// addresses): every view keeps its own mark.
TEST(LayoutBranch, EachViewKeepsItsOwnMarkAsViewsComeAndGo) {
    std::vector<std::shared_ptr<UIView>> views;
    for (int i = 0; i < 3000; ++i) {
        views.push_back(make<UIView>());
        LayoutBranch::setMarked(*views.back(), i % 3 == 0);
    }
    for (std::size_t i = 0; i < views.size(); i += 2)
        views[i].reset();
    for (std::size_t i = 0; i < views.size(); i += 2) {
        views[i] = make<UIView>();
        LayoutBranch::setMarked(*views[i], false);
    }
    for (std::size_t i = 0; i < views.size(); ++i)
        EXPECT_EQ(LayoutBranch::isMarked(*views[i]), i % 2 == 1 && i % 3 == 0) << i;

    // Marking a view marks its ancestors, up to the first one already marked.
    auto top = make<UIView>(), middle = make<UIView>(), leaf = make<UIView>();
    top->addSubview(middle);
    middle->addSubview(leaf);
    for (auto* v : {top.get(), middle.get(), leaf.get()})
        LayoutBranch::setMarked(*v, false);
    LayoutBranch::mark(*leaf);
    EXPECT_TRUE(LayoutBranch::isMarked(*top) && LayoutBranch::isMarked(*middle));
}
