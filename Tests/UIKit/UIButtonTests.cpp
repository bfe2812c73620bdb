/*
 * Checks how a button picks its title and colour for a state, sizes and places its image and
 * title, and fades them when highlighted or disabled. Images are drawn from SVG text built in
 * memory, so no asset files are needed. The layout test changes the scale of the shared main
 * screen and resets it as its last step. The final test covers switches, activity indicators and
 * progress views: their starting state, clamping and fixed sizes.
 */
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIProgressView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISwitch.h"

#include <gtest/gtest.h>

using namespace UIKit;
using State = UIControl::State;

namespace {

// Sizes are cut to whole numbers before they go into the SVG, so pass whole points: 20.7 would
// give an image 20 wide. The rectangle fills the whole image.
std::shared_ptr<UIImage> imageOfSize(CGFloat w, CGFloat h) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(int(w)) +
                            "\" height=\"" + std::to_string(int(h)) +
                            "\"><rect width=\"100%\" height=\"100%\"/></svg>";
    return UIImage::init(Foundation::Data(std::string_view(svg)));
}

} // namespace

TEST(UIButton, PerStateContentFallsBackToNormal) {
    auto button = UIButton::make();
    button->setTitle("Book", State::normal);
    button->setTitle("Booked", State::selected);
    button->setTitleColor(UIColor::black(), State::normal);
    struct Case {
        bool selected, highlighted, enabled;
        const char* title;
    };
    // A state without a title of its own goes straight to the normal one. Selected and highlighted
    // together is a separate state, so it shows "Book" and does not stop at the selected state's
    // "Booked".
    const Case cases[] = {
        {false, false, true, "Book"},  {true, false, true, "Booked"}, {false, true, true, "Book"},
        {false, false, false, "Book"}, {true, true, true, "Book"}, // selected|highlighted has no title of its
                                                                   // own
    };
    for (const auto& c : cases) {
        // One button serves the whole table, so each pass sets all three flags and nothing carries
        // over from the case before.
        button->setSelected(c.selected);
        button->setHighlighted(c.highlighted);
        button->setEnabled(c.enabled);
        EXPECT_EQ(button->currentTitle(), c.title);
        EXPECT_EQ(button->titleLabel()->text(), c.title);
        EXPECT_TRUE(sameColor(button->currentTitleColor(), UIColor::black()));
    }
    // The last case left the button selected and highlighted. Both are cleared so that the next
    // check sees the selected state alone.
    button->setSelected(false);
    button->setHighlighted(false);
    button->setEnabled(true);
    button->setTitle(std::nullopt, State::selected);
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "Book") << "a cleared state falls back again";

    // The button is still selected here, so the attributed title is also found by falling back to
    // the normal state. The plain title stays stored, and currentTitle keeps returning it.
    button->setAttributedTitle(NSAttributedString::make("Fancy"), State::normal);
    EXPECT_EQ(button->titleLabel()->text(), "Fancy") << "attributed beats plain";
    EXPECT_EQ(button->currentTitle(), "Book");
    EXPECT_TRUE(sameColor(UIButton::make()->currentTitleColor(), UIColor::white())) << "custom default";
}

TEST(UIButton, IntrinsicSizeAndLayoutOfImageAndTitle) {
    UIScreen::main().setScale(2);
    auto button = UIButton::make();
    button->setTitle("Next", State::normal);
    // Measured before the image is added, so that the expected sizes below can use the title's
    // width on its own.
    const CGSize title = button->titleLabel()->sizeThatFits({});
    button->setImage(imageOfSize(20, 24), State::normal);
    button->setContentEdgeInsets({4, 10, 6, 12});
    const CGSize size = button->intrinsicContentSize();
    // 22 is the left and right insets, 10 + 12. The height is the taller of image and title plus
    // the 4 + 6 of the top and bottom insets.
    EXPECT_NEAR(size.width, 20 + title.width + 22, 1e-9);
    EXPECT_NEAR(size.height, std::max<CGFloat>(24, title.height) + 10, 1e-9);

    button->setFrame({0, 0, 200, 44});
    button->layoutIfNeeded();
    // Image and title are centred as one block in the room inside the insets. With a title 38
    // wide, 200 - 22 - 20 - 38 leaves 120, half of that is 60, and the left inset makes it 70.
    const CGFloat left = (200 - 22 - 20 - title.width) / 2 + 10;
    EXPECT_NEAR(button->imageView()->frame().origin.x, left, 1e-9);
    EXPECT_NEAR(button->titleLabel()->frame().origin.x, left + 20, 1e-9);
    // Centred between the insets, at 4 + 17 = 21, not at the button's own middle of 22.
    EXPECT_NEAR(button->imageView()->frame().midY(), 4 + (44 - 10) / 2.0, 1e-9);

    button->setContentHorizontalAlignment(UIControl::ContentHorizontalAlignment::left);
    // The title's inset moves the title alone: the image starts at the content inset of 10, the
    // title at 10 + 20 + 8 = 38.
    button->setTitleEdgeInsets({0, 8, 0, 0});
    button->layoutIfNeeded();
    EXPECT_NEAR(button->imageView()->frame().origin.x, 10, 1e-9);
    EXPECT_NEAR(button->titleLabel()->frame().origin.x, 10 + 20 + 8, 1e-9);
    UIScreen::main().reset();
}

