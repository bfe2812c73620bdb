/*
 * Holds the layout and look that list rows have in common, as free functions that keep no state. A
 * row calls them while it is being built, after its subviews are in place, because constraints
 * between views need a common ancestor.
 */
#include "VantraCore/Modules/Common/Cells/TableViewCells/ListCellLayout.h"

#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "UIKit/UITableViewCell.h"
#include "VantraCore/Main/Spacing.h"

namespace VantraCore {

using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;
using UIKit::NSLayoutRelation;

void constrainListCellSeparator(const std::shared_ptr<UIKit::UIView>& separator,
                                const std::shared_ptr<UIKit::UIView>& content, UIKit::UITableViewCell& cell) {
    PlinthUI::constrain(separator, DimensionAnchor::heightAnchor, 0.5);
    PlinthUI::constrain(separator, YAxisAnchor::bottomAnchor, cell.contentView()->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::none);
    // The sides follow the content and not the cell, so the line keeps the text's indent if that
    // changes.
    PlinthUI::constrain(separator, XAxisAnchor::leadingAnchor, content->leadingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::none);
    PlinthUI::constrain(separator, XAxisAnchor::trailingAnchor, content->trailingAnchor(),
                        NSLayoutRelation::equal, Spacing::Horizontal::none);
}

void applyListCellLook(UIKit::UITableViewCell& cell) {
    // The row can still be tapped and selected; it just shows no highlight.
    cell.setSelectionStyle(UIKit::UITableViewCell::SelectionStyle::none);
    cell.setBackgroundColor(UIKit::UIColor::clear());
}

} // namespace VantraCore
