#pragma once
// A row of a single-choice list: the title and, at the trailing end, a round check mark shown
// only on the selected row, whose title is also drawn darker.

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

class VTTitleSelectionView : public UIKit::UIView {
public:
    using UIView::UIView;
    void build() override;
    void layoutSubviews() override;

    // Redraws the whole row for the title and state (rows are reused).
    void configureView(const std::string& title, bool isSelected);

private:
    const std::shared_ptr<UIKit::UIImageView>& checkBoxImage();

    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::shared_ptr<UIKit::UIStackView> rightStackView_;
    std::shared_ptr<UIKit::UIImageView> checkBoxImage_;
};

} // namespace VantraCore
