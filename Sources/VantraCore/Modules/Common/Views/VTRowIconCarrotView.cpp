/*
 * Arranges and fills a list row of image, text column and right-hand control from one data object.
 * build() creates the subviews except the action button, which is made on first request and
 * reports taps through a stored callback. Each data assignment stores the data, makes sure the
 * tree and constraints exist, refreshes identifiers and VoiceOver attributes, and then writes the
 * contents. The kind of row steers two switches that have to agree: one picks what VoiceOver
 * reads, the other hides what the kind does not use. Since rows are reused, both start by putting
 * back what an earlier kind may have changed.
 */
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotView.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Appointments/AppointmentDetails/VTAppointmentDetailsImageAssets.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/SecondaryButton.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewDataSource.h"
#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include "Foundation/String.h"
#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"

namespace VantraCore {

namespace {

// Both enums are local to this file, yet their specialisations below stand outside the unnamed
// namespace: an explicit specialisation has to be declared in a namespace that encloses its
// template.
enum class Constants { carrotImageViewAL, carrotImageViewAH, rowButtonAH };
enum class AutomationControl { imageView, titleLabel, subtitleLabel, infoLabel, carrotImageView, rowButton };

} // namespace

// The localized texts of the two AH keys are used as format strings with one argument each: the
// row's title for the carrot, the button's title for the button.
template <> struct RawValues<Constants> {
    static constexpr std::pair<Constants, std::string_view> cases[] = {
        {Constants::carrotImageViewAL, "CARROT_IMAGE_AL"},
        {Constants::carrotImageViewAH, "CARROT_IMAGE_AH"},
        {Constants::rowButtonAH, "ROW_BUTTON_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<Constants> = true;
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::imageView, "imageView"},
        {AutomationControl::titleLabel, "titleLabel"},
        {AutomationControl::subtitleLabel, "subtitleLabel"},
        {AutomationControl::infoLabel, "infoLabel"},
        {AutomationControl::carrotImageView, "carrotImageView"},
        {AutomationControl::rowButton, "rowButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using UIKit::NSLayoutConstraintAxis;
using UIKit::UIStackView;
using Alignment = UIStackView::Alignment;
using Distribution = UIStackView::Distribution;
using Case = VTRowViewType::Case;

VTRowIconCarrotView::VTRowIconCarrotView(UIKit::CGRect frame) : UIView(frame) {}

// Nothing is attached to the row here; buildViewHierarchy does that when data is first assigned.
void VTRowIconCarrotView::build() {
    UIView::build();
    mainStackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, Distribution::fill,
                                                  Alignment::fill, Spacing::Horizontal::medium);
    leftStackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, Distribution::fill,
                                                  Alignment::top, Spacing::Horizontal::none);
    // The container is an image view in its own right: a photo from an address is drawn in it,
    // while an icon goes into the smaller imageView_ on top, with the grey background showing
    // around it.
    imageConainerView_ =
        IOComponent::createImageView(UIKit::UIImage::make(), UIKit::UIViewContentMode::scaleAspectFill);
    imageConainerView_->setBackgroundColor(VantraColor::ultraLightGray());
    // The corners make a full circle when the container's side is twice this radius. The side
    // follows from the icon's size and insets in buildConstraints, so a change to either affects
    // the shape.
    imageConainerView_->layer()->setCornerRadius(Spacing::Vertical::large);
    imageConainerView_->layer()->setMasksToBounds(true);
    imageConainerView_->setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
    imageView_ =
        IOComponent::createImageView(UIKit::UIImage::make(), UIKit::UIViewContentMode::scaleAspectFit);
    imageView_->setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
    verticalStackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::vertical, Distribution::fill,
                                                      Alignment::fill, Spacing::Vertical::none);
    titleLabel_ = IOComponent::createLabel(VantraTypography::header5(), std::nullopt, VantraColor::dark(),
                                           UIKit::NSLineBreakMode::byWordWrapping, 0);
    // The only one of the three labels whose line count comes from the data, so its text can be
    // cut, and then ends in an ellipsis.
    subtitleLabel_ =
        IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::greyDark(),
                                 UIKit::NSLineBreakMode::byTruncatingTail, 0);
    infoLabel_ = IOComponent::createLabel(VantraTypography::bodyText(), std::nullopt, VantraColor::greyDark(),
                                          UIKit::NSLineBreakMode::byWordWrapping, 0);
    rightStackView_ = IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, Distribution::fill,
                                                   Alignment::center, Spacing::Horizontal::none);
    carrotImageView_ = IOComponent::createImageView(image(VTAppointmentDetailsImageAssets::rightArrow),
                                                    UIKit::UIViewContentMode::scaleAspectFill);
    carrotImageView_->setAdjustsImageSizeForAccessibilityContentSizeCategory(true);
}

