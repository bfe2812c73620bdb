/*
 * Shows the view model's about and location rows in one collection view through a diffable data
 * source, with a back button and a schedule button laid over the same root view. viewDidLoad()
 * creates the views, the data source and its providers, shows a first snapshot and only then
 * starts the fetch, since later steps use what earlier ones made. The loading callbacks queue
 * their work on the main queue, and serviceEnded() rebuilds the rows and updates the schedule
 * button. The about section's fold is kept in the data source alone. Taps go to the view model or
 * the coordinator.
 */
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewController.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/String.h"
#include "PlinthUI/Extensions/DirectionalInsets.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "UIKit/NSCollectionLayoutSection.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UICollectionViewCompositionalLayout.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationController.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"
#include "VantraCore/Modules/Common/CompositionalLayout.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/NavigationBar/VTNavigationImageAssets.h"
#include "VantraCore/Modules/Common/Views/PrimaryButton.h"
#include "VantraCore/Modules/Practitioner/Cells/VTPractitionerAboutCollectionViewCell.h"
#include "VantraCore/Modules/Practitioner/Cells/VTPractitionerHeaderReusableView.h"
#include "VantraCore/Modules/Practitioner/Cells/VTPractitionerLocationCollectionViewCell.h"
#include "VantraCore/Modules/Practitioner/Cells/VTPrimaryCollectionViewCell.h"
#include "VantraCore/Modules/Practitioner/Cells/VTTitleCollectionViewCell.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailAccessibility.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailConstants.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailCoordinator.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewModel.h"
#include "VantraCore/Utilities/Extensions/UICollectionViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/ImageLoader.h"

#include <string>

