/*
 * Styles a filled button when it is built and later applies titles and colours from a data record.
 * build() sets the default colours, so a record assigned before it would lose its own; assign
 * records afterwards. setButtonData() stores the record and goes through the virtual
 * configureData(), so a subclass can change how it is applied.
 */
#include "VantraCore/Modules/Common/Views/PrimaryButton.h"

#include "UIKit/UILabel.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Modules/Common/Views/ActionButtonStyle.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

namespace VantraCore {

namespace {

enum class AutomationControl { primaryButton };

} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::primaryButton, "primaryButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

PrimaryButton::PrimaryButton(PrimaryButtonType buttonType)
    : TypographyButton(VantraTypography::buttonText().fixed()), primaryButtonType_(buttonType) {}

void PrimaryButton::build() {
    TypographyButton::build();
    buildUI();
}

void PrimaryButton::setButtonData(std::optional<PrimaryButtonData> data) {
    buttonData_ = std::move(data);
    configureData();
}

void PrimaryButton::configureData() {
    if (!buttonData_)
        return;
    setTitle(buttonData_->title, State::normal);
    setTitleColor(buttonData_->titleColor, State::normal);
    setBackgroundColor(buttonData_->backgroundColor);
}

void PrimaryButton::buildUI() {
    buildStyle();
    setupAutomationIdentifiers();
}

void PrimaryButton::buildStyle() {
    // An empty optional never equals an enumerator, so a button without a type takes the non-small
    // style.
    applyActionButtonStyle(*this, primaryButtonType_ == PrimaryButtonType::small);
    titleLabel()->setTextColor(UIKit::UIColor::white());
    setTitleColor(UIKit::UIColor::white(), State::normal);
    setBackgroundColor(VantraColor::primary());
}

void PrimaryButton::setupAutomationIdentifiers() {
    std::optional<std::string> suffix;
    // Without a type the suffix stays empty; otherwise it is the raw value, such as "small".
    if (primaryButtonType_)
        suffix = rawValue(*primaryButtonType_);
    setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::primaryButton, suffix));
}

} // namespace VantraCore
