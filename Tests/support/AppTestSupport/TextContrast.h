#pragma once
// Every visible text of a view tree against the colour it is drawn on: the nearest opaque
// background among the label and its ancestors (white when none is). Text drawn half-transparent
// on purpose (a disabled day) is left out, as readability rules leave inactive text out.

#include "PlinthUI/Extensions/UIColorHelpers.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIView.h"

#include <cstdio>
#include <string>
#include <vector>

namespace TextContrast {

inline bool shown(const UIKit::UIView& view) {
    for (const UIKit::UIView* v = &view; v; v = v->superview().get())
        if (v->isHidden() || v->alpha() < 0.01)
            return false;
    return true;
}

inline std::shared_ptr<UIKit::UIColor> backgroundBehind(const UIKit::UIView& view) {
    for (const UIKit::UIView* v = &view; v; v = v->superview().get()) {
        UIKit::CGFloat r = 0, g = 0, b = 0, a = 0;
        if (auto color = v->backgroundColor(); color && color->getRed(&r, &g, &b, &a) && a > 0.99)
            return color;
    }
    return UIKit::UIColor::white();
}

// "text (ratio:1 on background)" for each text below 4.5:1.
inline void collectFailures(const UIKit::UIView& view, std::vector<std::string>& failures) {
    if (!shown(view))
        return;
    if (auto label = dynamic_cast<const UIKit::UILabel*>(&view);
        label && !label->text().value_or("").empty()) {
        auto text = label->textColor() ? label->textColor() : UIKit::UIColor::black();
        UIKit::CGFloat r = 0, g = 0, b = 0, a = 0;
        if (text->getRed(&r, &g, &b, &a) && a > 0.99) {
            const double ratio = PlinthUI::contrastRatio(*text, *backgroundBehind(view));
            if (ratio < 4.5) {
                char figure[16];
                std::snprintf(figure, sizeof figure, "%.2f", ratio);
                failures.push_back("\"" + *label->text() + "\" (" + figure + ":1)");
            }
        }
    }
    for (const auto& subview : view.subviews())
        collectFailures(*subview, failures);
}

inline std::vector<std::string> failures(const UIKit::UIView& root) {
    std::vector<std::string> found;
    collectFailures(root, found);
    return found;
}

} // namespace TextContrast