namespace VantraCore {

namespace {
enum class AutomationControl { backButton, scheduleButton };

struct Constants {
    // Every row's estimate: each one sizes itself from its cell.
    static constexpr UIKit::CGFloat cellEstimatedHeight = 2;
};

// A dequeued cell of the type, configured, with its row's identifiers: section and row in
// decimal ("1-2").
template <class Cell, class Configure>
std::shared_ptr<UIKit::UICollectionViewCell> configuredCell(UIKit::UICollectionView& collectionView,
                                                            const Foundation::IndexPath& indexPath,
                                                            Configure&& configure) {
    // The cell type must have been registered in registerCells() before the first dequeue.
    auto cell = dequeueReusableCell<Cell>(collectionView, indexPath);
    // Runs before this function returns, so callers can pass lambdas that capture their arguments
    // by reference.
    configure(*cell);
    // Written on each dequeue, because a reused cell would otherwise keep the identifiers of the
    // row it showed before.
    cell->setupAutomationIdentifiers(std::to_string(indexPath.section()) + "-" +
                                     std::to_string(indexPath.item()));
    return cell;
}
} // namespace

// Stands outside the unnamed namespace because a specialization has to be declared in a namespace
// enclosing its template. A new control needs its own entry here.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::backButton, "backButton"},
        {AutomationControl::scheduleButton, "scheduleButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using PlinthUI::constrain;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;
using UIKit::NSCollectionLayoutDimension;
using UIKit::NSLayoutRelation;
using SectionType = VTPractitionerDetailSectionType;

// Only stores the two objects. The view getters that call self() cannot be used here, because no
// shared_ptr owns the controller until construction has finished.
VTPractitionerDetailViewController::VTPractitionerDetailViewController(
    std::shared_ptr<VTPractitionerDetailViewModel> viewModel,
    std::shared_ptr<VTPractitionerDetailCoordinator> coordinator)
    : coordinator_(std::move(coordinator)), viewModel_(std::move(viewModel)) {}

// Shares ownership with the existing owners instead of starting a second count. The static cast is
// enough because the object is known to be of this class.
std::shared_ptr<VTPractitionerDetailViewController> VTPractitionerDetailViewController::self() {
    return std::static_pointer_cast<VTPractitionerDetailViewController>(shared_from_this());
}

// Built on first use and then kept, as the other view getters do, so registration, constraints and
// the data source all act on one view. createLayout() runs here while dataSource_ is still null,
// which its section provider allows for.
const std::shared_ptr<UIKit::UICollectionView>& VTPractitionerDetailViewController::collectionView() {
    if (!collectionView_) {
        collectionView_ = IOComponent::createCollectionView(false, false);
        collectionView_->setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleWidth |
                                             UIKit::UIViewAutoresizing::flexibleHeight);
        collectionView_->setCollectionViewLayout(createLayout());
        collectionView_->setBackgroundColor(UIKit::UIColor::white());
    }
    return collectionView_;
}

const std::shared_ptr<UIKit::UIButton>& VTPractitionerDetailViewController::backButton() {
    if (!backButton_) {
        backButton_ = IOComponent::createCustomButton(
            image(VTNavigationImageAssets::back)->withTintColor(VantraColor::dark()));
        backButton_->addTarget(self(), &VTPractitionerDetailViewController::didSelectBackButton,
                               UIKit::UIControl::Event::touchUpInside);
        // Partly see-through, as the button lies over the list, whose top is pinned to the top of
        // the screen.
        backButton_->setBackgroundColor(VantraColor::white()->withAlphaComponent(0.7));
    }
    return backButton_;
}

const std::shared_ptr<UIKit::UIActivityIndicatorView>& VTPractitionerDetailViewController::activityLoader() {
    if (!activityLoader_)
        activityLoader_ = IOComponent::createActivityIndicator(UIKit::UIActivityIndicatorView::Style::large,
                                                               VantraColor::primary());
    return activityLoader_;
}

const std::shared_ptr<PrimaryButton>& VTPractitionerDetailViewController::scheduleAppointmentButton() {
    if (!scheduleAppointmentButton_) {
        scheduleAppointmentButton_ = UIKit::make<PrimaryButton>(PrimaryButtonType::large);
        // Uppercased after localization, so it is the translated text that changes case and not
        // the lookup key.
        scheduleAppointmentButton_->setTitle(
            Foundation::String::uppercased(localized(VTPractitionerDetailConstants::scheduleAppointment)),
            UIKit::UIControl::State::normal);
        scheduleAppointmentButton_->addTarget(
            self(), &VTPractitionerDetailViewController::didSelectscheduleAppointmentButton,
            UIKit::UIControl::Event::touchUpInside);
        // Shown once the locations have loaded, if the practitioner takes appointments.
        scheduleAppointmentButton_->setHidden(true);
    }
    return scheduleAppointmentButton_;
}

void VTPractitionerDetailViewController::viewDidLoad() {
    VTBaseViewController::viewDidLoad();
    view()->setBackgroundColor(UIKit::UIColor::white());
    collectionView()->setDelegate(self());
    // Registers the cells and the header before the data source below can ask for one.
    buildScreen();
    collectionViewDataSource();
    // This and the next call dereference dataSource_, so they have to follow
    // collectionViewDataSource().
    viewForSupplementaryElement();
    sectionSnapshotHandlers();
    // Lays down the sections and whatever the view model already holds, so the screen has its
    // structure while the fetch runs. Later calls find the sections in place and replace only
    // their rows.
    updateSnapshot();
    // Comes last so that a callback from the fetch finds the views and the data source ready.
    viewModel_->fetchPractitionerDetails();
}

// Hides the bar on each appearance and not once at load, since another screen in the same
// navigation stack may have shown it in between. Without a navigation controller there is nothing
// to hide.
void VTPractitionerDetailViewController::viewWillAppear(bool animated) {
    VTBaseViewController::viewWillAppear(animated);
    if (auto navigationController = this->navigationController())
        navigationController->setNavigationBarHidden(true, true);
}

void VTPractitionerDetailViewController::viewDidLayoutSubviews() {
    VTBaseViewController::viewDidLayoutSubviews();
    backButton()->layer()->setMasksToBounds(true);
    // The frame has its size only after layout, so the radius is set here and not where the button
    // is made. Height and width are constrained to the same length, so half the height gives a
    // circle: a side of 40 would give a radius of 20.
    backButton()->layer()->setCornerRadius(backButton()->frame().height() / 2);
}

void VTPractitionerDetailViewController::buildScreen() {
    registerCells();
    registerHeaderAndFooterViews();
    // The views have to share an ancestor before constraints between them can be activated, so the
    // hierarchy comes before the constraints.
    buildHeirarchy();
    buildConstraints();
    setupAutomationIdentifiers();
    setupForVoiceOver();
}

// Each type here is dequeued by one of the create...Cell() methods. A new kind of row needs its
// cell registered here too, as UIKit raises an exception when an unregistered identifier is
// dequeued.
void VTPractitionerDetailViewController::registerCells() {
    registerCell<VTPractitionerLocationCollectionViewCell>(*collectionView());
    registerCell<VTPrimaryCollectionViewCell>(*collectionView());
    registerCell<VTTitleCollectionViewCell>(*collectionView());
    registerCell<VTPractitionerAboutCollectionViewCell>(*collectionView());
}

void VTPractitionerDetailViewController::registerHeaderAndFooterViews() {
    registerView<VTPractitionerHeaderReusableView>(*collectionView(), UIKit::elementKindSectionHeader);
}

void VTPractitionerDetailViewController::buildHeirarchy() {
    view()->addSubview(collectionView());
    view()->addSubview(backButton());
    view()->addSubview(scheduleAppointmentButton());
    view()->addSubview(activityLoader());
    // Later subviews are drawn over earlier ones, so this lifts the schedule button above the
    // activity loader, which was added after it.
    view()->bringSubviewToFront(scheduleAppointmentButton());
}

void VTPractitionerDetailViewController::buildConstraints() {
    collectionViewConstraints();
    buildBackButtonConstraints();
    activityLoaderConstraints();
    scheduleAppointmentButtonConstraints();
}

void VTPractitionerDetailViewController::collectionViewConstraints() {
    const auto& root = view();
    constrain(collectionView(), YAxisAnchor::topAnchor, root->topAnchor(), NSLayoutRelation::equal,
              Spacing::Vertical::none);
    // The list ends at the schedule button's top and not at the root's bottom, so the two never
    // overlap while the button shows. The negative constant leaves a gap: with a spacing of 8 and
    // a button top at 700, the list ends at 692. The constraint is kept because
    // updateScheduleButton() changes its constant.
    collectionBottomConstraint_ =
        constrain(collectionView(), YAxisAnchor::bottomAnchor, scheduleAppointmentButton()->topAnchor(),
                  NSLayoutRelation::equal, -Spacing::Vertical::mediumSmall);
    constrain(collectionView(), XAxisAnchor::leadingAnchor, root->leadingAnchor(), NSLayoutRelation::equal,
              Spacing::Horizontal::none);
    constrain(collectionView(), XAxisAnchor::trailingAnchor, root->trailingAnchor(), NSLayoutRelation::equal,
              Spacing::Horizontal::none);
}

void VTPractitionerDetailViewController::buildBackButtonConstraints() {
    const auto& root = view();
    constrain(backButton(), XAxisAnchor::leadingAnchor, root->leadingAnchor(), NSLayoutRelation::equal,
              Spacing::Horizontal::small + Spacing::Horizontal::extraExtraSmall);
    constrain(backButton(), YAxisAnchor::topAnchor, root->topAnchor(), NSLayoutRelation::equal,
              Spacing::Vertical::extraLarge + Spacing::Vertical::mediumSmall);
    // One length serves both dimensions; viewDidLayoutSubviews() relies on the square to draw a
    // circle.
    const auto side = Spacing::Vertical::large + Spacing::Vertical::mediumSmall;
    constrain(backButton(), DimensionAnchor::heightAnchor, side);
    constrain(backButton(), DimensionAnchor::widthAnchor, side);
}

void VTPractitionerDetailViewController::activityLoaderConstraints() {
    PlinthUI::constrainCenter(activityLoader(), PlinthUI::Center::all(), view());
}

void VTPractitionerDetailViewController::scheduleAppointmentButtonConstraints() {
    const auto& root = view();
    PlinthUI::constrainEdges(scheduleAppointmentButton(), UIKit::NSDirectionalRectEdge::bottom(),
                             root->layoutMarginsGuide(), NSLayoutRelation::equal,
                             PlinthUI::DirectionalInsets::all(Spacing::Vertical::large));
    PlinthUI::constrainCenter(scheduleAppointmentButton(), PlinthUI::Center::x(), root);
    // Fixed from the screen's width now; a later resize keeps it.
    constrain(scheduleAppointmentButton(), DimensionAnchor::widthAnchor,
              root->frame().width() - 2 * (Spacing::Vertical::medium + Spacing::Vertical::extraSmall));
    // Kept so that updateScheduleButton() can bring the height down to 0 and back. That method
    // repeats this sum, so the two have to be changed together or the button would change size
    // after loading.
    appointmentButtonHeightConstraint_ =
        constrain(scheduleAppointmentButton(), DimensionAnchor::heightAnchor,
                  Spacing::Vertical::extraLarge + Spacing::Vertical::extraSmall);
}

void VTPractitionerDetailViewController::setupAutomationIdentifiers() {
    backButton()->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::backButton));
    scheduleAppointmentButton()->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::scheduleButton));
}

