/*
 * Shows a search field over a table of places and hands one chosen place back to a weakly held
 * delegate, then closes. Edits and row taps go to the view model, which answers through the
 * behaviour methods; these move their work to the main queue. A tap on the table's header takes
 * another path: the shared location manager gives a position, then a place mark, from which a
 * place is built. Both paths meet in placeDetailsFetched, which lets only the first place through.
 * They also share one count of running requests, which decides when the loader stops.
 */
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewController.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/String.h"
#include "Foundation/Thread.h"
#include "PlinthUI/Extensions/UIViewConstraints.h"
#include "Typorum/Elements/TypographyButton.h"
#include "Typorum/Elements/TypographyLabel.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITapGestureRecognizer.h"
#include "UIKit/UITextField.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"
#include "VantraCore/Manager/VTLocationManager.h"
#include "VantraCore/Modules/Common/Alert/VTAlertController.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTPrimaryTableViewCell.h"
#include "VantraCore/Modules/Common/IOComponent.h"
#include "VantraCore/Modules/Common/Views/LocationHeaderView/VTLocationHeaderView.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchAssets.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchConstant.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchCoordinator.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewControllerDelegate.h"
#include "VantraCore/Modules/Location/Search/VTLocationSearchViewModel.h"
#include "VantraCore/Utilities/Extensions/MainQueueWork.h"
#include "VantraCore/Utilities/Extensions/UITableViewExtensions.h"
#include "VantraCore/Utilities/Extensions/UITextFieldExtensions.h"
#include "VantraCore/Utilities/Localization/AccessibilityIdentifierProvider.h"
#include "VantraCore/Utilities/Localization/LocalizableAccessibility.h"

#include <stdexcept>

using namespace UIKit;

namespace VantraCore {

namespace {

enum class AutomationControl { searchTextField, cancelButton, backButton };
enum class AccessibilityConstants {
    searchTextFieldAL,
    searchTextFieldAH,
    topRightButtonAH,
    currentLocationAH,
    locationAH
};

// The search field's distance below the safe area's top, its height, and the table's distance
// below it.
constexpr CGFloat searchFieldTop = Spacing::Vertical::extraLarge + Spacing::Vertical::small;
constexpr CGFloat searchFieldHeight = 48;
// Used as a positive constant on leading edges and negated on trailing ones, because a trailing
// constraint's constant moves the edge to the right.
constexpr CGFloat sideInset = Spacing::Horizontal::medium + Spacing::Horizontal::extraSmall;

} // namespace

// The specializations stand outside the unnamed namespace because C++ allows them only in a
// namespace that encloses the template. They must also come before the first use of these enums'
// texts below.
template <> struct RawValues<AutomationControl> {
    static constexpr std::pair<AutomationControl, std::string_view> cases[] = {
        {AutomationControl::searchTextField, "searchTextField"},
        {AutomationControl::cancelButton, "cancelButton"},
        {AutomationControl::backButton, "backButton"},
    };
};
template <> inline constexpr bool conformsToAccessibilityIdentifierProvider<AutomationControl> = true;

template <> struct RawValues<AccessibilityConstants> {
    static constexpr std::pair<AccessibilityConstants, std::string_view> cases[] = {
        {AccessibilityConstants::searchTextFieldAL, "SEARCH_TEXTFIELD_AL"},
        {AccessibilityConstants::searchTextFieldAH, "SEARCH_TEXTFIELD_AH"},
        {AccessibilityConstants::topRightButtonAH, "SERACH_CANCEL_AH"},
        {AccessibilityConstants::currentLocationAH, "CURRENT_LOCATION_AH"},
        {AccessibilityConstants::locationAH, "LOCATION_AH"},
    };
};
template <> inline constexpr bool conformsToLocalizableAccessibility<AccessibilityConstants> = true;

using PlinthUI::constrain;
using PlinthUI::DimensionAnchor;
using PlinthUI::XAxisAnchor;
using PlinthUI::YAxisAnchor;

// The delegate stays weak so that the search does not keep its caller alive; the coordinator is
// held strongly because the screen needs it until it closes.
VTLocationSearchViewController::VTLocationSearchViewController(
    std::shared_ptr<VTLocationSearchViewModel> viewModel,
    std::weak_ptr<VTLocationSearchViewControllerDelegate> locationSearcDelegate,
    std::shared_ptr<VTLocationSearchCoordinator> coordinator)
    : viewModel_(std::move(viewModel)), locationSearcDelegate_(std::move(locationSearcDelegate)),
      coordinator_(std::move(coordinator)) {}

// sharedFromThis gives a pointer to a base class, while the targets, delegates and queued work
// here need this class, hence the cast.
std::shared_ptr<VTLocationSearchViewController> VTLocationSearchViewController::sharedSelf() {
    return std::static_pointer_cast<VTLocationSearchViewController>(sharedFromThis());
}

// Decides both which button is laid out and how close() leaves the screen, so the two agree as
// long as the coordinator's value stays the same while the search is open.
bool VTLocationSearchViewController::isPresented() const {
    return coordinator_->presenterType() == VTViewControllerPresenterType::present;
}

void VTLocationSearchViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    buildUI();
}

