#include "UIKit/UITableViewCell.h"

#include "UIKit/NSLayoutConstraint.h"

namespace UIKit {

UITableViewCell::UITableViewCell(CellStyle style, std::string reuseIdentifier)
    : UICollectionReusableView(CGRect{0, 0, 320, 44}), style_(style) {
    setReuseIdentifier(std::move(reuseIdentifier));
}

void UITableViewCell::build() {
    UICollectionReusableView::build();
    trailing_ = installContentView(contentView_);
}

std::shared_ptr<UILabel> UITableViewCell::makeLabel(bool detail) {
    auto label = UIKit::make<UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    contentView_->addSubview(label);
    const bool stacked = style_ == CellStyle::subtitle;
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints{
        label->leadingAnchor().constraintEqualTo(contentView_->leadingAnchor(),
                                                 detail && !stacked ? 120 : 16),
        label->trailingAnchor().constraintLessThanOrEqualTo(contentView_->trailingAnchor(), -16),
    };
    if (stacked) {
        constraints.push_back(
            detail ? label->bottomAnchor().constraintLessThanOrEqualTo(contentView_->bottomAnchor(), -6)
                   : label->topAnchor().constraintEqualTo(contentView_->topAnchor(), 6));
        if (detail && textLabel_)
            constraints.push_back(label->topAnchor().constraintEqualTo(textLabel_->bottomAnchor(), 2));
        else if (detail)
            constraints.push_back(label->topAnchor().constraintEqualTo(contentView_->topAnchor(), 26));
    } else {
        constraints.push_back(label->centerYAnchor().constraintEqualTo(contentView_->centerYAnchor()));
    }
    NSLayoutConstraint::activate(constraints);
    return label;
}

std::shared_ptr<UILabel> UITableViewCell::textLabel() {
    if (!textLabel_)
        textLabel_ = makeLabel(false);
    return textLabel_;
}

std::shared_ptr<UILabel> UITableViewCell::detailTextLabel() {
    if (style_ == CellStyle::default_)
        return nullptr;
    if (!detailTextLabel_)
        detailTextLabel_ = makeLabel(true);
    return detailTextLabel_;
}

void UITableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
}

void UITableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
}

void UITableViewCell::setAccessoryType(AccessoryType type) {
    accessoryType_ = type;
    trailing_->setConstant(type == AccessoryType::none ? 0 : -accessoryWidth);
}

void UITableViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
    installBackgroundView(backgroundView_, std::move(view), 0);
}

void UITableViewCell::prepareForReuse() {
    UICollectionReusableView::prepareForReuse();
    setHighlighted(false, false);
}

} // namespace UIKit
