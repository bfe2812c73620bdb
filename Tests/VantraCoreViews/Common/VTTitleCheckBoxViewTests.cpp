// The check-box row: the ticked box in the primary colour or the empty one in grey, the
// selected and unselected hints on one VoiceOver element, and identifiers carrying the title.

#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIAccessibility.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/Views/VTTitleCheckBoxView.h"

#include <gtest/gtest.h>

namespace {

using namespace UIKit;
using VantraCore::VantraColor;

TEST(VTTitleCheckBoxViewTest, ReconfiguringSwapsTheBoxTheHintAndKeepsTheTitleGrey) {
    auto row = make<VantraCore::VTTitleCheckBoxView>(CGRect{0, 0, 390, 44});
    TestDriver driver(row);
    EXPECT_FALSE(driver.find("stackView")) << "identifiers come with the first configuration";
    struct Case {
        bool selected;
        const char* hint;
        std::shared_ptr<UIColor> tint;
        bool filledBox;
    };
    for (const Case& c : {Case{true, "Selected", VantraColor::primary(), true},
                          Case{false, "Not selected", VantraColor::greyDark(), false}}) {
        SCOPED_TRACE(c.selected);
        row->configureView("Other", c.selected);
        driver.runLoop();
        auto stack = driver.find("stackView-Other");
        auto box = std::dynamic_pointer_cast<UIImageView>(driver.find("checkBoxImage-Other"));
        auto title = std::dynamic_pointer_cast<UILabel>(driver.find("titleLabel-Other"));
        ASSERT_TRUE(stack && box && title);
        EXPECT_TRUE(stack->isAccessibilityElement());
        EXPECT_EQ(stack->accessibilityLabel(), "Other");
        EXPECT_EQ(stack->accessibilityHint(), c.hint);
        EXPECT_EQ(UIAccessibility::elements(row), std::vector<std::shared_ptr<UIView>>{stack});
        ASSERT_TRUE(box->image() && box->image()->tintColor());
        EXPECT_EQ(box->image()->tintColor()->cgColor(), c.tint->cgColor());
        const CGSize size = box->image()->size();
        const bool filled = (box->image()->pixel(int(size.width / 2), int(size.height / 2)) >> 24) != 0;
        EXPECT_EQ(filled, c.filledBox) << "the ticked box is filled, the empty one only outlined";
        EXPECT_EQ(title->textColor()->cgColor(), VantraColor::greyDark()->cgColor());
        // The box sits 20 points in from the trailing edge, 24 points wide, the stack's height.
        EXPECT_EQ(box->convert(box->bounds(), row.get()), (CGRect{390 - 20 - 24, 0, 24, 44}));
    }
}

} // namespace
