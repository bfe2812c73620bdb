/*
 * Holds the state of the cancellation form and turns it into table sections, header data and the
 * update that cancels the appointment. Each change to the reasons, the comment or the open state
 * goes through reload, which rebuilds the sections and then tells the view to read them again.
 * Loading the reasons and sending the request run in detached tasks that hop back to the main
 * queue before touching form state. The view is held weakly, so work that finishes after the
 * screen has gone still updates the state but reports to nobody.
 */
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelViewModel.h"

#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelConstants.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/VTAppointmentCancelViewBehaviour.h"
#include "VantraCore/Modules/Appointments/AppointmentCancel/Views/VTAppointmentCancelHeaderViewData.h"
#include "VantraCore/NetworkServices/Services/Appointment/VTAppointmentServiceProtocol.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"

#include "FHIR/JSONDecoder.h"
#include "FHIR/R4/Appointment.h"
#include "Foundation/DispatchQueue.h"
#include "Foundation/Print.h"
#include "Foundation/Task.h"

#include <exception>
#include <stdexcept>

namespace VantraCore {

namespace {

// Why a cancellation was not sent.
std::runtime_error refused(const std::string& why) {
    // Returns the exception as a value to pass to showError; it is not thrown, so a refusal takes
    // the same path to the screen as a failed request.
    return std::runtime_error("The cancellation was not sent: " + why);
}

} // namespace

VTAppointmentCancelViewModel::VTAppointmentCancelViewModel(
    std::shared_ptr<VTAppointmentServiceProtocol> appointmentService, std::string appointmentID,
    nlohmann::json resource)
    : appointmentService_(std::move(appointmentService)), appointmentID_(std::move(appointmentID)),
      resource_(std::move(resource)) {}

void VTAppointmentCancelViewModel::setView(const std::shared_ptr<VTAppointmentCancelViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
}

void VTAppointmentCancelViewModel::fetchReasonForCancelData() {
    // The task holds a strong reference, so the view model outlives the load even if the screen is
    // closed meanwhile.
    auto self = std::static_pointer_cast<VTAppointmentCancelViewModel>(shared_from_this());
    Foundation::Task<>::detached([self] {
        std::vector<VTReasonForCancelModel> reasons;
        try {
            reasons = self->appointmentService_->fetchReasonForCancelList();
        } catch (const std::exception& error) {
            // A failed load is only printed. The empty list is still published below, so the form
            // stays usable with a reasons section that has no rows.
            Foundation::debugPrint({error.what()});
        }
        // The lambda is mutable because captures are otherwise const, and moving from a const
        // vector would copy it.
        Foundation::DispatchQueue::main().async([self, reasons = std::move(reasons)]() mutable {
            self->reasonForCancelList_ = std::move(reasons);
            self->reload();
        });
    });
}

void VTAppointmentCancelViewModel::buildSections() {
    sections_.clear();
    // The order fixes the section numbers: reasons are 0 and comments 1. A closed section stays in
    // the list with no reasons, so its header remains. With four reasons loaded, section 0 has
    // four rows when open and none when closed.
    sections_.push_back(VTCancelAppointmentSection::reasons(
        isSectionExpanded_ ? reasonForCancelList_ : std::vector<VTReasonForCancelModel>{}));
    sections_.push_back(VTCancelAppointmentSection::comments(commentsForCancel_));
}

void VTAppointmentCancelViewModel::reload() {
    buildSections();
    if (auto view = view_.lock())
        view->reloadData();
}

std::int64_t VTAppointmentCancelViewModel::numberOfRowsInSections(std::int64_t section) const {
    const auto* found = elementAt(sections_, section);
    return found ? found->count() : 0;
}

std::string VTAppointmentCancelViewModel::titleForRowAt(const Foundation::IndexPath& indexPath) const {
    const auto* section = elementAt(sections_, indexPath.section());
    if (!section)
        return "";
    if (const auto* reasons = section->asReasons()) {
        const auto* reason = elementAt(reasons->reasons, indexPath.row());
        return reason ? reason->display : "";
    }
    // A section holds one of two alternatives, so once reasons are ruled out asComments cannot be
    // null.
    return section->asComments()->comment.value_or("");
}

bool VTAppointmentCancelViewModel::isSelectedForRowAt(const Foundation::IndexPath& indexPath) const {
    // The index path is kept when the section closes, so the same row is marked when it opens
    // again.
    return selectedIndexPath_ && *selectedIndexPath_ == indexPath;
}

std::shared_ptr<const VTAppointmentCancelHeaderViewDataSource>
VTAppointmentCancelViewModel::dataForHeaderIn(std::int64_t section) const {
    const auto* found = elementAt(sections_, section);
    if (!found)
        return nullptr;
    const auto& value = *found;
    if (value.isReasons()) {
        // While the list is open the chosen row carries the mark, so the subtitle is left out.
        // Closed, the header shows the chosen reason instead.
        if (isSectionExpanded_)
            return std::make_shared<VTAppointmentCancelHeaderViewData>(
                localized(VTAppointmentCancelConstants::reason), std::nullopt,
                image(VTAppointmentCancelImageAssets::lightUpArrow));
        return std::make_shared<VTAppointmentCancelHeaderViewData>(
            localized(VTAppointmentCancelConstants::reason),
            selectedReasonForCancel_ ? std::optional(selectedReasonForCancel_->display) : std::nullopt,
            image(VTAppointmentCancelImageAssets::lightDownArrow));
    }
    return std::make_shared<VTAppointmentCancelHeaderViewData>(
        localized(VTAppointmentCancelConstants::comments), value.asComments()->comment,
        image(VTAppointmentCancelImageAssets::rightArrow));
}

void VTAppointmentCancelViewModel::didSelectAt(const Foundation::IndexPath& indexPath) {
    // A negative row turns into a huge unsigned number, so the single size test below rejects it
    // as well.
    const auto row = static_cast<std::size_t>(indexPath.row());
    if (row >= reasonForCancelList_.size())
        return;
    selectedIndexPath_ = indexPath;
    // A copy is kept, so the payload does not depend on the list staying loaded.
    selectedReasonForCancel_ = reasonForCancelList_[row];
    isSectionExpanded_ = false;
    reload();
}

void VTAppointmentCancelViewModel::tapOnSectionHeaderView(std::int64_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= sections_.size())
        return;
    if (!sections_[static_cast<std::size_t>(index)].isReasons()) {
        if (auto view = view_.lock())
            view->navigateToCommentsViewController();
        return;
    }
    isSectionExpanded_ = !isSectionExpanded_;
    reload();
}

