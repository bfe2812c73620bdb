// The title-and-button section header: the button's visibility, identifier and hint follow the
// record's button title (absent, empty, given) on a reused header; the title keeps a caller's
// style while taking the record's colour.

#include "Typorum/Elements/TypographyButton.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/Testing/TestDriver.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/TitleButtonSectionHeaderData.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/TitleButtonSectionHeaderView.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using VantraCore::TitleButtonSectionHeaderData;
using VantraCore::TitleButtonSectionHeaderView;
using VantraCore::VantraColor;
using VantraCore::VantraTypography;

// Depth-first search for an identifier that starts with the prefix; rfind from position 0 can
// match only at the start. The button needs this because its identifier changes with its title,
// from "detailsButton" to "detailsButton-X". Returns null when nothing matches.
std::shared_ptr<UIView> findPrefix(const std::shared_ptr<UIView>& root, const std::string& prefix) {
    if (root->accessibilityIdentifier().rfind(prefix, 0) == 0)
        return root;
    for (const auto& child : root->subviews())
        if (auto found = findPrefix(child, prefix))
            return found;
    return nullptr;
}

TEST(TitleButtonSectionHeaderViewTest, TheButtonFollowsTheRecordsButtonTitleOnAReusedHeader) {
    // Made once, outside the loop, so each record is applied over what the one before it left
    // behind.
    auto header = make<TitleButtonSectionHeaderView>("TitleButtonSectionHeaderView");
    header->setFrame({0, 0, 390, 60});
    TestDriver driver(header);
    struct Case {
        std::optional<std::string> buttonTitle;
        bool hidden;
        std::string identifier;
        std::string hint;
    };
    // The order matters. The last row repeats the first after a real title, so an "X" left in the
    // identifier or hint, or a button left visible, would fail there. Without a title the hint
    // keeps both spaces around the gap.
    for (const Case& c : std::vector<Case>{
             {std::nullopt, true, "detailsButton", "Double tap for  of Clinics"},
             {"", false, "detailsButton", "Double tap for  of Clinics"}, // an empty title shows no text
             {"X", false, "detailsButton-X", "Double tap for X of Clinics"},
             {std::nullopt, true, "detailsButton", "Double tap for  of Clinics"},
         }) {
        SCOPED_TRACE(c.buttonTitle.value_or("(absent)"));
        header->configure(TitleButtonSectionHeaderData("Clinics", c.buttonTitle));
        driver.runLoop();
        auto button =
            std::dynamic_pointer_cast<Typorum::TypographyButton>(findPrefix(header, "detailsButton"));
        ASSERT_TRUE(button);
        // Only an absent title hides the button. An empty one leaves it visible, though its
        // identifier and hint match the absent case.
        EXPECT_EQ(button->isHidden(), c.hidden);
        EXPECT_EQ(button->accessibilityIdentifier(), c.identifier);
        EXPECT_EQ(button->accessibilityHint(), c.hint);
        EXPECT_TRUE(driver.find("titleLabel-Clinics"));
        EXPECT_EQ(driver.find("titleLabel-Clinics")->accessibilityTraits(), UIAccessibilityTraits::header);
    }
}

TEST(TitleButtonSectionHeaderViewTest, ACallersTitleStyleStaysWhileTheRecordSetsTextAndColours) {
    auto header = make<TitleButtonSectionHeaderView>("TitleButtonSectionHeaderView");
    header->setFrame({0, 0, 390, 60});
    TestDriver driver(header);
    // Set before configure, which must leave the typography alone while it applies the record's
    // colours.
    header->titleLabel()->setTypography(VantraTypography::header5());
    // The first colour goes to the title and the second to the button, as the checks below show.
    header->configure(
        TitleButtonSectionHeaderData("Doctors", "See all", VantraColor::primary(), VantraColor::accent()));
    driver.runLoop();
    EXPECT_EQ(header->titleLabel()->typography(), VantraTypography::header5());
    EXPECT_EQ(header->titleLabel()->textColor()->cgColor(), VantraColor::primary()->cgColor());
    auto button = std::dynamic_pointer_cast<UIButton>(driver.find("detailsButton-See all"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitleColor()->cgColor(), VantraColor::accent()->cgColor());
    // The button is 80 points wide at the trailing end, 8 points after the title.
    EXPECT_EQ(button->frame().width(), 80);
    // Converted to the header's coordinates, the button ends at 390 - 16 = 374. Being 80 wide, it
    // starts at 294.
    EXPECT_EQ(button->convert(button->bounds(), header.get()).maxX(), 390 - 16);
    // The frames are compared without conversion, so both must be measured in the same
    // coordinates.
    EXPECT_EQ(header->titleLabel()->frame().maxX() + 8, button->frame().minX());
    EXPECT_TRUE(driver.tap(button)); // has no action: nothing happens
}

} // namespace
