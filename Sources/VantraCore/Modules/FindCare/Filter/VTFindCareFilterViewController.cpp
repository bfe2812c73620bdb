/*
 * Lays out the filter screen and passes what the user does to the view model, which owns the
 * choices. Loading builds the views once and starts the fetch; from then on a tap on a row, a
 * distance or a place changes the view model, which answers through serviceEnded, and the screen
 * redraws from the view model's state. Rows keep no selection of their own. The distance list
 * floats over the table and is opened and closed in one place, presentDistanceDropdown. Everything
 * here runs on the main queue, and queued redraws hold the screen weakly.
 */
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewController.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/Thread.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "PlinthUI/Foundations/EdgeSets.h"
#include "Typorum/Elements/TypographyButton.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITapGestureRecognizer.h"
#include "UIKit/UITouch.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/DropDownListView/DropDownListView.h"
#include "VantraCore/Modules/Common/Views/HeaderFooterView/VTTitleSubtitleHeaderView.h"
#include "VantraCore/Modules/Common/Views/PrimaryButton.h"
#include "VantraCore/Modules/FindCare/Filter/Cells/VTFilterTableViewCell.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterAccessibilityConstants.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterConstants.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterConstraints.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterCoordinator.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareFilterViewModel.h"
#include "VantraCore/Modules/FindCare/Filter/VTFindCareViewControllerDelegate.h"
#include "VantraCore/Modules/FindCare/Filter/Views/VTFindCareFilterTableHeaderView.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

namespace VantraCore {

namespace {

// Names the controls that carry an accessibility identifier, for finding them without relying on
// their localised text.
enum class AutomationControl { filterTitleLabel, cancelButton, applyButton };

} // namespace

// Stands outside the unnamed namespace because a template can be specialised only in a namespace
// that encloses it. It also has to come before the first use of these raw values further down.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::filterTitleLabel, "filterTitleLabel"},
        {AutomationControl::cancelButton, "cancelButton"},
        {AutomationControl::applyButton, "applyButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

using namespace UIKit;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

// Only stores its arguments. Views can't be built here, since they take this screen as target and
// delegate through sharedSelf, and a shared pointer to the object doesn't exist until construction
// is over.
VTFindCareFilterViewController::VTFindCareFilterViewController(
    std::shared_ptr<VTFindCareFilterViewModel> viewModel,
    std::shared_ptr<VTFindCareFilterCoordinator> coordinator)
    : viewModel_(std::move(viewModel)), coordinator_(std::move(coordinator)) {}

// Needs the screen to be owned by a shared_ptr already. The static cast holds because the object
// asking is itself of this class.
std::shared_ptr<VTFindCareFilterViewController> VTFindCareFilterViewController::sharedSelf() {
    return std::static_pointer_cast<VTFindCareFilterViewController>(sharedFromThis());
}

// The views come first: the fetch ends in serviceEnded, whose refresh uses the header, Apply and
// the table without checking them for null.
void VTFindCareFilterViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    buildScreen();
    viewModel_->fetchFilterData();
}

// A table header view is placed by its frame, so its height has to be worked out again when the
// width or the text changes. tableView_ is set by now, as viewDidLoad runs before the first layout
// pass.
void VTFindCareFilterViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    layoutTableHeaderView(*tableView_);
}