// Stores the data before anything else because each later step reads viewData_. buildRow has to
// precede configureData, which uses rowButton_ directly and relies on the tree step having made
// it.
void VTRowIconCarrotView::setViewData(std::shared_ptr<const VTRowIconCarrotViewDataSource> data) {
    viewData_ = std::move(data);
    buildRow();
    configureData();
}

// The button comes with its tap target in place and is the same one the row arranges later, so
// asking for it before the first data is fine.
std::shared_ptr<UIKit::UIButton> VTRowIconCarrotView::getRowButtonSource() {
    return rowButton();
}

// Makes the button on the first call and returns that same one afterwards. It registers the row
// through sharedFromThis(), so the row must already be owned by a shared pointer; a call from the
// constructor would be too early.
const std::shared_ptr<SecondaryButton>& VTRowIconCarrotView::rowButton() {
    if (!rowButton_) {
        rowButton_ = UIKit::make<SecondaryButton>(SecondaryButtonType::small);
        rowButton_->addTarget(std::static_pointer_cast<VTRowIconCarrotView>(sharedFromThis()),
                              &VTRowIconCarrotView::rowButtonAction, UIKit::UIControl::Event::touchUpInside);
        // The button has a minimum width, so a short title leaves spare room; this keeps the title
        // at the trailing edge of the row.
        rowButton_->setContentHorizontalAlignment(UIKit::UIControl::ContentHorizontalAlignment::trailing);
        // The texts beside it wrap; the button's title is never cut short for them.
        rowButton_->setContentCompressionResistancePriority(UIKit::UILayoutPriority::required(),
                                                            NSLayoutConstraintAxis::horizontal);
    }
    return rowButton_;
}

// Applies the same radius and mask as build() on each layout pass. A new radius has to be set in
// both places, or the one here wins at the next layout.
void VTRowIconCarrotView::layoutSubviews() {
    UIView::layoutSubviews();
    imageConainerView_->layer()->setCornerRadius(Spacing::Vertical::large);
    imageConainerView_->layer()->setMasksToBounds(true);
}

