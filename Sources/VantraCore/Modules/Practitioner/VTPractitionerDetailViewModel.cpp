/*
 * Loads a practitioner and its care locations on a detached task and turns them into the two
 * sections a screen shows. fetchPractitionerDetails() is the entry: it goes straight to the
 * locations when a model is held, or first fetches the practitioner by id. Results come back
 * through applyInSession(), which is where practitionerModel_, locationDetailsList_ and
 * locationsFailed_ change after construction; the section builders read those same fields.
 * pageData_ is a rebuilt copy, so it reflects new data only after updateSectionsData(), whereas
 * the section snapshots are built from the fields at each call.
 */
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewModel.h"

#include "Foundation/Print.h"
#include "Foundation/String.h"
#include "Foundation/Task.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailConstants.h"
#include "VantraCore/Modules/Practitioner/VTPractitionerDetailViewBehaviour.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Practitioner/VTPractitionerServiceProtocol.h"

#include <exception>

namespace VantraCore {

using Foundation::String;
using SectionType = VTPractitionerDetailSectionType;

// Stores its arguments and fetches nothing. A model makes the id unnecessary: when both are given,
// fetchPractitionerDetails() uses the model and does not ask the practitioner service.
VTPractitionerDetailViewModel::VTPractitionerDetailViewModel(
    std::shared_ptr<VTPractitionerServiceProtocol> practitionerService,
    std::shared_ptr<VTLocationServiceProtocol> locationService, std::optional<std::string> practitionerId,
    std::shared_ptr<VTPractitionerModel> practitionerModel)
    : practitionerService_(std::move(practitionerService)), locationService_(std::move(locationService)),
      practitionerModel_(std::move(practitionerModel)), practitionerId_(std::move(practitionerId)) {}

void VTPractitionerDetailViewModel::setView(const std::shared_ptr<VTPractitionerDetailViewBehaviour>& view) {
    // Held weakly, so each later use locks it and skips the call when the screen is gone.
    view_ = view;
    setReachabilityDelegate(view);
}

void VTPractitionerDetailViewModel::fetchPractitionerDetails() {
    // With a model there is nothing to look up, and with neither model nor id there is nothing to
    // look up by; in that second case the sections are built without rows and no service call
    // starts.
    if (practitionerModel_ || !practitionerId_) {
        updatePractitionerDetails();
        return;
    }
    // Opened with an id only: the practitioner and then its locations, in one task.
    if (auto view = this->view())
        view->serviceStarted();
    auto self = std::static_pointer_cast<VTPractitionerDetailViewModel>(shared_from_this());
    Foundation::Task<>::detached([self, id = *practitionerId_] {
        std::shared_ptr<VTPractitionerModel> model;
        try {
            model = self->practitionerService_->fetchPractitionerWithRole(id, std::nullopt);
        } catch (const std::exception& error) {
            Foundation::debugPrint({error.what()});
        }
        // A failed lookup arrives here as a null model. fetchLocations() is still called with it,
        // because that is what sends the serviceEnded() matching the serviceStarted() above.
        self->applyInSession([self, model] { self->practitionerModel_ = model; });
        self->fetchLocations(model);
    });
}

void VTPractitionerDetailViewModel::updatePractitionerDetails() {
    // The fetch only starts here; the rebuild that follows fills the about section without waiting
    // for the locations.
    fetchLocationsData();
    updateSectionsData();
}

void VTPractitionerDetailViewModel::fetchLocationsData() {
    if (!practitionerModel_)
        return;
    if (auto view = this->view())
        view->serviceStarted();
    auto self = std::static_pointer_cast<VTPractitionerDetailViewModel>(shared_from_this());
    Foundation::Task<>::detached([self, model = practitionerModel_] { self->fetchLocations(model); });
}

void VTPractitionerDetailViewModel::fetchLocations(const std::shared_ptr<VTPractitionerModel>& model) {
    auto self = std::static_pointer_cast<VTPractitionerDetailViewModel>(shared_from_this());
    // One request at a time, in id order; each location joins the list on the main queue, where
    // the screen reads it, so a booking record taken meanwhile has the ones fetched so far.
    bool failed = false;
    // A null model gives an empty list, so the loop is skipped and the closing block below still
    // runs. With three ids of which the second fails, the list receives the first and third
    // locations and failed ends up true.
    for (const auto& id : model ? model->locationIDs() : std::vector<std::string>{}) {
        if (auto location = fetchLocationDetails(id))
            applyInSession([self, location] { self->locationDetailsList_.push_back(location); });
        else
            failed = true;
    }
    applyInSession([self, failed] {
        // Once set, the flag stays set; failed covers this fetch alone and decides whether the
        // error is shown.
        self->locationsFailed_ = self->locationsFailed_ || failed;
        // Rebuilt before serviceEnded(), so a screen that reads pageData() in that call gets the
        // new sections.
        self->updateSectionsData();
        auto view = self->view();
        if (view)
            view->serviceEnded();
        if (view && failed)
            view->showServiceError();
    });
}

std::shared_ptr<VTLocationModel>
VTPractitionerDetailViewModel::fetchLocationDetails(const std::string& locationID) const {
    try {
        return locationService_->fetchLocationDetails(locationID); // nullptr for another type
    } catch (const std::exception& error) {
        Foundation::debugPrint({error.what()});
        return nullptr;
    }
}

void VTPractitionerDetailViewModel::updateSectionsData() {
    // The order is a contract: index 0 is about and 1 is locations, as in createDataSnapShot(),
    // and dataForSection() looks sections up by that index.
    pageData_ = {createPractitionerAboutSection(), createLocationSection()};
}

VTPractitionerDetailSection VTPractitionerDetailViewModel::createPractitionerAboutSection() const {
    VTPractitionerDetailSection section{
        localized(VTPractitionerDetailConstants::about), {}, SectionType::about};
    const auto& practitioner = practitionerModel_;
    if (!practitioner)
        return section;
    auto capitalizedOrEmpty = [](const std::optional<std::string>& text) {
        return text ? String::capitalized(*text) : std::string();
    };
    // A first row of free text, then rows that pair two labelled values. A row stays even when its
    // values are missing: an absent gender gives an empty string beside its label. School and
    // residency keep the casing they arrive in.
    section.items = {
        {"", practitioner->about.get().value_or(""), std::nullopt, std::nullopt, std::nullopt,
         UIKit::NSTextAlignment::justified, false, true},
        {localized(VTPractitionerDetailConstants::gender), capitalizedOrEmpty(practitioner->gender),
         localized(VTPractitionerDetailConstants::languages),
         String::capitalized(practitioner->practitionerLanguages()), std::nullopt, std::nullopt},
        {localized(VTPractitionerDetailConstants::yearsInPractice),
         String::capitalized(practitioner->practitionerPracticeInYears()),
         localized(VTPractitionerDetailConstants::boardCertification),
         capitalizedOrEmpty(practitioner->qualification), std::nullopt, std::nullopt},
        {localized(VTPractitionerDetailConstants::groupAffiliations),
         String::uppercased(practitioner->practitionerGroupAffiliations()),
         localized(VTPractitionerDetailConstants::hospitalAffiliations),
         String::uppercased(practitioner->practitionerHospitalAffiliations()), std::nullopt, std::nullopt,
         true},
        {localized(VTPractitionerDetailConstants::medicalSchool), practitioner->practitionerMedicalSchool(),
         localized(VTPractitionerDetailConstants::residency), practitioner->practitionerResidencyAddress(),
         std::nullopt, std::nullopt},
    };
    return section;
}

VTPractitionerDetailSection VTPractitionerDetailViewModel::createLocationSection() const {
    VTPractitionerDetailSection section{
        localized(VTPractitionerDetailConstants::locations), {}, SectionType::locations};
    for (const auto& location : locationDetailsList_)
        section.items.emplace_back(location->locationName(), location->locationAddress(), std::nullopt,
                                   std::nullopt, location->imageURL.get(), std::nullopt, false, false,
                                   SectionType::locations);
    // Drawn as a line of text, not as a location: nothing opens from it.
    if (locationsFailed_ && locationDetailsList_.empty())
        section.items.emplace_back("", localized(VTPractitionerDetailConstants::noLocationLoaded),
                                   std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, true);
    return section;
}

VTPractitionerDetailViewModel::DataSnapshot VTPractitionerDetailViewModel::createDataSnapShot() const {
    DataSnapshot snapshot;
    snapshot.appendSections({SectionType::about, SectionType::locations});
    return snapshot;
}

VTPractitionerDetailViewModel::SectionSnapshot
VTPractitionerDetailViewModel::sectionSnapshot(const VTPractitionerDetailSection& section) {
    SectionSnapshot snapshot;
    const auto header = ListItem::header(section);
    // The header goes in first because the rows are attached to it as their parent, and expanding
    // it makes them visible.
    snapshot.append({header});
    std::vector<ListItem> rows;
    for (const auto& item : section.items)
        rows.push_back(ListItem::item(item));
    snapshot.append(rows, header);
    snapshot.expand({header});
    return snapshot;
}

VTPractitionerDetailViewModel::SectionSnapshot
VTPractitionerDetailViewModel::createAboutSectionSnapShot() const {
    return sectionSnapshot(createPractitionerAboutSection());
}

VTPractitionerDetailViewModel::SectionSnapshot
VTPractitionerDetailViewModel::createLocationSectionSnapShot() const {
    return sectionSnapshot(createLocationSection());
}

std::shared_ptr<VTPractitionerDetailHeaderViewProtocol>
VTPractitionerDetailViewModel::practitionerDetailsHeaderViewData() const {
    return practitionerModel_;
}

std::optional<VTPractitionerDetailSection>
VTPractitionerDetailViewModel::dataForSection(const Foundation::IndexPath& indexPath) const {
    // With two sections, indexes 0 and 1 pass and 2 gives nothing; before the first rebuild
    // pageData_ is empty and every index gives nothing. The negative test comes before the cast to
    // an unsigned type.
    if (indexPath.section() < 0 || std::size_t(indexPath.section()) >= pageData_.size())
        return std::nullopt;
    return pageData_[std::size_t(indexPath.section())];
}

void VTPractitionerDetailViewModel::didSelect(const Foundation::IndexPath& indexPath) {
    const auto section = dataForSection(indexPath);
    if (!section || section->sectionType != SectionType::locations)
        return;
    // Row 0 is the section's header row; row n shows location n - 1.
    const auto row = indexPath.item();
    // With three locations, rows 1 to 3 pass and row 3 opens element 2. The text row shown when no
    // location loaded is row 1 over an empty list, so it stops here.
    if (row < 1 || std::size_t(row) > locationDetailsList_.size())
        return;
    if (auto view = this->view())
        view->navigateToLocationDetails(locationDetailsList_[std::size_t(row - 1)]);
}

bool VTPractitionerDetailViewModel::isScheduleButtonEnabled() const {
    if (!practitionerModel_)
        return false;
    // The comparison is exact, case included: "not accepting" would leave the button enabled.
    const auto status = practitionerModel_->providerStatus();
    return status && *status != "Not Accepting";
}

VTBookAppointmentTransaction VTPractitionerDetailViewModel::getBookTransactionData() const {
    VTBookAppointmentTransaction transaction;
    transaction.patientID = VTKeychainWrapper::current()->patientID();
    transaction.practitionerData = practitionerModel_;
    transaction.locationList = locationDetailsList_;
    return transaction;
}

} // namespace VantraCore
