/*
 * Checks the factories that build labels, buttons, views and collection layouts with the app's
 * defaults, and then a collection view that sizes itself to its content. The factory tests mostly
 * call a function with few arguments to see the defaults, or with given ones to see them arrive.
 * The collection view tests share a data source whose count decides the content height. They lay
 * the view out under two kinds of parent, one that leaves its height free and one that fixes it.
 */
#include "Typorum/Elements/TypographyButton.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/Layout/LayoutLog.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UICollectionViewDataSource.h"
#include "UIKit/UICollectionViewFlowLayout.h"
#include "UIKit/UIImageView.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/CompositionalLayout.h"
#include "VantraCore/Modules/Common/DynamicHeightCollectionView.h"
#include "VantraCore/Modules/Common/IOComponent.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace UIKit;

TEST(IOComponent, LabelsAndButtonsTakeTheAppDefaults) {
    // Just the typography is given, so the rest are defaults. In UIKit 0 lines means no limit,
    // which together with word wrapping makes a label that grows downwards.
    auto plain = IOComponent::createLabel(VantraTypography::bodyText());
    EXPECT_FALSE(plain->text()) << "no text unless one is given";
    EXPECT_TRUE(sameColor(plain->textColor(), VantraColor::dark()));
    EXPECT_EQ(plain->lineBreakMode(), NSLineBreakMode::byWordWrapping);
    EXPECT_EQ(plain->numberOfLines(), 0);

    // Text, colour, line breaking and line count can each replace a default, in this order.
    auto titled = IOComponent::createLabel(VantraTypography::tag(), "Video visit", VantraColor::primary(),
                                           NSLineBreakMode::byTruncatingTail, 1);
    EXPECT_EQ(titled->text(), "Video visit");
    EXPECT_TRUE(sameColor(titled->textColor(), VantraColor::primary()));
    EXPECT_EQ(titled->numberOfLines(), 1);
    EXPECT_EQ(titled->typography().fontSize(), 14);

    auto button =
        IOComponent::createTitleButton(VantraTypography::buttonText(), "Edit", VantraColor::primary());
    EXPECT_EQ(button->currentTitle(), "Edit");
    EXPECT_TRUE(sameColor(button->currentTitleColor(), VantraColor::primary()));
    // The call gives no background, so clear is the factory's own choice, as are the two
    // alignments below.
    EXPECT_TRUE(sameColor(button->backgroundColor(), UIColor::clear()));
    EXPECT_EQ(button->contentHorizontalAlignment(), UIControl::ContentHorizontalAlignment::center);
    EXPECT_EQ(button->contentVerticalAlignment(), UIControl::ContentVerticalAlignment::center);

    auto image = UIImage::make();
    auto custom = IOComponent::createCustomButton(image);
    EXPECT_EQ(custom->buttonType(), UIButton::ButtonType::custom);
    // The image is set for the normal state and is the very object passed in, not an equal one.
    EXPECT_EQ(custom->image(UIControl::State::normal), image);
}

