/*
 * Checks collection-view helpers that use a class's bare name as its reuse identifier. One test
 * registers and dequeues through the helpers. The other registers a different class under the
 * expected name, and the dequeue must end the process.
 */
#include "UIKit/UICollectionViewFlowLayout.h"
#include "VantraCore/Utilities/Extensions/UICollectionViewExtensions.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

class SlotCell : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
};
class MonthHeader : public UIKit::UICollectionReusableView {
public:
    using UICollectionReusableView::UICollectionReusableView;
};
class OtherHeader : public UIKit::UICollectionReusableView {
public:
    using UICollectionReusableView::UICollectionReusableView;
};

// A fresh view for each test, so registrations do not carry over.
std::shared_ptr<UIKit::UICollectionView> collection() {
    return UIKit::make<UIKit::UICollectionView>(UIKit::CGRect{0, 0, 320, 400},
                                                std::make_shared<UIKit::UICollectionViewFlowLayout>());
}

} // namespace

TEST(UICollectionViewExtensions, CellsAndSupplementaryViewsGoByTheirBareTypeName) {
    auto view = collection();
    registerCell<SlotCell>(*view);
    registerView<MonthHeader>(*view, UIKit::elementKindSectionHeader);
    // The same class and name are registered for both kinds; the header and footer dequeues below
    // each need their own registration.
    registerView<MonthHeader>(*view, UIKit::elementKindSectionFooter);
    auto cell = dequeueReusableCell<SlotCell>(*view, Foundation::IndexPath(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "SlotCell");
    EXPECT_TRUE(dequeueResuableSupplementaryHeaderView<MonthHeader>(*view, Foundation::IndexPath(0, 0)));
    EXPECT_TRUE(dequeueResuableSupplementaryFooterView<MonthHeader>(*view, Foundation::IndexPath(0, 0)));
}

TEST(UICollectionViewExtensionsDeathTest, DequeueOfAnotherTypeStops) {
    auto view = collection();
    // The name matches but the class does not, so a view is found and only its type is wrong.
    view->registerCell<UIKit::UICollectionViewCell>("SlotCell");
    view->registerSupplementaryView<OtherHeader>(UIKit::elementKindSectionHeader, "MonthHeader");
    // GoogleTest runs the statement in a child process, so this one carries on to the next check.
    EXPECT_DEATH(dequeueReusableCell<SlotCell>(*view, Foundation::IndexPath(0, 0)),
                 "Failed to dequeue cell\\.");
    EXPECT_DEATH(dequeueResuableSupplementaryHeaderView<MonthHeader>(*view, Foundation::IndexPath(0, 0)),
                 "Failed to dequeue View\\.");
}
