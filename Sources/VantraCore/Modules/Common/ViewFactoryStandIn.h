/*
 * Each function makes one view, applies its settings and returns it unattached, so the caller adds
 * it to a hierarchy and constrains it. The functions keep no state and can be called in any order.
 */
#pragma once
// Labels, stack, image and plain views made with the app's defaults, for the shared rows and
// cards until the UI factory takes over (same settings, same order).

#include "VantraCore/Main/VantraColor.h"

#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIStackView.h"

#include <memory>

namespace VantraCore {

inline std::shared_ptr<UIKit::UIStackView> makeStackView(UIKit::NSLayoutConstraintAxis axis,
                                                         UIKit::UIStackView::Distribution distribution,
                                                         UIKit::UIStackView::Alignment alignment,
                                                         UIKit::CGFloat spacing) {
    auto stack = UIKit::make<UIKit::UIStackView>();
    stack->setAxis(axis);
    stack->setDistribution(distribution);
    stack->setAlignment(alignment);
    stack->setSpacing(spacing);
    return stack;
}

// With only a typography given, the label is dark, wraps by words and has no line limit, since
// zero lines means unlimited. A caller that wants one truncated line passes both a truncating line
// break mode and a line count of 1.
inline std::shared_ptr<Typorum::TypographyLabel>
makeLabel(const Typorum::Typography& typography, std::shared_ptr<UIKit::UIColor> color = VantraColor::dark(),
          UIKit::NSLineBreakMode lineBreakMode = UIKit::NSLineBreakMode::byWordWrapping,
          int numberOfLines = 0) {
    auto label = UIKit::make<Typorum::TypographyLabel>(typography);
    label->setTextColor(std::move(color));
    label->setLineBreakMode(lineBreakMode);
    label->setNumberOfLines(numberOfLines);
    return label;
}

// Clipping is on even with the default radius of 0, because an aspect-fill picture would otherwise
// draw outside the view's bounds. With a larger radius the same clipping cuts the picture to the
// rounded corners.
inline std::shared_ptr<UIKit::UIImageView> makeImageView(std::shared_ptr<UIKit::UIImage> image,
                                                         UIKit::UIViewContentMode contentMode,
                                                         UIKit::CGFloat cornerRadius = 0) {
    auto view = UIKit::make<UIKit::UIImageView>();
    view->setContentMode(contentMode);
    view->setImage(std::move(image));
    view->layer()->setCornerRadius(cornerRadius);
    view->setClipsToBounds(true);
    return view;
}

inline std::shared_ptr<UIKit::UIView> makeView(std::shared_ptr<UIKit::UIColor> color) {
    auto view = UIKit::make<UIKit::UIView>();
    view->setBackgroundColor(std::move(color));
    return view;
}

} // namespace VantraCore
