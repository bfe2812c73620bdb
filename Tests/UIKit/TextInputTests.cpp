/*
 * Tests text entry through a driver that taps, types and presses keys, then reads back the state
 * of the field or text view. A common fixture puts a one-line field above a text view, and
 * recording delegates note what they are asked and told, in order, so whole lists can be compared.
 * Ranges count UTF-16 units while the strings hold UTF-8, so an expected position need not match a
 * byte offset or a character count. The keyboard, pasteboard and notification centre are shared
 * objects whose state can outlast one test.
 */
#include "Foundation/NotificationCenter.h"
#include "Foundation/String.h"
#include "TestSupport/ScreenLeakCheck.h"
#include "UIKit/Testing/ScreenDriver.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UIPasteboard.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextFieldDelegate.h"
#include "UIKit/UITextView.h"
#include "UIKit/UITextViewDelegate.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

using namespace UIKit;
using Range16 = Foundation::NSRange;

namespace {

struct Change {
    Range16 range;
    std::string replacement;
    bool operator==(const Change&) const = default;
};

// Requests are noted before they are answered, so refused changes appear in changes as well. The
// return handler gives up focus itself, after noting its own event, which is why the order is
// return and then end.
struct FieldDelegate : UITextFieldDelegate {
    std::vector<Change> changes;
    std::vector<std::string> events;
    bool allow = true;
    bool shouldChangeCharactersIn(UITextField&, Range16 range, const std::string& text) override {
        changes.push_back({range, text});
        return allow;
    }
    void textFieldDidBeginEditing(UITextField&) override { events.push_back("begin"); }
    void textFieldDidEndEditing(UITextField&) override { events.push_back("end"); }
    bool textFieldShouldReturn(UITextField& field) override {
        events.push_back("return");
        field.resignFirstResponder();
        return true;
    }
};

// gtest builds a new fixture for each test. Members are destroyed in reverse order, so the fixture
// lets go of its views before the driver is destroyed.
struct Screen : ::testing::Test {
    TestSupport::CheckedScreenDriver driver;
    std::shared_ptr<UIViewController> screen = make<UIViewController>();
    std::shared_ptr<UITextField> field = make<UITextField>(CGRect(20, 120, 300, 40));
    std::shared_ptr<UITextView> notes = make<UITextView>(CGRect(20, 200, 350, 300));
    void SetUp() override {
        field->setAccessibilityIdentifier("search");
        notes->setAccessibilityIdentifier("notes");
        screen->view()->addSubview(field);
        screen->view()->addSubview(notes);
        driver.setRoot(screen);
    }
};

TEST_F(Screen, TypingAndDeletingOverEmojiUsesUTF16Ranges) {
    auto delegate = std::make_shared<FieldDelegate>();
    field->setDelegate(delegate);
    int edits = 0;
    field->addAction([&] { ++edits; }, UIControl::Event::editingChanged);
    field->setText("code"); // from code: no event, no delegate call
    EXPECT_EQ(edits, 0);

    ASSERT_TRUE(driver.tap("search"));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(driver.type("👍🏽"));
    EXPECT_TRUE(driver.type("x"));
    EXPECT_EQ(field->text(), "code👍🏽x");
    EXPECT_TRUE(driver.deleteBackward(2));
    EXPECT_EQ(field->text(), "code");
    // The thumb with its skin tone is two code points of two units each, so it goes in at 4 and
    // the caret moves to 8. The deletions then take the x at {8, 1} and the whole emoji at {4, 4},
    // not half of it.
    const std::vector<Change> expected{{{4, 0}, "👍🏽"}, {{8, 0}, "x"}, {{8, 1}, ""}, {{4, 4}, ""}};
    EXPECT_EQ(delegate->changes, expected);
    EXPECT_EQ(edits, 4);

    delegate->allow = false;
    driver.type("zz");
    EXPECT_EQ(field->text(), "code");
    EXPECT_EQ(edits, 4);

    driver.pressReturn();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"begin", "return", "end"}));
}

