/*
 * Turns an anchor pair into a constraint; without a second anchor it passes a null item and
 * notAnAttribute, leaving the constant alone on the right-hand side.
 */
#include "UIKit/NSLayoutAnchor.h"

#include "UIKit/NSLayoutConstraint.h"

namespace UIKit {

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchorBase::relate(NSLayoutRelation relation,
                                                               const NSLayoutAnchorBase* other,
                                                               CGFloat multiplier, CGFloat constant) const {
    return NSLayoutConstraint::make(item(), attribute_, relation, other ? other->item() : nullptr,
                                    other ? other->attribute_ : NSLayoutAttribute::notAnAttribute, multiplier,
                                    constant);
}

} // namespace UIKit
