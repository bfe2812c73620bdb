#pragma once
// One row of a table view: a content view (its constraints decide a self-sizing row's height),
// the built-in text labels of the cell styles, selection and highlight, accessory and separator
// settings. The content view is 320 × 44 until the table sizes the row. The accessory glyph sits
// at the trailing edge (the content view ends before it) and the separator is a hairline along
// the bottom edge, shown where the table asks for one.

#include "UIKit/UICollectionReusableView.h"
#include "UIKit/UILabel.h"

namespace UIKit {

class UITableViewCell : public UICollectionReusableView {
public:
    enum class CellStyle { default_, value1, value2, subtitle };
    enum class SelectionStyle { none, blue, gray, default_ };
    enum class AccessoryType { none, disclosureIndicator, detailDisclosureButton, checkmark, detailButton };
    enum class SeparatorStyle { none, singleLine };
    static constexpr CGFloat accessoryWidth = 34;

    explicit UITableViewCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    void build() override;

    CellStyle style() const { return style_; }
    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    // Made on first use, in the content view.
    std::shared_ptr<UILabel> textLabel();
    std::shared_ptr<UILabel> detailTextLabel();

    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { setSelected(selected, false); }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated);
    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style) { selectionStyle_ = style; }
    AccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(AccessoryType type);
    // The table's inset until the cell is given its own.
    UIEdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const UIEdgeInsets& insets);
    std::shared_ptr<UIView> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);

    void prepareForReuse() override;
    void layoutSubviews() override;

    // Set by the owning table each time it places the cell.
    void applyTableSeparator(bool shown, const UIEdgeInsets& tableInset, std::shared_ptr<UIColor> color);
    // The hairline view along the bottom edge (hidden when the row draws none).
    const std::shared_ptr<UIView>& separatorView() const { return separator_; }
    // The view drawing the accessory glyph (hidden for none).
    const std::shared_ptr<UIView>& accessoryGlyphView() const { return accessoryGlyph_; }

private:
    std::shared_ptr<UILabel> makeLabel(bool detail);
    CellStyle style_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<NSLayoutConstraint> trailing_;
    std::shared_ptr<UILabel> textLabel_, detailTextLabel_;
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UIView> separator_, accessoryGlyph_;
    bool ownSeparatorInset_ = false;
    bool selected_ = false;
    bool highlighted_ = false;
    SelectionStyle selectionStyle_ = SelectionStyle::default_;
    AccessoryType accessoryType_ = AccessoryType::none;
    UIEdgeInsets separatorInset_{0, 16, 0, 0};
};

} // namespace UIKit