TEST_F(Screen, SecureEntryShowsBulletsAndTheClearButtonSendsAnEdit) {
    field->setSecureTextEntry(true);
    field->setClearButtonMode(UITextField::ViewMode::whileEditing);
    field->setPlaceholder("Password");
    // While empty, the field reports its placeholder. With text it reports one bullet per
    // character: three below, although the typed string has more than three UTF-8 bytes.
    EXPECT_EQ(field->accessibilityValue(), "Password");
    int edits = 0;
    field->addAction([&] { ++edits; }, UIControl::Event::editingChanged);
    driver.tap("search");
    driver.type("añb");
    EXPECT_EQ(field->text(), "añb");
    EXPECT_EQ(field->accessibilityValue(), "•••");
    field->layoutIfNeeded();
    const CGRect r = field->clearButtonRect(field->bounds());
    // The button's centre is in the field's own coordinates and has to be converted before tapAt
    // can use it.
    driver.tapAt(field->convert(CGPoint{r.midX(), r.midY()}, nullptr));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(edits, 2); // the typed text, then the clear button
}

} // namespace

namespace UIKit {
// The text field's own buffer, spare capacity included.
struct UITextFieldTestAccess {
    // Takes capacity() as the length, not size(). After clearing, size() is 0, and a copy of just
    // the text would be empty and show nothing about what remains in memory.
    static std::string buffer(const UITextField& field) {
        return std::string(field.text_.data(), field.text_.capacity());
    }
};
} // namespace UIKit

namespace {

TEST_F(Screen, AClearedSecureEntryLeavesNoCharacterInTheFieldsBuffer) {
    enum class Clearing { setTextEmpty, clearButton, backspaces };
    // 6 and 31 characters fall on either side of the small-string limit of the common standard
    // libraries, so both kinds of storage are tried.
    const std::string secrets[] = {"pw1234", "correct-horse-battery-staple-42"}; // in place, on the heap
    for (const auto& secret : secrets)
        for (const auto clearing : {Clearing::setTextEmpty, Clearing::clearButton, Clearing::backspaces}) {
            SCOPED_TRACE(secret + " / " + std::to_string(static_cast<int>(clearing)));
            field->setSecureTextEntry(true);
            field->setClearButtonMode(UITextField::ViewMode::whileEditing);
            driver.tap("search");
            driver.type(secret);
            ASSERT_EQ(field->text(), secret);
            if (clearing == Clearing::setTextEmpty) {
                field->setText("");
            } else if (clearing == Clearing::clearButton) {
                field->layoutIfNeeded();
                const CGRect r = field->clearButtonRect(field->bounds());
                driver.tapAt(field->convert(CGPoint{r.midX(), r.midY()}, nullptr));
            } else {
                // deleteBackward counts characters. These strings are plain ASCII, so their byte
                // length is the same number.
                driver.deleteBackward(static_cast<int>(secret.size()));
            }
            EXPECT_EQ(field->text(), "");
            const auto buffer = UITextFieldTestAccess::buffer(*field);
            // Expects zero bytes over the full capacity, so a character left beyond the end of the
            // emptied text fails the check.
            EXPECT_EQ(buffer, std::string(buffer.size(), '\0'));
            field->resignFirstResponder();
        }
}

// Works out the text as it would be after the change and allows it up to limit characters. The
// range arrives in UTF-16 units but std::string::replace needs byte offsets, so it is converted
// first, and a range that cannot be converted is refused. The edit is tried on a copy; the view's
// own text is left alone.
struct NotesDelegate : UITextViewDelegate {
    std::vector<Change> changes;
    int didChange = 0;
    std::size_t limit = 5; // characters, as a person counts them
    bool shouldChangeTextIn(UITextView& view, Range16 range, const std::string& text) override {
        changes.push_back({range, text});
        auto bytes = Foundation::String::range(view.text(), range);
        if (!bytes)
            return false;
        std::string result = view.text();
        result.replace(bytes->lowerBound, bytes->upperBound - bytes->lowerBound, text);
        return Foundation::String::count(result) <= limit;
    }
    void textViewDidChange(UITextView&) override { ++didChange; }
};

TEST_F(Screen, TextViewAsksBeforeEachChangeAndReportsUserEdits) {
    auto delegate = std::make_shared<NotesDelegate>();
    notes->setDelegate(delegate);
    notes->setText("ab");
    EXPECT_EQ(delegate->didChange, 0);
    driver.tap("notes");
    ASSERT_TRUE(notes->isFirstResponder());
    driver.type("🇨🇦");
    driver.type("\n");
    driver.type("cd"); // the sixth character is refused with the whole paste
    EXPECT_EQ(notes->text(), "ab🇨🇦\n");
    driver.deleteBackward(2);
    EXPECT_EQ(notes->text(), "ab");
    // ab is 2 units, the flag 4 and the line break 1, so the insertions fall at 2, 6 and 7. There
    // are five requests but four didChange calls, because cd was asked about and refused.
    const std::vector<Change> expected{
        {{2, 0}, "🇨🇦"}, {{6, 0}, "\n"}, {{7, 0}, "cd"}, {{6, 1}, ""}, {{2, 4}, ""}};
    EXPECT_EQ(delegate->changes, expected);
    EXPECT_EQ(delegate->didChange, 4);

    notes->setEditable(false);
    EXPECT_FALSE(notes->isFirstResponder());
    driver.tap("notes");
    EXPECT_FALSE(notes->isFirstResponder());
}

TEST_F(Screen, KeyboardNotificationsCarryTheEndFrameAndDuration) {
    struct Seen {
        std::string name;
        CGRect end;
        double duration = 0;
    };
    std::vector<Seen> seen;
    // Declared after seen, so the tokens are destroyed while the vector that the observers write
    // to still exists.
    std::vector<Foundation::NotificationToken> tokens;
    for (const auto& name :
         {UIResponder::keyboardWillShowNotification, UIResponder::keyboardWillHideNotification,
          UIResponder::keyboardWillChangeFrameNotification})
        tokens.push_back(Foundation::NotificationCenter::defaultCenter().addObserver(
            name, nullptr, std::nullopt, [&](const Foundation::Notification& n) {
                auto end = n.userInfoValue<CGRect>(UIResponder::keyboardFrameEndUserInfoKey);
                auto duration = n.userInfoValue<double>(UIResponder::keyboardAnimationDurationUserInfoKey);
                // A missing frame becomes an empty rectangle and a missing duration -1, so absent
                // values cannot pass for the ones expected below.
                seen.push_back({n.name.rawValue, end ? *end : CGRect(), duration ? *duration : -1});
            }));
    auto accessory = UIView::make(CGRect(0, 0, 0, 40));
    notes->setInputAccessoryView(accessory);

    driver.tap("notes");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, "UIKeyboardWillChangeFrameNotification");
    EXPECT_EQ(seen[1].name, "UIKeyboardWillShowNotification");
    // The frame includes the accessory: 336 + 40 = 376 high, with its top at 844 - 376 = 468.
    EXPECT_EQ(seen[1].end, CGRect(0, 844 - 336 - 40, 390, 376));
    EXPECT_EQ(seen[1].duration, 0.25);
    EXPECT_EQ(accessory->bounds().width(), 390); // widened to the keyboard

