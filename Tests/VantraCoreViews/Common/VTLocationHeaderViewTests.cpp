// The location header: identifiers from the start, one VoiceOver button once configured, and
// the layout that follows the text's height.

#include "AppTestSupport/CalendarViewTestSupport.h"
#include "AppTestSupport/CoreTestSupport.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIImageView.h"
#include "VantraCore/Modules/Common/Views/LocationHeaderView/VTLocationHeaderView.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include <gtest/gtest.h>

namespace {

using CoreTestSupport::registerAppFonts;
using VantraCore::VTLocationHeaderView;

// The header sits in a host of 390 by 844 points, pinned on three sides and free at the bottom, so
// its height can only come from its own content.
struct LocationHeaderTest : ::testing::Test {
    UIKit::TestDriver driver;
    std::shared_ptr<VTLocationHeaderView> header;

    void SetUp() override {
        registerAppFonts();
        header = UIKit::make<VTLocationHeaderView>();
        auto host = UIKit::make<UIKit::UIView>(UIKit::CGRect{0, 0, 390, 844});
        host->addSubview(header);
        // Leaving out the bottom edge is what lets the bar grow with its text. The side insets of
        // 16 leave 390 - 32 = 358 points for the header.
        PlinthUI::constrainEdges(header, PlinthUI::EdgeSets::notBottom(), nullptr,
                                 UIKit::NSLayoutRelation::equal, {100, 16, 0, 16});
        driver.load(host);
        driver.runLoop();
    }
    std::shared_ptr<UIKit::UIView> icon() { return driver.find("locationIcon"); }
    std::shared_ptr<UIKit::UILabel> label() {
        return std::dynamic_pointer_cast<UIKit::UILabel>(driver.find("locationLabel"));
    }
    // The divider is found by position, as the header's last subview, so a subview added after it
    // would break the layout checks.
    std::shared_ptr<UIKit::UIView> divider() { return header->subviews().back(); }
};

TEST_F(LocationHeaderTest, BeforeConfigurationOnlyTheIdentifiersAreSet) {
    ASSERT_TRUE(icon());
    ASSERT_TRUE(label());
    // Text that was never set and text that is empty both pass here.
    EXPECT_FALSE(label()->text().has_value() && !label()->text()->empty());
    EXPECT_FALSE(header->isAccessibilityElement());
    EXPECT_TRUE(UIKit::sameColor(header->backgroundColor(), UIKit::UIColor::white()));
    auto image = std::dynamic_pointer_cast<UIKit::UIImageView>(icon())->image();
    ASSERT_TRUE(image);
    EXPECT_GT(image->size().width, 0); // the map asset
}

TEST_F(LocationHeaderTest, ConfiguredTextIsOneButtonAndTheBarGrowsWithIt) {
    // One header takes the three texts in turn, so the empty text must replace "Boston, MA" and
    // the long one must lay out again from an empty bar.
    for (const std::string text : {"Boston, MA", "",
                                   "A place with a very long name that cannot fit on one line of the bar, "
                                   "so it wraps onto several"}) {
        header->config(text);
        // The frames below are read only after this turn of the run loop, when the new text has
        // been laid out.
        driver.runLoop();
        EXPECT_EQ(label()->text().value_or(""), text);
        EXPECT_TRUE(header->isAccessibilityElement());
        EXPECT_EQ(header->accessibilityLabel(), text);
        EXPECT_EQ(header->accessibilityTraits(), UIKit::UIAccessibilityTraits::button);
        EXPECT_EQ(header->accessibilityHint(), VantraCore::localizedAccessibility("LOCATION_AH"));

        const auto labelFrame = label()->frame();
        EXPECT_EQ(icon()->frame().size, (UIKit::CGSize{18, 18}));
        EXPECT_NEAR(icon()->frame().midY(), labelFrame.midY(), 0.01) << text;
        EXPECT_EQ(labelFrame.minX(), 18 + 8);
        EXPECT_EQ(labelFrame.maxX(), header->bounds().width() - 12);
        EXPECT_NEAR(divider()->frame().minY(), labelFrame.maxY() + 12, 0.01);
        EXPECT_EQ(divider()->frame().height(), 0.5);
        EXPECT_EQ(divider()->frame().minX(), 0);
        EXPECT_EQ(divider()->frame().maxX(), header->bounds().width());
        // The 12.5 is the gap of 12 under the label plus the 0.5 divider.
        EXPECT_NEAR(header->frame().height(), labelFrame.height() + 12.5, 0.01) << text;
    }
    // The label still holds the last text of the loop. Two lines of 22 make 44, and the bound of
    // 43 leaves a point for rounding while a single line fails.
    EXPECT_GT(label()->frame().height(), 2 * 22 - 1); // the long text wrapped
}

} // namespace