// The order matters: the views must exist before they are added, and they must share an ancestor
// before constraints between them can be activated. The table is given its delegate and data
// source last, when the views they work with are in place.
void VTLocationSearchViewController::buildUI() {
    makeViews();
    buildHeirarchy();
    buildConstraints();
    additionalSetup();
}

// Makes both buttons whichever way the screen is shown, because the identifier and VoiceOver setup
// touches both. Only one of them is later added to the view.
void VTLocationSearchViewController::makeViews() {
    const auto self = sharedSelf();
    searchTextField_ = make<UITextField>();
    searchTextField_->setBorderStyle(UITextField::BorderStyle::roundedRect);
    searchTextField_->setDelegate(self);
    searchTextField_->setReturnKeyType(UIReturnKeyType::search);
    searchTextField_->setPlaceholder(localized(VTLocationSearchConstant::locationSearchPlaceHolderText));
    leftView(*searchTextField_, image(VTLocationSearchAssets::searchIcon));
    // This event comes with each edit by the user, the clear button included, but not when code
    // sets the text.
    searchTextField_->addTarget(self, &VTLocationSearchViewController::didEditTextField,
                                UIControl::Event::editingChanged);
    searchTextField_->addTarget(self, &VTLocationSearchViewController::didSelectTextField,
                                UIControl::Event::touchDown);
    searchTextField_->setClearButtonMode(UITextField::ViewMode::whileEditing);
    searchTextField_->setAutocorrectionType(UITextAutocorrectionType::no);

    cancelButton_ = IOComponent::createTitleButton(
        VantraTypography::buttonText(), localized(VTLocationSearchConstant::cancel), VantraColor::primary());
    cancelButton_->addTarget(self, &VTLocationSearchViewController::didSelectCancelButton,
                             UIControl::Event::touchUpInside);

    backButton_ = IOComponent::createCustomButton(image(VTLocationSearchAssets::back));
    backButton_->imageView()->setContentMode(UIViewContentMode::scaleAspectFit);
    backButton_->addTarget(self, &VTLocationSearchViewController::didSelectBackButton,
                           UIControl::Event::touchUpInside);

    activityLoader_ =
        IOComponent::createActivityIndicator(UIActivityIndicatorView::Style::large, VantraColor::primary());
    tableView_ = IOComponent::createTableView(UITableView::Style::grouped, VantraColor::white(),
                                              Spacing::Vertical::large, UITableView::automaticDimension);

    tableHeaderView_ = make<VTLocationHeaderView>();
    // The header must take touches for the recognizer to fire: the current-location entry is this
    // header view and not a table row, so didSelectRowAt does not see it.
    tableHeaderView_->setUserInteractionEnabled(true);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self, &VTLocationSearchViewController::didTapCurrentLocation);
    tableHeaderView_->addGestureRecognizer(tap);
}

