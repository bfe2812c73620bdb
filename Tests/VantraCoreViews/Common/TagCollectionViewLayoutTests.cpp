// The tag layout on its own: the flow layout's lines packed from x = 0 with 8-point gaps, each
// element keeping its y and size, an oversize element alone on its line, and one line per run
// of elements sharing a mid Y.

#include "UIKit/Layout/LayoutLog.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewDelegateFlowLayout.h"
#include "VantraCore/Modules/Common/Views/TagsView/CollectionViewRow.h"
#include "VantraCore/Modules/Common/Views/TagsView/TagCollectionViewLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using Foundation::IndexPath;

class Sizes : public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    std::vector<CGSize> sizes;
    std::int64_t numberOfItemsInSection(UICollectionView&, std::int64_t) override {
        return std::int64_t(sizes.size());
    }
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view,
                                                        const IndexPath& path) override {
        return view.dequeueReusableCell("item", path);
    }
    std::optional<CGSize> sizeForItemAt(UICollectionView&, UICollectionViewLayout&,
                                        const IndexPath& path) override {
        return sizes[std::size_t(path.item())];
    }
};

std::vector<CGRect> layOut(std::vector<CGSize> sizes) {
    auto source = std::make_shared<Sizes>();
    source->sizes = std::move(sizes);
    auto layout = std::make_shared<VantraCore::TagCollectionViewLayout>();
    auto view = make<UICollectionView>(CGRect{0, 0, 300, 500}, layout);
    view->registerCell<UICollectionViewCell>("item");
    view->setDataSource(source);
    view->setDelegate(source);
    auto previous = LayoutLog::setSink([](const std::string&) {});
    view->layoutIfNeeded();
    LayoutLog::setSink(previous);
    std::vector<CGRect> frames;
    for (const auto& attributes : layout->layoutAttributesForElements({0, 0, 300, 500}))
        frames.push_back(attributes->frame);
    return frames;
}

TEST(TagCollectionViewLayoutTest, LinesStartAtTheLeftEdgeWithEightPointGaps) {
    // The flow layout fits three of 90 (with 10-point gaps) and spreads them; the tag layout packs
    // them. Chips of 30 and 20 points share a line, centred on one mid Y.
    const auto frames = layOut({{90, 30}, {90, 20}, {90, 30}, {90, 30}});
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0], (CGRect{0, 0, 90, 30}));
    EXPECT_EQ(frames[1], (CGRect{98, 5, 90, 20}));
    EXPECT_EQ(frames[2], (CGRect{196, 0, 90, 30}));
    EXPECT_EQ(frames[3], (CGRect{0, 40, 90, 30}));
}

TEST(TagCollectionViewLayoutTest, AnElementWiderThanTheViewIsAloneOnItsLineAtItsWidth) {
    const auto frames = layOut({{100, 30}, {400, 30}, {50, 30}});
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], (CGRect{0, 0, 100, 30}));
    EXPECT_EQ(frames[1], (CGRect{0, 40, 400, 30}));
    EXPECT_EQ(frames[2], (CGRect{0, 80, 50, 30}));
    EXPECT_TRUE(layOut({}).empty());
}

TEST(TagCollectionViewLayoutTest, ARowMeasuresItsElementsAndGaps) {
    VantraCore::CollectionViewRow row(8);
    EXPECT_EQ(row.rowWidth(), 0);
    for (CGFloat width : {40.0, 60.0}) {
        auto attributes = UICollectionViewLayoutAttributes::forCell(IndexPath(0, 0));
        attributes->frame = {100, 7, width, 20};
        row.add(attributes);
    }
    EXPECT_EQ(row.rowWidth(), 40 + 8 + 60);
    row.centerLayout(300);
    EXPECT_EQ(row.attributes[1]->frame, (CGRect{48, 7, 60, 20}));
}

} // namespace