// The first two steps do their work only once; the last two run on each assignment because they
// depend on the data. The tree comes before the constraints, which tie views to each other and
// need the action button to exist.
void VTRowIconCarrotView::buildRow() {
    buildViewHierarchy();
    buildConstraints();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

// Arranging again would give the same tree, so a row that is in place is left as it is (the
// stacks need not rebuild their constraints on every reuse).
void VTRowIconCarrotView::buildViewHierarchy() {
    if (mainStackView_->superview().get() == this)
        return;
    imageConainerView_->addSubview(imageView_);
    leftStackView_->addArrangedSubview(imageConainerView_);
    verticalStackView_->addArrangedSubview(titleLabel_);
    verticalStackView_->addArrangedSubview(subtitleLabel_);
    verticalStackView_->addArrangedSubview(infoLabel_);
    // Calls the accessor, not the field: this is where the button is made if nobody asked for it
    // earlier. The code that uses rowButton_ directly depends on it.
    rightStackView_->addArrangedSubview(rowButton());
    rightStackView_->addArrangedSubview(carrotImageView_);
    mainStackView_->addArrangedSubview(leftStackView_);
    mainStackView_->addArrangedSubview(verticalStackView_);
    mainStackView_->addArrangedSubview(rightStackView_);
    addSubview(mainStackView_);
}

void VTRowIconCarrotView::buildConstraints() {
    // Without this flag each reuse would add another full set of the same constraints.
    if (constraintsInstalled_)
        return;
    constraintsInstalled_ = true;
    using PlinthUI::DimensionAnchor;
    PlinthUI::constrain(imageView_, DimensionAnchor::heightAnchor, Spacing::Vertical::large);
    PlinthUI::constrain(imageView_, DimensionAnchor::widthAnchor, Spacing::Horizontal::large);
    // Pinning the icon on all four sides also sizes the container: its width becomes the icon's
    // width plus twice mediumSmall, and its height grows likewise. No separate size is set for it.
    PlinthUI::constrainEdges(imageView_, UIKit::NSDirectionalRectEdge::all(), nullptr,
                             UIKit::NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::all(Spacing::Horizontal::mediumSmall));
    PlinthUI::constrain(carrotImageView_, DimensionAnchor::heightAnchor, Spacing::Vertical::large);
    PlinthUI::constrain(carrotImageView_, DimensionAnchor::widthAnchor, Spacing::Horizontal::large);
    PlinthUI::constrain(rowButton_, DimensionAnchor::heightAnchor, 2 * Spacing::Vertical::medium);
    // Only a lower bound, so the button can grow with a longer title.
    PlinthUI::constrain(rowButton_, DimensionAnchor::widthAnchor, Spacing::Horizontal::extraLarge,
                        UIKit::NSLayoutRelation::greaterThanOrEqual);
    PlinthUI::constrainEdges(
        mainStackView_, UIKit::NSDirectionalRectEdge::all(), nullptr, UIKit::NSLayoutRelation::equal,
        PlinthUI::DirectionalInsets::topAndBottom(
            Spacing::Vertical::medium, Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall));
}

void VTRowIconCarrotView::setupAutomationIdentifiers() {
    // The row's title tells the parts of different rows apart; a missing title or missing data
    // gives an empty suffix. The button below uses its own title instead.
    const std::string suffix = viewData_ ? viewData_->title().value_or("") : "";
    imageConainerView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::imageView, suffix));
    titleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::titleLabel, suffix));
    subtitleLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::subtitleLabel, suffix));
    infoLabel_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::infoLabel, suffix));
    carrotImageView_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::carrotImageView, suffix));
    if (!viewData_)
        return;
    if (const auto buttonTitle = viewData_->rowViewType().buttonTitle())
        rowButton()->setAccessibilityIdentifier(
            VantraCore::accessibilityIdentifier(AutomationControl::rowButton, *buttonTitle));
}

// A view that is itself an accessibility element hides its children from VoiceOver, so the row
// gives up that role and its parts take it. Setting the image container to true here also undoes
// the false that a noIconCarrot row leaves behind, so this has to run before the switch in
// setupForVoiceover.
void VTRowIconCarrotView::setAccessibility() {
    setIsAccessibilityElement(false);
    for (const auto& element : std::initializer_list<std::shared_ptr<UIView>>{imageConainerView_, titleLabel_,
                                                                              subtitleLabel_, infoLabel_})
        element->setIsAccessibilityElement(true);
}

// Decides which parts VoiceOver reads and in what order. Without data it returns at once and the
// previous attributes remain.
void VTRowIconCarrotView::setupForVoiceover() {
    if (!viewData_)
        return;
    setAccessibility();
    const auto type = viewData_->rowViewType();
    const auto title = viewData_->title();
    const bool showsChevron = type.kind() == Case::iconCarrot || type.kind() == Case::noIconCarrot;
    carrotImageView_->setIsAccessibilityElement(showsChevron);
    rowButton()->setIsAccessibilityElement(type.buttonTitle().has_value());
    // A reused row must not keep the circle label of the row it showed before.
    imageConainerView_->setAccessibilityLabel(std::nullopt);

    // The order here is the reading order. The image container has to stay first, since the
    // noIconCarrot case removes it by position.
    std::vector<std::shared_ptr<UIView>> elements{imageConainerView_, titleLabel_, subtitleLabel_,
                                                  infoLabel_};
    switch (type.kind()) {
    case Case::iconLink:
    case Case::iconButton:
        // Both kinds must carry a button title, as it is dereferenced without a check.
        rowButton_->setAccessibilityHint(
            Foundation::String::format(localized(Constants::rowButtonAH), {*type.buttonTitle()}));
        elements.push_back(rowButton_);
        break;
    // Neither button nor chevron is read, matching configureData, which hides the whole right
    // column for this kind.
    case Case::icon:
        break;
    case Case::iconCarrot:
    case Case::noIconCarrot:
        if (type.kind() == Case::iconCarrot) {
            imageConainerView_->setAccessibilityLabel(title);
        } else {
            // configureData hides the left column for this kind, so the image is dropped from the
            // reading order too: title, subtitle, info, chevron.
            imageConainerView_->setIsAccessibilityElement(false);
            elements.erase(elements.begin());
        }
        carrotImageView_->setAccessibilityLabel(localized(Constants::carrotImageViewAL));
        carrotImageView_->setAccessibilityHint(
            Foundation::String::format(localized(Constants::carrotImageViewAH), {title.value_or("")}));
        elements.push_back(carrotImageView_);
        break;
    }
    setAccessibilityElements(std::move(elements));
}

