/*
 * Shows the top navigation item as a bar with a back button, bar buttons and a small or large
 * title. A change to the items runs itemsChanged(), which swaps the item views and restyles the
 * bar, and layoutSubviews() places everything in a later pass. The look comes from
 * effectiveAppearance(), which combines the top item's settings, the bar's own and a copy of the
 * shared appearance taken when the bar enters a window. itemViews_ holds the left buttons first
 * and then the right ones, an order that layoutSubviews() relies on.
 */
#include "UIKit/UINavigationBar.h"

#include "Foundation/Data.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScreen.h"

#include <algorithm>

namespace UIKit {

namespace {
constexpr CGFloat sideMargin = 8;
constexpr CGFloat itemSpacing = 8;

// Decoded once and shared by all bars. As a template image it is drawn in the tint colour, so the
// black stroke only gives the shape.
std::shared_ptr<UIImage> backChevron() {
    static const auto image = [] {
        const char* svg =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="13" height="21" viewBox="0 0 13 21">)"
            R"(<path d="M11 2 L3 10.5 L11 19" fill="none" stroke="black" stroke-width="3" )"
            R"(stroke-linecap="round" stroke-linejoin="round"/></svg>)";
        auto decoded = UIImage::init(Foundation::Data(std::string_view(svg)));
        return decoded ? decoded->withRenderingMode(UIImageRenderingMode::alwaysTemplate) : UIImage::make();
    }();
    return image;
}
} // namespace

// One set of defaults for all bars. A bar copies it on entering a window, so later changes reach
// it only when it next does so.
UINavigationBar::Appearance& UINavigationBar::appearance() {
    static Appearance proxy;
    return proxy;
}

// Subviews are added from back to front, with the background and shadow first so that titles and
// buttons lie above them. Styling comes last because it writes to the views made here.
void UINavigationBar::build() {
    UIView::build();
    backgroundView_ = UIView::make();
    backgroundView_->setUserInteractionEnabled(false);
    addSubview(backgroundView_);
    shadowView_ = UIView::make();
    shadowView_->setUserInteractionEnabled(false);
    addSubview(shadowView_);
    titleLabel_ = UIKit::make<UILabel>();
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    titleLabel_->setAccessibilityTraits(UIAccessibilityTraits::header);
    addSubview(titleLabel_);
    largeTitleLabel_ = UIKit::make<UILabel>();
    largeTitleLabel_->setHidden(true);
    addSubview(largeTitleLabel_);
    backButton_ = UIButton::make(UIButton::ButtonType::system);
    backButton_->setImage(backChevron(), UIControl::State::normal);
    // The two side insets cancel out: the title moves 6 points away from the chevron without
    // losing width.
    backButton_->setTitleEdgeInsets({0, 6, 0, -6});
    backButton_->setAccessibilityLabel(std::string("Back"));
    backButton_->setAccessibilityIdentifier("BackButton");
    // The bar owns the button and the button owns this action, so a strong reference would keep
    // the bar alive forever.
    std::weak_ptr<UINavigationBar> weak = std::static_pointer_cast<UINavigationBar>(sharedFromThis());
    backButton_->addAction(
        [weak] {
            if (auto bar = weak.lock(); bar && bar->backAction_)
                bar->backAction_();
        },
        UIControl::Event::touchUpInside);
    addSubview(backButton_);
    applyAppearance();
}

// Old items lose their handler before new ones get theirs. In the other order, an item present in
// both lists would end up without one.
void UINavigationBar::setItems(std::vector<std::shared_ptr<UINavigationItem>> items) {
    for (const auto& item : items_)
        item->setChangeHandler(nullptr);
    items_ = std::move(items);
    std::weak_ptr<UINavigationBar> weak = std::static_pointer_cast<UINavigationBar>(sharedFromThis());
    for (const auto& item : items_)
        item->setChangeHandler([weak] {
            if (auto bar = weak.lock())
                bar->itemsChanged();
        });
    itemsChanged();
}

std::shared_ptr<UINavigationItem> UINavigationBar::topItem() const {
    return items_.empty() ? nullptr : items_.back();
}

