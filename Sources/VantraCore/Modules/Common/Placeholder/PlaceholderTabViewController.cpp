/*
 * Loading the view runs the set-up once, in order: background, label into the hierarchy, then its
 * constraints. The label is made by its own accessor on first use, so both build steps reach the
 * same object whichever asks first.
 */
#include "VantraCore/Modules/Common/Placeholder/PlaceholderTabViewController.h"

#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIColor.h"
#include "UIKit/UILayoutGuide.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"

namespace VantraCore {

void PlaceholderTabViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIKit::UIColor::white());
    buildHeirarchy();
    buildConstraints();
}

// The first call builds and stores the label, and later calls return the stored one. Zero lines
// means no limit, which lets the text wrap onto as many lines as the width requires.
const std::shared_ptr<UIKit::UILabel>& PlaceholderTabViewController::headerLabel() {
    if (!headerLabel_) {
        auto label = UIKit::make<Typorum::TypographyLabel>(VantraTypography::header4());
        label->setLineBreakMode(UIKit::NSLineBreakMode::byWordWrapping);
        label->setNumberOfLines(0);
        label->setTextColor(VantraColor::primary());
        label->setText("Coming soon...");
        headerLabel_ = std::move(label);
    }
    return headerLabel_;
}

void PlaceholderTabViewController::buildHeirarchy() {
    view()->addSubview(headerLabel());
}

// Runs after the label has its superview, because constraints between two views need a common
// ancestor. The top follows the layout margins guide, which keeps the text clear of the bars.
void PlaceholderTabViewController::buildConstraints() {
    const auto insets = PlinthUI::DirectionalInsets::all(Spacing::Vertical::large);
    PlinthUI::constrainEdges(headerLabel(), UIKit::NSDirectionalRectEdge::top(), view()->layoutMarginsGuide(),
                             PlinthUI::NSLayoutRelation::equal, insets);
    PlinthUI::constrainEdges(headerLabel(), PlinthUI::EdgeSets::horizontal(), nullptr,
                             PlinthUI::NSLayoutRelation::equal, insets);
}

} // namespace VantraCore
