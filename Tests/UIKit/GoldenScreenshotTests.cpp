/*
 * Builds small view trees, renders them and compares the pictures with stored PNG files. The
 * fixture makes a fresh 390 by 300 root view for each test, the helpers place views in it, and
 * expectGolden runs the loop, renders the root and reports the comparison's message on a mismatch.
 * A test has to finish its tree before that call, since later changes would not be in the picture.
 * The main screen is shared between tests, so setup fixes its scale at 2 and teardown resets it.
 */
#include "Fixtures.h"
#include "UIKit/NSMutableAttributedString.h"
#include "UIKit/NSMutableParagraphStyle.h"
#include "UIKit/NSUnderlineStyle.h"
#include "UIKit/Testing/TestDriver.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIProgressView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISwitch.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace UIKit;
using namespace UIKitTestFixtures;
using Key = NSAttributedString::Key;

namespace {

class GoldenScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        UIScreen::main().setScale(2);
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on with a null
        // root_. TearDown still runs and resets the screen.
        ASSERT_TRUE(registerAppFonts());
        root_ = make<UIView>(CGRect(0, 0, 390, 300));
        root_->setBackgroundColor(UIColor::make(0.96, 0.96, 0.97));
    }
    void TearDown() override { UIScreen::main().reset(); }

    // Hands the view back under its concrete type, so a test can create, place and go on
    // configuring it through one variable.
    template <typename T> std::shared_ptr<T> add(std::shared_ptr<T> view, CGRect frame) {
        view->setFrame(frame);
        root_->addSubview(view);
        return view;
    }
    std::shared_ptr<UILabel> label(const std::string& text, const std::string& font, CGFloat size,
                                   CGRect frame) {
        auto l = add(make<UILabel>(), frame);
        l->setFont(UIFont::init(font, size));
        l->setTextColor(UIColor::make(0.1, 0.12, 0.2));
        l->setText(text);
        return l;
    }
    void expectGolden(const std::string& name) {
        TestDriver driver(root_);
        // Lets queued work run before the picture is taken.
        driver.runLoop();
        auto shot = ViewRenderer::render(*root_);
        auto match = TestDriver::compare(shot.get(), golden(name));
        EXPECT_TRUE(match.matches) << match.message;
    }
    std::shared_ptr<UIView> root_;
};

} // namespace

TEST_F(GoldenScreenshot, Labels) {
    label("Upcoming appointments", "SFPro-Bold", 22, {16, 12, 358, 30});
    auto truncated =
        label("Dr. Jane Appleseed, Family Medicine, Downtown Clinic", "SFPro-Regular", 15, {16, 48, 220, 20});
    // The text is far wider than the 220-point frame, so the tail has to give way to an ellipsis.
    truncated->setLineBreakMode(NSLineBreakMode::byTruncatingTail);
    auto wrapped =
        label("Your visit is confirmed. Arrive fifteen minutes early to complete check-in at the front desk.",
              "SFPro-Medium", 15, {16, 76, 358, 64});
    // Zero lifts the line limit, so the text wraps as far as it needs within the frame.
    wrapped->setNumberOfLines(0);
    auto centered = label("Centered SemiBold", "SFPro-SemiBold", 17, {16, 146, 358, 24});
    centered->setTextAlignment(NSTextAlignment::center);

    auto style = NSMutableParagraphStyle::make();
    // Equal minimum and maximum pin the line height at 26, the height of the label's frame below.
    style->setMinimumLineHeight(26);
    style->setMaximumLineHeight(26);
    auto rich = NSMutableAttributedString::make(
        "KERNED CAPS · underlined · struck",
        {{Key::font, UIFont::init("SFPro-Regular", 14)},
         {Key::foregroundColor, UIColor::make(0.2, 0.2, 0.3)},
         {Key::paragraphStyle, std::shared_ptr<const NSParagraphStyle>(style)}});
    rich->addAttribute(Key::kern, 2.0, {0, 11});
    // Ranges are start and length, with each middle dot counted as one character and not as its
    // two UTF-8 bytes: 11 for the capitals plus 3 for the separator puts "underlined" at 14, and
    // 14 + 10 + 3 puts "struck" at 27.
    rich->addAttribute(Key::underlineStyle, static_cast<int64_t>(NSUnderlineStyle::single), {14, 10});
    rich->addAttribute(Key::strikethroughStyle, static_cast<int64_t>(NSUnderlineStyle::single), {27, 6});
    rich->addAttribute(Key::foregroundColor, UIColor::make(0.85, 0.1, 0.3), {27, 6});
    auto richLabel = add(make<UILabel>(), {16, 178, 358, 26});
    richLabel->setAttributedText(rich);
    auto two = label("Two lines at most: this long sentence keeps going well past the second line of text.",
                     "SFPro-Light", 16, {16, 212, 300, 44});
    two->setNumberOfLines(2);
    expectGolden("labels");
}