    // Moving focus to another input keeps the keyboard up (its frame changes: no accessory).
    driver.tap("search");
    driver.runLoop();
    EXPECT_EQ(seen.back().end, CGRect(0, 844 - 336, 390, 336));
    EXPECT_TRUE(UIKeyboard::shared().isVisible());

    seen.clear();
    driver.hideKeyboard();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].name, "UIKeyboardWillHideNotification");
    // A top edge of 844 is the bottom of the screen, so the keyboard ends up wholly out of view.
    EXPECT_EQ(seen[1].end.minY(), 844);
    EXPECT_FALSE(UIKeyboard::shared().isVisible());
}

TEST_F(Screen, HardwareKeysMoveSelectAndEditByWholeCharacters) {
    // The first steps expect no pasteboard string, so anything left by another test has to go
    // first.
    UIPasteboard::general().reset();
    ASSERT_TRUE(driver.tap("search"));
    ASSERT_TRUE(driver.type("ab🇨🇦e\u0301")); // a flag (4 units) and an e with a combining accent (2)
    using K = UIKeyboardKey;
    // One key press and the state expected after it. A step starts from what the one before it
    // left behind, so adding or reordering steps changes the later expectations.
    struct Step {
        K key;
        bool shift;
        std::string text;
        Range16 selection;
        std::optional<std::string> pasteboard;
    };
    const std::string all = "ab🇨🇦e\u0301";
    // In units, a is at 0, b at 1, the flag at 2 to 5 and the accented e at 6 and 7, so the first
    // left arrow goes from 8 to 6 and the second to 2. Cutting {0, 6} leaves the accented e with
    // the caret at 0, and pasting puts the 6 units back with the caret after them. The last left
    // arrow collapses the full selection to its start.
    const std::vector<Step> steps{
        {K::leftArrow, false, all, {6, 0}, std::nullopt},
        {K::leftArrow, false, all, {2, 0}, std::nullopt},
        {K::rightArrow, true, all, {2, 4}, std::nullopt},
        {K::rightArrow, true, all, {2, 6}, std::nullopt},
        {K::copy, false, all, {2, 6}, "🇨🇦e\u0301"},
        {K::rightArrow, false, all, {8, 0}, "🇨🇦e\u0301"}, // collapses to the selection's end
        {K::home, false, all, {0, 0}, "🇨🇦e\u0301"},
        {K::end, true, all, {0, 8}, "🇨🇦e\u0301"},
        {K::leftArrow, true, all, {0, 6}, "🇨🇦e\u0301"}, // the anchor stays at the start
        {K::cut, false, "e\u0301", {0, 0}, "ab🇨🇦"},
        {K::paste, false, all, {6, 0}, "ab🇨🇦"},
        {K::home, false, all, {0, 0}, "ab🇨🇦"},
        {K::deleteForward, false, "b🇨🇦e\u0301", {0, 0}, "ab🇨🇦"},
        {K::rightArrow, false, "b🇨🇦e\u0301", {1, 0}, "ab🇨🇦"},
        {K::deleteForward, false, "be\u0301", {1, 0}, "ab🇨🇦"},
        {K::selectAll, false, "be\u0301", {0, 3}, "ab🇨🇦"},
        {K::leftArrow, false, "be\u0301", {0, 0}, "ab🇨🇦"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& step = steps[i];
        driver.pressKey(step.key, step.shift);
        EXPECT_EQ(field->text(), step.text) << "step " << i;
        EXPECT_EQ(field->selectedRange(), step.selection) << "step " << i;
        EXPECT_EQ(UIPasteboard::general().string(), step.pasteboard) << "step " << i;
    }
    // One line only: a pasted line break becomes a space.
    UIPasteboard::general().setString("x\ny");
    // The last step left the caret at 0, so the pasted text lands in front of what remains.
    driver.pressKey(K::paste);
    EXPECT_EQ(field->text(), "x ybe\u0301");
    // Keys reach only the input being edited.
    driver.hideKeyboard();
    EXPECT_FALSE(driver.pressKey(K::selectAll));
}

TEST_F(Screen, SecureFieldNeverPutsItsTextOnThePasteboard) {
    UIPasteboard::general().reset();
    UIPasteboard::general().setString("kept");
    field->setSecureTextEntry(true);
    ASSERT_TRUE(driver.tap("search"));
    ASSERT_TRUE(driver.type("hunter2"));
    // With everything selected, copy and cut have text to take, so their refusal comes from secure
    // entry and not from an empty selection.
    driver.pressKey(UIKeyboardKey::selectAll);
    EXPECT_FALSE(driver.pressKey(UIKeyboardKey::copy));
    EXPECT_FALSE(driver.pressKey(UIKeyboardKey::cut));
    EXPECT_EQ(field->text(), "hunter2") << "a refused cut deletes nothing";
    EXPECT_EQ(UIPasteboard::general().string(), "kept");
    // Pasting into it still works (a password from a manager).
    EXPECT_TRUE(driver.pressKey(UIKeyboardKey::paste));
    // The refused cut left the whole text selected, so the paste replaces it instead of adding to
    // it.
    EXPECT_EQ(field->text(), "kept");
    UIPasteboard::general().reset();
}

TEST_F(Screen, TabMovesFocusInReadingOrderAndSkipsHiddenOrDisabledInputs) {
    // The hidden and disabled fields lie at y 160 and 170, between the field (120) and the notes
    // (200), so a failure to skip either would show at the second tab. The expected cycle is 120,
    // 200, 600 and back to 120.
    auto below = make<UITextField>(CGRect(20, 600, 300, 40));
    auto hidden = make<UITextField>(CGRect(20, 160, 300, 30));
    auto disabled = make<UITextField>(CGRect(20, 170, 300, 30));
    hidden->setHidden(true);
    disabled->setEnabled(false);
    for (const auto& extra : {below, hidden, disabled})
        screen->view()->addSubview(extra);
    ASSERT_TRUE(driver.pressTab()) << "with nothing focused, the first input takes it";
    EXPECT_TRUE(field->isFirstResponder());
    driver.pressTab();
    EXPECT_TRUE(notes->isFirstResponder());
    driver.pressTab();
    EXPECT_TRUE(below->isFirstResponder());
    driver.pressTab();
    EXPECT_TRUE(field->isFirstResponder()) << "wraps around";
    driver.pressTab(true);
    EXPECT_TRUE(below->isFirstResponder());
}

TEST_F(Screen, HardwareKeyboardCoversNothingAndReportsAZeroHeightFrame) {
    std::vector<CGRect> ends;
    auto token = Foundation::NotificationCenter::defaultCenter().addObserver(
        UIResponder::keyboardWillShowNotification, nullptr, std::nullopt,
        [&](const Foundation::Notification& n) {
            auto end = n.userInfoValue<CGRect>(UIResponder::keyboardFrameEndUserInfoKey);
            ends.push_back(end ? *end : CGRect());
        });
    UIKeyboard::shared().setHardwareKeyboard(true);
    driver.tap("search");
    driver.finishAnimations();
    // Put back before the ASSERT below, which leaves the test when it fails and would keep the
    // shared keyboard in hardware mode for later tests.
    UIKeyboard::shared().setHardwareKeyboard(false);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], CGRect(0, 844, 390, 0));
    for (const auto& view : driver.window()->subviews())
        EXPECT_FALSE(view->frame().minY() >= 500 && view->frame().height() == UIKeyboard::height)
            << "no keyboard panel in the window";
    // The point at y 800 lies where the software keyboard would be and below the notes, which end
    // at 500, so the screen's own view should take the hit.
    EXPECT_EQ(driver.window()->hitTest({200, 800}, nullptr), screen->view()) << "nothing covers the bottom";
}

