#pragma once
// Lays out its arranged subviews in a row or column with constraints it manages itself:
// distribution along the axis, alignment across it, spacing (also per view), optionally inside
// its layout margins. Hidden arranged views collapse: no size and no spacing next to them.

#include "UIKit/UIView.h"

#include <vector>

namespace UIKit {

class UIStackView : public UIView {
public:
    enum class Distribution { fill, fillEqually, fillProportionally, equalSpacing };
    enum class Alignment { fill, leading, top = leading, center, trailing, bottom = trailing };

    explicit UIStackView(std::vector<std::shared_ptr<UIView>> arrangedSubviews = {});
    void build() override;

    NSLayoutConstraintAxis axis() const { return axis_; }
    void setAxis(NSLayoutConstraintAxis axis);
    Distribution distribution() const { return distribution_; }
    void setDistribution(Distribution distribution);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);
    CGFloat spacing() const { return spacing_; }
    void setSpacing(CGFloat spacing);
    // setCustomSpacing(_:after:); the spacing after a hidden view is dropped with it.
    void setCustomSpacing(CGFloat spacing, const std::shared_ptr<UIView>& after);
    CGFloat customSpacing(const std::shared_ptr<UIView>& after) const;
    bool isLayoutMarginsRelativeArrangement() const { return marginsRelative_; }
    void setLayoutMarginsRelativeArrangement(bool relative);

    std::vector<std::shared_ptr<UIView>> arrangedSubviews() const;
    void addArrangedSubview(const std::shared_ptr<UIView>& view);
    void insertArrangedSubview(const std::shared_ptr<UIView>& view, std::size_t at);
    // The view stays a subview; removeFromSuperview also removes it from the arrangement.
    void removeArrangedSubview(const std::shared_ptr<UIView>& view);

    void willRemoveSubview(const std::shared_ptr<UIView>& subview) override;

protected:
    void subviewHiddenDidChange(UIView& subview) override;

private:
    void arrange();

    std::vector<std::weak_ptr<UIView>> pendingArranged_;
    std::vector<std::shared_ptr<UIView>> arranged_;
    std::vector<std::pair<std::weak_ptr<UIView>, CGFloat>> customSpacing_;
    std::vector<std::shared_ptr<NSLayoutConstraint>> arrangement_;
    std::vector<std::shared_ptr<UILayoutGuide>> spacers_;
    NSLayoutConstraintAxis axis_ = NSLayoutConstraintAxis::horizontal;
    Distribution distribution_ = Distribution::fill;
    Alignment alignment_ = Alignment::fill;
    CGFloat spacing_ = 0;
    bool marginsRelative_ = false;
    bool arranging_ = false;
};

} // namespace UIKit
