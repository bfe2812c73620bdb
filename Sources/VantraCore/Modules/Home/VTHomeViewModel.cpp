/*
 * Loads the home dashboard's data and turns it into table sections. A fetch reads its inputs on
 * the main thread, runs its service calls side by side in a detached task, then hands one bundled
 * result back through applyInSession() to apply(). That step alone changes the kept patient and
 * lists, rebuilds the sections and tells the view. A generation counter ties each result to its
 * fetch, so overlapping loads cannot overwrite newer data.
 */
#include "VantraCore/Modules/Home/VTHomeViewModel.h"

#include "Foundation/Task.h"
#include "OSLog/Logger.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Modules/Home/VTHomeViewBehaviour.h"
#include "VantraCore/NetworkServices/Services/CareTeam/VTCareTeamServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/Patient/PatientServiceProtocol.h"
#include "VantraCore/Utilities/Extensions/StringExtensions.h"

#include <exception>

namespace VantraCore {

namespace {

const OSLog::Logger& logger() {
    // A function-local static is built once, even when several reading tasks log their first
    // failure at the same moment.
    static const OSLog::Logger log("com.vantra.VantraCore", "Home");
    return log;
}

// One read of a load: its value, or nothing when it failed (the error is logged, not kept).
template <class T> std::optional<T> attempt(const char* what, const std::function<T()>& read) {
    // An exception ends only this read, so its siblings can still deliver. T has to be named by
    // the caller, because a lambda cannot be deduced as a std::function.
    try {
        return read();
    } catch (const std::exception& error) {
        // The label is logged as public text and must stay free of patient data; the exception's
        // message is marked private because it may carry some.
        logger().error("Reading the %{public}s failed: %{private}s", {what, error.what()});
        return std::nullopt;
    }
}

} // namespace

// What one load read; a part is absent when its read failed (or, for locations, was not made).
struct VTHomeViewModel::LoadResult {
    std::uint64_t generation = 0;
    // The outer optional says whether the read succeeded, the inner one whether the service had a
    // patient. An engaged outer with an empty inner is therefore a valid answer that clears the
    // patient.
    std::optional<std::optional<VTPatientModel>> patient;
    std::optional<std::vector<std::shared_ptr<VTPractitionerModel>>> careTeams;
    std::optional<std::vector<std::shared_ptr<VTLocationModel>>> locations;
    bool failed = false;
};

VTHomeViewModel::VTHomeViewModel(std::shared_ptr<PatientServiceProtocol> patientService,
                                 std::shared_ptr<VTWSTokenServiceProtocol> vtwsTokenService,
                                 std::shared_ptr<VTKeychainWrapper> keychainManager,
                                 std::shared_ptr<VTAppointmentServiceProtocol> appointmentService,
                                 std::shared_ptr<VTPractitionerServiceProtocol> practitionerService,
                                 std::shared_ptr<BinaryServiceProtocol> binaryService,
                                 std::shared_ptr<VTLocationServiceProtocol> locationService,
                                 std::shared_ptr<VTCareTeamServiceProtocol> careTeamService)
    : patientService_(std::move(patientService)), vtwsTokenService_(std::move(vtwsTokenService)),
      keychainManager_(std::move(keychainManager)), appointmentService_(std::move(appointmentService)),
      practitionerService_(std::move(practitionerService)), binaryService_(std::move(binaryService)),
      locationService_(std::move(locationService)), careTeamService_(std::move(careTeamService)),
      patientID_(keychainManager_ ? keychainManager_->patientID().value_or("") : "") {
    // Both lists are still empty here, so the table starts with no sections.
    buildSections();
}

void VTHomeViewModel::setView(const std::shared_ptr<VTHomeViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
}

std::string VTHomeViewModel::patientHumanName() const {
    return patient_ ? patient_->fullName : "";
}

void VTHomeViewModel::fetchAppointments() {
    if (!isSessionCurrent())
        return;
    auto& hub = VantraCoreServices::shared();
    if (!hub.isNetworkAvailable()) {
        if (auto delegate = reachabilityDelegate())
            delegate->noNetworkAvailable();
        return;
    }
    const auto manager = hub.fhirServiceManager();
    // Decided once, before the task starts, so one load keeps to one choice. Without a manager no
    // locations are read, and the clinics already held stay.
    const bool readsLocations = manager && manager->preferredServiceType() == FHIRServiceType::HAPI;
    const auto generation = ++fetchGeneration_;
    // Told here rather than from the task, so the screen hears every start before any load's
    // end: a load whose task started late cannot bring the spinner back after a newer one ended.
    if (auto view = view_.lock())
        view->serviceStarted();
    // The strong reference keeps this object alive until the load is done. It requires that a
    // shared_ptr already owns the object.
    auto self = std::static_pointer_cast<VTHomeViewModel>(shared_from_this());
    Foundation::Task<>::detached([self, generation, readsLocations] {
        const auto& id = self->patientID_;
        // Without a patient id the services refuse to build a request: those reads fail.
        auto patient = Foundation::Task<std::optional<std::optional<VTPatientModel>>>::run([self, id] {
            // The label after the template argument appears in the log if this read throws.
            return attempt<std::optional<VTPatientModel>>(
                "patient", [&] { return self->patientService_->fetchPatientDetails(id); });
        });
        using Practitioners = std::vector<std::shared_ptr<VTPractitionerModel>>;
        auto careTeams = Foundation::Task<std::optional<Practitioners>>::run([self, id] {
            return attempt<Practitioners>("care team", [&] {
                // An answer without a list becomes an empty list, which counts as success and
                // clears the doctors; only an exception keeps the old ones.
                return self->careTeamService_->fetchCareTeamList(id).value_or(Practitioners{});
            });
        });
        using Locations = std::vector<std::shared_ptr<VTLocationModel>>;
        std::optional<Foundation::Task<std::optional<Locations>>> locations;
        if (readsLocations)
            locations = Foundation::Task<std::optional<Locations>>::run([self] {
                return attempt<Locations>("locations", [&] {
                    return self->locationService_->fetchLocationList(std::nullopt).value_or(Locations{});
                });
            });

        LoadResult result;
        result.generation = generation;
        // Waiting starts only here, after all the reads have been launched, so the load takes
        // about as long as its slowest read rather than their sum.
        result.patient = patient.value();
        result.careTeams = careTeams.value();
        result.failed = !result.patient || !result.careTeams;
        if (locations) {
            // Locations count towards failure only when they were requested; skipping them raises
            // no error alert.
            result.locations = locations->value();
            result.failed = result.failed || !result.locations;
        }
        // Dropped after a sign-out: this patient must not reach the hub of the next one.
        self->applyInSession(
            [self, result = std::move(result)]() mutable { self->apply(std::move(result)); });
    });
}

// Runs in a fixed order: data first, then sections, then serviceEnded(), so the view finds the new
// content when it reloads. With two loads started, the counter is 2, and a late result numbered 1
// returns at once without touching the spinner.
void VTHomeViewModel::apply(LoadResult result) {
    // An overtaken load changes nothing: the newer one ends the loading state.
    if (result.generation != fetchGeneration_)
        return;
    auto& hub = VantraCoreServices::shared();
    if (result.patient) {
        patient_ = *result.patient;
        // Also stores an empty patient when the service answered without one, so the hub and the
        // greeting agree.
        hub.patient.store(patient_);
    }
    if (result.careTeams)
        careTeams_ = std::move(*result.careTeams);
    if (result.locations)
        locations_ = std::move(*result.locations);
    buildSections();
    if (result.patient && *result.patient && !patientReadOnce_) {
        // Set before the coordinates are checked, so a first patient without usable ones still
        // uses up this single update.
        patientReadOnce_ = true;
        updateUserPreferredLocation(**result.patient);
    }
    auto view = view_.lock();
    if (view)
        view->serviceEnded();
    if (view && result.failed)
        view->showServiceError();
}

void VTHomeViewModel::buildSections() {
    std::vector<HomeSection> sections;
    // Empty lists get no section, so indexes shift: with both lists filled doctors are section 1,
    // with no clinics they are section 0.
    if (!locations_.empty())
        sections.push_back(HomeSection{{HomeRow::clinicList(locations_)}});
    if (!careTeams_.empty())
        sections.push_back(HomeSection{{HomeRow::doctorList(careTeams_)}});
    sections_ = std::move(sections);
}

void VTHomeViewModel::updateUserPreferredLocation(const VTPatientModel& patient) {
    // A place at 0, 0 would send every search to the Gulf of Guinea: without both coordinates
    // the hub keeps the place it has.
    const auto latitude = patient.latitude ? toDouble(*patient.latitude) : std::nullopt;
    // A missing value and text that does not parse both end as nullopt, so a latitude of "40.7"
    // with no longitude changes nothing.
    const auto longitude = patient.longitude ? toDouble(*patient.longitude) : std::nullopt;
    if (!latitude || !longitude)
        return;
    VantraCoreServices::shared().userPreferredLocation.store(
        VTGMPlaceDetailModel(patient.city, "", patient.city + ", " + patient.state,
                             VTGMGeometryModel(VTGMLocation(*latitude, *longitude))));
}

void VTHomeViewModel::didSelectDoctor(const Foundation::IndexPath& indexPath) {
    // The row is the position in the doctors list, not in the table. With three doctors, rows 0 to
    // 2 open a card and row 3 is ignored, which covers a list that shrank after a reload.
    const auto row = indexPath.row();
    if (row < 0 || static_cast<std::size_t>(row) >= careTeams_.size())
        return;
    if (auto view = view_.lock())
        view->navigateToPractitionerDetails(careTeams_[static_cast<std::size_t>(row)]);
}

void VTHomeViewModel::didSelectClinic(const Foundation::IndexPath& indexPath) {
    const auto row = indexPath.row();
    // The sign is tested before the cast, since a negative row would turn into a huge unsigned
    // index.
    if (row < 0 || static_cast<std::size_t>(row) >= locations_.size())
        return;
    if (auto view = view_.lock())
        view->navigateToLocationDetails(locations_[static_cast<std::size_t>(row)]);
}

} // namespace VantraCore
