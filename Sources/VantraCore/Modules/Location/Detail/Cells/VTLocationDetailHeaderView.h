#pragma once
// The location's name (and, where a caller gives one, its type) under the picture, with a
// hairline inset on both sides just below.

#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIStackView;
}

namespace VantraCore {

class VTLocationDetailHeaderView : public UIKit::UIView {
public:
    using UIView::UIView;
    void build() override;

    // Each label shows its text; a label whose text is absent is hidden ("" stays visible).
    void config(const std::optional<std::string>& locationName,
                const std::optional<std::string>& locationType);

private:
    void buildUI();
    void buildHeirarchy();
    void buildConstraints();
    void setupAutomationIdentifiers();

    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::shared_ptr<Typorum::TypographyLabel> locationNameLabel_;
    std::shared_ptr<Typorum::TypographyLabel> locationTypeLabel_;
    std::shared_ptr<UIKit::UIView> seperatorLine_;
};

} // namespace VantraCore
