#pragma once
// One row of a DropDownListView: the item's text and, on the selected row only, a round check
// mark with the text in a heavier style. Rows are 56.5 points high at every text size.

#include "UIKit/UITableViewCell.h"

#include <memory>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIImageView;
class UIStackView;
} // namespace UIKit

namespace VantraCore {

class DropDownListViewDataSource;

class DropDownListViewTableCell : public UIKit::UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;
    void build() override;
    void layoutSubviews() override;

    virtual const std::shared_ptr<UIKit::UIStackView>& stackView() const { return stackView_; }
    virtual const std::shared_ptr<Typorum::TypographyLabel>& titleLabel() const { return titleLabel_; }
    virtual const std::shared_ptr<UIKit::UIView>& dividerView() const { return dividerView_; }
    // Fills the row afresh, both ways, for reuse.
    virtual void setup(const DropDownListViewDataSource& data, bool isSelected);

private:
    const std::shared_ptr<UIKit::UIImageView>& checkBoxImage();

    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::shared_ptr<UIKit::UIImageView> checkBoxImage_;
    std::shared_ptr<UIKit::UIView> dividerView_;
};

} // namespace VantraCore