void VTPractitionerDetailViewController::setupForVoiceOver() {
    backButton()->setAccessibilityHint(localized(VTPractitionerDetailAccessibility::backButtonAH));
    scheduleAppointmentButton()->setAccessibilityHint(
        localized(VTPractitionerDetailAccessibility::scheduleButtonAH));
}

std::shared_ptr<UIKit::UICollectionViewLayout> VTPractitionerDetailViewController::createLayout() {
    // Held weakly because the controller owns the collection view, which owns the layout, which
    // owns this closure. A strong pointer would close the circle and the controller would never be
    // released.
    std::weak_ptr<VTPractitionerDetailViewController> weakSelf = self();
    return std::make_shared<UIKit::UICollectionViewCompositionalLayout>(
        [weakSelf](std::int64_t sectionIndex, const UIKit::NSCollectionLayoutEnvironment&)
            -> std::shared_ptr<UIKit::NSCollectionLayoutSection> {
            auto self = weakSelf.lock();
            if (!self)
                return nullptr;
            // The kind comes from the section shown at that index; one the data source does not
            // know (yet) is laid out plainly.
            const auto section =
                self->dataSource_ ? self->dataSource_->sectionIdentifier(sectionIndex) : std::nullopt;
            // Only the about section gets the image header. An empty optional compares unequal to
            // about, so an unknown section yields false and is laid out without one.
            return createLocationsCollectionLayoutSection(section == SectionType::about);
        });
}

