/*
 * Runs the notes editor: a text view over a placeholder, a counter above the keyboard and a Done
 * button when the text may be changed. Each edit is first checked against the view model's limit
 * in shouldChangeTextIn; once accepted, textViewDidChange stores it and refreshes counter and
 * placeholder. Done reports the text to the client and leaves, while Back leaves without
 * reporting. The views are built on first use, since several need a shared pointer to the
 * controller, and isLeaving_ lets just one exit through per appearance.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsViewController.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/String.h"
#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "Typorum/Elements/TypographyTextView.h"
#include "UIKit/NSMutableAttributedString.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIResponder.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsAccessibilityConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsConstant.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsCoordinator.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsViewControllerDelegate.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsViewModel.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Utilities/Extensions/TypographyFont.h"
#include "VantraCore/Utilities/Extensions/UIViewControllerExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

using namespace UIKit;

namespace VantraCore {

namespace {
// appointmentCommentsLabel is the identifier of the notes text view, not of a label.
enum class AutomationControl { appointmentCommentsLabel, doneButton, placeholderLabel };
} // namespace

// Sits outside the unnamed namespace, which does not enclose the template being specialised.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::appointmentCommentsLabel, "appointmentCommentsLabel"},
        {AutomationControl::doneButton, "doneButton"},
        {AutomationControl::placeholderLabel, "placeholderLabel"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

VTCommentsViewController::VTCommentsViewController(std::shared_ptr<VTCommentsViewModel> viewModel,
                                                   std::shared_ptr<VTCommentsCoordinator> coordinator)
    : viewModel_(std::move(viewModel)), coordinator_(std::move(coordinator)) {}

// Gives targets, observers and the text view's delegate a pointer of this class. It works only
// while a shared pointer owns the controller, so neither it nor the getters that use it may be
// called from the constructor.
std::shared_ptr<VTCommentsViewController> VTCommentsViewController::sharedSelf() {
    return std::static_pointer_cast<VTCommentsViewController>(sharedFromThis());
}

const std::shared_ptr<UIView>& VTCommentsViewController::contentView() {
    if (!contentView_)
        contentView_ = IOComponent::createView(UIColor::white());
    return contentView_;
}

// Building the text view also builds the keyboard accessory. A missing comment is shown as empty
// text, and the controller becomes the delegate so that edits reach shouldChangeTextIn and
// textViewDidChange.
const std::shared_ptr<Typorum::TypographyTextView>& VTCommentsViewController::notesTextView() {
    if (!notesTextView_) {
        notesTextView_ = make<Typorum::TypographyTextView>(VantraTypography::bodyText());
        notesTextView_->setBackgroundColor(UIColor::clear());
        notesTextView_->setInputAccessoryView(keyBoardAccessoryView());
        notesTextView_->setDelegate(sharedSelf());
        notesTextView_->setText(viewModel_->commentText().value_or(""));
        notesTextView_->setTextColor(VantraColor::dark());
    }
    return notesTextView_;
}

const std::shared_ptr<Typorum::TypographyLabel>& VTCommentsViewController::placeholderLabel() {
    if (!placeholderLabel_) {
        placeholderLabel_ = make<Typorum::TypographyLabel>(VantraTypography::bodyText());
        placeholderLabel_->setBackgroundColor(VantraColor::white());
        placeholderLabel_->setText(viewModel_->placeHolderText());
        // Sets only the starting state; textViewDidChange updates it after each edit.
        placeholderLabel_->setHidden(viewModel_->isPlaceHolderHidden());
        placeholderLabel_->setTextColor(VantraColor::coolGrey());
    }
    return placeholderLabel_;
}

const std::shared_ptr<UIView>& VTCommentsViewController::keyBoardAccessoryView() {
    if (!keyBoardAccessoryView_) {
        keyBoardAccessoryView_ = IOComponent::createView(VantraColor::lightCoolGrey());
        // Only the height is chosen here; the width is carried over from the view's present frame.
        keyBoardAccessoryView_->setFrame({Spacing::Horizontal::none, Spacing::Vertical::none,
                                          keyBoardAccessoryView_->frame().size.width,
                                          Spacing::Vertical::extraLarge});
        keyBoardAccessoryView_->setBackgroundColor(VantraColor::greyLight());
    }
    return keyBoardAccessoryView_;
}

const std::shared_ptr<Typorum::TypographyLabel>& VTCommentsViewController::keyBoardAccessoryLabel() {
    if (!keyBoardAccessoryLabel_) {
        keyBoardAccessoryLabel_ =
            make<Typorum::TypographyLabel>(VantraTypography::buttonText().regular().fixed());
        keyBoardAccessoryLabel_->setTextAlignment(NSTextAlignment::right);
        keyBoardAccessoryLabel_->setNumberOfLines(1);
    }
    return keyBoardAccessoryLabel_;
}

const std::shared_ptr<UIBarButtonItem>& VTCommentsViewController::rightBarButtonItem() {
    if (!rightBarButtonItem_) {
        auto buttonFont = font(VantraTypography::buttonText());
        rightBarButtonItem_ =
            UIBarButtonItem::make(localized(VTCommentsConstant::done), UIBarButtonItem::Style::plain,
                                  sharedSelf(), &VTCommentsViewController::rightBarButtonAction);
        // Falls back to the 14-point system font when the typography yields no font.
        rightBarButtonItem_->setTitleTextAttributes(
            {{NSAttributedString::Key::font, buttonFont ? buttonFont : UIFont::systemFont(14)}});
    }
    return rightBarButtonItem_;
}

void VTCommentsViewController::viewDidLoad() {
    VTBaseViewController::viewDidLoad();
    buildUI();
}

void VTCommentsViewController::buildUI() {
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

void VTCommentsViewController::buildHeirarchy() {
    // The placeholder goes in first and so lies behind the text view, whose clear background lets
    // it show through while touches still reach the text view.
    contentView()->addSubview(placeholderLabel());
    contentView()->addSubview(notesTextView());
    keyBoardAccessoryView()->addSubview(keyBoardAccessoryLabel());
    view()->addSubview(contentView());
}

void VTCommentsViewController::buildConstraints() {
    PlinthUI::constrainEdges(contentView(), PlinthUI::EdgeSets::horizontal(), view());
    // The sides run to the view's edges, but top and bottom stop at the safe area.
    // adjustForKeyboard relies on this when it subtracts the bottom inset.
    PlinthUI::constrainEdges(contentView(), PlinthUI::EdgeSets::vertical(), view()->safeAreaLayoutGuide());
    PlinthUI::constrainEdges(notesTextView(), NSDirectionalRectEdge::all(), contentView(),
                             NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::all(Spacing::Vertical::large));
    // Text in a text view starts slightly inside its edge, so the placeholder is moved in a little
    // as well.
    PlinthUI::constrain(placeholderLabel(), PlinthUI::XAxisAnchor::leadingAnchor,
                        notesTextView()->leadingAnchor(), NSLayoutRelation::equal,
                        Spacing::Horizontal::extraSmall);
    PlinthUI::constrain(placeholderLabel(), PlinthUI::YAxisAnchor::topAnchor, notesTextView()->topAnchor());
    PlinthUI::constrainEdges(keyBoardAccessoryLabel(), NSDirectionalRectEdge::all(), keyBoardAccessoryView(),
                             NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::all(Spacing::Vertical::small));
}

void VTCommentsViewController::additionalSetup() {
    view()->setBackgroundColor(UIColor::white());
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
    notesTextView()->setEditable(viewModel_->isEditable());
    listenForKeyboardDismiss(*this);
    // A read-only note gets no Done button in the bar, which leaves Back as the way out.
    if (viewModel_->isEditable())
        navigationItem()->setRightBarButtonItem(rightBarButtonItem());
    // No change callback has come yet, so the counter is filled from the stored text.
    updateKeyboardLabel(remainingCount(viewModel_->commentText().value_or("")));
}

void VTCommentsViewController::setupAutomationIdentifiers() {
    notesTextView()->setAccessibilityIdentifier(
        accessibilityIdentifier(AutomationControl::appointmentCommentsLabel));
    // Runs for read-only notes too: the button is then created and labelled but never placed in
    // the bar.
    rightBarButtonItem()->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::doneButton));
    placeholderLabel()->setAccessibilityIdentifier(
        accessibilityIdentifier(AutomationControl::placeholderLabel));
}

void VTCommentsViewController::setupForVoiceover() {
    // The hint is a format, and a missing placeholder fills it with empty text.
    rightBarButtonItem()->setAccessibilityHint(
        Foundation::String::format(localized(VTCommentsAccessibilityConstants::doneButtonAH),
                                   {viewModel_->placeHolderText().value_or("")}));
}

// The maximum less the characters used, so 40 characters leave the maximum minus 40. Both sides
// are signed before subtracting: a stored text 3 over the limit shows -3 instead of wrapping round
// to a huge number.
std::string VTCommentsViewController::remainingCount(const std::string& text) const {
    const auto used = static_cast<long long>(Foundation::String::count(text));
    return std::to_string(static_cast<long long>(VTCommentsViewModel::maximumNoOfCharAllowed) - used);
}

// Joins two coloured runs, the wording in dark and the number in the accent colour, which plain
// setText could not do.
void VTCommentsViewController::updateKeyboardLabel(const std::string& characterLimit) {
    auto text =
        NSMutableAttributedString::make(localized(VTCommentsConstant::charactersRemaining) + " ",
                                        {{NSAttributedString::Key::foregroundColor, VantraColor::dark()}});
    text->append(NSAttributedString(characterLimit,
                                    {{NSAttributedString::Key::foregroundColor, VantraColor::accent()}}));
    keyBoardAccessoryLabel()->setAttributedText(text);
}

void VTCommentsViewController::viewWillAppear(bool animated) {
    VTBaseViewController::viewWillAppear(animated);
    // Cleared at each appearance, so the editor can be left again if it is shown once more.
    isLeaving_ = false;
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // Paired with the removal in viewWillDisappear: the observers live only while the screen
    // shows, and a second appearance does not register them twice.
    center.addObserver(sharedSelf(), &VTCommentsViewController::adjustForKeyboard,
                       UIResponder::keyboardWillHideNotification);
    center.addObserver(sharedSelf(), &VTCommentsViewController::adjustForKeyboard,
                       UIResponder::keyboardWillChangeFrameNotification);
}

void VTCommentsViewController::viewWillDisappear(bool animated) {
    VTBaseViewController::viewWillDisappear(animated);
    auto& center = Foundation::NotificationCenter::defaultCenter();
    center.removeObserver(this, UIResponder::keyboardWillHideNotification);
    center.removeObserver(this, UIResponder::keyboardWillChangeFrameNotification);
}

// Builds the text as it would be after the edit and lets the view model decide on it. With "abcd",
// a range at 1 of length 2 and the replacement "X", the bytes cut are 1 to 3 and the result is
// "aXd".
bool VTCommentsViewController::shouldChangeTextIn(UITextView& textView, Foundation::NSRange range,
                                                  const std::string& replacementText) {
    const auto current = textView.text();
    // substr needs byte offsets, so the range is converted first; a range that does not fit the
    // text refuses the edit.
    const auto bytes = Foundation::String::range(current, range);
    if (!bytes)
        return false;
    const auto result =
        current.substr(0, bytes->lowerBound) + replacementText + current.substr(bytes->upperBound);
    // The old text goes along with the new one, so the rule can compare the two.
    return VTCommentsViewModel::allowsChange(current, result);
}

void VTCommentsViewController::textViewDidChange(UITextView& textView) {
    // The view model takes the new text before it is asked about the placeholder below, so its
    // answer can reflect this edit.
    viewModel_->updateComment(textView.text());
    updateKeyboardLabel(remainingCount(textView.text()));
    placeholderLabel()->setHidden(viewModel_->isPlaceHolderHidden());
}

// Handles both keyboard notifications and does nothing when one carries no end frame.
void VTCommentsViewController::adjustForKeyboard(const Foundation::Notification& notification) {
    const auto* endFrame = notification.userInfoValue<CGRect>(UIResponder::keyboardFrameEndUserInfoKey);
    if (!endFrame)
        return;
    // The keyboard frame comes in screen terms; a null source view means window coordinates,
    // converted here to this view's own.
    const auto frame = view()->convertFrom(*endFrame, nullptr);
    // Hiding clears the inset. Otherwise the keyboard's height counts less the bottom safe area,
    // which the content view already leaves free: a height of 336 with an inset of 34 gives 302.
    if (notification.name == UIResponder::keyboardWillHideNotification)
        notesTextView()->setContentInset({});
    else
        notesTextView()->setContentInset({Spacing::Vertical::none, Spacing::Horizontal::none,
                                          frame.size.height - view()->safeAreaInsets().bottom,
                                          Spacing::Horizontal::none});
    notesTextView()->setScrollIndicatorInsets(notesTextView()->contentInset());
    // Comes after the new inset, so the cursor is scrolled clear of the keyboard as it now stands.
    notesTextView()->scrollRangeToVisible(notesTextView()->selectedRange());
}

void VTCommentsViewController::rightBarButtonAction() {
    // The check inside leave() would come too late here: a second tap during the pop would already
    // have reported the text again.
    if (isLeaving_)
        return;
    // Editing ends before the text is read below, so a change made by ending it is included.
    notesTextView()->resignFirstResponder();
    // The client may be gone by now; the editor then closes without a report.
    if (auto client = delegate())
        client->didUpdate(notesTextView()->text());
    leave();
}

// The client's didUpdate is not called, so edits left this way do not reach it.
void VTCommentsViewController::backButtonAction(UIBarButtonItem& /*sender*/) {
    leave();
}

void VTCommentsViewController::leave() {
    if (isLeaving_)
        return;
    // Set before the pop, so Done followed quickly by Back, or two taps on Back, pops one screen
    // and not the one beneath as well.
    isLeaving_ = true;
    coordinator_->popViewController(sharedSelf());
}

} // namespace VantraCore