TEST_F(Screen, ScrollRangeToVisibleBringsTheCaretAboveTheKeyboardInset) {
    notes->setFont(UIFont::systemFont(17));
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "line " + std::to_string(i) + "\n";
    notes->setText(text);
    notes->setContentInset({0, 0, 300, 0});
    driver.runLoop();
    // An empty range at the text's UTF-16 length stands for the caret. The text ends in a line
    // break, so that caret is on an empty line after the last numbered one.
    notes->scrollRangeToVisible({Foundation::NSInteger(Foundation::String::utf16Count(text)), 0});
    // The lower edge, in content coordinates, of the part the inset leaves free. With a view 300
    // high and an inset of 300 it equals the offset itself. The last check lets it fall up to 31
    // points short of the text's end.
    const CGFloat visibleBottom = notes->contentOffset().y + notes->bounds().height() - 300;
    EXPECT_GT(notes->contentOffset().y, 0);
    EXPECT_GE(visibleBottom + 1, notes->contentSize().height - notes->textContainerInset().bottom - 30);
}

// Ends editing only when the field lets it.
struct StubbornDelegate : FieldDelegate {
    // Just this answer differs. The inherited callbacks still record, which is how the tests see
    // that a forced end was reported.
    bool textFieldShouldEndEditing(UITextField&) override { return false; }
};

