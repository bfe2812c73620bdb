// Flow layouts subclassed through layoutAttributesForElements(in:), and self-sizing chips: the
// frames a subclass gives are the ones shown and tapped, a dimension the content leaves open
// keeps the estimate, and an item longer than the line keeps its size alone on its line.

#include "LayoutTestViews.h"
#include "UIKit/Layout/LayoutLog.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewFlowLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using Foundation::IndexPath;

// Content with an intrinsic width and no height of its own.
class WidthOnlyView : public UIView {
public:
    explicit WidthOnlyView(CGFloat width) : width_(width) {}
    CGSize intrinsicContentSize() const override { return {width_, noIntrinsicMetric}; }
    void setWidth(CGFloat width) {
        width_ = width;
        invalidateIntrinsicContentSize();
    }

private:
    CGFloat width_;
};

// A chip: its content pinned 10 points in from both sides and centred vertically, so the chip's
// width follows the content and nothing fixes its height.
class ChipCell : public UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override {
        UICollectionViewCell::build();
        content = UIKitTest::autoLayoutView<WidthOnlyView>(0.0);
        contentView()->addSubview(content);
        NSLayoutConstraint::activate({
            content->leadingAnchor().constraintEqualTo(contentView()->leadingAnchor(), 10),
            content->trailingAnchor().constraintEqualTo(contentView()->trailingAnchor(), -10),
            content->centerYAnchor().constraintEqualTo(contentView()->centerYAnchor()),
        });
    }
    std::shared_ptr<WidthOnlyView> content;
};

class ChipSource : public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    std::vector<CGFloat> widths;
    std::vector<std::int64_t> selected;
    std::int64_t numberOfItemsInSection(UICollectionView&, std::int64_t) override {
        return std::int64_t(widths.size());
    }
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view,
                                                        const IndexPath& path) override {
        auto cell = std::static_pointer_cast<ChipCell>(view.dequeueReusableCell("chip", path));
        cell->content->setWidth(widths[std::size_t(path.item())]);
        return cell;
    }
    void didSelectItemAt(UICollectionView&, const IndexPath& path) override {
        selected.push_back(path.item());
    }
};

// Keeps the flow layout's lines and packs each line from x = 0 with 4-point gaps.
class PackedLayout : public UICollectionViewFlowLayout {
public:
    std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>>
    layoutAttributesForElements(const CGRect& rect) const override {
        auto elements = UICollectionViewFlowLayout::layoutAttributesForElements(rect);
        CGFloat x = 0, line = -1;
        for (auto& attributes : elements) {
            if (attributes->frame.midY() != line) {
                line = attributes->frame.midY();
                x = 0;
            }
            attributes->frame.origin.x = x;
            x += attributes->frame.width() + 4;
        }
        return elements;
    }
};

struct Chips {
    std::shared_ptr<ChipSource> source = std::make_shared<ChipSource>();
    std::shared_ptr<UICollectionView> view;
    Chips(std::shared_ptr<UICollectionViewFlowLayout> layout, std::vector<CGFloat> widths) {
        layout->setEstimatedItemSize({0, 32});
        source->widths = std::move(widths);
        view = make<UICollectionView>(CGRect{0, 0, 300, 200}, std::move(layout));
        view->registerCell<ChipCell>("chip");
        view->setDataSource(source);
        view->setDelegate(source);
        view->layoutIfNeeded();
    }
    CGRect shownFrame(std::int64_t item) const { return view->cellForItem(IndexPath(item, 0))->frame(); }
};

TEST(FlowLayoutSubclassTest, SubclassFramesAreTheOnesShownAndTapped) {
    // Content 60, 80 and 100 wide make chips of 80, 100 and 120: the first two share a line
    // (80 + 10 + 100 <= 300 only with the first two and the third would need 320).
    Chips chips(std::make_shared<PackedLayout>(), {60, 80, 100});
    struct Case {
        std::int64_t item;
        CGRect frame;
    };
    for (const Case& c :
         std::vector<Case>{{0, {0, 0, 80, 32}}, {1, {84, 0, 100, 32}}, {2, {0, 42, 120, 32}}}) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(chips.shownFrame(c.item), c.frame);
    }
    TestDriver driver(chips.view);
    driver.runLoop();
    // The middle of the second chip as placed by the subclass lies outside its flow-layout frame.
    ASSERT_TRUE(driver.tap(chips.view->cellForItem(IndexPath(1, 0))));
    EXPECT_EQ(chips.source->selected, (std::vector<std::int64_t>{1}));
}

TEST(FlowLayoutSubclassTest, AnItemLongerThanTheLineKeepsItsSizeAloneOnItsLine) {
    std::vector<std::string> log;
    auto previous = LayoutLog::setSink([&](const std::string& line) { log.push_back(line); });
    Chips chips(std::make_shared<UICollectionViewFlowLayout>(), {20, 380, 20});
    LayoutLog::setSink(previous);
    EXPECT_EQ(chips.shownFrame(1).size, (CGSize{400, 32}));
    EXPECT_EQ(chips.shownFrame(0).minY(), 0);
    EXPECT_EQ(chips.shownFrame(1).minY(), 42);
    EXPECT_EQ(chips.shownFrame(2).minY(), 84);
    EXPECT_FALSE(log.empty());
}

} // namespace