// Serves both sections, whatever its name suggests. Each group holds one full-width item, and item
// and group carry the same estimated height, so the rows stack in a single column and each takes
// the height its cell asks for.
std::shared_ptr<UIKit::NSCollectionLayoutSection>
VTPractitionerDetailViewController::createLocationsCollectionLayoutSection(bool isNeedSupplementaryItems) {
    auto item = CompositionalLayout::createItem(
        NSCollectionLayoutDimension::fractionalWidth(1.0),
        NSCollectionLayoutDimension::estimated(Constants::cellEstimatedHeight), Spacing::Horizontal::none);
    auto group = CompositionalLayout::createGroup(
        CompositionalGroupAlignment::vertical, NSCollectionLayoutDimension::fractionalWidth(1.0),
        NSCollectionLayoutDimension::estimated(Constants::cellEstimatedHeight), {item});
    auto section = UIKit::NSCollectionLayoutSection::make(group);
    if (isNeedSupplementaryItems)
        section->setBoundarySupplementaryItems({supplementaryHeaderItem()});
    return section;
}

// The height of 40 is only an estimate that the header's own layout replaces. The kind has to
// match the one registered in registerHeaderAndFooterViews() and tested in
// viewForSupplementaryElement(), or the header would not be supplied.
std::shared_ptr<UIKit::NSCollectionLayoutBoundarySupplementaryItem>
VTPractitionerDetailViewController::supplementaryHeaderItem() {
    return UIKit::NSCollectionLayoutBoundarySupplementaryItem::make(
        {NSCollectionLayoutDimension::fractionalWidth(1.0), NSCollectionLayoutDimension::estimated(40)},
        UIKit::elementKindSectionHeader, UIKit::NSRectAlignment::top);
}