struct NotesEvents : UITextViewDelegate {
    std::vector<std::string> events;
    bool allowEnd = true;
    bool textViewShouldEndEditing(UITextView&) override { return allowEnd; }
    void textViewDidBeginEditing(UITextView&) override { events.push_back("begin"); }
    void textViewDidEndEditing(UITextView&) override { events.push_back("end"); }
};

// A field or text view in a container of its own, with a delegate that records its editing
// and may refuse to end it.
struct FocusedInput {
    // The container starts at y 500, where the fixture's notes end, so a tap on the new input does
    // not land on them. notesDelegate is created by its member initializer before this body runs,
    // so allowEnd can be set here; fieldDelegate stays null for a text view.
    FocusedInput(UIView& parent, bool textView, bool stubborn)
        : container(UIView::make(CGRect(0, 500, 390, 100))) {
        parent.addSubview(container);
        if (textView) {
            auto view = make<UITextView>(CGRect(20, 10, 300, 80));
            notesDelegate->allowEnd = !stubborn;
            view->setDelegate(notesDelegate);
            input = view;
        } else {
            auto field = make<UITextField>(CGRect(20, 10, 300, 40));
            fieldDelegate =
                stubborn ? std::make_shared<StubbornDelegate>() : std::make_shared<FieldDelegate>();
            field->setDelegate(fieldDelegate);
            input = field;
        }
        container->addSubview(input);
    }
    // fieldDelegate is set for a field alone, so its presence tells which delegate did the
    // recording.
    const std::vector<std::string>& events() const {
        return fieldDelegate ? fieldDelegate->events : notesDelegate->events;
    }
    // For a text view the cast gives null and the answer is false, so this tells something about
    // fields only.
    bool fieldEditing() const {
        auto field = std::dynamic_pointer_cast<UITextField>(input);
        return field && field->isEditing();
    }
    // Held here so that the tests can still question the input and its container after taking them
    // out of the view tree.
    std::shared_ptr<UIView> container, input;
    std::shared_ptr<FieldDelegate> fieldDelegate;
    std::shared_ptr<NotesEvents> notesDelegate = std::make_shared<NotesEvents>();
};

