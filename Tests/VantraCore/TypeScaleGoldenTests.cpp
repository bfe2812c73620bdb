/*
 * Draws one label for each typography style on a white view and compares the picture with a stored
 * PNG, once for each of two text size categories. The fonts are registered and the screen is set
 * up first, then the view is built, run through the loop, rendered and compared. The screen is
 * shared state, so it is reset before and after.
 */
#include "AppTestSupport/CoreTestSupport.h"
#include "TestSupport/TemporaryDirectory.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/Rendering/ViewRenderer.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIScreen.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"

#include <gtest/gtest.h>

using namespace VantraCore;

namespace {

// The ten styles, one label each, drawn through the text engine with the app's font file.
std::shared_ptr<UIKit::UIView> typeScale() {
    // Pairs hold references to the styles, not copies; the text names the style so that a
    // difference in the picture can be traced to it.
    const std::pair<const char*, Typorum::Typography&> styles[] = {
        {"Header 1 Visits", VantraTypography::header1()},
        {"Header 2 Find care", VantraTypography::header2()},
        {"Header 3 Your visit", VantraTypography::header3()},
        {"Header 4 Dr. Anna Berg", VantraTypography::header4()},
        {"Header 5 Family medicine", VantraTypography::header5()},
        {"Body text: Tuesday, 9:30 AM", VantraTypography::bodyText()},
        {"BUTTON TEXT", VantraTypography::buttonText()},
        {"Caption: bring your insurance card", VantraTypography::caption()},
        {"Tag: Video visit", VantraTypography::tag()},
        {"Navigation: Back", VantraTypography::navigation()},
    };
    auto root = UIKit::make<UIKit::UIView>(UIKit::CGRect(0, 0, 390, 420));
    root->setBackgroundColor(VantraColor::white());
    UIKit::CGFloat y = Spacing::Vertical::medium;
    for (const auto& [text, style] : styles) {
        auto label = UIKit::make<Typorum::TypographyLabel>(style);
        label->setTextColor(VantraColor::dark());
        label->setText(text);
        // The height comes from the label's own layout, so it must be read after the text is set
        // and before the frame is.
        const UIKit::CGFloat height = label->layout()->lineHeight();
        // Equal margins on both sides: the width is 390 less twice the horizontal spacing.
        label->setFrame({Spacing::Horizontal::medium, y, 390 - 2 * Spacing::Horizontal::medium, height});
        root->addSubview(label);
        // Labels stack downwards, so a taller line in one style moves all labels after it.
        y += height + Spacing::Vertical::extraSmall;
    }
    return root;
}

} // namespace

TEST(TypeScaleGolden, TenStylesAtTwoTextSizes) {
    CoreTestSupport::registerAppFonts();
    auto& screen = UIKit::UIScreen::main();
    screen.reset();
    // At scale 2 the 390 by 420 point view covers 780 by 840 pixels, which the stored pictures
    // have to match.
    screen.setScale(2);
    for (const auto& [category, name] :
         {std::pair{UIKit::UIContentSizeCategory::large, "TypeScale-large"},
          std::pair{UIKit::UIContentSizeCategory::extraExtraExtraLarge, "TypeScale-extraExtraExtraLarge"}}) {
        // Set before typeScale() runs, because the frames are computed there from line heights and
        // are not recomputed in this test.
        screen.setPreferredContentSizeCategory(category);
        auto root = typeScale();
        UIKit::TestDriver driver(root);
        driver.runLoop();
        auto shot = UIKit::ViewRenderer::render(*root);
        auto match = UIKit::TestDriver::compare(shot.get(), TestSupport::sourceDirectory() /
                                                                "Tests/VantraCore/golden" /
                                                                (std::string(name) + ".png"));
        EXPECT_TRUE(match.matches) << name << ": " << match.message;
    }
    screen.reset();
}