// Writes the contents in three steps: texts and styles, then the image, then what the row's kind
// hides.
void VTRowIconCarrotView::configureData() {
    if (!viewData_)
        return;
    const auto& data = *viewData_;
    const auto title = data.title(), subtitle = data.subtitle(), info = data.info();
    titleLabel_->setText(title);
    subtitleLabel_->setText(subtitle);
    infoLabel_->setText(info);
    // A label takes 0 as no limit.
    subtitleLabel_->setNumberOfLines(data.numberOfLines());
    titleLabel_->setTextColor(data.titleColor());
    titleLabel_->setTypography(data.titleTypography());
    subtitleLabel_->setTextColor(data.subtitleColor());
    subtitleLabel_->setTypography(data.subtitleTypography());
    infoLabel_->setTextColor(data.infoColor());
    infoLabel_->setTypography(data.infoTypography());
    rightStackView_->setAlignment(data.rightStackViewAlignment());
    // The column's own spacing is none, so these two values make the gaps below the title and
    // below the subtitle.
    verticalStackView_->setCustomSpacing(data.titleCustomSpace(), titleLabel_);
    verticalStackView_->setCustomSpacing(data.subtitleCustomSpace(), subtitleLabel_);
    // A stack view closes the gap of a hidden arranged view. Only a missing text hides its label:
    // with title "Flu", no subtitle and an empty info string, the subtitle label is hidden while
    // the info label stays in the column.
    titleLabel_->setHidden(!title);
    subtitleLabel_->setHidden(!subtitle);
    infoLabel_->setHidden(!info);

    const auto icon = data.image();
    const auto url = data.imageURLString();
    // An icon takes precedence over an address; the container disappears only when both are
    // missing.
    imageConainerView_->setHidden(!icon && !url);
    if (icon) {
        imageView_->setImage(icon);
        // No address: any photo still on its way for an earlier row is dropped.
        setImage(*imageConainerView_, std::nullopt, nullptr);
    } else {
        // Removes the icon of an earlier row, which would otherwise lie on top of the photo.
        imageView_->setImage(nullptr);
        setImage(*imageConainerView_, url, UIKit::UIImage::make());
    }

    // Shows everything again so that each case needs to name only what it hides. A row reused from
    // noIconCarrot to iconLink would otherwise keep its image column and button hidden.
    leftStackView_->setHidden(false);
    rightStackView_->setHidden(false);
    rowButton_->setHidden(false);
    carrotImageView_->setHidden(false);
    const auto type = data.rowViewType();
    switch (type.kind()) {
    case Case::iconLink:
        // A link is the same button with a clear border. The iconButton case passes a fresh record
        // without a border colour, so a reused link gets the default border back.
        carrotImageView_->setHidden(true);
        rowButton_->setButtonData(SecondaryButton::SecondaryButtonData{
            .title = *type.buttonTitle(), .borderColor = UIKit::UIColor::clear()});
        break;
    case Case::iconButton:
        carrotImageView_->setHidden(true);
        rowButton_->setButtonData(SecondaryButton::SecondaryButtonData{.title = *type.buttonTitle()});
        break;
    case Case::icon:
        // Takes the button and the chevron away together, as both sit in this column.
        rightStackView_->setHidden(true);
        break;
    case Case::iconCarrot:
        rowButton_->setHidden(true);
        break;
    case Case::noIconCarrot:
        rowButton_->setHidden(true);
        // Hides the image whatever the data holds, overriding the container's visibility chosen
        // above.
        leftStackView_->setHidden(true);
        break;
    }
}

void VTRowIconCarrotView::rowButtonAction() {
    // Calling an empty std::function throws, hence the check.
    if (rowButtonActionCallback_)
        rowButtonActionCallback_();
}

} // namespace VantraCore