// Creates the views first and only then calls the helpers at the end, which use them unchecked.
// Among those the order matters too: constraints between two views need a common ancestor, so the
// hierarchy is built before them.
void VTFindCareFilterViewController::buildScreen() {
    auto self = sharedSelf();
    tableView_ = IOComponent::createTableView(UITableView::Style::grouped, UIColor::clear(),
                                              Spacing::Vertical::extraLarge, UITableView::automaticDimension,
                                              false, false, UITableViewCell::SeparatorStyle::singleLine);
    tableView_->setDelegate(self);
    tableView_->setDataSource(self);
    tableView_->setSeparatorInset({});
    tableView_->setLayoutMargins({});
    // Overrides the singleLine style given to the factory above, so the table draws no separators.
    tableView_->setSeparatorStyle(UITableViewCell::SeparatorStyle::none);
    headerView_ = IOComponent::createView();
    stackView_ =
        IOComponent::createStackView(NSLayoutConstraintAxis::horizontal, UIStackView::Distribution::fill,
                                     UIStackView::Alignment::fill, Spacing::Horizontal::small);
    titleLabel_ = make<Typorum::TypographyLabel>(VantraTypography::header2());
    titleLabel_->setText(localized(VTFindCareFilterConstants::filter));
    titleLabel_->setAccessibilityTraits(UIAccessibilityTraits::header);
    titleLabel_->setTextColor(VantraColor::dark());
    cancelButton_ = IOComponent::createTitleButton(
        VantraTypography::tag().bold().fixed(), localized(VTFindCareFilterConstants::cancel),
        VantraColor::primary(), UIColor::clear(), UIControl::ContentHorizontalAlignment::right);
    cancelButton_->addTarget(self, &VTFindCareFilterViewController::didSelectCancelButton,
                             UIControl::Event::touchUpInside);
    applyButton_ = make<PrimaryButton>(PrimaryButtonType::large);
    applyButton_->setTitle(localized(VTFindCareFilterConstants::apply), UIControl::State::normal);
    applyButton_->addTarget(self, &VTFindCareFilterViewController::didSelectApplyButton,
                            UIControl::Event::touchUpInside);
    tableHeaderView_ = make<VTFindCareFilterTableHeaderView>(CGRect{});
    tableHeaderView_->setDelegate(self);
    distanceDropdownView_ = make<DropDownListView>(CGRect{});
    distanceDropdownView_->setBackgroundColor(UIColor::white());
    distanceDropdownView_->layer()->setBorderWidth(
        rawValue(VTFindCareFilterConstraints::distanceStackViewBorderWidth));
    distanceDropdownView_->layer()->setBorderColor(VantraColor::lightCoolGrey()->cgColor());
    distanceDropdownView_->layer()->setCornerRadius(Spacing::Horizontal::small);
    // Rounds the two bottom corners only. The top ones stay square, where the list meets the lower
    // edge of the distance box.
    distanceDropdownView_->layer()->setMaskedCorners(CACornerMask::layerMinXMaxYCorner |
                                                     CACornerMask::layerMaxXMaxYCorner);
    distanceDropdownView_->layer()->setShadowRadius(8);
    distanceDropdownView_->layer()->setShadowColor(UIColor::lightGray()->cgColor());
    distanceDropdownView_->layer()->setShadowOffset({0.3, 1.3});
    distanceDropdownView_->layer()->setShadowOpacity(0.3f);
    distanceDropdownView_->setDelegate(self);
    // Starts closed. presentDistanceDropdown compares its request with this flag, so the flag
    // doubles as the record of whether the list is open.
    distanceDropdownView_->setHidden(true);
    backgroundTapGesture_ = std::make_shared<UITapGestureRecognizer>();
    backgroundTapGesture_->addTarget(self, &VTFindCareFilterViewController::didTapView);
    // Makes shouldReceive decide which touches the recogniser sees. A tap recogniser on the root
    // view would otherwise recognise taps meant for rows as well and cancel their touches.
    backgroundTapGesture_->setDelegate(self);

    buildHeirarchy();
    buildConstraints();
    additionalSetup();
    registerCells();
    configureHeaderView();
    setupApplyButtonView();
    setupAutomationIdentifiers();
    setupForVoiceover();
}

// Later siblings are drawn on top, so the distance list is added after the table it has to cover.
// Apply is then raised above both, and stays visible and tappable where an open list reaches down
// to it.
void VTFindCareFilterViewController::buildHeirarchy() {
    view()->addSubview(headerView_);
    stackView_->addArrangedSubview(titleLabel_);
    stackView_->addArrangedSubview(cancelButton_);
    headerView_->addSubview(stackView_);
    view()->addSubview(applyButton_);
    view()->addSubview(tableView_);
    view()->addSubview(distanceDropdownView_);
    view()->bringSubviewToFront(applyButton_);
}

