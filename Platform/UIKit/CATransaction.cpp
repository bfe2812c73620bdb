/*
 * Forwards each call to UIViewAnimation and keeps no state here; the completion block is moved on,
 * not copied.
 */
#include "UIKit/CATransaction.h"

#include "UIKit/Animation/UIViewAnimation.h"

namespace UIKit {

void CATransaction::begin() {
    UIViewAnimation::beginTransaction();
}

void CATransaction::setCompletionBlock(std::function<void()> block) {
    UIViewAnimation::setTransactionCompletion(std::move(block));
}

void CATransaction::commit() {
    UIViewAnimation::commitTransaction();
}

} // namespace UIKit
