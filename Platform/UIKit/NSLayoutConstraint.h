#pragma once
// One linear relation between two items' attributes:
//   first.attribute (=, ≥, ≤) multiplier × second.attribute + constant
// Active constraints are held by the nearest common ancestor view and solved by its tree's
// layout engine; changing the constant later is an incremental edit, not a rebuild.

#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/UILayoutPriority.h"

#include <string>
#include <vector>

namespace UIKit {

class LayoutEngine;
class UIView;

class NSLayoutConstraint : public std::enable_shared_from_this<NSLayoutConstraint> {
public:
    // NSLayoutConstraint(item:attribute:relatedBy:toItem:attribute:multiplier:constant:)
    static std::shared_ptr<NSLayoutConstraint> make(const std::shared_ptr<LayoutItem>& item,
                                                    NSLayoutAttribute attribute, NSLayoutRelation relatedBy,
                                                    const std::shared_ptr<LayoutItem>& toItem,
                                                    NSLayoutAttribute toAttribute, CGFloat multiplier = 1,
                                                    CGFloat constant = 0);
    NSLayoutConstraint(const std::shared_ptr<LayoutItem>& item, NSLayoutAttribute attribute,
                       NSLayoutRelation relation, const std::shared_ptr<LayoutItem>& toItem,
                       NSLayoutAttribute toAttribute, CGFloat multiplier, CGFloat constant);
    ~NSLayoutConstraint();
    NSLayoutConstraint(const NSLayoutConstraint&) = delete;
    NSLayoutConstraint& operator=(const NSLayoutConstraint&) = delete;

    static void activate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
    static void deactivate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);

    std::shared_ptr<LayoutItem> firstItem() const { return firstItem_.lock(); }
    std::shared_ptr<LayoutItem> secondItem() const { return secondItem_.lock(); }
    NSLayoutAttribute firstAttribute() const { return firstAttribute_; }
    NSLayoutAttribute secondAttribute() const { return secondAttribute_; }
    NSLayoutRelation relation() const { return relation_; }
    CGFloat multiplier() const { return multiplier_; }
    CGFloat constant() const { return constant_; }
    UILayoutPriority priority() const { return priority_; }
    bool isActive() const { return active_; }
    const std::string& identifier() const { return identifier_; }

    // Any time; an active constraint's engine applies it as an edit at the next layout pass.
    void setConstant(CGFloat constant);
    // Values are clamped to 1...1000. Switching an active constraint between required and
    // optional is refused by the platform; here it rebuilds the engine instead.
    void setPriority(UILayoutPriority priority);
    void setActive(bool active);
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    // "<NSLayoutConstraint:0x… 'id' UILabel:0x….leading == UIView:0x….leading + 16   (active)>"
    std::string description() const;

    // Engine bookkeeping: engines that hold this constraint hear about constant changes.
    void addEngine(LayoutEngine* engine);
    void removeEngine(LayoutEngine* engine);
    // Set by the engine that broke this constraint to satisfy others (logged once).
    bool hasBeenReportedBroken() const { return reportedBroken_; }
    void setReportedBroken() { reportedBroken_ = true; }
    // Constraints a view makes for itself (stack arrangement) are not the app's to see.
    bool isInternal() const { return internal_; }
    void setInternal(bool internal) { internal_ = internal; }
    // The order constraints were activated in: engines add them in this order, so conflicts are
    // resolved the same way on every rebuild.
    std::uint64_t activationOrder() const { return activationOrder_; }

private:
    std::weak_ptr<LayoutItem> firstItem_;
    std::weak_ptr<LayoutItem> secondItem_;
    std::weak_ptr<UIView> holder_;
    NSLayoutAttribute firstAttribute_;
    NSLayoutAttribute secondAttribute_;
    NSLayoutRelation relation_;
    CGFloat multiplier_;
    CGFloat constant_;
    UILayoutPriority priority_ = UILayoutPriority::required();
    std::string identifier_;
    std::vector<LayoutEngine*> engines_;
    std::uint64_t activationOrder_ = 0;
    bool active_ = false;
    bool reportedBroken_ = false;
    bool internal_ = false;
};

std::string attributeName(NSLayoutAttribute attribute);

} // namespace UIKit