void VTFindCareFilterViewController::buildConstraints() {
    auto root = view();
    auto safeArea = root->safeAreaLayoutGuide();
    // The title bar.
    PlinthUI::constrainEdges(headerView_, PlinthUI::EdgeSets::horizontal(), root);
    // Measured from the root view's top and not from the safe area, unlike Apply and the sides of
    // the table.
    PlinthUI::constrain(headerView_, YAxisAnchor::topAnchor, root->topAnchor(), NSLayoutRelation::equal,
                        Spacing::Vertical::small);
    PlinthUI::constrain(headerView_, DimensionAnchor::heightAnchor,
                        Spacing::Vertical::extraLarge + Spacing::Vertical::mediumSmall);
    // Shared by the title bar and the distance list, so that their left and right edges line up.
    const CGFloat sideInset = Spacing::Horizontal::large - Spacing::Horizontal::extraSmall;
    PlinthUI::constrainEdges(stackView_, NSDirectionalRectEdge::all(), headerView_, NSLayoutRelation::equal,
                             {Spacing::Vertical::small, sideInset, Spacing::Vertical::small, sideInset});
    PlinthUI::constrain(cancelButton_, DimensionAnchor::widthAnchor, Spacing::Horizontal::extraExtraLarge);
    // Apply.
    PlinthUI::constrain(applyButton_, YAxisAnchor::bottomAnchor, safeArea->bottomAnchor(),
                        NSLayoutRelation::equal, -Spacing::Vertical::large);
    PlinthUI::constrain(applyButton_, XAxisAnchor::centerXAnchor, root->centerXAnchor());
    PlinthUI::constrain(applyButton_, DimensionAnchor::widthAnchor,
                        root->frame().size.width -
                            2 * (Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall));
    PlinthUI::constrain(applyButton_, DimensionAnchor::heightAnchor,
                        Spacing::Vertical::extraLarge + Spacing::Vertical::extraSmall);
    // The table.
    PlinthUI::constrain(tableView_, YAxisAnchor::topAnchor, headerView_->bottomAnchor(),
                        NSLayoutRelation::equal, Spacing::Vertical::small);
    PlinthUI::constrain(tableView_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor());
    PlinthUI::constrain(tableView_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor());
    // The negative constant lifts the table's bottom edge above Apply, so the last rows are not
    // hidden behind the button.
    PlinthUI::constrain(tableView_, YAxisAnchor::bottomAnchor,
                        applyButton_->safeAreaLayoutGuide()->topAnchor(), NSLayoutRelation::equal,
                        -Spacing::Vertical::large);
    // The distance list, placed when it opens.
    distanceDropdownTopConstraint_ = PlinthUI::constrain(distanceDropdownView_, YAxisAnchor::topAnchor,
                                                         root->topAnchor(), NSLayoutRelation::equal, 0);
    // The sides are fixed for good. The top and height constraints are the two kept in members,
    // because opening and closing the list changes their constants.
    PlinthUI::constrainEdges(distanceDropdownView_, PlinthUI::EdgeSets::horizontal(), root,
                             NSLayoutRelation::equal, {0, sideInset, 0, sideInset});
    distanceDropdownHeightConstraint_ =
        PlinthUI::constrain(distanceDropdownView_, DimensionAnchor::heightAnchor, Spacing::Vertical::none);
}

void VTFindCareFilterViewController::additionalSetup() {
    view()->setBackgroundColor(VantraColor::white());
    view()->addGestureRecognizer(backgroundTapGesture_);
    // The provider screen offers neither distance nor area, so its table gets no header. The
    // header object still exists there, and configureHeaderView can fill it without a check.
    if (viewModel_->screenType() != VTFilterScreenType::provider)
        tableView_->setTableHeaderView(tableHeaderView_);
}

// Has to run before the table asks for its first cell or section header, as both are dequeued by
// their registered class.
void VTFindCareFilterViewController::registerCells() {
    registerCell<VTFilterTableViewCell>(*tableView_);
    registerHeaderFooterView<VTTitleSubtitleHeaderView>(*tableView_);
}

void VTFindCareFilterViewController::setupAutomationIdentifiers() {
    titleLabel_->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::filterTitleLabel));
    cancelButton_->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::cancelButton));
    applyButton_->setAccessibilityIdentifier(accessibilityIdentifier(AutomationControl::applyButton));
}

// The hints are spoken text and so are localised, unlike the identifiers above, which stay the
// same in each language.
void VTFindCareFilterViewController::setupForVoiceover() {
    cancelButton_->setAccessibilityHint(localized(VTFindCareFilterAccessibilityConstants::cancelButtonAH));
    applyButton_->setAccessibilityHint(localized(VTFindCareFilterAccessibilityConstants::applyButtonAH));
}

