#pragma once
// A row of a multiple-choice list: the title and, at the trailing end, a check box that is
// ticked in the primary colour when selected and empty in grey when not.

#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIImageView;
class UIStackView;
} // namespace UIKit

namespace VantraCore {

class VTTitleCheckBoxView : public UIKit::UIView {
public:
    using UIView::UIView;
    void build() override;

    virtual const std::shared_ptr<UIKit::UIStackView>& stackView() const { return stackView_; }
    virtual const std::shared_ptr<Typorum::TypographyLabel>& titleLabel() const { return titleLabel_; }
    // Redraws the whole row for the title and state (rows are reused).
    virtual void configureView(const std::string& title, bool isSelected);

private:
    const std::shared_ptr<UIKit::UIImageView>& checkBoxImage();

    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::shared_ptr<UIKit::UIImageView> checkBoxImage_;
};

} // namespace VantraCore