TEST_F(Screen, AFocusedInputLeavingTheWindowEndsItsEditingAndTheKeyboardGoesDown) {
    std::vector<std::string> seen;
    std::vector<Foundation::NotificationToken> tokens;
    for (const auto& name :
         {UIResponder::keyboardWillHideNotification, UIResponder::keyboardDidHideNotification})
        tokens.push_back(Foundation::NotificationCenter::defaultCenter().addObserver(
            name, nullptr, std::nullopt,
            [&](const Foundation::Notification& n) { seen.push_back(n.name.rawValue); }));
    // The stubborn rows check that leaving the window ends editing even when the delegate refuses.
    const struct {
        const char* name;
        bool textView, stubborn, removeContainer;
    } cases[] = {
        {"a field removed", false, false, false},
        {"a field's container removed", false, false, true},
        {"a text view removed", true, false, false},
        {"a field that will not end editing", false, true, false},
        {"a text view that will not end editing", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FocusedInput focused(*screen->view(), c.textView, c.stubborn);
        ASSERT_TRUE(driver.tap(focused.input));
        ASSERT_TRUE(focused.input->isFirstResponder());
        ASSERT_TRUE(UIKeyboard::shared().isVisible());
        seen.clear();

        (c.removeContainer ? focused.container : focused.input)->removeFromSuperview();
        // The list below expects the did-hide notification as well as will-hide, so the animations
        // are completed before it is compared.
        driver.finishAnimations();
        EXPECT_FALSE(driver.window()->firstResponder());
        EXPECT_FALSE(UIKeyboard::shared().isVisible());
        EXPECT_EQ(seen, (std::vector<std::string>{"UIKeyboardWillHideNotification",
                                                  "UIKeyboardDidHideNotification"}));
        EXPECT_FALSE(driver.type("x")) << "nothing takes the keys";
        EXPECT_FALSE(focused.fieldEditing());
        EXPECT_EQ(focused.events(), (std::vector<std::string>{"begin", "end"}));
        // Clears the place for the next case's container. In the cases that removed the container
        // above, this is a repeat.
        focused.container->removeFromSuperview();
    }
}

TEST_F(Screen, EditingEndedByForceEndsItForAnInputThatRefuses) {
    for (const bool textView : {false, true}) {
        SCOPED_TRACE(textView ? "text view" : "field");
        FocusedInput focused(*screen->view(), textView, true);
        ASSERT_TRUE(driver.tap(focused.input));
        // The plain request respects the refusal and sends no end event. The forced one overrides
        // it, and the single end in the list below comes from that.
        EXPECT_FALSE(screen->view()->endEditing(false));
        EXPECT_TRUE(focused.input->isFirstResponder());
        EXPECT_TRUE(screen->view()->endEditing(true));
        EXPECT_FALSE(focused.input->isFirstResponder());
        EXPECT_FALSE(focused.fieldEditing());
        EXPECT_EQ(focused.events(), (std::vector<std::string>{"begin", "end"}));
        focused.container->removeFromSuperview();
    }
}

} // namespace
