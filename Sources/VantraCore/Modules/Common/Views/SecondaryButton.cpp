/*
 * Styles an outlined button when it is built, then lets a data record replace its title and its
 * title, border and background colours. The colours set in build() would overwrite those of a
 * record applied earlier, so records belong after it. The border lives on the button's layer: its
 * width is set while building, and its colour follows each record.
 */
#include "VantraCore/Modules/Common/Views/SecondaryButton.h"

#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/Views/ActionButtonStyle.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {

enum class AutomationControl { secondaryButton };

constexpr UIKit::CGFloat borderWidth = 2;

} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::secondaryButton, "secondaryButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

SecondaryButton::SecondaryButton(SecondaryButtonType buttonType)
    : TypographyButton(VantraTypography::buttonText().fixed()), secondaryButtonType_(buttonType) {}

void SecondaryButton::build() {
    TypographyButton::build();
    buildUI();
}

void SecondaryButton::setButtonData(std::optional<SecondaryButtonData> data) {
    buttonData_ = std::move(data);
    configureData();
}

void SecondaryButton::configureData() {
    if (!buttonData_)
        return;
    setTitle(buttonData_->title, State::normal);
    setTitleColor(buttonData_->titleColor, State::normal);
    setBackgroundColor(buttonData_->backgroundColor);
    // The layer takes a CGColor, so the shared colour is dereferenced here: a record must not
    // carry a null borderColor.
    layer()->setBorderColor(buttonData_->borderColor->cgColor());
}

void SecondaryButton::buildUI() {
    buildStyle();
    setupAutomationIdentifiers();
}

void SecondaryButton::buildStyle() {
    // With no type the comparison is false, so the button gets the non-small style.
    applyActionButtonStyle(*this, secondaryButtonType_ == SecondaryButtonType::small);
    setTitleColor(VantraColor::primary(), State::normal);
    setBackgroundColor(UIKit::UIColor::white());
    layer()->setBorderWidth(borderWidth);
    layer()->setBorderColor(VantraColor::primary()->cgColor());
}

void SecondaryButton::setupAutomationIdentifiers() {
    std::optional<std::string> suffix;
    // A missing type leaves the identifier without a size suffix.
    if (secondaryButtonType_)
        suffix = rawValue(*secondaryButtonType_);
    setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::secondaryButton, suffix));
}

} // namespace VantraCore
