#pragma once
// The filled action button (log out, schedule, apply...): white title on the primary colour, in
// a large or a small size. Its style, insets and accessibility identifier are fixed when it is
// built; a data record supplies the title and may change the colours.

#include "Typorum/Elements/TypographyButton.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Utilities/RawRepresentable.h"

#include <optional>
#include <string>

namespace VantraCore {

// large: 10 points above and below the title; small: 6.
enum class PrimaryButtonType { large, small };

template <> struct RawValues<PrimaryButtonType> {
    static constexpr std::pair<PrimaryButtonType, std::string_view> cases[] = {
        {PrimaryButtonType::large, "large"},
        {PrimaryButtonType::small, "small"},
    };
};

class PrimaryButton : public Typorum::TypographyButton {
public:
    struct PrimaryButtonData {
        std::string title;
        std::shared_ptr<UIKit::UIColor> titleColor = UIKit::UIColor::white();
        std::shared_ptr<UIKit::UIColor> backgroundColor = VantraColor::primary();
    };

    // Create with UIKit::make<PrimaryButton>(type).
    explicit PrimaryButton(PrimaryButtonType buttonType);
    void build() override;

    // Read only while building: a later change keeps the insets and identifier.
    const std::optional<PrimaryButtonType>& primaryButtonType() const { return primaryButtonType_; }
    virtual void setPrimaryButtonType(std::optional<PrimaryButtonType> type) { primaryButtonType_ = type; }

    const std::optional<PrimaryButtonData>& buttonData() const { return buttonData_; }
    // Every assignment applies the record (none keeps the last title and colours).
    virtual void setButtonData(std::optional<PrimaryButtonData> data);
    virtual void configureData();

private:
    void buildUI();
    void buildStyle();
    void setupAutomationIdentifiers();

    std::optional<PrimaryButtonType> primaryButtonType_;
    std::optional<PrimaryButtonData> buttonData_;
};

} // namespace VantraCore
