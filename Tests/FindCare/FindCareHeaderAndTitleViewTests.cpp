// The filter header (area row and distance box: taps, the open and closed look, layout,
// VoiceOver order) and the title view (identifier, VoiceOver label, restyling, insets).

#include "FindCareTestSupport.h"

#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIStackView.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/Views/LocationHeaderView/VTLocationHeaderView.h"
#include "VantraCore/Modules/FindCare/Common/VTTitleView.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterImageAssets.h"
#include "VantraCore/Modules/FindCare/Filter/Views/VTFindCareFilterTableHeaderView.h"
#include "VantraCore/Modules/FindCare/Filter/Views/VTFindCareFilterTableHeaderViewDelegate.h"

#include <gtest/gtest.h>

using namespace UIKit;
using namespace VantraCore;

namespace {

// Turns each delegate call into one string in a shared list, so a single comparison checks which
// taps arrived, with what flag, and in what order.
struct HeaderTaps final : VTFindCareFilterTableHeaderViewDelegate {
    std::vector<std::string> taps;
    void didTapDistance(bool isHidden) override {
        taps.push_back(isHidden ? "distance:hide" : "distance:open");
    }
    void didTapArea() override { taps.push_back("area"); }
};

// Hosts one header in a plain view that the driver works on. The members initialise in declaration
// order, so the host exists before the driver takes it, and all of them exist before the
// constructor body configures and lays out the header.
struct FilterHeaderTest : ::testing::Test {
    FilterHeaderTest() {
        header->setDelegate(taps);
        header->configure("--", "");
        host->addSubview(header);
        layOut();
    }
    // Fits the height to the content at a width of 390: priority 1000 makes the width binding,
    // while 50 lets the height give way. The frame does not follow later text by itself, so a test
    // that configures the header again has to call this again before measuring.
    void layOut() {
        header->setFrame({0, 100, 390, header->systemLayoutSizeFitting({390, 0}, 1000, 50).height});
        driver.runLoop();
    }
    std::shared_ptr<UIView> host = UIView::make();
    TestDriver driver{host};
    std::shared_ptr<VTFindCareFilterTableHeaderView> header = make<VTFindCareFilterTableHeaderView>(CGRect{});
    std::shared_ptr<HeaderTaps> taps = std::make_shared<HeaderTaps>();
};

TEST_F(FilterHeaderTest, TheBoxAlwaysAsksToOpenTheAreaRowAsksForThePlaceAndTitlesDoNothing) {
    ASSERT_TRUE(driver.tap(header->distanceStackView()));
    // Shows the list as open. The second tap on the box still has to record "distance:open", so
    // the reported flag does not follow the state of the list.
    header->configureView(false);
    ASSERT_TRUE(driver.tap(header->distanceStackView()));
    ASSERT_TRUE(driver.tap(header->locationHeaderView()));
    ASSERT_TRUE(driver.tap("areaTitleLabel"));
    ASSERT_TRUE(driver.tap("distanceTitleLabel"));
    // The whole list is compared, so a tap on either title that reached the delegate would show up
    // as an extra entry.
    EXPECT_EQ(taps->taps, (std::vector<std::string>{"distance:open", "distance:open", "area"}));
}

TEST_F(FilterHeaderTest, OpenAndClosedListsSetTheArrowAndTheBoxCorners) {
    auto arrow = std::dynamic_pointer_cast<UIButton>(driver.find("arrowButton"));
    const auto all = CACornerMask::layerMinXMinYCorner | CACornerMask::layerMaxXMinYCorner |
                     CACornerMask::layerMinXMaxYCorner | CACornerMask::layerMaxXMaxYCorner;
    // A header that has never been through configureView already has the closed look, with all
    // four corners rounded.
    EXPECT_EQ(header->distanceStackView()->layer()->maskedCorners(), all);
    header->configureView(false);
    // With false the list is open and only the two top corners stay rounded.
    EXPECT_EQ(header->distanceStackView()->layer()->maskedCorners(),
              CACornerMask::layerMinXMinYCorner | CACornerMask::layerMaxXMinYCorner);
    EXPECT_EQ(arrow->image(UIControl::State::normal)->size(),
              image(VTFindCareFilterImageAssets::upArrow)->size());
    // Closing after opening shows that the bottom corners are put back, not just present from the
    // start.
    header->configureView(true);
    EXPECT_EQ(header->distanceStackView()->layer()->maskedCorners(), all);
    EXPECT_EQ(header->distanceStackView()->layer()->cornerRadius(), 8);
}

TEST_F(FilterHeaderTest, TheBoxIsFortyFourHighAndTheHeaderEndsTwentyFourBelowIt) {
    header->configure("A very long distance text that would wrap over several lines if it were allowed to",
                      "1 Main Street, Boston");
    // The constructor fitted the frame to "--" and an empty area, so the new texts need a fresh
    // fit before the distances mean anything.
    layOut();
    // Converted to the header's own coordinates, because a frame would be relative to the direct
    // superview, whichever view that is.
    const auto box =
        header->distanceStackView()->convert(header->distanceStackView()->bounds(), header.get());
    EXPECT_DOUBLE_EQ(box.size.height, 44);
    // The header's height came from fitting, so this gap shows that the space under the box is
    // part of the fitted height: the header ends at the box's bottom edge plus 24.
    EXPECT_DOUBLE_EQ(header->bounds().size.height - (box.origin.y + box.size.height), 24);
    EXPECT_DOUBLE_EQ(box.origin.x, 20);
    EXPECT_TRUE(driver.findText("1 Main Street, Boston"));
    EXPECT_EQ(std::dynamic_pointer_cast<Typorum::TypographyLabel>(driver.find("distanceLabel"))
                  ->text()
                  ->substr(0, 6),
              "A very");
}

TEST_F(FilterHeaderTest, VoiceOverReadsTitlesRowDistanceAndArrowInOrder) {
    const auto elements = header->accessibilityElements();
    ASSERT_TRUE(elements);
    std::vector<std::string> order;
    // The area row is recognised by being the same object and the others by their identifiers, so
    // the order reads as one list of names.
    for (const auto& element : *elements)
        order.push_back(element == header->locationHeaderView() ? "area"
                                                                : element->accessibilityIdentifier());
    EXPECT_EQ(order, (std::vector<std::string>{"areaTitleLabel", "area", "distanceTitleLabel",
                                               "distanceLabel", "arrowButton"}));
    EXPECT_EQ(driver.find("arrowButton")->accessibilityHint(), "Double tap to choose the search distance.");
}

TEST(TitleView, ConfigNamesTheLabelByItsTextAndPutsTheAccessibilityTextInFront) {
    auto view = make<VTTitleView>(CGRect{});
    EXPECT_EQ(view->title()->accessibilityIdentifier(), "");
    EXPECT_EQ(view->title()->accessibilityLabel(), "");
    // The cases run in turn on one view, so each config has to replace what the last one left: the
    // third must bring "Speciality Cardiology" back to an empty label. The accessibility text is
    // joined as given, its trailing space being the only gap, and it does not enter the
    // identifier.
    struct Case {
        std::string title, accessibility, identifier, label;
    } cases[] = {{"Cardiology", "", "titleLabel-Cardiology", "Cardiology"},
                 {"Cardiology", "Speciality ", "titleLabel-Cardiology", "Speciality Cardiology"},
                 {"", "", "titleLabel-", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        view->config(c.title, c.accessibility);
        EXPECT_EQ(view->title()->accessibilityIdentifier(), c.identifier);
        EXPECT_EQ(view->title()->accessibilityLabel(), c.label);
    }
}

TEST(TitleView, TheTitleSitsInsetAndKeepsItsTextWhenRestyled) {
    auto host = UIView::make();
    TestDriver driver(host);
    auto view = make<VTTitleView>(CGRect{});
    view->config("Dermatology");
    host->addSubview(view);
    // The fitted height is the top inset of 40, the label's own height and the bottom inset of 8.
    // The width leaves 16 on each side, so the label is 390 - 32 = 358 wide.
    const CGFloat height = view->systemLayoutSizeFitting({390, 0}, 1000, 50).height;
    view->setFrame({0, 0, 390, height});
    driver.runLoop();
    const CGRect label = view->title()->frame();
    EXPECT_DOUBLE_EQ(label.origin.x, 16);
    EXPECT_DOUBLE_EQ(label.size.width, 390 - 32);
    EXPECT_DOUBLE_EQ(label.origin.y, 40);
    EXPECT_DOUBLE_EQ(height - (label.origin.y + label.size.height), 8);
    // Restyled after the text is set, since the new typography has to apply to the existing title
    // without clearing it.
    view->setTitleTypography(VantraTypography::header4());
    EXPECT_EQ(view->title()->text(), "Dermatology");
    EXPECT_EQ(view->title()->typography().fontSize(), VantraTypography::header4().fontSize());
}

} // namespace
