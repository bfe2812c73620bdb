// The notes editor: the 500-character limit counted in user-perceived characters (a paste that
// would cross it is refused whole, shortening is always allowed), the counter, the placeholder,
// the keyboard inset, Done and Back, the read-only mode, and nothing kept after it closes.

#include "AppTestSupport/BookingFlowTestSupport.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/String.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "Typorum/Elements/TypographyTextView.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIResponder.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsViewController.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsViewModel.h"

#include <gtest/gtest.h>

using namespace VantraCore;
using namespace BookingFlowTestSupport;

namespace {

struct RecordingClient : VTCommentsViewControllerDelegate {
    // Kept as optionals so that a test can tell an empty text from no text.
    std::vector<std::optional<std::string>> texts;
    void didUpdate(const std::optional<std::string>& text) override { texts.push_back(text); }
};

// Appends the whole piece each time, so repeated("a", 490) has 490 characters. A count of zero or
// less gives an empty text.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct CommentsTest : ::testing::Test {
    Opener opener;
    // Refers into opener, which must stay declared above it because members are initialised in
    // order of declaration.
    TestSupport::CheckedScreenDriver& driver = opener.driver;
    std::shared_ptr<RecordingClient> client = std::make_shared<RecordingClient>();
    std::shared_ptr<VTCommentsViewController> screen;

    // The keyboard is shared by the whole process, so its state would otherwise carry over into
    // the next test.
    ~CommentsTest() override { UIKit::UIKeyboard::shared().reset(); }

    // Opens the editor through its coordinator, as the app would, and then picks the screen off
    // the navigation stack.
    void open(std::optional<std::string> text, VTCommentsType type = VTCommentsType::editable) {
        VTCommentsModel model("Appointment Note", std::move(text), "Add a note", opener.navigation, client);
        model.type = type;
        // The coordinator is given no navigation controller of its own; the editor is pushed on
        // the one inside the model.
        std::make_shared<VTCommentsCoordinator>(nullptr)->start(std::any(model));
        // The push must be over before the top screen is read on the next line.
        driver.finishAnimations();
        screen = std::dynamic_pointer_cast<VTCommentsViewController>(opener.navigation->topViewController());
        ASSERT_TRUE(screen);
    }
    void focus() {
        // Puts the focus in the notes text, so that typing and deleting have somewhere to go.
        ASSERT_TRUE(driver.tap("appointmentCommentsLabel"));
        driver.runLoop();
    }
    std::string text() { return screen->notesTextView()->text(); }
    std::string counter() { return screen->keyBoardAccessoryLabel()->attributedText()->string(); }
    // False both when the label is hidden and when it cannot be found.
    bool placeholderShown() {
        auto label = driver.find("placeholderLabel");
        return label && !label->isHidden();
    }
};

TEST_F(CommentsTest, TheLimitCountsCharactersAsSeenAndRefusesAnOverlongPasteWhole) {
    open(std::nullopt);
    EXPECT_EQ(screen->title(), "Appointment Note");
    EXPECT_TRUE(placeholderShown());
    // No text counts as zero characters, so the full 500 remain.
    EXPECT_EQ(counter(), "Characters remaining: 500");
    focus();

    struct Step {
        const char* name;
        std::string typed;
        std::size_t characters;
        const char* remaining;
    };
    // The steps build on one another, so their order matters. From 490, a paste of 20 would reach
    // 510 and adds nothing, not even the 10 that would fit. The emoji, the flag and the accented
    // letter then add one each, though the last two are two code points each, and seven letters
    // fill 500.
    const std::vector<Step> steps = {
        {"490 at once", repeated("a", 490), 490, "10"},
        {"a paste to 510 is refused whole", repeated("b", 20), 490, "10"},
        {"an emoji counts one", "👍", 491, "9"},
        {"a flag counts one", "🇫🇷", 492, "8"},
        {"a combining mark joins its letter", "e\u0301", 493, "7"},
        {"up to the 500th", repeated("c", 7), 500, "0"},
        {"the 501st is refused", "d", 500, "0"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        driver.type(step.typed);
        // Counts user-perceived characters. The size of the string would count bytes, and the
        // thumbs-up alone takes four in UTF-8.
        EXPECT_EQ(Foundation::String::count(text()), step.characters);
        EXPECT_EQ(counter(), std::string("Characters remaining: ") + step.remaining);
    }
    EXPECT_FALSE(placeholderShown());
    // The counter's number stands out in the accent colour.
    const auto attributes =
        screen->keyBoardAccessoryLabel()->attributedText()->attributes(counter().size() - 1);
    // The attributes are read at the counter's last character, which is the 0 of "Characters
    // remaining: 0".
    EXPECT_EQ(std::get<std::shared_ptr<UIKit::UIColor>>(
                  attributes.at(UIKit::NSAttributedString::Key::foregroundColor)),
              VantraColor::accent());
}

TEST_F(CommentsTest, ANoteAboveTheLimitCanBeShortenedButNotLengthened) {
    // An existing note is not cut to the limit on opening: 500 - 510 leaves -10 on the counter.
    open(repeated("x", 510));
    EXPECT_EQ(counter(), "Characters remaining: -10");
    focus();
    driver.type("y");
    EXPECT_EQ(Foundation::String::count(text()), 510u);
    // Each deletion is accepted even though the text is still too long afterwards: 510 - 3 = 507,
    // which is 7 over.
    driver.deleteBackward(3);
    EXPECT_EQ(Foundation::String::count(text()), 507u);
    EXPECT_EQ(counter(), "Characters remaining: -7");
}

TEST_F(CommentsTest, DoneHandsTheTextOnceAndBackHandsNothing) {
    open(std::nullopt);
    // Weak references, taken while the editor is open, show later whether the screen and its view
    // model were released.
    std::weak_ptr<VTCommentsViewController> weakScreen = screen;
    std::weak_ptr<VTCommentsViewModel> weakModel = screen->viewModel();
    ASSERT_TRUE(driver.tap("doneButton"));
    // A second tap before the closing animation has finished must not hand the text over again.
    driver.tap("doneButton");
    driver.finishAnimations();
    ASSERT_EQ(client->texts.size(), 1u);
    EXPECT_EQ(client->texts[0], std::optional<std::string>("")) << "an empty text, not none";
    EXPECT_EQ(opener.navigation->topViewController(), opener.root);
    // The fixture's own reference has to go first, or the screen could never expire. The run loop
    // then lets pending work let go of it.
    screen.reset();
    driver.runLoop();
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakModel.expired());

    open("Earlier note");
    EXPECT_EQ(text(), "Earlier note");
    focus();
    // "Earlier note" has 12 characters, so this empties it. The view model then holds no text,
    // whereas Done hands over an empty string.
    driver.deleteBackward(12);
    EXPECT_TRUE(placeholderShown());
    EXPECT_FALSE(screen->viewModel()->commentText());
    ASSERT_TRUE(driver.tap(screen->barButtonItem()->view()));
    driver.finishAnimations();
    // Still the one text from Done above, as both editors report to the same client.
    EXPECT_EQ(client->texts.size(), 1u);
    EXPECT_EQ(opener.navigation->topViewController(), opener.root);
}

