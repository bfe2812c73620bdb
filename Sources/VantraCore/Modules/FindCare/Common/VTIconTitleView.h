#pragma once
// One row of the appointment card: a 24-point icon and a wrapping label beside it, centred on
// each other. The card hands its index down so each row's identifiers carry it.

#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIImage;
class UIImageView;
class UIStackView;
} // namespace UIKit

namespace VantraCore {

class VTIconTitleView : public UIKit::UIView {
public:
    using UIView::UIView;
    void build() override;

    // Sets both as given (none clears); tints, hides and identifies nothing.
    virtual void configure(std::shared_ptr<UIKit::UIImage> image, std::optional<std::string> title);

    const std::string& index() const { return index_; }
    // "titleLabel-<index>" and "iconView-<index>".
    virtual void setIndex(std::string index);

    const std::shared_ptr<UIKit::UIImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<Typorum::TypographyLabel>& titleLabel() const { return titleLabel_; }

private:
    void buildHeirarchy();
    void buildConstraints();
    void setupAutomationIdentifiers();

    std::shared_ptr<UIKit::UIImageView> iconView_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::string index_;
};

} // namespace VantraCore