// Takes both texts from the view model each time, so it can be called after a change of either. A
// new text may need another height, which is why the callers that run after loading lay the header
// out again.
void VTFindCareFilterViewController::configureHeaderView() {
    tableHeaderView_->configure(viewModel_->distanceText(), viewModel_->locationText());
}

void VTFindCareFilterViewController::setupApplyButtonView() {
    const bool changed = viewModel_->isFilterChanged();
    // Apply is made inert by ignoring touches, not by disabling the control. It therefore stays in
    // its normal state, and the two colours below are what make it look inactive.
    applyButton_->setUserInteractionEnabled(changed);
    applyButton_->setBackgroundColor(changed ? VantraColor::primary() : VantraColor::greyLight());
    applyButton_->setTitleColor(changed ? UIColor::white() : VantraColor::coolGrey(),
                                UIControl::State::normal);
}

void VTFindCareFilterViewController::presentDistanceDropdown(bool isHidden) {
    // Keeps a repeated request from rebuilding the list.
    if (distanceDropdownView_->isHidden() == isHidden)
        return;
    distanceDropdownView_->setItems(VTDistanceItem::allItems());
    // Read from the view model at each change, so the list opens with the current distance marked,
    // including one carried over from earlier filters.
    distanceDropdownView_->setSelectedIndex(viewModel_->selectedDistanceIndex());
    // The table stands still while the list is open; otherwise the distance box could scroll away
    // from the list hanging under it. Taps on the table then fall through to the root view, where
    // the background tap closes the list.
    tableView_->setUserInteractionEnabled(isHidden);
    distanceDropdownView_->setHidden(isHidden);
    tableHeaderView_->configureView(isHidden);
    auto anchor = tableHeaderView_->getSource();
    // The box lies inside the scrolling table, so its bounds are converted to the root view, the
    // one the top constraint is measured in. A box at y 180 that is 44 high puts the list's top at
    // 224.
    const CGRect anchorFrame = anchor->convert(anchor->bounds(), view().get());
    distanceDropdownTopConstraint_->setConstant(isHidden ? 0
                                                         : anchorFrame.origin.y + anchorFrame.size.height);
    // One row's height for each VTDistance case, so the open list shows them all without
    // scrolling: five cases would make 5 * 56 = 280 points. A new case makes the list taller by
    // itself.
    distanceDropdownHeightConstraint_->setConstant(isHidden ? Spacing::Vertical::none
                                                            : CGFloat(allCases<VTDistance>().size()) *
                                                                  distanceDropdownRowHeight_);
    // Applies the new constants at once, so that the frame shouldReceive tests against is already
    // that of the open list.
    view()->layoutIfNeeded();
}

// Texts are set before the header is measured, because its height follows from them. The footer is
// laid out in the same pass.
void VTFindCareFilterViewController::refresh() {
    configureHeaderView();
    setupApplyButtonView();
    tableView_->reloadData();
    layoutTableHeaderView(*tableView_);
    layoutTableFooterView(*tableView_);
}

void VTFindCareFilterViewController::serviceEnded() {
    // The view model has just changed the lists or the choices, in this main-queue turn; the
    // refresh comes a turn later. The table drops its old counts now, so a scroll tick in
    // between asks for no row that is gone.
    if (tableView_ && Foundation::Thread::isMainThread())
        tableView_->reloadData();
    // Held weakly, so a queued refresh doesn't keep a closed screen alive; if the screen has gone
    // by then, the block does nothing.
    std::weak_ptr<VTFindCareFilterViewController> weak = sharedSelf();
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock())
            self->refresh();
    });
}

void VTFindCareFilterViewController::didTapDistance(bool isHidden) {
    presentDistanceDropdown(isHidden);
}

// The screen passes itself as the delegate, and the chosen place comes back through didUpdateData.
void VTFindCareFilterViewController::didTapArea() {
    coordinator_->navigateToLocationSearch(sharedSelf());
}

