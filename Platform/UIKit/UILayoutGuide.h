#pragma once
// A rectangle that takes part in layout without being a view: the safe area, the layout
// margins, and spacers a view creates for itself. Owned by the view it was added to.

#include "UIKit/CGRect.h"
#include "UIKit/LayoutItem.h"

namespace UIKit {

class UILayoutGuide : public LayoutItem, public std::enable_shared_from_this<UILayoutGuide> {
public:
    enum class Kind { custom, safeArea, layoutMargins };

    UILayoutGuide() = default;
    explicit UILayoutGuide(Kind kind) : kind_(kind) {}

    std::shared_ptr<UIView> owningView() const { return owningView_.lock(); }
    // In the owning view's coordinates, as of the last layout pass.
    CGRect layoutFrame() const;
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
    Kind kind() const { return kind_; }

    std::shared_ptr<UIView> layoutOwnerView() const override { return owningView(); }
    std::string layoutItemDescription() const override;
    std::shared_ptr<LayoutItem> layoutItemPointer() override { return shared_from_this(); }

    // Called by UIView::addLayoutGuide / removeLayoutGuide.
    void setOwningView(const std::shared_ptr<UIView>& view) { owningView_ = view; }
    // Set by the layout engine; the owning view hears of changes.
    void setLayoutFrame(const CGRect& frame);

private:
    std::weak_ptr<UIView> owningView_;
    CGRect layoutFrame_;
    std::string identifier_;
    Kind kind_ = Kind::custom;
};

} // namespace UIKit