void VTAppointmentCancelViewModel::update(std::optional<std::string> comment) {
    commentsForCancel_ = std::move(comment);
    reload();
}

nlohmann::json VTAppointmentCancelViewModel::cancelAppointmentPayload() const {
    nlohmann::json body = resource_.is_object() ? resource_ : nlohmann::json::object();
    // Works on a copy, so resource_ stays as received and fields other than the two replaced go
    // back unchanged.
    body["status"] = "cancelled";
    nlohmann::json coding = nlohmann::json::object();
    // A Coding without a chosen reason carries no code at all (never a null).
    if (selectedReasonForCancel_)
        coding["code"] = selectedReasonForCancel_->code;
    // Reason and comment share one string with a bar between them. A reason "Illness" with comment
    // "Flu" gives "Illness|Flu"; with neither, the result is just "|".
    coding["display"] = (selectedReasonForCancel_ ? selectedReasonForCancel_->display : std::string()) + "|" +
                        commentsForCancel_.value_or("");
    body["cancelationReason"] = {{"coding", nlohmann::json::array({coding})}};
    return body;
}

void VTAppointmentCancelViewModel::cancelAppointment() {
    if (appointmentID_.empty() || isCancelling_)
        return;
    auto view = view_.lock();
    // The body is the stored resource: only this appointment's own FHIR Appointment may go back.
    const auto type = resource_.is_object() ? resource_.find("resourceType") : resource_.end();
    const auto id = resource_.is_object() ? resource_.find("id") : resource_.end();
    // The end tests come before the dereferences and must stay first. The id has to be a JSON
    // string: a number never equals appointmentID_, even with the same digits.
    if (!resource_.is_object() || type == resource_.end() || *type != "Appointment" ||
        id == resource_.end() || *id != appointmentID_) {
        if (view)
            view->showError(refused("the stored appointment is not this appointment"));
        return;
    }
    auto body = cancelAppointmentPayload();
    try {
        // The decoded value is dropped, as decoding serves only as a check; the JSON body itself
        // is what gets sent.
        FHIR::JSONDecoder().decode<FHIR::R4::Appointment>(body.dump());
    } catch (const std::exception& error) {
        if (view)
            view->showError(refused(error.what()));
        return;
    }
    // Set only after the checks, so a refusal leaves the form ready for another try, and before
    // the task starts, so a second tap finds it set.
    isCancelling_ = true;
    if (view)
        view->serviceStarted();
    auto self = std::static_pointer_cast<VTAppointmentCancelViewModel>(shared_from_this());
    Foundation::Task<>::detached([self, body = std::move(body)] {
        std::exception_ptr failure;
        try {
            self->appointmentService_->cancelAppointment(self->appointmentID_, body);
        } catch (...) {
            // An exception cannot cross from the task to the main queue by itself, so it is stored
            // and rethrown there.
            failure = std::current_exception();
        }
        Foundation::DispatchQueue::main().async([self, failure] {
            // Cleared before the view is looked up, so the flag is reset even when the screen has
            // gone.
            self->isCancelling_ = false;
            auto view = self->view_.lock();
            if (!view)
                return;
            view->serviceEnded();
            if (!failure) {
                view->cancelAppointmentSuccess();
                return;
            }
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                view->showError(error);
            } catch (...) {
                view->showError(std::runtime_error("The appointment could not be cancelled."));
            }
        });
    });
}

} // namespace VantraCore