TEST_F(CommentsTest, TheKeyboardInsetFollowsThePostedFrameAndResetsWhenItHides) {
    open("A note");
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // The frame starts at 844 - 376 = 468 and ends at 844.
    const UIKit::CGRect keyboard{0, 844 - 376, 390, 376};
    center.post(UIKit::UIResponder::keyboardWillChangeFrameNotification, nullptr,
                {{UIKit::UIResponder::keyboardFrameEndUserInfoKey, keyboard}});
    // The inset is 34 less than the keyboard's height, 342 in all, and the scroll indicator gets
    // the same.
    EXPECT_EQ(screen->notesTextView()->contentInset().bottom, 376 - 34);
    EXPECT_EQ(screen->notesTextView()->verticalScrollIndicatorInsets().bottom, 376 - 34);
    center.post(UIKit::UIResponder::keyboardWillChangeFrameNotification, nullptr, {});
    EXPECT_EQ(screen->notesTextView()->contentInset().bottom, 376 - 34) << "no frame: ignored";
    // This carries the full frame too, so the inset must return to zero because of the kind of
    // notification, not the frame in it.
    center.post(UIKit::UIResponder::keyboardWillHideNotification, nullptr,
                {{UIKit::UIResponder::keyboardFrameEndUserInfoKey, keyboard}});
    EXPECT_EQ(screen->notesTextView()->contentInset().bottom, 0);

    // Once the editor is gone it no longer listens.
    auto textView = screen->notesTextView();
    ASSERT_TRUE(driver.tap(screen->barButtonItem()->view()));
    driver.finishAnimations();
    // The fixture still holds the screen, so listening has to end with the closing and not with
    // the screen's destruction. The inset was zero before, so a value of 342 would reveal a
    // remaining listener.
    center.post(UIKit::UIResponder::keyboardWillChangeFrameNotification, nullptr,
                {{UIKit::UIResponder::keyboardFrameEndUserInfoKey, keyboard}});
    EXPECT_EQ(textView->contentInset().bottom, 0);
}

TEST_F(CommentsTest, ReadOnlyShowsTheTextWithoutDoneAndTakesNoInput) {
    open("Read me", VTCommentsType::readOnly);
    EXPECT_FALSE(screen->navigationItem()->rightBarButtonItem());
    EXPECT_FALSE(driver.find("doneButton"));
    EXPECT_FALSE(screen->notesTextView()->isEditable());
    driver.tap("appointmentCommentsLabel");
    // Typing reports false when nothing takes the input, so the tap before it must not have given
    // the text the focus.
    EXPECT_FALSE(driver.type("more"));
    EXPECT_EQ(text(), "Read me");
}

TEST_F(CommentsTest, OnlyANotesRecordOpensTheEditor) {
    auto coordinator = std::make_shared<VTCommentsCoordinator>(opener.navigation);
    // A value of another type, an empty one and no argument at all are each ignored without an
    // exception, and the stack keeps just its root.
    coordinator->start(std::any(std::string("note")));
    coordinator->start(std::any());
    coordinator->start();
    driver.finishAnimations();
    EXPECT_EQ(opener.navigation->viewControllers().size(), 1u);
}

} // namespace
