// A collection view's content size observed with a closure: old and new size on every change,
// nothing for a layout that keeps the size, nothing once the token is gone.

#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewFlowLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;

class Items : public UICollectionViewDataSource {
public:
    std::int64_t count = 0;
    std::int64_t numberOfItemsInSection(UICollectionView&, std::int64_t) override { return count; }
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view,
                                                        const Foundation::IndexPath& path) override {
        return view.dequeueReusableCell("item", path);
    }
};

TEST(ContentSizeObservationTest, TheTokenHearsEachChangeWithOldAndNewSizeUntilItGoes) {
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setItemSize({100, 20});
    layout->setMinimumLineSpacing(0);
    auto view = make<UICollectionView>(CGRect{0, 0, 100, 50}, layout);
    view->registerCell<UICollectionViewCell>("item");
    auto items = std::make_shared<Items>();
    view->setDataSource(items);
    std::vector<std::pair<CGSize, CGSize>> changes;
    auto token = view->observeContentSize([&](UICollectionView&, CGSize oldSize, CGSize newSize) {
        changes.push_back({oldSize, newSize});
    });

    items->count = 2;
    view->reloadData();
    view->layoutIfNeeded();
    view->reloadData(); // same items, same size
    view->layoutIfNeeded();
    EXPECT_EQ(changes, (std::vector<std::pair<CGSize, CGSize>>{{{0, 0}, {100, 40}}}));

    token.reset();
    items->count = 3;
    view->reloadData();
    view->layoutIfNeeded();
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(view->contentSize(), (CGSize{100, 60}));
}

} // namespace