void VTPractitionerDetailViewController::collectionViewDataSource() {
    std::weak_ptr<VTPractitionerDetailViewController> weakSelf = self();
    // The closure is weak for the same reason as the layout's: the controller owns the data source
    // that stores it.
    dataSource_ = DataSource::make(
        collectionView(),
        [weakSelf](UIKit::UICollectionView&, const Foundation::IndexPath& indexPath,
                   const ListItem& listItem) -> std::shared_ptr<UIKit::UICollectionViewCell> {
            auto self = weakSelf.lock();
            if (!self)
                return nullptr;
            // The header test has to come first: sectionItem() is dereferenced right after it,
            // relying on an item without a header section to hold a row.
            if (const auto* header = listItem.headerSection())
                return self->createHeaderCell(indexPath, *header);
            const auto& item = *listItem.sectionItem();
            // The section kind is tested before the paragraph flag, so a location row gets the
            // location cell whatever its flag says. An about row gets the paragraph cell if
            // isAboutDescription is set and the title-and-text cell if not.
            if (item.sectionType == SectionType::locations)
                return self->createLocationCell(indexPath, item);
            if (item.isAboutDescription)
                return self->createAboutDescriptionCell(indexPath, item);
            return self->createAboutSectionsCell(indexPath, item);
        });
}

std::shared_ptr<UIKit::UICollectionViewCell>
VTPractitionerDetailViewController::createHeaderCell(const Foundation::IndexPath& indexPath,
                                                     const VTPractitionerDetailSection& headerItem) {
    return configuredCell<VTTitleCollectionViewCell>(*collectionView(), indexPath, [&](auto& cell) {
        cell.configure(headerItem);
        // A reused cell keeps the turn of the header it showed last.
        cell.updateArrowImage(isAboutExpanded());
    });
}

std::shared_ptr<UIKit::UICollectionViewCell>
VTPractitionerDetailViewController::createLocationCell(const Foundation::IndexPath& indexPath,
                                                       const VTPractitionerDetailSectionItem& item) {
    return configuredCell<VTPractitionerLocationCollectionViewCell>(
        *collectionView(), indexPath, [&](auto& cell) { cell.configData(item); });
}

std::shared_ptr<UIKit::UICollectionViewCell>
VTPractitionerDetailViewController::createAboutDescriptionCell(const Foundation::IndexPath& indexPath,
                                                               const VTPractitionerDetailSectionItem& item) {
    return configuredCell<VTPractitionerAboutCollectionViewCell>(*collectionView(), indexPath,
                                                                 [&](auto& cell) { cell.configData(item); });
}

std::shared_ptr<UIKit::UICollectionViewCell>
VTPractitionerDetailViewController::createAboutSectionsCell(const Foundation::IndexPath& indexPath,
                                                            const VTPractitionerDetailSectionItem& item) {
    return configuredCell<VTPrimaryCollectionViewCell>(*collectionView(), indexPath,
                                                       [&](auto& cell) { cell.configure(item); });
}