TEST_F(GoldenScreenshot, RoundedShadowedAndTransformedViews) {
    auto card = add(make<UIView>(), {16, 16, 170, 110});
    card->setBackgroundColor(UIColor::white());
    card->layer()->setCornerRadius(16);
    // A layer's shadow opacity starts at zero, so without this line the radius and offset below
    // would show nothing.
    card->layer()->setShadowOpacity(0.25f);
    card->layer()->setShadowRadius(8);
    card->layer()->setShadowOffset({0, 4});

    auto top = add(make<UIView>(), {204, 16, 170, 110});
    top->setBackgroundColor(UIColor::make(0.0, 0.48, 1.0));
    top->layer()->setCornerRadius(24);
    // The y axis points down, so the two minY corners are the top ones; the bottom corners stay
    // square, and the border has to follow both shapes.
    top->layer()->setMaskedCorners(CACornerMask::layerMinXMinYCorner | CACornerMask::layerMaxXMinYCorner);
    top->layer()->setBorderWidth(3);
    top->layer()->setBorderColor({0.1, 0.1, 0.3, 1});

    auto clip = add(make<UIView>(), {16, 150, 120, 120});
    clip->setBackgroundColor(UIColor::make(1, 0.8, 0.2));
    // A radius of 60 is half the 120-point side, which turns the square into a circle.
    clip->layer()->setCornerRadius(60);
    clip->setClipsToBounds(true);
    // Reaches from x = 60 to 140 inside a parent 120 wide, so the clipping must cut both the 20
    // points of overflow and the part outside the circle.
    auto inner = make<UIView>(CGRect(60, 0, 80, 120));
    inner->setBackgroundColor(UIColor::make(0.9, 0.2, 0.3));
    clip->addSubview(inner);

    auto rotated = add(make<UIView>(), {180, 170, 80, 80});
    rotated->setBackgroundColor(UIColor::make(0.3, 0.7, 0.4));
    // The frame was set by add() while the transform was still the identity; setting it after the
    // rotation would not give an 80 by 80 view. The turn is about the view's centre.
    rotated->setTransform(CGAffineTransform::makeRotation(M_PI / 8));
    rotated->setAlpha(0.6);

    auto pathShadow = add(make<UIView>(), {290, 170, 80, 80});
    pathShadow->setBackgroundColor(UIColor::white());
    pathShadow->layer()->setCornerRadius(8);
    pathShadow->layer()->setShadowOpacity(0.5f);
    pathShadow->layer()->setShadowRadius(4);
    // The path is in the layer's own coordinates, hence the origin at 0, 0 and not at 290, 170.
    // Its size and radius repeat the view's, so keep them in step.
    pathShadow->layer()->setShadowPath(UIBezierPath::make(CGRect(0, 0, 80, 80), 8)->cgPath());
    expectGolden("views");
}

TEST_F(GoldenScreenshot, ImagesAndControls) {
    const auto flag = UIImage::named("flag", assetBundle());
    const UIViewContentMode modes[] = {UIViewContentMode::scaleToFill, UIViewContentMode::scaleAspectFit,
                                       UIViewContentMode::scaleAspectFill, UIViewContentMode::center};
    for (int i = 0; i < 4; ++i) {
        // Steps of 90 leave 10 points between views 80 wide, and the last ends at 286 + 80 = 366,
        // inside the root. The 16.0 keeps the sum floating-point, since a computed int would be a
        // narrowing conversion in braces.
        auto view = add(make<UIImageView>(flag), {16.0 + i * 90, 16, 80, 60});
        view->setContentMode(modes[i]);
        view->setBackgroundColor(UIColor::make(0.85, 0.85, 0.85));
        // Aspect fill and center can draw past the view's bounds, which would run into the
        // neighbouring pictures.
        view->setClipsToBounds(true);
    }
    auto dot = add(make<UIImageView>(UIImage::named("dot", assetBundle())), {16, 96, 48, 48});
    dot->setContentMode(UIViewContentMode::scaleAspectFit);
    auto glyph = add(make<UIImageView>(UIImage::named("glyph", assetBundle())), {80, 96, 48, 48});
    glyph->setTintColor(UIColor::make(0.9, 0.3, 0.1));

    auto button = add(UIButton::make(), {150, 96, 200, 48});
    button->setBackgroundColor(UIColor::make(0.0, 0.48, 1.0));
    button->layer()->setCornerRadius(24);
    button->setTitle("Book a visit", UIControl::State::normal);
    button->titleLabel()->setFont(UIFont::init("SFPro-SemiBold", 17));
    button->setImage(UIImage::named("glyph", assetBundle())->withTintColor(UIColor::white()),
                     UIControl::State::normal);
    button->setTitleEdgeInsets({0, 8, 0, 0});

    auto toggle = add(make<UISwitch>(), {16, 170, 51, 31});
    toggle->setOn(true);
    // Left in its initial off state, so the picture holds both states of the switch.
    add(make<UISwitch>(), {80, 170, 51, 31});
    auto progress = add(make<UIProgressView>(), {150, 184, 220, 4});
    // Fills 0.4 * 220 = 88 points of the track.
    progress->setProgress(0.4f);
    expectGolden("images");
}
