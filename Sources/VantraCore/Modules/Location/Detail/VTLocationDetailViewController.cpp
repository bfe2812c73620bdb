/*
 * Shows one location as a picture with a table scrolling over it. The table's header is
 * see-through down to the title, and scrolling changes the picture's height to match, so the two
 * appear joined. The view model supplies the rows, title, picture address and directions link, and
 * reports fetches through serviceStarted() and serviceEnded(), which switch between spinner and
 * table on the main queue. Taps in the contact row arrive here as its delegate, and going back is
 * passed to the coordinator.
 */
#include "VantraCore/Modules/Location/Detail/VTLocationDetailViewController.h"

#include "Foundation/DispatchQueue.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/NavigationBar/VTNavigationImageAssets.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/TitleButtonSectionHeaderData.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/TitleButtonSectionHeaderView.h"
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationContactTableViewCell.h"
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationDetailHeaderView.h"
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationDetailsTableViewCell.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailCoordinator.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailViewModel.h"
#include "VantraCore/Utilities/Extensions/MainQueueWork.h"
#include "VantraCore/Utilities/Extensions/UIApplicationExtensions.h"
#include "VantraCore/Utilities/Extensions/UIImageViewExtensions.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

#include <cmath>
#include <limits>

using namespace UIKit;

namespace VantraCore {

namespace {

// Private to this source; the cells' sources use the same enum name for their own controls.
enum class AutomationControl { topImage, backButton };

// The picture's share of the screen's height at rest.
constexpr CGFloat imageHeightRatio = 0.26;
// The round back button's side, and its place over the picture.
constexpr CGFloat backButtonSide = Spacing::Vertical::large + Spacing::Vertical::mediumSmall;
// Measured from the root view's top edge, not from the safe area.
constexpr CGFloat backButtonTop = Spacing::Vertical::extraLarge + Spacing::Vertical::mediumSmall;
constexpr CGFloat backButtonLeading = Spacing::Horizontal::small + Spacing::Horizontal::extraExtraSmall;

} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::topImage, "topImage"},
        {AutomationControl::backButton, "backButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using PlinthUI::constrain;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

// imageDefaultHeight_ is measured once, here, and then used for the picture's height, the title's
// offset and the scroll formula. The three must share one value or the title would drift from the
// picture's edge. On a screen 800 points high it is 0.26 × 800 = 208.
VTLocationDetailViewController::VTLocationDetailViewController(
    std::shared_ptr<VTLocationDetailViewModel> viewModel,
    std::shared_ptr<VTLocationDetailCoordinator> coordinator)
    : imageDefaultHeight_(imageHeightRatio * UIScreen::main().bounds().size.height),
      viewModel_(std::move(viewModel)), coordinator_(std::move(coordinator)),
      tableHeaderView_(IOComponent::createView(UIColor::clear())) {}

std::shared_ptr<VTLocationDetailViewController> VTLocationDetailViewController::sharedSelf() {
    return std::static_pointer_cast<VTLocationDetailViewController>(sharedFromThis());
}

void VTLocationDetailViewController::viewDidLoad() {
    VTBaseViewController::viewDidLoad();
    buildUI();
}

// Creates the views first, since the steps called at the end dereference them. Within those steps,
// the hierarchy must precede the constraints, and the constraints must precede additionalSetup(),
// which makes this object the table's delegate and so starts scroll callbacks that use the height
// constraint.
void VTLocationDetailViewController::buildUI() {
    const auto self = sharedSelf();
    topImage_ = make<UIImageView>();
    topImage_->setBackgroundColor(VantraColor::lightAccent());
    topImage_->setContentMode(UIViewContentMode::scaleAspectFill);
    // Aspect fill can draw beyond the view's frame; without clipping, the picture would spill
    // under the title as it shrinks.
    topImage_->setClipsToBounds(true);
    headerTitleView_ = make<VTLocationDetailHeaderView>();
    backButton_ = IOComponent::createCustomButton(
        image(VTNavigationImageAssets::back)->withTintColor(VantraColor::dark()));
    backButton_->setBackgroundColor(VantraColor::white()->withAlphaComponent(0.7));
    backButton_->addTarget(self, &VTLocationDetailViewController::didSelectBackButton,
                           UIControl::Event::touchUpInside);
    activityLoader_ =
        IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large, VantraColor::primary());
    // The clear background lets the picture behind the table show through.
    tableView_ = IOComponent::createTableView(UITableView::Style::grouped, UIColor::clear(),
                                              Spacing::Vertical::extraLarge, UITableView::automaticDimension);

    buildHeirarchy();
    buildConstraints();
    additionalSetup();
    registerCells();
    setupAutomationIdentifiers();
    setupForVoiceOver();
}

// Later subviews lie on top. The table covers the picture, and the back button must come after the
// table, which reaches the top of the screen and would otherwise take its taps. The spinner comes
// last so that nothing hides it.
void VTLocationDetailViewController::buildHeirarchy() {
    tableHeaderView_->addSubview(headerTitleView_);
    const auto root = view();
    root->addSubview(topImage_);
    root->addSubview(tableView_);
    root->addSubview(backButton_);
    root->addSubview(activityLoader_);
}