TEST(UIButton, SystemTypeTintsAndFadesWhileHighlighted) {
    auto button = UIButton::make(UIButton::ButtonType::system);
    button->setTitle("Cancel", State::normal);
    // No title colour was set, so the system type takes the tint.
    EXPECT_TRUE(sameColor(button->currentTitleColor(), button->tintColor()));
    button->setHighlighted(true);
    EXPECT_LT(button->titleLabel()->alpha(), 0.5);
    EXPECT_EQ(button->accessibilityLabel(), "Cancel");
}

TEST(UIButton, ADisabledButtonThatWouldLookEnabledFadesItsContent) {
    // A title colour for the normal state only: disabled, the button would be drawn the same.
    auto plain = UIButton::make();
    plain->setTitle("Cancel Appointment", State::normal);
    plain->setTitleColor(UIColor::systemBlue(), State::normal);
    plain->setImage(imageOfSize(10, 10), State::normal);
    plain->setEnabled(false);
    EXPECT_LT(plain->titleLabel()->alpha(), 0.5);
    EXPECT_LT(plain->imageView()->alpha(), 0.5);
    plain->setEnabled(true);
    // Enabling the button again brings back full opacity; the fade must not stick.
    EXPECT_EQ(plain->titleLabel()->alpha(), 1);
    EXPECT_EQ(plain->imageView()->alpha(), 1);

    // The same colour set for the disabled state too still looks enabled.
    plain->setTitleColor(UIColor::systemBlue(), State::disabled);
    // What counts is the colour that results, not whether the disabled state has an entry: an
    // entry equal to the normal colour still fades.
    plain->setEnabled(false);
    EXPECT_LT(plain->titleLabel()->alpha(), 0.5);

    // A disabled look of its own is kept as it is: its own colour, or the system type's grey.
    auto styled = UIButton::make();
    styled->setTitle("Next", State::normal);
    styled->setTitleColor(UIColor::systemBlue(), State::normal);
    styled->setTitleColor(UIColor::systemGray(), State::disabled);
    styled->setEnabled(false);
    EXPECT_EQ(styled->titleLabel()->alpha(), 1);
    auto system = UIButton::make(UIButton::ButtonType::system);
    system->setTitle("Done", State::normal);
    system->setEnabled(false);
    EXPECT_EQ(system->titleLabel()->alpha(), 1);
    EXPECT_TRUE(sameColor(system->currentTitleColor(), UIColor::systemGray()));
}

TEST(BasicControls, ValuesSetInCodeSendNoEvents) {
    auto toggle = make<UISwitch>();
    int changes = 0;
    toggle->addAction([&] { ++changes; }, UIControl::Event::valueChanged);
    toggle->setOn(true, true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(toggle->intrinsicContentSize(), (CGSize{51, 31}));

    auto spinner = make<UIActivityIndicatorView>(UIActivityIndicatorView::Style::large);
    EXPECT_TRUE(spinner->isHidden()) << "hidden while stopped";
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    // The spinner is already stopped, so changing the flag has to show it at once, without another
    // start or stop.
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_EQ(spinner->intrinsicContentSize(), (CGSize{37, 37}));

    auto progress = make<UIProgressView>(UIProgressView::Style::bar);
    // Progress is held between 0 and 1: 1.7 is stored as 1 and -1 as 0.
    progress->setProgress(1.7f, true);
    EXPECT_EQ(progress->progress(), 1.0f);
    progress->setProgress(-1);
    EXPECT_EQ(progress->progress(), 0.0f);
    EXPECT_EQ(progress->intrinsicContentSize().height, 2.5);
}