void VTPractitionerDetailViewController::viewForSupplementaryElement() {
    std::weak_ptr<VTPractitionerDetailViewController> weakSelf = self();
    dataSource_->setSupplementaryViewProvider(
        [weakSelf](UIKit::UICollectionView&, const std::string& kind, const Foundation::IndexPath& indexPath)
            -> std::shared_ptr<UIKit::UICollectionReusableView> {
            auto self = weakSelf.lock();
            // A blank view stands in for an unknown kind or a controller that is gone, because
            // UIKit expects a view here and not null.
            if (!self || kind != UIKit::elementKindSectionHeader)
                return UIKit::make<UIKit::UICollectionReusableView>();
            return self->createImageHeaderView(kind, indexPath);
        });
}

std::shared_ptr<UIKit::UICollectionReusableView>
VTPractitionerDetailViewController::createImageHeaderView(const std::string& kind,
                                                          const Foundation::IndexPath& indexPath) {
    // The cast gives null if the dequeued view is of another type, and the blank view below is
    // returned instead.
    auto header = std::dynamic_pointer_cast<VTPractitionerHeaderReusableView>(
        collectionView()->dequeueReusableSupplementaryView(
            kind, reuseIndentifier<VTPractitionerHeaderReusableView>(), indexPath));
    if (!header)
        return UIKit::make<UIKit::UICollectionReusableView>();
    // Read from the view model each time a header is dequeued, so it shows what the view model
    // holds at that moment.
    header->configData(viewModel_->practitionerDetailsHeaderViewData());
    return header;
}

void VTPractitionerDetailViewController::sectionSnapshotHandlers() {
    std::weak_ptr<VTPractitionerDetailViewController> weakSelf = self();
    DataSource::SectionSnapshotHandlers handlers;
    // Both handlers run before the fold changes, when isAboutExpanded() would still give the old
    // state. That is why the new state is passed as a plain false or true.
    handlers.willCollapseItem = [weakSelf](const ListItem&) {
        if (auto self = weakSelf.lock())
            self->updateArrow(false);
    };
    handlers.willExpandItem = [weakSelf](const ListItem&) {
        if (auto self = weakSelf.lock())
            self->updateArrow(true);
    };
    dataSource_->setSectionSnapshotHandlers(std::move(handlers));
}

void VTPractitionerDetailViewController::updateArrow(bool isExpanded) {
    // The about section's header is the list's first item, the only row that folds.
    if (auto cell = std::dynamic_pointer_cast<VTTitleCollectionViewCell>(
            collectionView()->cellForItem(Foundation::IndexPath(0, 0))))
        cell->updateArrowImage(isExpanded);
}

// Finds the first root item that has children and returns its state. A section with no rows yet,
// or with only childless roots, counts as expanded, so the first updateSnapshot() does not
// collapse anything. dataSource_ must be set.
bool VTPractitionerDetailViewController::isAboutExpanded() const {
    const auto about = dataSource_->snapshot(SectionType::about);
    for (const auto& header : about.rootItems())
        if (about.hasChildren(header))
            return about.isExpanded(header);
    return true;
}

void VTPractitionerDetailViewController::updateSnapshot() {
    // The data source is made in viewDidLoad(), so a call that comes earlier has nothing to
    // update.
    if (!dataSource_)
        return;
    // The sections are laid down once. Applying them again empty would drop every row and
    // shrink the content to the header, losing the patient's place, before the rows come back.
    auto sections = viewModel_->createDataSnapShot();
    // On the first pass the data source has no sections, the lists differ and the sections are
    // applied. On later passes with the same sections in the same order this is skipped.
    if (dataSource_->snapshot().sectionIdentifiers() != sections.sectionIdentifiers())
        dataSource_->apply(std::move(sections), true);
    // A fold the patient made while the locations loaded stays, and the arrow shows it. The
    // rows are made anew (each has an identity of its own), so the fold is carried over.
    auto about = viewModel_->createAboutSectionSnapShot();
    // Has to be read before the apply below, which replaces the outline that holds the patient's
    // fold. If the patient closed the section during loading, this reads false, the new outline is
    // collapsed too, and the last line sets the arrow to closed.
    if (!isAboutExpanded())
        about.collapse(about.rootItems());
    // Applied without animation: with new identities the old rows count as removed and the new
    // ones as added, so an animated change would move the whole section even where the text is the
    // same.
    dataSource_->apply(about, SectionType::about, false);
    dataSource_->apply(viewModel_->createLocationSectionSnapShot(), SectionType::locations, false);
    updateArrow(isAboutExpanded());
}

