// The title footer: a tap on its button reaches the delegate with the footer and the tag of the
// last configuration; a delegate that went away hears nothing.

#include "UIKit/Testing/TestDriver.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleFooterView.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleFooterViewDelegate.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using VantraCore::VTTitleFooterView;

class SearchScreen : public VantraCore::VTTitleFooterViewDelegate {
public:
    std::vector<std::pair<UITableViewHeaderFooterView*, int>> taps;
    void didSelectFooterView(UITableViewHeaderFooterView& footer) override {
        taps.push_back({&footer, footer.tag()});
    }
};

TEST(VTTitleFooterViewTest, ATapReachesTheDelegateWithTheLastTagAndAGoneDelegateHearsNothing) {
    auto footer = make<VTTitleFooterView>("VTTitleFooterView");
    footer->setFrame({0, 0, 390, 60});
    TestDriver driver(footer);
    auto screen = std::make_shared<SearchScreen>();
    footer->config("Show more", 3, screen);
    footer->config("Show more", 5, screen); // reused for another section
    driver.runLoop();
    auto button = driver.find("titleButton-Show more");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->accessibilityHint(), "Double tap to show more results");
    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(screen->taps, (std::vector<std::pair<UITableViewHeaderFooterView*, int>>{{footer.get(), 5}}));

    std::weak_ptr<SearchScreen> gone = screen;
    screen.reset();
    EXPECT_TRUE(gone.expired()) << "the footer holds its delegate weakly";
    EXPECT_TRUE(driver.tap(button)); // nothing to tell
}

} // namespace
