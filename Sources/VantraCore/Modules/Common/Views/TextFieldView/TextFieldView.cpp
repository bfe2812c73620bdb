/*
 * Builds a titled, bordered text field and turns its events into delegate calls. build() creates
 * the title and the box, while the field itself is created by textField() on first use, with this
 * view as its target and delegate. Text assigned by the owner goes through setText() and is
 * reported at once; typed text goes through textFieldDidChange() and is reported after a delay.
 * Both end in notifyTextChange(), which reads the text from the field. Starting to edit and
 * pressing Return switch the border through updateTextViewStatus().
 */
#include "VantraCore/Modules/Common/Views/TextFieldView/TextFieldView.h"

#include "Foundation/DispatchQueue.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UITextField.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/TextFieldView/TextFieldViewDelegate.h"

namespace VantraCore {

using namespace UIKit;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

namespace {
constexpr CGFloat idleBorderWidth = 1;
constexpr CGFloat editingBorderWidth = 2;
} // namespace

// Creates no subviews; the title and the box stay null until build() has run.
TextFieldView::TextFieldView(CGRect frame) : UIView(frame), textFieldBoarderColor_(UIColor::clear()) {}

void TextFieldView::build() {
    UIView::build();
    // The title and the box are plain members without a creating accessor, so both must be made
    // before buildUI() adds them.
    floatingPlaceholderLabel_ = IOComponent::createLabel(
        VantraTypography::header5(), std::nullopt, VantraColor::dark(), NSLineBreakMode::byWordWrapping, 0);
    textFieldContainerView_ = IOComponent::createView(UIColor::clear());
    textFieldContainerView_->layer()->setBorderColor(VantraColor::greyDark()->cgColor());
    textFieldContainerView_->layer()->setBorderWidth(idleBorderWidth);
    textFieldContainerView_->layer()->setCornerRadius(Spacing::Vertical::small);
    buildUI();
}

// Passes a shared pointer to this view as target and delegate, so the view must already be owned
// by a shared_ptr at the first call, which rules out calling it from the constructor.
const std::shared_ptr<UITextField>& TextFieldView::textField() {
    if (!textField_) {
        textField_ = UIKit::make<UITextField>();
        textField_->addTarget(std::static_pointer_cast<TextFieldView>(sharedFromThis()),
                              &TextFieldView::textFieldDidChange, UIControl::Event::editingChanged);
        textField_->setDelegate(std::static_pointer_cast<TextFieldView>(sharedFromThis()));
        textField_->setReturnKeyType(UIReturnKeyType::done);
    }
    return textField_;
}

void TextFieldView::buildUI() {
    setBackgroundColor(UIColor::clear());
    addSubview(floatingPlaceholderLabel_);
    addSubview(textFieldContainerView_);
    textFieldContainerView_->addSubview(textField());
    // Constraints come after all the addSubview calls, since they tie together views that must
    // share an ancestor.
    buildConstraintsForFloatingPlaceholderLabel();
    buildConstraintsForTextFieldContainer();
    buildConstraintsForTextField();
}

void TextFieldView::buildConstraintsForFloatingPlaceholderLabel() {
    const auto& label = floatingPlaceholderLabel_;
    PlinthUI::constrain(label, XAxisAnchor::leadingAnchor, leadingAnchor(), NSLayoutRelation::equal,
                        Spacing::Horizontal::medium);
    PlinthUI::constrain(label, XAxisAnchor::trailingAnchor, trailingAnchor(), NSLayoutRelation::equal,
                        -Spacing::Horizontal::medium);
    PlinthUI::constrain(label, YAxisAnchor::topAnchor, topAnchor(), NSLayoutRelation::equal,
                        Spacing::Vertical::none);
    // The fixed height keeps the room for the title even when it is empty, so the box does not
    // move when a title is set.
    PlinthUI::constrain(label, DimensionAnchor::heightAnchor, Spacing::Vertical::large);
}

void TextFieldView::buildConstraintsForTextFieldContainer() {
    const auto& box = textFieldContainerView_;
    PlinthUI::constrain(box, XAxisAnchor::leadingAnchor, leadingAnchor(), NSLayoutRelation::equal,
                        Spacing::Horizontal::medium);
    PlinthUI::constrain(box, XAxisAnchor::trailingAnchor, trailingAnchor(), NSLayoutRelation::equal,
                        -Spacing::Horizontal::medium);
    PlinthUI::constrain(box, YAxisAnchor::topAnchor, floatingPlaceholderLabel_->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::extraSmall);
    // Completes the vertical chain from the view's top to its bottom. The view thus gets its
    // height from its content: Vertical::large for the title, extraSmall for the gap, and small +
    // extraLarge for the box.
    PlinthUI::constrain(box, YAxisAnchor::bottomAnchor, bottomAnchor());
    PlinthUI::constrain(box, DimensionAnchor::heightAnchor,
                        Spacing::Vertical::small + Spacing::Vertical::extraLarge);
}

// Top and bottom have no inset, so the field fills the box's height and a tap anywhere between the
// side insets reaches it.
void TextFieldView::buildConstraintsForTextField() {
    PlinthUI::constrainEdges(textField(), NSDirectionalRectEdge::all(), textFieldContainerView_,
                             NSLayoutRelation::equal,
                             {Spacing::Vertical::none, Spacing::Horizontal::medium, Spacing::Vertical::none,
                              Spacing::Horizontal::medium});
}

void TextFieldView::setFloatingPlaceholder(std::string value) {
    floatingPlaceholder_ = std::move(value);
    // Needs build() to have run, because the label is created there. setPlaceholder() and
    // setText() have no such need, as textField() creates the field on demand.
    floatingPlaceholderLabel_->setText(floatingPlaceholder_);
}

void TextFieldView::setPlaceholder(std::string value) {
    placeholder_ = std::move(value);
    textField()->setPlaceholder(placeholder_);
}

void TextFieldView::setText(std::string value) {
    text_ = std::move(value);
    textField()->setText(text_);
    // UIKit sends editing-changed only for the user's edits, not for text set in code, so the
    // delegate has to be told here.
    notifyTextChange();
}

void TextFieldView::setTextFieldBoarderColor(std::shared_ptr<UIColor> color) {
    textFieldBoarderColor_ = std::move(color);
    // A null colour is accepted and puts a default-constructed CGColor on the border.
    textFieldContainerView_->layer()->setBorderColor(
        textFieldBoarderColor_ ? textFieldBoarderColor_->cgColor() : CGColor{});
}

void TextFieldView::setIsEditable(bool editable) {
    isEditable_ = editable;
    // Switching off the box also keeps touches from the field inside it. The owner can still
    // change the text through setText().
    textFieldContainerView_->setUserInteractionEnabled(editable);
}

void TextFieldView::notifyTextChange() {
    // Sends the field's own text, not text_, which holds just what the owner last assigned.
    if (auto owner = delegate())
        owner->didChangeText(*this, textField()->text());
}

void TextFieldView::textFieldDidBeginEditing(UITextField&) {
    updateTextViewStatus(true);
    if (auto owner = delegate())
        owner->textFieldViewDidBeginEditing(*this);
}

bool TextFieldView::textFieldShouldReturn(UITextField&) {
    // The border returns to idle before the owner is called, so the owner sees the finished state.
    // The keyboard is dismissed last, and the result of giving up focus is also the answer to
    // UIKit.
    updateTextViewStatus(false);
    if (auto owner = delegate())
        owner->textFieldViewDidReturn(*this);
    return textField()->resignFirstResponder();
}

void TextFieldView::textFieldDidChange(UITextField*) {
    // Each edit is reported on its own, with the text current when its notice runs; the pending
    // notice keeps the view alive until then.
    auto self = std::static_pointer_cast<TextFieldView>(sharedFromThis());
    // With the 0.2 second delay, edits at 0.00 and 0.15 seconds give notices at 0.20 and 0.35. The
    // first already carries the text of the second edit, so the owner may receive the same text
    // twice.
    Foundation::DispatchQueue::main().asyncAfter(Foundation::DispatchTime::now() + changeNoticeDelay,
                                                 [self] { self->notifyTextChange(); });
}

// Colour and width change together: accent and 2 points while editing, dark grey and 1 point when
// idle. The colour set by the owner is overwritten on the layer, but textFieldBoarderColor_ keeps
// it.
void TextFieldView::updateTextViewStatus(bool isEditing) {
    const auto& layer = textFieldContainerView_->layer();
    layer->setBorderColor((isEditing ? VantraColor::accent() : VantraColor::greyDark())->cgColor());
    layer->setBorderWidth(isEditing ? editingBorderWidth : idleBorderWidth);
}

} // namespace VantraCore
