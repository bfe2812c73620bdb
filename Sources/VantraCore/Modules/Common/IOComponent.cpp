/*
 * Creates UIKit and Typorum views and applies the passed settings before handing them over. Each
 * function makes a fresh view, sets its properties and returns it; nothing is cached or shared
 * between calls. The views come back without a superview or constraints, so placing and sizing
 * them is left to the caller. Optional arguments are tested for presence, not for value, which
 * lets a caller leave the view's own default untouched.
 */
#include "VantraCore/Modules/Common/IOComponent.h"

#include "Typorum/Elements/TypographyButton.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewLayout.h"
#include "UIKit/UIImageView.h"

namespace VantraCore {

using namespace UIKit;

std::shared_ptr<UIImageView> IOComponent::createImageView(std::shared_ptr<UIImage> image,
                                                          UIViewContentMode contentMode, CGFloat cornerRadius,
                                                          bool clipToBounds) {
    // The view starts without an image and gets it below; a null image simply leaves it empty.
    auto imageView = make<UIImageView>(nullptr);
    imageView->setContentMode(contentMode);
    imageView->setImage(std::move(image));
    // The radius rounds the layer's background and border, but the image itself is cut to the
    // rounded corners only when clipping is on. A caller that passes a radius and turns
    // clipToBounds off gets square image corners.
    imageView->layer()->setCornerRadius(cornerRadius);
    imageView->setClipsToBounds(clipToBounds);
    return imageView;
}

std::shared_ptr<UIActivityIndicatorView>
IOComponent::createActivityIndicator(UIActivityIndicatorView::Style style, std::shared_ptr<UIColor> color) {
    auto indicator = make<UIActivityIndicatorView>(style);
    indicator->setColor(std::move(color));
    return indicator;
}

std::shared_ptr<UIStackView> IOComponent::createStackView(NSLayoutConstraintAxis axis,
                                                          UIStackView::Distribution distribution,
                                                          UIStackView::Alignment alignment, CGFloat spacing) {
    auto stackView = make<UIStackView>();
    stackView->setAxis(axis);
    stackView->setDistribution(distribution);
    stackView->setAlignment(alignment);
    stackView->setSpacing(spacing);
    return stackView;
}

std::shared_ptr<Typorum::TypographyLabel> IOComponent::createLabel(const Typorum::Typography& typography,
                                                                   const std::optional<std::string>& text,
                                                                   std::shared_ptr<UIColor> textColor,
                                                                   NSLineBreakMode lineBreakMode,
                                                                   int numberOfLines) {
    auto label = make<Typorum::TypographyLabel>(typography);
    label->setTextColor(std::move(textColor));
    // An empty string still counts as given and is set; only nullopt skips the call.
    if (text)
        label->setText(*text);
    label->setLineBreakMode(lineBreakMode);
    // Zero, the default, means no line limit, so the label grows with its text as far as its
    // constraints allow.
    label->setNumberOfLines(numberOfLines);
    return label;
}

std::shared_ptr<UIView> IOComponent::createView(std::shared_ptr<UIColor> color) {
    auto view = make<UIView>();
    view->setBackgroundColor(std::move(color));
    return view;
}

std::shared_ptr<Typorum::TypographyButton>
IOComponent::createTitleButton(const Typorum::Typography& typography, const std::string& title,
                               std::shared_ptr<UIColor> titleColor, std::shared_ptr<UIColor> backGroundColor,
                               UIControl::ContentHorizontalAlignment horizontalAlignment,
                               UIControl::ContentVerticalAlignment veritcalAlignment) {
    auto button = make<Typorum::TypographyButton>(typography);
    // Title and title colour are set for the normal state only; UIKit falls back to them in states
    // that have no value of their own.
    button->setTitle(title, UIControl::State::normal);
    button->setContentHorizontalAlignment(horizontalAlignment);
    button->setContentVerticalAlignment(veritcalAlignment);
    button->setTitleColor(std::move(titleColor), UIControl::State::normal);
    button->setBackgroundColor(std::move(backGroundColor));
    return button;
}

std::shared_ptr<UIButton> IOComponent::createCustomButton(std::shared_ptr<UIImage> image) {
    // A custom button draws the image as supplied, whereas a system button would treat it as a
    // template and tint it.
    auto button = UIButton::make(UIButton::ButtonType::custom);
    button->setImage(std::move(image), UIControl::State::normal);
    return button;
}

std::shared_ptr<UITableView>
IOComponent::createTableView(UITableView::Style style, std::shared_ptr<UIColor> backgroundColor,
                             std::optional<CGFloat> estimatedRowHeight, std::optional<CGFloat> rowHeight,
                             bool showHorizonatalIndicator, bool showVerticalIndicator,
                             UITableViewCell::SeparatorStyle seperatorStyle) {
    // The style is fixed at creation and cannot be changed later, so it has to be passed here. The
    // zero frame means the table has no size until the caller lays it out.
    auto tableView = make<UITableView>(CGRect{}, style);
    tableView->setShowsHorizontalScrollIndicator(showHorizonatalIndicator);
    tableView->setShowsVerticalScrollIndicator(showVerticalIndicator);
    tableView->setSeparatorStyle(seperatorStyle);
    tableView->setBackgroundColor(std::move(backgroundColor));
    // A height of 0 is a given value and is passed on. For the estimate, UIKit takes 0 as turning
    // estimation off, which is not the same as leaving the argument out.
    if (estimatedRowHeight)
        tableView->setEstimatedRowHeight(*estimatedRowHeight);
    if (rowHeight)
        tableView->setRowHeight(*rowHeight);
    return tableView;
}

std::shared_ptr<UICollectionView> IOComponent::createCollectionView(bool showHorizonatalIndicator,
                                                                    bool showVerticalIndicator) {
    // A collection view must be created with a layout object. The base class satisfies that but
    // positions no items, so cells appear only after the caller sets a concrete layout.
    auto collectionView = make<UICollectionView>(CGRect{}, std::make_shared<UICollectionViewLayout>());
    collectionView->setShowsVerticalScrollIndicator(showVerticalIndicator);
    collectionView->setShowsHorizontalScrollIndicator(showHorizonatalIndicator);
    return collectionView;
}

} // namespace VantraCore
