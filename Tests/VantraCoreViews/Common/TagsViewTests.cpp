// The tag cloud: chips packed from the left edge 8 points apart on the flow layout's lines, an
// oversize chip alone on its line, capitals on screen with the title kept as given, taps and
// content heights reported to a weakly held delegate.

#include "Foundation/String.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCell.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIWindow.h"
#include "VantraCore/Modules/Common/Views/TagsView/TagCollectionViewCell.h"
#include "VantraCore/Modules/Common/Views/TagsView/TagsView.h"
#include "VantraCore/Modules/Common/Views/TagsView/TagsViewDataSource.h"
#include "VantraCore/Modules/Common/Views/TagsView/TagsViewDelegate.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace UIKit;
using VantraCore::TagsView;
using VantraCore::TagsViewDataSource;

class Tag : public TagsViewDataSource {
public:
    explicit Tag(std::string title) : title_(std::move(title)) {}
    std::string tagId() const override { return "id-" + title_; }
    std::string tagTitle() const override { return title_; }

private:
    std::string title_;
};

class Owner : public VantraCore::TagsViewDelegate {
public:
    std::vector<std::string> tapped;
    std::vector<CGFloat> heights;
    void didSelectTag(TagsView&, const std::shared_ptr<TagsViewDataSource>& tag) override {
        tapped.push_back(tag->tagTitle());
    }
    void didUpdateContentHeight(TagsView&, CGFloat height) override { heights.push_back(height); }
};

std::vector<std::shared_ptr<TagsViewDataSource>> tags(const std::vector<std::string>& titles) {
    std::vector<std::shared_ptr<TagsViewDataSource>> list;
    for (const auto& title : titles)
        list.push_back(std::make_shared<Tag>(title));
    return list;
}

struct Cloud {
    std::shared_ptr<TagsView> view = make<TagsView>(CGRect{0, 0, 320, 400});
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    TestDriver driver{view};
    Cloud() { view->setDelegate(owner); }
    void show(const std::vector<std::string>& titles) {
        view->setTagList(tags(titles));
        driver.runLoop();
    }
    // The chip showing `text` (its title label is the only label in it).
    std::shared_ptr<UIView> chip(const std::string& text) const {
        auto label = driver.findText(text);
        for (auto view = label; view; view = view->superview())
            if (std::dynamic_pointer_cast<UICollectionViewCell>(view))
                return view;
        return nullptr;
    }
};

TEST(TagsViewTest, ChipsArePackedFromTheLeftEdgeEightPointsApartOnTheFlowLayoutsLines) {
    Cloud cloud;
    const std::vector<std::string> titles = {"Cardiology", "Dermatology", "Pediatrics", "Oncology",
                                             "Neurology",  "Urology",     "Radiology",  "ENT"};
    cloud.show(titles);
    std::map<CGFloat, std::vector<CGRect>> lines; // by y, chips left to right
    for (const auto& title : titles) {
        auto chip = cloud.chip(Foundation::String::uppercased(title));
        ASSERT_TRUE(chip) << title;
        const CGRect frame = chip->frame();
        EXPECT_EQ(frame.height(), 32) << title;
        // Title, 8 points, close mark and 10 points on either side.
        EXPECT_GT(frame.width(), 10 + 8 + 16 + 10) << title;
        lines[frame.minY()].push_back(frame);
    }
    ASSERT_GE(lines.size(), 2u) << "eight chips need more than one line of 320 points";
    for (auto& [y, frames] : lines) {
        SCOPED_TRACE(y);
        EXPECT_EQ(frames.front().minX(), 0);
        for (std::size_t i = 1; i < frames.size(); ++i)
            EXPECT_NEAR(frames[i].minX() - frames[i - 1].maxX(), 8, 1e-9);
    }
    // Lines are the flow layout's, 10 points apart.
    auto second = std::next(lines.begin());
    EXPECT_EQ(second->first, 32 + 10);
}

TEST(TagsViewTest, AChipWiderThanTheViewStaysAloneOnItsLineAtItsOwnWidth) {
    Cloud cloud;
    const std::string longTitle = "Physical medicine and rehabilitation specialists near you";
    cloud.show({"ENT", longTitle, "Urology"});
    auto wide = cloud.chip(Foundation::String::uppercased(longTitle));
    auto before = cloud.chip("ENT");
    auto after = cloud.chip("UROLOGY");
    ASSERT_TRUE(wide && before && after);
    EXPECT_GT(wide->frame().width(), 320);
    EXPECT_EQ(wide->frame().minX(), 0);
    EXPECT_NE(wide->frame().minY(), before->frame().minY());
    EXPECT_NE(wide->frame().minY(), after->frame().minY());
}

TEST(TagsViewTest, TitlesShowInCapitalsWhileTheCellKeepsTheTitleAsGiven) {
    Cloud cloud;
    cloud.show({"Family Medicine"});
    auto chip = std::dynamic_pointer_cast<VantraCore::TagCollectionViewCell>(cloud.chip("FAMILY MEDICINE"));
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->text(), "Family Medicine");
    EXPECT_FALSE(cloud.driver.findText("Family Medicine"));
}

TEST(TagsViewTest, TapsAndContentHeightsReachTheDelegateWhileItLives) {
    Cloud cloud;
    cloud.show({"Cardiology", "Urology"});
    ASSERT_FALSE(cloud.owner->heights.empty());
    EXPECT_EQ(cloud.owner->heights.back(), 32);

    // Anywhere on a chip, close mark included, reports it; nothing is removed.
    ASSERT_TRUE(cloud.driver.tap(cloud.chip("UROLOGY")));
    auto cardiology = cloud.chip("CARDIOLOGY");
    const CGRect bounds = cardiology->bounds();
    cloud.driver.tapAt(
        cardiology->convert(CGPoint{bounds.maxX() - 18, bounds.midY()}, nullptr)); // the close mark
    EXPECT_EQ(cloud.owner->tapped, (std::vector<std::string>{"Urology", "Cardiology"}));
    EXPECT_EQ(cloud.view->tagList().size(), 2u);

    const auto heightsBefore = cloud.owner->heights.size();
    cloud.show({"Cardiology", "Urology"}); // an equal list reloads; the size does not change
    EXPECT_EQ(cloud.owner->heights.size(), heightsBefore);
    cloud.show({});
    EXPECT_EQ(cloud.owner->heights.back(), 0);

    std::weak_ptr<Owner> released = cloud.owner;
    cloud.owner.reset();
    EXPECT_TRUE(released.expired()) << "the view holds its delegate weakly";
    cloud.show({"Cardiology"}); // the height changes with nobody to tell
    ASSERT_TRUE(cloud.driver.tap(cloud.chip("CARDIOLOGY")));
}

} // namespace