void VTPractitionerDetailViewController::serviceStarted() {
    std::weak_ptr<VTPractitionerDetailViewController> weakSelf = self();
    // UIKit views may be touched only on the main thread, and the loader may even be created
    // inside this block. The weak pointer lets a controller that was closed meanwhile go away, and
    // the block then does nothing.
    Foundation::DispatchQueue::main().async([weakSelf] {
        if (auto self = weakSelf.lock())
            self->activityLoader()->startAnimating();
    });
}

void VTPractitionerDetailViewController::showServiceError() {
    // After serviceEnded()'s turn, so the page shows what did load under the alert.
    std::weak_ptr<VTPractitionerDetailViewController> weakSelf = self();
    // The main queue runs blocks in the order they were added, so the alert follows the refreshed
    // page only if the caller has called serviceEnded() first.
    Foundation::DispatchQueue::main().async([weakSelf] {
        if (auto self = weakSelf.lock())
            VTAlertController::showLoadFailure(self);
    });
}

void VTPractitionerDetailViewController::serviceEnded() {
    std::weak_ptr<VTPractitionerDetailViewController> weakSelf = self();
    Foundation::DispatchQueue::main().async([weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        self->activityLoader()->stopAnimating();
        // Runs whether or not the load succeeded, so the list shows whatever the view model has by
        // now.
        self->updateSnapshot();
        // Waits for this point because the view model's answer can change with the loaded data.
        self->updateScheduleButton();
    });
}

// Calls the coordinator directly, without the hop to the main queue that the loading callbacks
// make, so it has to be called on the main thread.
void VTPractitionerDetailViewController::navigateToLocationDetails(
    const std::shared_ptr<VTLocationModel>& location) {
    coordinator_->navigateToLocationDetails(location);
}

// Passes the tap on unfiltered, header and about rows included, and leaves it to the view model to
// decide whether the row opens anything.
void VTPractitionerDetailViewController::didSelectItemAt(UIKit::UICollectionView&,
                                                         const Foundation::IndexPath& indexPath) {
    viewModel_->didSelect(indexPath);
}

void VTPractitionerDetailViewController::didSelectBackButton(UIKit::UIButton*) {
    coordinator_->popViewController(self());
}

// The booking data is requested at the tap and not when the button is made, so it reflects what
// has been loaded by then.
void VTPractitionerDetailViewController::didSelectscheduleAppointmentButton() {
    coordinator_->presentBookAppointmentParentViewController(viewModel_->getBookTransactionData());
}

// A hidden view still takes part in Auto Layout, so hiding the button alone would leave an empty
// strip under the list. The height and the list's bottom constraint are therefore changed along
// with it.
void VTPractitionerDetailViewController::updateScheduleButton() {
    const bool enabled = viewModel_->isScheduleButtonEnabled();
    scheduleAppointmentButton()->setHidden(!enabled);
    // Null until buildScreen() has run. With no button the constant turns positive, so the list
    // runs past the button's top by the same amount as the inset given to the button's bottom
    // edge: with a spacing of 24, the list ends 24 below the flattened button.
    if (collectionBottomConstraint_)
        collectionBottomConstraint_->setConstant(enabled ? -Spacing::Vertical::mediumSmall
                                                         : Spacing::Vertical::large);
    // A height of 0 brings the button's top down to its bottom edge, and the list, which is tied
    // to that top, gains the space.
    if (appointmentButtonHeightConstraint_)
        appointmentButtonHeightConstraint_->setConstant(
            enabled ? Spacing::Vertical::extraLarge + Spacing::Vertical::extraSmall : 0);
}

} // namespace VantraCore
