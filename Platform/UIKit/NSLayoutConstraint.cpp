/*
 * Creates constraints, switches them on and off, and passes later changes on to the layout
 * engines. Activation finds the nearest view above both items, hands it the constraint and tells
 * it that its engines are affected; deactivation undoes this through the remembered holder. A new
 * constant goes straight to the registered engines, while a new priority goes through the holder.
 * Items and holder are referenced weakly, so each use must allow for their being gone.
 */
#include "UIKit/NSLayoutConstraint.h"

#include "Foundation/FatalError.h"
#include "Foundation/Thread.h"
#include "UIKit/Layout/LayoutEngine.h"
#include "UIKit/UIView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace UIKit {

namespace {
// Raised before use, so the first activation gets 1 and 0 means never activated. It needs no lock
// because setActive, its only user, requires the main thread.
std::uint64_t nextActivationOrder = 0;

// Climbs from `a` and returns the first view that `b` descends from, which makes it the nearest
// one. Null if the climb runs out, as with views in separate trees; `b` must not be null.
std::shared_ptr<UIView> commonAncestor(const std::shared_ptr<UIView>& a, const std::shared_ptr<UIView>& b) {
    for (auto v = a; v; v = v->superview())
        if (b->isDescendant(v.get()))
            return v;
    return nullptr;
}

// %g keeps six significant digits and drops trailing zeros, so 16.0 prints as 16 and 0.5 as 0.5.
std::string number(CGFloat v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
} // namespace

std::string attributeName(NSLayoutAttribute a) {
    switch (a) {
    case NSLayoutAttribute::notAnAttribute:
        return "notAnAttribute";
    case NSLayoutAttribute::left:
        return "left";
    case NSLayoutAttribute::right:
        return "right";
    case NSLayoutAttribute::top:
        return "top";
    case NSLayoutAttribute::bottom:
        return "bottom";
    case NSLayoutAttribute::leading:
        return "leading";
    case NSLayoutAttribute::trailing:
        return "trailing";
    case NSLayoutAttribute::width:
        return "width";
    case NSLayoutAttribute::height:
        return "height";
    case NSLayoutAttribute::centerX:
        return "centerX";
    case NSLayoutAttribute::centerY:
        return "centerY";
    case NSLayoutAttribute::lastBaseline:
        return "lastBaseline";
    case NSLayoutAttribute::firstBaseline:
        return "firstBaseline";
    case NSLayoutAttribute::leftMargin:
        return "leftMargin";
    case NSLayoutAttribute::rightMargin:
        return "rightMargin";
    case NSLayoutAttribute::topMargin:
        return "topMargin";
    case NSLayoutAttribute::bottomMargin:
        return "bottomMargin";
    case NSLayoutAttribute::leadingMargin:
        return "leadingMargin";
    case NSLayoutAttribute::trailingMargin:
        return "trailingMargin";
    case NSLayoutAttribute::centerXWithinMargins:
        return "centerXWithinMargins";
    case NSLayoutAttribute::centerYWithinMargins:
        return "centerYWithinMargins";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

std::shared_ptr<NSLayoutConstraint>
NSLayoutConstraint::make(const std::shared_ptr<LayoutItem>& item, NSLayoutAttribute attribute,
                         NSLayoutRelation relatedBy, const std::shared_ptr<LayoutItem>& toItem,
                         NSLayoutAttribute toAttribute, CGFloat multiplier, CGFloat constant) {
    return std::make_shared<NSLayoutConstraint>(item, attribute, relatedBy, toItem, toAttribute, multiplier,
                                                constant);
}

// Without a second item the second attribute is forced to notAnAttribute, whatever was passed. A
// different value there therefore proves that a second item once existed, which setActive uses to
// notice that it has died.
NSLayoutConstraint::NSLayoutConstraint(const std::shared_ptr<LayoutItem>& item, NSLayoutAttribute attribute,
                                       NSLayoutRelation relation, const std::shared_ptr<LayoutItem>& toItem,
                                       NSLayoutAttribute toAttribute, CGFloat multiplier, CGFloat constant)
    : firstItem_(item), secondItem_(toItem), firstAttribute_(attribute),
      secondAttribute_(toItem ? toAttribute : NSLayoutAttribute::notAnAttribute), relation_(relation),
      multiplier_(multiplier), constant_(constant) {
    if (!item || attribute == NSLayoutAttribute::notAnAttribute)
        Foundation::fatalError("NSLayoutConstraint needs a first item and attribute");
}

// Engines are kept as raw pointers, so an engine must call removeEngine before it is destroyed, or
// this loop would reach a dead object.
NSLayoutConstraint::~NSLayoutConstraint() {
    for (auto* e : engines_)
        e->forgetConstraint(this);
}

// Goes through the list in order, so activation numbers follow it; null entries are skipped.
void NSLayoutConstraint::activate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    for (const auto& c : constraints)
        if (c)
            c->setActive(true);
}

void NSLayoutConstraint::deactivate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    for (const auto& c : constraints)
        if (c)
            c->setActive(false);
}

// Leaves the holder out of it and tells the engines directly. With no engine registered, the value
// is just stored.
void NSLayoutConstraint::setConstant(CGFloat constant) {
    if (constant_ == constant)
        return;
    constant_ = constant;
    for (auto* e : engines_)
        e->constantChanged(this);
}

void NSLayoutConstraint::setPriority(UILayoutPriority priority) {
    // Clamped before the comparison, so asking for 1500 when the priority is already 1000 counts
    // as no change.
    priority = std::clamp(priority.rawValue, 1.0f, 1000.0f);
    if (priority_ == priority)
        return;
    priority_ = priority;
    // An inactive constraint only stores the value, as it has no holder to tell.
    if (auto holder = holder_.lock(); holder && active_)
        holder->notifyLayoutEngines(true);
}

// Main thread only, and the constraint must be owned by a shared_ptr, as those from make() are,
// because shared_from_this depends on it. Setting the current state again does nothing and keeps
// the activation order.
void NSLayoutConstraint::setActive(bool active) {
    Foundation::dispatchPreconditionOnMain();
    if (active == active_)
        return;
    // Releasing the constraint from its holder may drop the last other reference; this one keeps
    // the object alive for the lines that still touch its members.
    auto keepAlive = shared_from_this();
    if (!active) {
        active_ = false;
        // If the holder has already been destroyed there is nothing to release, and only the state
        // here is reset.
        if (auto holder = holder_.lock()) {
            holder->releaseConstraint(this);
            holder->notifyLayoutEngines(true);
        }
        holder_.reset();
        return;
    }
    auto a = firstItem();
    auto b = secondItem();
    // Returns without an error and leaves the constraint inactive. The attribute test separates a
    // second item that has died from a constraint that never had one.
    if (!a || (secondAttribute_ != NSLayoutAttribute::notAnAttribute && !b))
        return; // an item is gone
    auto va = a->layoutOwnerView();
    // With no second item both sides are the same view, so the search for a holder starts and is
    // tested with that one view.
    auto vb = b ? b->layoutOwnerView() : va;
    std::shared_ptr<UIView> holder = va && vb ? commonAncestor(va, vb) : nullptr;
    if (!holder)
        Foundation::fatalError(
            "Unable to activate constraint " + description() +
            " because its items have no common ancestor. Does the constraint reference items "
            "in different view hierarchies? That's illegal.");
    // State, order and holder are set before the view is told, so whatever it reads from the
    // constraint during these calls is already up to date. Activating again after a deactivation
    // takes a new, higher order.
    active_ = true;
    activationOrder_ = ++nextActivationOrder;
    holder_ = holder;
    holder->holdConstraint(keepAlive);
    holder->notifyLayoutEngines(true);
}

void NSLayoutConstraint::addEngine(LayoutEngine* engine) {
    // Each engine is listed once, so it hears of a constant change once even if it registers
    // twice.
    if (std::find(engines_.begin(), engines_.end(), engine) == engines_.end())
        engines_.push_back(engine);
}

void NSLayoutConstraint::removeEngine(LayoutEngine* engine) {
    std::erase(engines_, engine);
}

// Also works after an item has died, printing (nil) in its place. The activation error in
// setActive uses it before active_ is set, so that message reads (inactive).
std::string NSLayoutConstraint::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    std::string out = "<NSLayoutConstraint:" + std::string(address);
    if (!identifier_.empty())
        out += " '" + identifier_ + "'";
    auto a = firstItem();
    out +=
        " " + (a ? a->layoutItemDescription() : std::string("(nil)")) + "." + attributeName(firstAttribute_);
    out += relation_ == NSLayoutRelation::equal             ? " == "
           : relation_ == NSLayoutRelation::lessThanOrEqual ? " <= "
                                                            : " >= ";
    // Parts that change nothing are left out: multiplier 2 and constant -8 give "2*" before the
    // second item and " - 8" after it, while 1 and 0 print neither. The sign is written
    // separately, hence the abs.
    if (secondAttribute_ != NSLayoutAttribute::notAnAttribute) {
        auto b = secondItem();
        if (multiplier_ != 1)
            out += number(multiplier_) + "*";
        out +=
            (b ? b->layoutItemDescription() : std::string("(nil)")) + "." + attributeName(secondAttribute_);
        if (constant_ != 0)
            out += (constant_ > 0 ? " + " : " - ") + number(std::abs(constant_));
    } else {
        // With no second item the constant is the whole right-hand side, so it is printed even
        // when it is 0.
        out += number(constant_);
    }
    if (!priority_.isRequired())
        out += " @" + number(priority_.rawValue);
    out += active_ ? "   (active)>" : "   (inactive)>";
    return out;
}

} // namespace UIKit