// Only the button that fits the way of showing enters the view tree. The constraints branch on the
// same test, since constraining a button without a superview to the others would fail.
void VTLocationSearchViewController::buildHeirarchy() {
    const auto root = view();
    if (isPresented())
        root->addSubview(cancelButton_);
    else
        root->addSubview(backButton_);
    root->addSubview(searchTextField_);
    root->addSubview(tableView_);
    // Added last so that the loader is drawn over the table.
    root->addSubview(activityLoader_);
}

void VTLocationSearchViewController::buildConstraints() {
    const auto root = view();
    const auto safeArea = root->safeAreaLayoutGuide();
    constexpr auto equal = NSLayoutRelation::equal;

    if (isPresented()) {
        constrain(cancelButton_, YAxisAnchor::topAnchor, safeArea->topAnchor(), equal,
                  Spacing::Vertical::medium);
        constrain(cancelButton_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor(), equal, -sideInset);
        // With its top and bottom both pinned, the button's height follows from the spacings. The
        // field starts extraLarge + small below the safe area, so the button ends at extraLarge;
        // starting at medium, it is extraLarge - medium high.
        constrain(cancelButton_, YAxisAnchor::bottomAnchor, searchTextField_->topAnchor(), equal,
                  -Spacing::Vertical::small);
    } else {
        constrain(backButton_, YAxisAnchor::topAnchor, safeArea->topAnchor(), equal,
                  Spacing::Vertical::medium);
        constrain(backButton_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor(), equal,
                  Spacing::Horizontal::medium);
        // Width and height use the same horizontal spacing, which makes the button square.
        constrain(backButton_, DimensionAnchor::widthAnchor, Spacing::Horizontal::large);
        constrain(backButton_, DimensionAnchor::heightAnchor, Spacing::Horizontal::large);
    }

    constrain(searchTextField_, YAxisAnchor::topAnchor, safeArea->topAnchor(), equal, searchFieldTop);
    constrain(searchTextField_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor(), equal, sideInset);
    constrain(searchTextField_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor(), equal, -sideInset);
    constrain(searchTextField_, DimensionAnchor::heightAnchor, searchFieldHeight);

    PlinthUI::constrainCenter(activityLoader_, PlinthUI::Center::all(), root);

    // The field's top distance serves again as the gap under it, so the table starts at twice
    // searchFieldTop plus 48 below the safe area. Changing that constant moves both.
    constrain(tableView_, YAxisAnchor::topAnchor, searchTextField_->bottomAnchor(), equal, searchFieldTop);
    constrain(tableView_, XAxisAnchor::leadingAnchor, safeArea->leadingAnchor(), equal, sideInset);
    constrain(tableView_, XAxisAnchor::trailingAnchor, safeArea->trailingAnchor(), equal, -sideInset);
    constrain(tableView_, YAxisAnchor::bottomAnchor, safeArea->bottomAnchor());
}

void VTLocationSearchViewController::additionalSetup() {
    view()->setBackgroundColor(VantraColor::white());
    tableView_->setDelegate(sharedSelf());
    tableView_->setDataSource(sharedSelf());
    // Auto Layout does not size a table's header view by itself; viewDidLayoutSubviews does that
    // part after each layout pass.
    tableView_->setTableHeaderView(tableHeaderView_);
    tableHeaderView_->config(localized(VTLocationSearchConstant::currentLocation));
    // Must happen before the first cell is asked for, since cellForRowAt dequeues this cell class.
    registerCell<VTPrimaryTableViewCell>(*tableView_);
    setupAutomationIdentifiers();
    setupForVoiceOver();
}

void VTLocationSearchViewController::setupAutomationIdentifiers() {
    searchTextField_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::searchTextField));
    cancelButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::cancelButton));
    backButton_->setAccessibilityIdentifier(
        VantraCore::accessibilityIdentifier(AutomationControl::backButton));
}