void VTLocationDetailViewController::buildConstraints() {
    const auto root = view();
    constexpr auto equal = NSLayoutRelation::equal;

    PlinthUI::constrainEdges(topImage_, PlinthUI::EdgeSets::notBottom(), root);
    // Kept in a member because scrollViewDidScroll() changes its constant; the bottom edge is left
    // unpinned above so that this alone decides the height.
    headerImageHeightConstraint_ = constrain(topImage_, DimensionAnchor::heightAnchor, imageDefaultHeight_);

    constrain(backButton_, YAxisAnchor::topAnchor, root->topAnchor(), equal, backButtonTop);
    constrain(backButton_, XAxisAnchor::leadingAnchor, root->leadingAnchor(), equal, backButtonLeading);
    constrain(backButton_, DimensionAnchor::heightAnchor, backButtonSide);
    constrain(backButton_, DimensionAnchor::widthAnchor, backButtonSide);

    constrain(tableView_, YAxisAnchor::topAnchor, root->topAnchor());
    constrain(tableView_, XAxisAnchor::leadingAnchor, root->leadingAnchor());
    constrain(tableView_, XAxisAnchor::trailingAnchor, root->trailingAnchor());
    // The bottom follows the layout margins, unlike the other three edges, which reach the root
    // view's own.
    constrain(tableView_, YAxisAnchor::bottomAnchor, root->layoutMarginsGuide()->bottomAnchor());

    PlinthUI::constrainCenter(activityLoader_, PlinthUI::Center::all(), root);

    // The picture behind the table shows through the header's empty upper part.
    PlinthUI::constrainEdges(headerTitleView_, PlinthUI::EdgeSets::notTop(), tableHeaderView_);
    // Leaves an empty band as high as the picture at rest. The header's total height is this band
    // plus the title view.
    constrain(headerTitleView_, YAxisAnchor::topAnchor, tableHeaderView_->topAnchor(), equal,
              imageDefaultHeight_);
}

void VTLocationDetailViewController::additionalSetup() {
    view()->setBackgroundColor(UIColor::white());
    tableView_->setDataSource(sharedSelf());
    tableView_->setDelegate(sharedSelf());
    // The header is attached before its title is set; its height is settled later, in
    // viewDidLayoutSubviews().
    tableView_->setTableHeaderView(tableHeaderView_);
    setImageForTopImageView();
    updateHeaderTitle();
}

// Dequeuing a type that was not registered fails, so this has to be done before the table asks for
// its first row.
void VTLocationDetailViewController::registerCells() {
    registerHeaderFooterView<TitleButtonSectionHeaderView>(*tableView_);
    registerCell<VTLocationContactTableViewCell>(*tableView_);
    registerCell<VTLocationDetailsTableViewCell>(*tableView_);
}

void VTLocationDetailViewController::setupAutomationIdentifiers() {
    topImage_->setAccessibilityIdentifier(VantraCore::accessibilityIdentifier(AutomationControl::topImage));
    backButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::backButton));
}

void VTLocationDetailViewController::setupForVoiceOver() {
    backButton_->setIsAccessibilityElement(true);
    backButton_->setAccessibilityHint(localized(VTLocationDetailAccessibilityConstants::backButtonAH));
}

void VTLocationDetailViewController::viewDidLayoutSubviews() {
    VTBaseViewController::viewDidLayoutSubviews();
    // A layout pass can come before buildUI() has run. The back button is created before the
    // table, so a non-null table means the button exists too.
    if (!tableView_)
        return;
    // A table does not resize its header view through Auto Layout on its own, so the header is
    // fitted again on each pass.
    layoutTableHeaderView(*tableView_);
    backButton_->layer()->setMasksToBounds(true);
    // Half the height makes a circle because width and height are both backButtonSide. It is set
    // here since the bounds are not known until layout has run.
    backButton_->layer()->setCornerRadius(backButton_->bounds().size.height / 2);
}

// Called once on load and again after a fetch, as the location may be absent the first time.
void VTLocationDetailViewController::setImageForTopImageView() {
    const auto& location = viewModel_->locationData();
    const std::string url = location ? location->locationImageURL() : "";
    // Without a usable address the picture's background colour shows.
    VantraCore::setImage(*topImage_, url.empty() ? std::nullopt : std::optional(url), nullptr);
}

// Passes no type, so the type label stays hidden on this screen. The title can change the header's
// height, so a layout of the table header has to follow.
void VTLocationDetailViewController::updateHeaderTitle() {
    headerTitleView_->config(viewModel_->locationName(), std::nullopt);
}