TEST(IOComponent, ViewsTableAndCollectionTakeTheAppDefaults) {
    // A null image is accepted. Radius and clipping are left out, so this view shows their
    // defaults: square corners, clipped.
    auto imageView = IOComponent::createImageView(nullptr, UIViewContentMode::scaleAspectFill);
    EXPECT_EQ(imageView->layer()->cornerRadius(), 0);
    EXPECT_TRUE(imageView->clipsToBounds());
    EXPECT_EQ(imageView->contentMode(), UIViewContentMode::scaleAspectFill);
    // Radius and clipping are independent: a radius of 32 stays on the layer even when clipping is
    // turned off.
    auto round = IOComponent::createImageView(nullptr, UIViewContentMode::center, 32, false);
    EXPECT_EQ(round->layer()->cornerRadius(), 32);
    EXPECT_FALSE(round->clipsToBounds());

    EXPECT_TRUE(sameColor(IOComponent::createView()->backgroundColor(), UIColor::clear()));
    auto stack =
        IOComponent::createStackView(NSLayoutConstraintAxis::vertical, UIStackView::Distribution::fillEqually,
                                     UIStackView::Alignment::center, 12);
    EXPECT_EQ(stack->axis(), NSLayoutConstraintAxis::vertical);
    EXPECT_EQ(stack->distribution(), UIStackView::Distribution::fillEqually);
    EXPECT_EQ(stack->alignment(), UIStackView::Alignment::center);
    EXPECT_EQ(stack->spacing(), 12);
    auto spinner =
        IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large, VantraColor::primary());
    EXPECT_EQ(spinner->style(), UIActivityIndicatorView::Style::large);
    EXPECT_TRUE(sameColor(spinner->color(), VantraColor::primary()));

    auto table = IOComponent::createTableView();
    EXPECT_EQ(table->style(), UITableView::Style::grouped);
    EXPECT_TRUE(sameColor(table->backgroundColor(), UIColor::clear()));
    EXPECT_FALSE(table->showsHorizontalScrollIndicator());
    EXPECT_FALSE(table->showsVerticalScrollIndicator());
    EXPECT_EQ(table->separatorStyle(), UITableViewCell::SeparatorStyle::none);
    // With the automatic dimension a table sizes its rows from their content, so callers that give
    // no height get self-sizing rows.
    EXPECT_EQ(table->rowHeight(), UITableView::automaticDimension) << "row heights only when given";
    EXPECT_EQ(table->estimatedRowHeight(), UITableView::automaticDimension);
    // The estimate comes before the real height. The two values differ, 64 and 80, so a swap would
    // fail the checks below.
    auto sized = IOComponent::createTableView(UITableView::Style::plain, VantraColor::white(), 64, 80, true,
                                              true, UITableViewCell::SeparatorStyle::singleLine);
    EXPECT_EQ(sized->estimatedRowHeight(), 64);
    EXPECT_EQ(sized->rowHeight(), 80);
    EXPECT_TRUE(sized->showsVerticalScrollIndicator());
    EXPECT_EQ(sized->separatorStyle(), UITableViewCell::SeparatorStyle::singleLine);

    // The argument turns on the horizontal indicator and leaves the vertical one off.
    auto collection = IOComponent::createCollectionView(true);
    EXPECT_EQ(collection->frame(), CGRect{});
    EXPECT_TRUE(collection->showsHorizontalScrollIndicator());
    EXPECT_FALSE(collection->showsVerticalScrollIndicator());
    ASSERT_TRUE(collection->collectionViewLayout());
    // The cast gives null for any other layout class, so this holds as long as the default is not
    // a flow layout.
    EXPECT_FALSE(std::dynamic_pointer_cast<UICollectionViewFlowLayout>(collection->collectionViewLayout()));
}

TEST(CompositionalLayout, ItemsAndGroups) {
    auto width = NSCollectionLayoutDimension::fractionalWidth(1);
    auto height = NSCollectionLayoutDimension::estimated(44);
    EXPECT_EQ(CompositionalLayout::createItem(width, height)->contentInsets(), NSDirectionalEdgeInsets{});
    // The single inset of 8 goes to all four edges. It does not change the declared width, which
    // stays 80.
    auto item = CompositionalLayout::createItem(NSCollectionLayoutDimension::absolute(80), height, 8);
    EXPECT_EQ(item->contentInsets(), (NSDirectionalEdgeInsets{8, 8, 8, 8}));
    EXPECT_EQ(item->layoutSize().widthDimension, NSCollectionLayoutDimension::absolute(80));

    auto other = CompositionalLayout::createItem(width, height);
    // This overload takes a list and keeps its order and its objects, so the first subitem is
    // `item` itself.
    auto row = CompositionalLayout::createGroup(CompositionalGroupAlignment::horizontal, width, height,
                                                {item, other});
    EXPECT_EQ(row->axis(), NSCollectionLayoutGroup::Axis::horizontal);
    ASSERT_EQ(row->subitems().size(), 2u);
    EXPECT_EQ(row->subitems()[0], item);
    auto column =
        CompositionalLayout::createGroup(CompositionalGroupAlignment::vertical, width, height, {item});
    EXPECT_EQ(column->axis(), NSCollectionLayoutGroup::Axis::vertical);

    // The other overload takes one item and the number of times it is repeated along the axis.
    auto three =
        CompositionalLayout::createGroup(CompositionalGroupAlignment::horizontal, width, height, item, 3);
    EXPECT_EQ(three->axis(), NSCollectionLayoutGroup::Axis::horizontal);
    EXPECT_EQ(three->count(), 3);
    EXPECT_EQ(three->itemCount(), 3);
    EXPECT_EQ(CompositionalLayout::createGroup(CompositionalGroupAlignment::vertical, width, height, item, 2)
                  ->axis(),
              NSCollectionLayoutGroup::Axis::vertical);
}