void VTLocationSearchViewController::setupForVoiceOver() {
    searchTextField_->setAccessibilityLabel(localized(AccessibilityConstants::searchTextFieldAL));
    searchTextField_->setAccessibilityHint(localized(AccessibilityConstants::searchTextFieldAH));
    // The localized hint is a format that takes the button's visible title, so the spoken text
    // follows the title; a button without a title puts in an empty text.
    cancelButton_->setAccessibilityHint(Foundation::String::format(
        localized(AccessibilityConstants::topRightButtonAH), {cancelButton_->currentTitle().value_or("")}));
}

// Runs on each layout pass, so the header's layout is renewed after a rotation or another change
// of width. The check covers a pass that comes before the table is made.
void VTLocationSearchViewController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    if (tableView_)
        layoutTableHeaderView(*tableView_);
}

void VTLocationSearchViewController::reloadUI() {
    // On the main queue already (a new list is applied there): at once, so the list and the
    // table's rows change together.
    if (Foundation::Thread::isMainThread()) {
        tableView_->reloadData();
        return;
    }
    // From any other thread the reload is only queued, so the caller must not expect the rows to
    // have changed on return.
    onMainQueue<VTLocationSearchViewController>(
        sharedSelf(), [](VTLocationSearchViewController& self) { self.tableView_->reloadData(); });
}

// Counts requests instead of switching the loader on and off, because a place fetch and a
// current-place request can overlap. With two running the count is 2; the first end makes it 1 and
// the loader keeps turning, the second makes it 0 and stops it. Here and in serviceEnded the count
// changes only in main queue work, so it needs no lock.
void VTLocationSearchViewController::serviceStarted() {
    onMainQueue<VTLocationSearchViewController>(sharedSelf(), [](VTLocationSearchViewController& self) {
        ++self.requestsRunning_;
        self.activityLoader_->startAnimating();
    });
}

void VTLocationSearchViewController::serviceEnded() {
    onMainQueue<VTLocationSearchViewController>(sharedSelf(), [](VTLocationSearchViewController& self) {
        // An end without a start leaves the count at 0. Below zero, the next start would only
        // bring it back to 0, and the loader's state would no longer match the requests.
        if (self.requestsRunning_ > 0)
            --self.requestsRunning_;
        if (self.requestsRunning_ == 0)
            self.activityLoader_->stopAnimating();
    });
}

// The way out for fetched places and for the current place alike. The optional is captured by copy
// because the work may run after the caller's value is gone. An empty one changes nothing and
// leaves the search open.
void VTLocationSearchViewController::placeDetailsFetched(const std::optional<VTGMPlaceDetailModel>& data) {
    onMainQueue<VTLocationSearchViewController>(sharedSelf(), [data](VTLocationSearchViewController& self) {
        // A second answer (a second tap) must not close the screen beneath the search.
        if (!data || self.handedBack_)
            return;
        // Set before the delegate is called, so that a further answer caused by that call is
        // already turned away.
        self.handedBack_ = true;
        // If the caller is gone, nobody receives the place, but the search still closes.
        if (auto delegate = self.locationSearcDelegate_.lock())
            delegate->didUpdateData(std::make_shared<VTGMPlaceDetailModel>(*data));
        self.close();
    });
}

// The error is a reference that may not outlive this call, so the queued work does not capture it;
// the alert is made from a fixed error instead.
void VTLocationSearchViewController::showError(const std::exception& /*error*/) {
    onMainQueue<VTLocationSearchViewController>(sharedSelf(), [](VTLocationSearchViewController& self) {
        VTAlertController::showAlert(self.sharedSelf(), std::runtime_error("place details"));
    });
}

void VTLocationSearchViewController::close() {
    // The keyboard goes down with the search, not after it.
    view()->endEditing(true);
    // Leaving must mirror how the coordinator showed the screen: a presented screen is dismissed,
    // a pushed one is popped off the caller's stack.
    if (isPresented())
        coordinator_->dismissViewController(sharedSelf());
    else
        coordinator_->popViewController(sharedSelf());
}