std::shared_ptr<UINavigationItem> UINavigationBar::backItem() const {
    // The size check also keeps the unsigned subtraction from wrapping round.
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

void UINavigationBar::itemsChanged() {
    // The former top item's views come out first, as nothing else would remove them once
    // itemViews_ is refilled.
    for (const auto& v : itemViews_)
        v->removeFromSuperview();
    itemViews_.clear();
    if (titleView_)
        titleView_->removeFromSuperview();
    titleView_.reset();
    auto top = topItem();
    if (top) {
        for (const auto& item : top->leftBarButtonItems())
            itemViews_.push_back(item->view());
        for (const auto& item : top->rightBarButtonItems())
            itemViews_.push_back(item->view());
        for (const auto& v : itemViews_) {
            // Only views without a size are measured; one that already has a size keeps it.
            if (v->bounds().size == CGSize())
                v->sizeToFit();
            addSubview(v);
        }
        titleView_ = top->titleView();
        if (titleView_)
            addSubview(titleView_);
    }
    // The title comes from the previous item: its back bar button, then its back button title,
    // then its own title if that is at most 12 bytes long. "Settings" (8) is used as it is, while
    // "Notifications" (13) gives "Back".
    if (auto back = backItem()) {
        std::string text = "Back";
        if (auto item = back->backBarButtonItem(); item && item->title())
            text = *item->title();
        else if (back->backButtonTitle())
            text = *back->backButtonTitle();
        else if (back->title() && !back->title()->empty() && back->title()->size() <= 12)
            text = *back->title();
        backButton_->setTitle(text, UIControl::State::normal);
        backButton_->titleLabel()->setFont(UIFont::systemFont(17));
        // Sized after the title and font are set, since layoutSubviews() reads the button's width
        // from its bounds.
        backButton_->sizeToFit();
    }
    applyAppearance();
    setNeedsLayout();
}

std::shared_ptr<UIButton> UINavigationBar::backButton() const {
    // layoutSubviews() decides whether the button is hidden, so the answer is as of the last
    // layout pass.
    return backButton_->isHidden() ? nullptr : backButton_;
}

// MARK: appearance

void UINavigationBar::setStandardAppearance(std::optional<UINavigationBarAppearance> appearance) {
    standardAppearance_ = std::move(appearance);
    applyAppearance();
}
void UINavigationBar::setScrollEdgeAppearance(std::optional<UINavigationBarAppearance> appearance) {
    scrollEdgeAppearance_ = std::move(appearance);
    applyAppearance();
}
void UINavigationBar::setBarTintColor(std::shared_ptr<UIColor> color) {
    barTintColor_ = std::move(color);
    applyAppearance();
}
void UINavigationBar::setTitleTextAttributes(std::optional<NSAttributedString::Attributes> attributes) {
    titleTextAttributes_ = std::move(attributes);
    applyAppearance();
}
void UINavigationBar::setTranslucent(bool translucent) {
    // From here on the bar's own value overrides the one from the shared appearance.
    translucent_ = translucent;
    applyAppearance();
}
void UINavigationBar::setPrefersLargeTitles(bool prefers) {
    // Compared before the assignment, so the holder lays out again only when the value really
    // changes.
    const bool changed = prefersLargeTitles_ != prefers;
    prefersLargeTitles_ = prefers;
    setNeedsLayout();
    // The bar's height, and with it the safe area of the screens below it, is laid out by the
    // view holding the bar (the navigation controller's).
    if (auto holder = superview(); holder && changed)
        holder->setNeedsLayout();
    applyAppearance();
}
void UINavigationBar::setAtScrollEdge(bool atEdge) {
    if (atScrollEdge_ == atEdge)
        return;
    atScrollEdge_ = atEdge;
    applyAppearance();
}

// For each kind of appearance the top item's wins, then the bar's, then the shared one. The
// standard look is built first because the scroll edge look may be derived from it.
UINavigationBarAppearance UINavigationBar::effectiveAppearance() const {
    auto top = topItem();
    auto pick = [&](const std::optional<UINavigationBarAppearance>& item,
                    const std::optional<UINavigationBarAppearance>& own,
                    const std::optional<UINavigationBarAppearance>& proxy)
        -> std::optional<UINavigationBarAppearance> {
        if (item)
            return item;
        if (own)
            return own;
        return proxy;
    };
    auto standard =
        pick(top ? top->standardAppearance() : std::nullopt, standardAppearance_, proxy_.standardAppearance);
    UINavigationBarAppearance result;
    if (standard) {
        result = *standard;
    } else {
        // Without appearance objects the legacy properties decide.
        auto tint = barTintColor_ ? barTintColor_ : proxy_.barTintColor;
        // A tint makes the background opaque whatever the translucency setting is. Without one,
        // the background is opaque only if translucency was turned off, as it defaults to on.
        if (tint) {
            result.backgroundColor = tint;
            result.background = UINavigationBarAppearance::Background::opaque;
        } else if (!translucent_.value_or(proxy_.isTranslucent.value_or(true))) {
            result.configureWithOpaqueBackground();
        }
        if (auto attributes = titleTextAttributes_ ? titleTextAttributes_ : proxy_.titleTextAttributes)
            result.titleTextAttributes = *attributes;
    }
    if (atScrollEdge_) {
        auto edge = pick(top ? top->scrollEdgeAppearance() : std::nullopt, scrollEdgeAppearance_,
                         proxy_.scrollEdgeAppearance);
        // A scroll edge appearance replaces the whole result, title attributes included.
        if (edge)
            return *edge;
        // Title attributes are kept. A bar with neither a standard appearance nor large titles
        // looks the same at the edge as elsewhere.
        if (standard || prefersLargeTitles_) {
            // The standard look without its background at the scroll edge.
            result.backgroundColor = nullptr;
            result.backgroundImage = nullptr;
            result.shadowColor = nullptr;
            result.background = UINavigationBarAppearance::Background::transparent;
        }
    }
    return result;
}

void UINavigationBar::applyAppearance() {
    // Before build() there is nothing to style; the settings are stored and build() applies them
    // at its end.
    if (!titleLabel_)
        return;
    const auto look = effectiveAppearance();
    backgroundView_->setBackgroundColor(look.backgroundColor);
    shadowView_->setBackgroundColor(look.shadowColor);
    auto attributes = look.titleTextAttributes;
    // try_emplace only fills gaps, so a font or colour from the appearance is kept.
    attributes.try_emplace(NSAttributedString::Key::font, UIFont::systemFont(17, UIFont::Weight::semibold));
    attributes.try_emplace(NSAttributedString::Key::foregroundColor, UIColor::label());
    auto top = topItem();
    const std::string title = top && top->title() ? *top->title() : "";
    // Both title labels get the text, and layoutSubviews() chooses which one is shown.
    titleLabel_->setAttributedText(title.empty() ? nullptr : NSAttributedString::make(title, attributes));
    auto large = look.largeTitleTextAttributes;
    large.try_emplace(NSAttributedString::Key::font, UIFont::systemFont(34, UIFont::Weight::bold));
    large.try_emplace(NSAttributedString::Key::foregroundColor, UIColor::label());
    largeTitleLabel_->setAttributedText(title.empty() ? nullptr : NSAttributedString::make(title, large));
    setNeedsLayout();
    setNeedsDisplay();
}

void UINavigationBar::didMoveToWindow() {
    UIView::didMoveToWindow();
    if (!window())
        return;
    proxy_ = appearance();
    // tintFromProxy_ marks a tint that was set here, so a newer shared tint may replace it, while
    // one the bar already had of its own is kept.
    if (proxy_.tintColor && (!hasOwnTintColor() || tintFromProxy_)) {
        setTintColor(proxy_.tintColor);
        tintFromProxy_ = true;
    }
    applyAppearance();
}

// With no top item the bar's preference alone decides. layoutSubviews() also compares this with
// the standard height to see whether the large title is in use.
CGFloat UINavigationBar::barHeight() const {
    auto top = topItem();
    const bool large = prefersLargeTitles_ && (!top || top->largeTitleDisplayMode() !=
                                                           UINavigationItem::LargeTitleDisplayMode::never);
    return large ? largeTitleHeight : height;
}

// MARK: layout

void UINavigationBar::layoutSubviews() {
    const CGFloat w = bounds().width(), h = bounds().height();
    // The background reaches up under the status bar.
    const CGFloat above = frame().minY();
    // For a bar at y 47 that is 44 high, the background starts at -47 and is 91 high.
    backgroundView_->setFrame({0, -above, w, h + above});
    // One device pixel, such as a third of a point at scale 3. The line lies just below the bar's
    // bottom edge.
    const CGFloat hairline = 1 / UIScreen::main().scale();
    shadowView_->setFrame({0, h, w, hairline});

    auto top = topItem();
    // Needs an item to go back to, and gives way to the top item's left buttons or its wish to
    // hide it.
    const bool showBack = backItem() && top && top->leftBarButtonItems().empty() && !top->hidesBackButton();
    backButton_->setHidden(!showBack);
    // The edges of the free space, which move inwards as the back button and items are placed;
    // what remains is for the title.
    CGFloat left = sideMargin, right = w - sideMargin;
    auto centreIn = [&](UIView& v, CGFloat x) {
        const CGSize s = v.bounds().size;
        // Centred in the standard height and not in the bounds, so buttons stay in the top row
        // when the bar is taller for a large title.
        v.setFrame({x, (height - s.height) / 2, s.width, s.height});
    };
    if (showBack) {
        centreIn(*backButton_, left);
        left += backButton_->bounds().width() + itemSpacing;
    }
    if (top) {
        std::size_t i = 0;
        // The second bound covers a top item whose button list no longer matches itemViews_. The
        // index carries on into the next loop, which starts at the first right button.
        for (; i < top->leftBarButtonItems().size() && i < itemViews_.size(); ++i) {
            centreIn(*itemViews_[i], left);
            left += itemViews_[i]->bounds().width() + itemSpacing;
        }
        // Right buttons are placed from the edge inwards, so the first one is outermost.
        for (; i < itemViews_.size(); ++i) {
            right -= itemViews_[i]->bounds().width();
            centreIn(*itemViews_[i], right);
            right -= itemSpacing;
        }
    }
    // The title is centred on the bar when it fits between the items, else between them.
    const CGFloat room = std::max<CGFloat>(0, right - left);
    auto placeTitle = [&](UIView& v, CGSize natural) {
        const CGFloat width = std::min(natural.width, room);
        CGFloat x = (w - width) / 2;
        // On a bar 390 wide with free space from 100 to 382, a title 200 wide would be centred at
        // 95 and is moved to 100. The inner max keeps the upper bound from falling below the lower
        // one, which std::clamp requires.
        x = std::clamp(x, left, std::max(left, right - width));
        v.setFrame({x, (height - natural.height) / 2, width, natural.height});
    };
    if (titleView_) {
        titleLabel_->setHidden(true);
        CGSize natural = titleView_->bounds().size;
        // A title view without a size is asked for its intrinsic one, where a negative value means
        // none: the width then fills the free space and the height the standard bar.
        if (natural == CGSize()) {
            natural = titleView_->intrinsicContentSize();
            natural.width = natural.width < 0 ? room : natural.width;
            natural.height = natural.height < 0 ? height : natural.height;
        }
        placeTitle(*titleView_, natural);
    } else {
        const bool large = barHeight() > height;
        titleLabel_->setHidden(large);
        placeTitle(*titleLabel_, titleLabel_->intrinsicContentSize());
        largeTitleLabel_->setHidden(!large);
        if (large) {
            const CGSize s = largeTitleLabel_->intrinsicContentSize();
            // Sits under the button row, 4 points below the standard height, with 16 points kept
            // free on each side.
            largeTitleLabel_->setFrame({16, height + 4, std::min(s.width, w - 32), s.height});
        }
    }
}

std::shared_ptr<UIView> UINavigationBar::hitTest(CGPoint point, UIEvent* event) {
    auto hit = UIView::hitTest(point, event);
    // The bar's own background takes taps so they don't fall through to the content below.
    return hit == backgroundView_ || hit == shadowView_ ? sharedFromThis() : hit;
}

} // namespace UIKit
