/*
 * Loads two lists for one patient in the background and turns them into table sections.
 * startFetching runs both requests, waits for both, then hops to the main queue, where the lists
 * are stored, buildSections derives the section order and the screen is told. The row queries and
 * didSelect read those same members, so they belong on the main queue as well. A failure in one
 * request leaves the other's rows usable.
 */
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamViewModel.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/IndexPath.h"
#include "Foundation/Task.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Models/Practitioner/VTPractitionerModel.h"
#include "VantraCore/Models/ServiceRequest/VTServiceRequestModel.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamUIModel.h"
#include "VantraCore/Modules/FindCare/MyCareTeam/VTCareTeamViewBehaviour.h"
#include "VantraCore/NetworkServices/Services/CareTeam/VTCareTeamServiceProtocol.h"
#include "VantraCore/NetworkServices/Services/ServiceRequest/VTServiceRequestServiceProtocol.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"

#include <stdexcept>
#include <utility>

namespace VantraCore {

namespace {

// Carries a result or a failure as plain data, so an exception from one request can't cut short
// the other or escape its task.
template <class T> struct Fetched {
    std::vector<T> list;
    std::exception_ptr error;
};

// Turns whatever read throws into a stored exception with an empty list. An absent result counts
// as an empty list, not as an error.
template <class T> Fetched<T> fetch(const std::function<std::optional<std::vector<T>>()>& read) {
    try {
        return {read().value_or(std::vector<T>{}), nullptr};
    } catch (...) {
        return {{}, std::current_exception()};
    }
}

} // namespace

// The patient ID is read once, at construction; a later change in the keychain isn't seen by this
// object.
VTCareTeamViewModel::VTCareTeamViewModel(std::shared_ptr<VTCareTeamServiceProtocol> careTeamService,
                                         std::shared_ptr<VTServiceRequestServiceProtocol> requestService)
    : careTeamService_(std::move(careTeamService)), serviceRequestService_(std::move(requestService)),
      patientID_(VTKeychainWrapper::current()->patientID().value_or("")) {}

// Call before startFetching, or no screen hears serviceStarted. The view is looked up again when
// the fetch ends, so one set in between still hears the end.
void VTCareTeamViewModel::setView(const std::shared_ptr<VTCareTeamViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
}

void VTCareTeamViewModel::startFetching() {
    if (auto screen = view())
        screen->serviceStarted();
    // The shared pointer is captured by the tasks and the main-queue block, keeping the view model
    // alive until the results are stored, even if the screen has gone.
    auto self = std::static_pointer_cast<VTCareTeamViewModel>(shared_from_this());
    using Practitioners = Fetched<std::shared_ptr<VTPractitionerModel>>;
    using Requests = Fetched<std::shared_ptr<VTServiceRequestModel>>;
    Foundation::Task<>::detached([self] {
        Practitioners careTeam;
        Requests requests;
        if (self->patientID_.empty()) {
            // Without a patient there is nothing to ask for: no request goes out.
            careTeam.error = std::make_exception_ptr(std::runtime_error("No patient is signed in"));
        } else {
            const auto id = self->patientID_;
            // Both tasks are created before either value is asked for, so the second request need
            // not wait for the first to finish.
            auto careTeamTask = Foundation::Task<Practitioners>::run([self, id] {
                return fetch<std::shared_ptr<VTPractitionerModel>>(
                    [&] { return self->careTeamService_->fetchCareTeamList(id); });
            });
            auto requestTask = Foundation::Task<Requests>::run([self, id] {
                return fetch<std::shared_ptr<VTServiceRequestModel>>(
                    [&] { return self->serviceRequestService_->fetchServiceRequestList(id); });
            });
            careTeam = careTeamTask.value();
            requests = requestTask.value();
        }
        // The block is mutable so that the lists can be moved out of its captures; in a const
        // block std::move would copy them.
        Foundation::DispatchQueue::main().async(
            [self, careTeam = std::move(careTeam), requests = std::move(requests)]() mutable {
                self->careTeamData_ = std::move(careTeam.list);
                self->serviceRequestData_ = std::move(requests.list);
                // Must follow the two assignments, since it looks at which lists are empty, and
                // precede serviceEnded, which may make the screen read the sections.
                self->buildSections();
                auto screen = self->view();
                if (!screen)
                    return;
                screen->serviceEnded();
                // Moving the lists out left the error members untouched. If both requests failed,
                // the service-request error is dropped.
                if (auto error = careTeam.error ? careTeam.error : requests.error)
                    screen->showError(error);
            });
    });
}

// With 2 requests and 3 practitioners the sections are to-be-scheduled, then care team; with no
// requests, the care team alone moves up to section 0.
void VTCareTeamViewModel::buildSections() {
    sections_.clear();
    if (!serviceRequestData_.empty())
        sections_.push_back(VTCareTeamSection::toBeScheduled);
    if (!careTeamData_.empty())
        sections_.push_back(VTCareTeamSection::careTeam);
}

// With 2 requests and no practitioners, section 0 gives 2 and section 1, which doesn't exist,
// gives 0.
std::int64_t VTCareTeamViewModel::numberOfRows(std::int64_t section) const {
    const auto* chosen = elementAt(sections_, section);
    if (!chosen)
        return 0;
    return static_cast<std::int64_t>(*chosen == VTCareTeamSection::careTeam ? careTeamData_.size()
                                                                            : serviceRequestData_.size());
}

std::string VTCareTeamViewModel::titleFor(std::int64_t section) const {
    const auto* chosen = elementAt(sections_, section);
    return chosen ? display(*chosen) : "";
}

std::optional<VTCareTeamSection>
VTCareTeamViewModel::sectionDataFor(const Foundation::IndexPath& indexPath) const {
    const auto* chosen = elementAt(sections_, indexPath.section());
    return chosen ? std::optional(*chosen) : std::nullopt;
}

// Looks at the row alone and ignores the section, so callers must first learn from sectionDataFor
// that the path points into this list; careTeamData works the same way.
std::shared_ptr<VTServiceRequestModel>
VTCareTeamViewModel::serviceRequestData(const Foundation::IndexPath& indexPath) const {
    const auto* request = elementAt(serviceRequestData_, indexPath.row());
    return request ? *request : nullptr;
}

// Wraps the practitioner in a new display model at each call, so the returned pointer can't serve
// as the row's identity.
std::shared_ptr<VTProviderCellProtocol>
VTCareTeamViewModel::careTeamData(const Foundation::IndexPath& indexPath) const {
    const auto* practitioner = elementAt(careTeamData_, indexPath.row());
    return practitioner && *practitioner ? std::make_shared<VTCareTeamUIModel>(**practitioner) : nullptr;
}

// A tap is dropped if the screen has gone or the path no longer matches a section or row. The
// section kind decides which list the row indexes.
void VTCareTeamViewModel::didSelect(const Foundation::IndexPath& indexPath) {
    auto screen = view();
    const auto section = sectionDataFor(indexPath);
    if (!screen || !section)
        return;
    if (*section == VTCareTeamSection::careTeam) {
        if (const auto* practitioner = elementAt(careTeamData_, indexPath.row()))
            screen->navigateToPractitionerScreen(*practitioner);
    } else if (auto request = serviceRequestData(indexPath)) {
        screen->navigateToToBeScheduledScreen(request);
    }
}

} // namespace VantraCore