// Searches on each edit without waiting for the return key: typing "Bo" asks for "B" and then for
// "Bo". An emptied field asks for nothing; the model is reset first and the table reloaded after
// it, so that the reload reads the cleared list.
void VTLocationSearchViewController::didEditTextField() {
    const std::string text = searchTextField_->text();
    if (text.empty()) {
        viewModel_->resetData();
        reloadUI();
        return;
    }
    viewModel_->fetchPlaces(text);
}

void VTLocationSearchViewController::didSelectTextField() {
    searchTextField_->becomeFirstResponder();
}

// The return key only puts the keyboard away, since the search for the current text was already
// asked for while typing.
bool VTLocationSearchViewController::textFieldShouldReturn(UITextField& textField) {
    return textField.resignFirstResponder();
}

// Each screen has only the button of its way of showing: cancel when presented, back when pushed.
void VTLocationSearchViewController::didSelectCancelButton() {
    close();
}

void VTLocationSearchViewController::didSelectBackButton() {
    close();
}

// Starts the current-place path, which goes on in didUpdateLocation or permissionDenied. The
// manager is shared, so this screen makes itself the delegate on each tap, and does so before
// asking so that an early answer reaches it.
void VTLocationSearchViewController::didTapCurrentLocation() {
    auto& locationManager = VTLocationManager::shared();
    locationManager.setDelegate(sharedSelf());
    // One current-place request at a time: a second tap while one runs only asks again.
    if (!locatingCurrentPlace_) {
        locatingCurrentPlace_ = true;
        // Inside the check so that the loader's count rises once per request: two quick taps give
        // 1, not 2.
        serviceStarted();
    }
    locationManager.fetchCurrentLocation();
}

// Second step of the current-place path. A position that arrives while no request is running is
// dropped, so it can neither lower the loader's count nor close the search.
void VTLocationSearchViewController::didUpdateLocation(std::optional<double> lat, std::optional<double> lng) {
    if (!locatingCurrentPlace_)
        return;
    // Half a position is as useless as none: the request ends without an alert, and the user can
    // tap again.
    if (!lat || !lng) {
        locatingCurrentPlace_ = false;
        serviceEnded();
        return;
    }
    // The lookup answers later, so it holds the screen weakly and does not keep a closed search
    // alive. The coordinates are copied into the callback because the place is built from them,
    // not from the place mark.
    std::weak_ptr<VTLocationSearchViewController> weak = sharedSelf();
    VTLocationManager::shared().getPlaceMarkForCoordinates(
        *lat, *lng, [weak, lat = *lat, lng = *lng](const VTLocationManager::PlaceMarkResult& result) {
            auto self = weak.lock();
            if (!self)
                return;
            // get_if gives null when the result holds something other than a place mark; the lines
            // after this block treat that as failure.
            if (const auto* placeMark = std::get_if<VTLocationPlaceMarkModel>(&result)) {
                self->placeMarkFound(lat, lng, placeMark->state, placeMark->city);
                return;
            }
            // Cleared on failure so that the next tap counts as a new request and starts the
            // loader again.
            self->locatingCurrentPlace_ = false;
            VTAlertController::showAlert(self, VTAlertController::defaultTitle(),
                                         localized(VTLocationSearchConstant::defaultErrorMessage),
                                         std::nullopt, std::nullopt);
            self->serviceEnded();
        });
}

// Last step of the current-place path: turns the place mark into the same kind of record a place
// fetch gives. State "MA" and city "Boston" make "MA, Boston", used for two of its texts, with the
// measured position as its geometry.
void VTLocationSearchViewController::placeMarkFound(double lat, double lng,
                                                    const std::optional<std::string>& state,
                                                    const std::optional<std::string>& city) {
    locatingCurrentPlace_ = false;
    if (state && city) {
        const std::string name = *state + ", " + *city;
        // Goes through the common way out, so the check against a second hand-over covers this
        // path too. Without a state or a city this is skipped and the search stays open.
        placeDetailsFetched(VTGMPlaceDetailModel(name, "", name, VTGMGeometryModel(VTGMLocation(lat, lng))));
    }
    serviceEnded();
}

