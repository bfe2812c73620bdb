/*
 * Holds one location record for the detail screen and answers the screen's questions from it, with
 * an empty text or no value while there is no record. Attaching a view may start a fetch by id:
 * the service call runs in a detached task, and its result is stored on the main queue before the
 * screen hears that the service ended. The view is held weakly and looked up at each use, so it
 * may go away during a fetch.
 */
#include "VantraCore/Modules/Location/Detail/VTLocationDetailViewModel.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/Print.h"
#include "Foundation/Task.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Modules/Location/Detail/VTDirectionsURL.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailViewBehaviour.h"
#include "VantraCore/NetworkServices/Services/Location/VTLocationServiceProtocol.h"
#include "VantraCore/Utilities/Extensions/StringExtensions.h"

#include <exception>

namespace VantraCore {

VTLocationDetailViewModel::VTLocationDetailViewModel(
    VTLocationDetailModel data, std::shared_ptr<VTLocationServiceProtocol> locationService)
    : locationData_(std::move(data.locationData)), locationID_(std::move(data.locationID)),
      locationService_(std::move(locationService)) {}

void VTLocationDetailViewModel::setView(const std::shared_ptr<VTLocationDetailViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
    // view_ must be set before this, as the fetch reports its start through view(). The flag stays
    // set after a failed fetch too, so attaching a view again does not fetch a second time.
    if (view && !fetchStarted_ && locationID_ && !locationData_) {
        fetchStarted_ = true;
        fetchLocationData(*locationID_);
    }
}

void VTLocationDetailViewModel::fetchLocationData(const std::string& locationID) {
    if (auto screen = view())
        screen->serviceStarted();
    // The task and the queued block both hold the model, so it outlives the fetch even when the
    // screen is gone.
    auto self = std::static_pointer_cast<VTLocationDetailViewModel>(shared_from_this());
    Foundation::Task<>::detached([self, locationID] {
        std::shared_ptr<VTLocationModel> location;
        try {
            location = self->locationService_->fetchLocationDetails(locationID);
        } catch (const std::exception& error) {
            Foundation::debugPrint({error.what()});
        }
        // The record changes on the main queue, just before the screen reloads.
        Foundation::DispatchQueue::main().async([self, location = std::move(location)] {
            // After a failed call the location is null, and serviceEnded still runs so that the
            // screen hears of the end.
            self->locationData_ = location;
            if (auto screen = self->view())
                screen->serviceEnded();
        });
    });
}

std::string VTLocationDetailViewModel::locationName() const {
    return locationData_ ? locationData_->locationName() : "";
}

VTLocationDetailCellType VTLocationDetailViewModel::data(const Foundation::IndexPath& indexPath) const {
    // Clamped at both ends: section -1 becomes 0 (address) and section 5 becomes 1 (details). The
    // subtraction relies on sections_ not being empty, which its two fixed entries ensure.
    const auto section = static_cast<std::size_t>(std::max<std::int64_t>(indexPath.section(), 0));
    return sections_[std::min(section, sections_.size() - 1)];
}

std::optional<Foundation::URL> VTLocationDetailViewModel::getDirectionURL() const {
    return directionsURL(locationData_.get());
}

std::string VTLocationDetailViewModel::address() const {
    return locationData_ ? locationData_->formattedAddress() : "";
}

std::string VTLocationDetailViewModel::phoneNumber() const {
    const auto telecom = locationData_ ? locationData_->telecom.get() : std::nullopt;
    return telecom ? toPhoneNumber(*telecom) : "";
}

std::optional<std::string> VTLocationDetailViewModel::locationNPIValue() const {
    return locationData_ ? locationData_->npiValue.get() : std::nullopt;
}

std::optional<std::string> VTLocationDetailViewModel::locationBCAValue() const {
    return locationData_ ? locationData_->bcaValue.get() : std::nullopt;
}

} // namespace VantraCore