namespace {

// A number of fixed 100 × 40 items, three to a row at width 320.
class Squares : public UICollectionViewDataSource {
public:
    // Tests change this directly. The view takes no notice until it is told to reload.
    std::int64_t count = 0;
    std::int64_t numberOfItemsInSection(UICollectionView&, std::int64_t) override { return count; }
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view,
                                                        const Foundation::IndexPath& path) override {
        // The static cast relies on "square" being registered with this cell class, which
        // `squaresView` does before it sets the source.
        return std::static_pointer_cast<UICollectionViewCell>(view.dequeueReusableCell("square", path));
    }
};

// The view starts with an empty frame, so its width comes from the parent it is pinned into. The
// tests hold `source` themselves for as long as they use the view.
std::shared_ptr<DynamicHeightCollectionView> squaresView(const std::shared_ptr<Squares>& source) {
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    // A flow layout leaves at least 10 points between items by default, so three fill a width of
    // 320 exactly: 3 * 100 + 2 * 10.
    layout->setItemSize({100, 40});
    layout->setMinimumLineSpacing(10);
    auto view = make<DynamicHeightCollectionView>(CGRect{}, layout);
    view->registerCell<UICollectionViewCell>("square");
    view->setDataSource(source);
    return view;
}

// The view pinned to the top and sides of `parent`, and to its bottom when `pinBottom`.
void pinInside(UIView& parent, const std::shared_ptr<UIView>& view, bool pinBottom) {
    parent.addSubview(view);
    // Without this the view's starting frame would become constraints too and conflict with the
    // ones below. The view is added first because the anchors need a common ancestor.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    NSLayoutConstraint::activate({
        view->topAnchor().constraintEqualTo(parent.topAnchor()),
        view->leadingAnchor().constraintEqualTo(parent.leadingAnchor()),
        view->trailingAnchor().constraintEqualTo(parent.trailingAnchor()),
    });
    // With the bottom pinned the parent decides the height. Without it the view's intrinsic height
    // does.
    if (pinBottom)
        view->bottomAnchor().constraintEqualTo(parent.bottomAnchor())->setActive(true);
}

} // namespace

TEST(DynamicHeightCollectionView, GrowsWithItsContentInsideAutoLayout) {
    auto source = std::make_shared<Squares>();
    // Three items make one row, so the view should be 40 high although the root offers 600.
    source->count = 3;
    auto view = squaresView(source);
    auto root = make<UIView>(CGRect{0, 0, 320, 600});
    pinInside(*root, view, false);
    TestDriver driver(root);
    driver.runLoop();
    EXPECT_EQ(view->frame().height(), 40);
    EXPECT_EQ(view->intrinsicContentSize(), view->bounds().size) << "equal sizes end the cycle";

    // Seven items fill rows of 3, 3 and 1, which gives 3 * 40 + 2 * 10 = 140. The new count needs
    // both the reload and a layout pass before the frame follows.
    source->count = 7; // three rows
    view->reloadData();
    driver.runLoop();
    EXPECT_EQ(view->frame().height(), 3 * 40 + 2 * 10);
    // Two items need 100 + 10 + 100 = 210, which is more than 160, so the seven stand in seven
    // rows: 280 + 60 = 340. The view answers for a width it is not laid out at.
    EXPECT_EQ(view->intrinsicContentHeight(160), 7 * 40 + 6 * 10) << "one item a row at half the width";
}

// A row not yet measured holds the view's height below its content: the view asks its parent
// once, and the layout pass ends instead of repeating that request every round.
TEST(DynamicHeightCollectionView, AParentThatHoldsItsHeightIsAskedOnce) {
    std::vector<std::string> log;
    // Collects what the layout engine logs, so that an endless pass would leave a line. The lambda
    // refers to `log`, so the old sink has to be back before the test returns.
    auto previous = LayoutLog::setSink([&](const std::string& line) { log.push_back(line); });
    auto source = std::make_shared<Squares>();
    source->count = 3;
    auto view = squaresView(source);
    // Only 8 points high while one row of items needs 40, and the view is pinned to the bottom as
    // well.
    auto row = make<UIView>(CGRect{0, 0, 320, 8});
    pinInside(*row, view, true);
    TestDriver driver(row);
    row->layoutIfNeeded(); // one pass, which must end by itself
    // The pins win over the content: the frame stays at 8 while the intrinsic size still asks for
    // 40.
    EXPECT_EQ(view->frame().height(), 8);
    EXPECT_EQ(view->intrinsicContentSize().height, 40);

    // Measured at last: the row takes the content's height and the cycle ends there.
    row->setFrame({0, 0, 320, 40});
    row->layoutIfNeeded();
    EXPECT_EQ(view->frame().height(), 40);
    LayoutLog::setSink(previous);
    // The message is evaluated only if the check fails, so `front` is never called on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front();
}
