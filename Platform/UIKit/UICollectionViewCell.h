#pragma once
// One item of a collection view: a content view that fills it (its constraints decide a
// self-sizing cell's size), background views and the selected and highlighted states.

#include "UIKit/UICollectionReusableView.h"

namespace UIKit {

class UICollectionViewCell : public UICollectionReusableView {
public:
    using UICollectionReusableView::UICollectionReusableView;
    void build() override;

    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    std::shared_ptr<UIView> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    std::shared_ptr<UIView> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<UIView> view);

    void prepareForReuse() override;

protected:
    // Pins the content view's trailing edge (list cells leave room for their accessories).
    std::shared_ptr<NSLayoutConstraint> contentTrailing_;

private:
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UIView> backgroundView_, selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

} // namespace UIKit