void VTFindCareFilterViewController::didSelectItem(DropDownListView& /*view*/,
                                                   const std::shared_ptr<DropDownListViewDataSource>& item) {
    // Held here: closing the list gives it fresh items, which releases the list's own reference.
    const auto chosen = item;
    // Closes before the choice is stored, so the index set during closing is still the old one.
    // The next opening reads the new index.
    presentDistanceDropdown(true);
    viewModel_->updateSelected(chosen);
}

void VTFindCareFilterViewController::didUpdateData(const std::shared_ptr<VTGMPlaceDetailModel>& data) {
    if (!data)
        return;
    // Changes only the area shown and later handed over by Apply. The user's stored preferred
    // location is not written here.
    viewModel_->updateSelectedArea(*data);
    std::weak_ptr<VTFindCareFilterViewController> weak = sharedSelf();
    Foundation::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) {
            self->configureHeaderView();
            layoutTableHeaderView(*self->tableView_);
        }
    });
}

void VTFindCareFilterViewController::didSelectCancelButton(UIControl* /*sender*/) {
    coordinator_->dismissViewController(sharedSelf());
}

// Filters and area go out together before the screen is dismissed. The delegate is held weakly: if
// it no longer exists the choice goes nowhere, but the screen still closes.
void VTFindCareFilterViewController::didSelectApplyButton() {
    if (auto delegate = delegate_.lock())
        delegate->didUpdateData(viewModel_->selectedFilters(), viewModel_->selectedArea());
    coordinator_->dismissViewController(sharedSelf());
}

void VTFindCareFilterViewController::didTapView(UIGestureRecognizer* /*sender*/) {
    presentDistanceDropdown(true);
}

bool VTFindCareFilterViewController::shouldReceive(UIGestureRecognizer& recognizer, UITouch& touch) {
    // With the list closed the recogniser gets no touches at all, which leaves rows and buttons to
    // work as usual.
    if (&recognizer != backgroundTapGesture_.get() || distanceDropdownView_->isHidden())
        return false;
    // Touches on the list are refused so that its own rows can take them. A frame is given in the
    // superview's coordinates, here the root view's, so the touch is located in that same view.
    return !distanceDropdownView_->frame().contains(touch.location(view().get()));
}

std::int64_t VTFindCareFilterViewController::numberOfSections(UITableView& /*tableView*/) {
    return viewModel_->numberOfSections();
}

std::int64_t VTFindCareFilterViewController::numberOfRowsInSection(UITableView& /*tableView*/,
                                                                   std::int64_t section) {
    return viewModel_->numberOfRowsInSections(section);
}

std::shared_ptr<UITableViewCell>
VTFindCareFilterViewController::cellForRowAt(UITableView& tableView, const Foundation::IndexPath& indexPath) {
    // Distance is chosen in the header and has no option rows. The row check covers an index path
    // that outlived a change of the lists, for which there is no option to show.
    if (viewModel_->dataFor(indexPath.section()).kind() == VTFilterSection::Kind::distance ||
        indexPath.row() >= viewModel_->numberOfRowsInSections(indexPath.section()))
        return emptyCell();
    auto cell = dequeueReusableCell<VTFilterTableViewCell>(tableView, indexPath);
    // The mark is asked for on each configuration, so a reused cell can't show the selection of
    // the row it displayed before.
    cell->configureCell(viewModel_->titleForRow(indexPath), viewModel_->isSelected(indexPath));
    return cell;
}

std::shared_ptr<UIView> VTFindCareFilterViewController::viewForHeaderInSection(UITableView& tableView,
                                                                               std::int64_t section) {
    auto header = dequeueReusableHeaderFooterView<VTTitleSubtitleHeaderView>(tableView);
    header->configure(viewModel_->dataFor(section));
    return header;
}

std::optional<CGFloat> VTFindCareFilterViewController::heightForHeaderInSection(UITableView& /*tableView*/,
                                                                                std::int64_t /*section*/) {
    return UITableView::automaticDimension;
}

void VTFindCareFilterViewController::didSelectRowAt(UITableView& /*tableView*/,
                                                    const Foundation::IndexPath& indexPath) {
    // The view model calls serviceEnded from inside this call, which queues the full refresh.
    // Apply is updated right below without waiting for that turn.
    viewModel_->didSelect(indexPath);
    setupApplyButtonView();
}

} // namespace VantraCore