// Ends the request in place of a position. The check keeps the alert away unless the user has
// asked for the current place here.
void VTLocationSearchViewController::permissionDenied() {
    if (!locatingCurrentPlace_)
        return;
    locatingCurrentPlace_ = false;
    showPermissionAlert();
    serviceEnded();
}

void VTLocationSearchViewController::showPermissionAlert() {
    // Captures nothing, so the alert's action does not keep the screen alive. The address is
    // parsed and tested first, and nothing is opened when either step fails.
    const auto openSettings = [](UIAlertAction&) {
        const auto url = Foundation::URL::fromString(UIApplication::openSettingsURLString);
        if (url && UIApplication::shared().canOpenURL(*url))
            UIApplication::shared().open(*url);
    };
    VTAlertController::showAlert(
        sharedSelf(), localized(VTLocationSearchConstant::accessDenied),
        localized(VTLocationSearchConstant::permissionAccessRequest),
        VTAlertController::ActionData{localized(VTLocationSearchConstant::goToSettings),
                                      UIAlertAction::Style::defaultStyle},
        VTAlertController::ActionData{
            Foundation::String::lowercased(localized(VTLocationSearchConstant::cancel)),
            UIAlertAction::Style::cancel},
        openSettings);
}

// The section is ignored because the results form a single list.
std::int64_t VTLocationSearchViewController::numberOfRowsInSection(UITableView& /*tableView*/,
                                                                   std::int64_t /*section*/) {
    return viewModel_->numberOfRowsInSection();
}

std::shared_ptr<UITableViewCell>
VTLocationSearchViewController::cellForRowAt(UITableView& tableView, const Foundation::IndexPath& indexPath) {
    // The model may have no place for the index path; an empty cell then stands in, as the table
    // must be given some cell.
    const auto* place = viewModel_->dataFor(indexPath);
    if (!place)
        return emptyCell();
    auto cell = dequeueReusableCell<VTPrimaryTableViewCell>(tableView, indexPath);
    cell->configData(*place);
    // Makes each row's identifier differ by its position: section 0, row 3 gives "0-3". A reused
    // cell must get it again, or it would keep the one of its former row.
    cell->setupAutomationIdentifiers(std::to_string(indexPath.section()) + "-" +
                                     std::to_string(indexPath.row()));
    cell->setupForVoiceOver(localized(AccessibilityConstants::locationAH));
    return cell;
}

std::shared_ptr<UIView> VTLocationSearchViewController::viewForHeaderInSection(UITableView& /*tableView*/,
                                                                               std::int64_t /*section*/) {
    auto label = IOComponent::createLabel(VantraTypography::header5(), viewModel_->titleForSection(),
                                          VantraColor::dark());
    label->setTextAlignment(NSTextAlignment::left);
    label->setContentMode(UIViewContentMode::bottom);
    return label;
}

// Without results the header shrinks to the spacing none, so its title does not stand over an
// empty list; with results it is 60 high.
std::optional<CGFloat> VTLocationSearchViewController::heightForHeaderInSection(UITableView& /*tableView*/,
                                                                                std::int64_t /*section*/) {
    return viewModel_->isDataEmpty() ? Spacing::Vertical::none
                                     : VTLocationSearchConstrainConstant::locationCellHeight;
}

// Only starts the fetch. The search stays open until placeDetailsFetched or showError answers, so
// another row can be tapped meanwhile; handedBack_ settles which answer counts.
void VTLocationSearchViewController::didSelectRowAt(UITableView& /*tableView*/,
                                                    const Foundation::IndexPath& indexPath) {
    viewModel_->fetchPlaceDetailsFor(indexPath);
}

} // namespace VantraCore
