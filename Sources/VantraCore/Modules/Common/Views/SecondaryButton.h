#pragma once
// The outlined action button (done, reschedule, the icon row's action): primary-coloured title
// and 2-point border on white, in a large or a small size. Its style, insets and accessibility
// identifier are fixed when it is built; a data record supplies the title and may change the
// colours.

#include "Typorum/Elements/TypographyButton.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Utilities/RawRepresentable.h"

#include <optional>
#include <string>

namespace VantraCore {

// large: 10 points above and below the title; small: 6.
enum class SecondaryButtonType { large, small };

template <> struct RawValues<SecondaryButtonType> {
    static constexpr std::pair<SecondaryButtonType, std::string_view> cases[] = {
        {SecondaryButtonType::large, "large"},
        {SecondaryButtonType::small, "small"},
    };
};

class SecondaryButton : public Typorum::TypographyButton {
public:
    struct SecondaryButtonData {
        std::string title;
        std::shared_ptr<UIKit::UIColor> titleColor = VantraColor::primary();
        std::shared_ptr<UIKit::UIColor> borderColor = VantraColor::primary();
        std::shared_ptr<UIKit::UIColor> backgroundColor = UIKit::UIColor::white();
    };

    // Create with UIKit::make<SecondaryButton>(type).
    explicit SecondaryButton(SecondaryButtonType buttonType);
    void build() override;

    // Read only while building: a later change keeps the insets and identifier.
    const std::optional<SecondaryButtonType>& secondaryButtonType() const { return secondaryButtonType_; }
    virtual void setSecondaryButtonType(std::optional<SecondaryButtonType> type) {
        secondaryButtonType_ = type;
    }

    const std::optional<SecondaryButtonData>& buttonData() const { return buttonData_; }
    // Every assignment applies the record (none keeps the last title and colours).
    virtual void setButtonData(std::optional<SecondaryButtonData> data);
    virtual void configureData();

private:
    void buildUI();
    void buildStyle();
    void setupAutomationIdentifiers();

    std::optional<SecondaryButtonType> secondaryButtonType_;
    std::optional<SecondaryButtonData> buttonData_;
};

} // namespace VantraCore
