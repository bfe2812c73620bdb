#pragma once
// A view a collection or table view shows for one element and hands out again when it scrolls
// away: reuse identifier, prepareForReuse before each reuse, and the self-sizing answer (its
// fitting size along the axes the layout only estimated). It is solved in its own small layout
// system (a layout-engine boundary), so a list's cost does not grow with its length.

#include "UIKit/UICollectionViewLayoutAttributes.h"
#include "UIKit/UIView.h"

namespace UIKit {

class UICollectionReusableView : public UIView {
public:
    using UIView::UIView;
    void build() override;

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    virtual void prepareForReuse() {}
    virtual std::shared_ptr<UICollectionViewLayoutAttributes>
    preferredLayoutAttributesFitting(const UICollectionViewLayoutAttributes& layoutAttributes);
    virtual void apply(const UICollectionViewLayoutAttributes& layoutAttributes);

    // Bookkeeping of the owning list view.
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
    bool isDequeued() const { return dequeued_; }
    void setDequeued(bool dequeued) { dequeued_ = dequeued; }
    const std::string& reusePoolKey() const { return poolKey_; }
    void setReusePoolKey(std::string key) { poolKey_ = std::move(key); }

protected:
    // A content view pinned to all four edges by constraints, so a self-sizing view grows with
    // what it holds; its frame is right from the start for code that reads it before layout.
    // Returns the trailing constraint (cells shorten it for an accessory).
    std::shared_ptr<NSLayoutConstraint> installContentView(std::shared_ptr<UIView>& slot);
    // Replaces the view in `slot` with `view`, filling the bounds, at subview position `position`.
    void installBackgroundView(std::shared_ptr<UIView>& slot, std::shared_ptr<UIView> view,
                               std::size_t position);

private:
    std::string reuseIdentifier_;
    std::string poolKey_;
    bool dequeued_ = false;
};

} // namespace UIKit
