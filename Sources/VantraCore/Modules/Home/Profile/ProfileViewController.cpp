/*
 * Shows the view model's rows in a table above a log-out button. viewDidLoad() sets everything up
 * in one pass: it fills the view model, builds the views and constraints, then adds the
 * identifiers and the VoiceOver hint. After that the table pulls its row count and cells from the
 * view model's list. A log-out tap goes to the view model, and the back button goes to the
 * coordinator, which this screen keeps alive.
 */
#include "VantraCore/Modules/Home/Profile/ProfileViewController.h"

#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/Constants/CommonAppImages.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTSecondaryTableViewCell.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/PrimaryButton.h"
#include "VantraCore/Modules/Home/Profile/ProfileAccessibilityConstants.h"
#include "VantraCore/Modules/Home/Profile/ProfileConstants.h"
#include "VantraCore/Modules/Home/Profile/ProfileCoordinator.h"
#include "VantraCore/Modules/Home/Profile/ProfileViewModel.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"

using namespace UIKit;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

namespace VantraCore {

namespace {
// The unnamed namespace keeps this type apart from enums of the same name in other source files,
// so their RawValues specialisations don't collide.
enum class AutomationControl { logoutButton };
} // namespace

template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::logoutButton, "logoutButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

// Makes just the parts that don't need a shared pointer to this screen. None exists yet during
// construction, so the delegates and the button's target wait until viewDidLoad().
ProfileViewController::ProfileViewController(std::shared_ptr<ProfileCoordinator> coordinator)
    : backgroundImage_(IOComponent::createImageView(image(CommonAppImages::appBackground),
                                                    UIViewContentMode::scaleAspectFill)),
      profileTableView_(IOComponent::createTableView(UITableView::Style::grouped, UIColor::clear(),
                                                     Spacing::Vertical::extraExtraExtraLarge,
                                                     UITableView::automaticDimension)),
      viewModel_(std::make_shared<ProfileViewModel>()), coordinator_(std::move(coordinator)) {}

std::shared_ptr<ProfileViewController> ProfileViewController::sharedSelf() {
    return std::static_pointer_cast<ProfileViewController>(sharedFromThis());
}

// Made on first use because addTarget() needs sharedSelf(), which the constructor can't supply.
// buildHeirarchy() makes the first call; later steps read logoutButton_ directly.
const std::shared_ptr<PrimaryButton>& ProfileViewController::logoutButton() {
    if (!logoutButton_) {
        logoutButton_ = make<PrimaryButton>(PrimaryButtonType::large);
        logoutButton_->setTitle(localized(ProfileConstants::logout), UIControl::State::normal);
        logoutButton_->addTarget(sharedSelf(), &ProfileViewController::didTapLogout,
                                 UIControl::Event::touchUpInside);
    }
    return logoutButton_;
}

// The order matters: buildHeirarchy() creates the button and puts the views under one root, which
// the constraints need, and the last two steps dereference logoutButton_.
void ProfileViewController::viewDidLoad() {
    VTBaseViewController::viewDidLoad();
    additionalSetup();
    buildHeirarchy();
    buildConstraints();
    setupAutomationIdentifiers();
    setupForVoiceOver();
}

void ProfileViewController::additionalSetup() {
    setTitle(localized(ProfileConstants::profile));
    view()->setBackgroundColor(UIColor::white());
    profileTableView_->setDelegate(sharedSelf());
    profileTableView_->setDataSource(sharedSelf());
    registerCell<VTSecondaryTableViewCell>(*profileTableView_);
    // The one place where the rows are built. Nothing here rebuilds them or reloads the table
    // later, so a changed patient shows when the profile is opened anew.
    viewModel_->createProfileDataSource();
    // The button sits below the table in the root view (see the constraints), not in the table.
    if (auto navigation = navigationController())
        navigation->navigationBar()->setScrollEdgeAppearance(UINavigationBarAppearance());
}

// Later subviews lie in front, so the background has to be added first.
void ProfileViewController::buildHeirarchy() {
    view()->addSubview(backgroundImage_);
    view()->addSubview(profileTableView_);
    view()->addSubview(logoutButton());
}

// The table gets no height of its own: its top is tied to the root and its bottom meets the
// button's top, while the button hangs from the safe area's bottom. The table therefore takes
// whatever height is left.
void ProfileViewController::buildConstraints() {
    using PlinthUI::constrain;
    const auto root = view();
    constexpr auto equal = NSLayoutRelation::equal;
    constexpr auto buttonInset = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;
    PlinthUI::constrainEdges(backgroundImage_);
    PlinthUI::constrainEdges(profileTableView_, PlinthUI::EdgeSets::notBottom(), nullptr, equal,
                             PlinthUI::DirectionalInsets::all(Spacing::Horizontal::medium));
    PlinthUI::constrainBelow(logoutButton_, profileTableView_, equal, Spacing::Vertical::none);
    constrain(logoutButton_, YAxisAnchor::bottomAnchor, root->safeAreaLayoutGuide()->bottomAnchor(), equal,
              -Spacing::Vertical::large);
    constrain(logoutButton_, XAxisAnchor::leadingAnchor, root->leadingAnchor(), equal, buttonInset);
    // Trailing offsets count towards the trailing side, so the inset is negated here to move the
    // button's edge inwards by the same amount as on the leading side.
    constrain(logoutButton_, XAxisAnchor::trailingAnchor, root->trailingAnchor(), equal, -buttonInset);
}

void ProfileViewController::setupAutomationIdentifiers() {
    logoutButton_->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::logoutButton));
}

void ProfileViewController::setupForVoiceOver() {
    logoutButton_->setAccessibilityHint(localized(ProfileAccessibilityConstants::logoutButtonAH));
}

void ProfileViewController::backButtonAction(UIBarButtonItem& /*sender*/) {
    coordinator_->popViewController(sharedSelf());
}

void ProfileViewController::didTapLogout() {
    viewModel_->didTapLogout();
}

// Ignores the section and gives the full row count, which is eight once the view model has built
// its list.
std::int64_t ProfileViewController::numberOfRowsInSection(UITableView& /*tableView*/,
                                                          std::int64_t /*section*/) {
    return static_cast<std::int64_t>(viewModel_->dataSource().size());
}

std::shared_ptr<UITableViewCell> ProfileViewController::cellForRowAt(UITableView& tableView,
                                                                     const Foundation::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<VTSecondaryTableViewCell>(
        tableView.dequeueReusableCell(reuseIndentifier<VTSecondaryTableViewCell>(), indexPath));
    // A negative row turns into a huge unsigned number, so the single upper bound check below
    // rejects it too. With eight rows, 0 to 7 pass and 8 gets a plain empty cell, as does a
    // dequeued cell of another type.
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (!cell || row >= viewModel_->dataSource().size())
        return make<UITableViewCell>();
    cell->configure(viewModel_->dataSource()[row]);
    // The row number tells the cells apart for automation: the name row passes "0" and the address
    // row "7".
    cell->setupAutomationIdentifiers(std::to_string(indexPath.row()));
    return cell;
}

} // namespace VantraCore