// Hides the table but not the picture or back button, which are its siblings, so the user can
// still leave while a fetch runs. The queued work uses views made in buildUI(), so the view must
// be loaded by the time it runs.
void VTLocationDetailViewController::serviceStarted() {
    onMainQueue<VTLocationDetailViewController>(sharedSelf(), [](VTLocationDetailViewController& self) {
        self.tableView_->setHidden(true);
        self.activityLoader_->startAnimating();
    });
}

// Takes no result and simply reads everything again from the view model, showing whatever it holds
// by then.
void VTLocationDetailViewController::serviceEnded() {
    onMainQueue<VTLocationDetailViewController>(sharedSelf(), [](VTLocationDetailViewController& self) {
        self.tableView_->setHidden(false);
        self.updateHeaderTitle();
        // Must follow the title update, because the header's height depends on whether a name is
        // shown and how much room it takes.
        layoutTableHeaderView(*self.tableView_);
        self.tableView_->reloadData();
        self.setImageForTopImageView();
        self.activityLoader_->stopAnimating();
    });
}

void VTLocationDetailViewController::didSelectBackButton() {
    coordinator_->popViewController(sharedSelf());
}

// Called by the contact row. When no link can be made, the tap does nothing.
void VTLocationDetailViewController::didSelectDirection() {
    if (auto url = viewModel_->getDirectionURL())
        UIApplication::shared().open(*url);
}

// Dials the record's own telecom value and not the button's title, which the cell takes from
// phoneNumber(). Without a location or a telecom value nothing happens.
void VTLocationDetailViewController::didSelctPhoneNumber() {
    const auto& location = viewModel_->locationData();
    const auto telecom = location ? location->telecom.get() : std::nullopt;
    if (telecom)
        callNumber(UIApplication::shared(), *telecom);
}

std::int64_t VTLocationDetailViewController::numberOfSections(UITableView& /*tableView*/) {
    return viewModel_->numberOfSections();
}

// The section is ignored because the view model gives one row count for all of them.
std::int64_t VTLocationDetailViewController::numberOfRowsInSection(UITableView& /*tableView*/,
                                                                   std::int64_t /*section*/) {
    return viewModel_->numberOfRowsInSections();
}

// The section's kind picks the cell type, and the view model itself serves as the data for both
// kinds.
std::shared_ptr<UITableViewCell>
VTLocationDetailViewController::cellForRowAt(UITableView& tableView, const Foundation::IndexPath& indexPath) {
    switch (viewModel_->data(indexPath)) {
    case VTLocationDetailCellType::address: {
        auto cell = dequeueReusableCell<VTLocationContactTableViewCell>(tableView, indexPath);
        cell->config(*viewModel_);
        // Set on each dequeue, because config() does not set it and a newly made cell has no
        // delegate.
        cell->setDelegate(sharedSelf());
        return cell;
    }
    case VTLocationDetailCellType::details: {
        auto cell = dequeueReusableCell<VTLocationDetailsTableViewCell>(tableView, indexPath);
        cell->config(*viewModel_);
        return cell;
    }
    }
    // Reached only if the kind is neither of the two enumerators. The switch has no default, so a
    // compiler can warn when a new kind is left out.
    return make<UITableViewCell>();
}

std::shared_ptr<UIView> VTLocationDetailViewController::viewForHeaderInSection(UITableView& tableView,
                                                                               std::int64_t section) {
    auto header = dequeueReusableHeaderFooterView<TitleButtonSectionHeaderView>(tableView);
    // Asks about row 0 to learn the section's kind, which relies on a section not mixing kinds.
    const auto kind = viewModel_->data(Foundation::IndexPath(0, section));
    header->titleLabel()->setTypography(VantraTypography::header5());
    header->configure(TitleButtonSectionHeaderData(VantraCore::title(kind), std::nullopt));
    return header;
}

std::optional<CGFloat> VTLocationDetailViewController::heightForHeaderInSection(UITableView& /*tableView*/,
                                                                                std::int64_t /*section*/) {
    return UITableView::automaticDimension;
}

// For a floating-point type, min() is the smallest positive normal value and not a negative
// number, so the footer is too thin to see.
std::optional<CGFloat> VTLocationDetailViewController::heightForFooterInSection(UITableView& /*tableView*/,
                                                                                std::int64_t /*section*/) {
    // The smallest height a grouped table does not replace by its default footer space.
    return std::numeric_limits<CGFloat>::min();
}

// Keeps the picture's lower edge level with the title's top. With a resting height of 208,
// scrolling up by 50 gives 158, and pulling down by 40 (offset -40) stretches it to 248.
void VTLocationDetailViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    // The constraint is null until buildConstraints() has run.
    if (!headerImageHeightConstraint_)
        return;
    const CGFloat height = imageDefaultHeight_ - scrollView.contentOffset().y;
    // Once the title has passed the top, the difference is negative: an offset of 300 gives -92,
    // which becomes 0, as a height cannot be below zero. A result that is not a number also
    // becomes 0, since a plain comparison with zero would let it through.
    headerImageHeightConstraint_->setConstant(std::isnan(height) || height < 0 ? 0 : height);
}

} // namespace VantraCore
