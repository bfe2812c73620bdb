#pragma once
// A section header or footer of a table view: a content view that fills it (subviews added to
// the view itself work too), an optional background view and a grouped-cell background look.

#include "UIKit/UICollectionReusableView.h"

namespace UIKit {

class UITableViewHeaderFooterView : public UICollectionReusableView {
public:
    explicit UITableViewHeaderFooterView(std::string reuseIdentifier = {});
    void build() override;

    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    std::shared_ptr<UIView> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    // backgroundConfiguration = .listGroupedCell(): the grouped background colour.
    void setListGroupedCellBackground();

private:
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UIView> backgroundView_;
};

} // namespace UIKit
