/*
 * Loads the speciality list in a detached task, filters it and serves it by index to the grid and
 * the screen. The service call runs off the main thread, while filtering, storing and the
 * completion run on the main queue. The location text is not cached: each request reads the shared
 * preference, so a newly stored place shows at the next read.
 */
#include "VantraCore/Modules/FindCare/Home/VTFindCareHomeViewModel.h"

#include "Foundation/DispatchQueue.h"
#include "Foundation/IndexPath.h"
#include "Foundation/Task.h"
#include "OSLog/Logger.h"
#include "VantraCore/Main/VantraCoreServices.h"
#include "VantraCore/Models/GooglePlaces/VTGMPlaceDetailModel.h"
#include "VantraCore/Modules/FindCare/Home/VTFindCareHomeConstants.h"
#include "VantraCore/NetworkServices/Services/Speciality/VTSpecialityServiceProtocol.h"
#include "VantraCore/Utilities/Extensions/SequenceExtensions.h"

#include <algorithm>

namespace VantraCore {

namespace {

const OSLog::Logger& logger() {
    static const OSLog::Logger log("com.vantra.VantraCore", "FindCareHome");
    return log;
}

} // namespace

VTFindCareHomeViewModel::VTFindCareHomeViewModel(
    std::shared_ptr<VTSpecialityServiceProtocol> specialityService)
    : specialityService_(std::move(specialityService)) {}

void VTFindCareHomeViewModel::fetchTopSearchesList(std::function<void()> completion) {
    auto self = std::static_pointer_cast<VTFindCareHomeViewModel>(shared_from_this());
    // The task holds the view model strongly, so the service and the list stay valid until the
    // main-queue step has run, even if the screen has gone.
    Foundation::Task<>::detached([self, completion = std::move(completion)] {
        std::optional<std::vector<VTSpecialityModel>> list;
        try {
            list = self->specialityService_->fetchSpecialityList(std::nullopt);
        } catch (const std::exception& error) {
            logger().error("Reading the top searches failed: %{public}s", {error.what()});
        }
        // The lambda is mutable because the captured list is filtered in place and then moved out,
        // not copied.
        Foundation::DispatchQueue::main().async([self, list = std::move(list), completion]() mutable {
            // An empty optional means the read threw, and the old list stays. A list that was read
            // but has no entries does replace it.
            if (list) {
                std::erase_if(*list, [&](const VTSpecialityModel& entry) {
                    return entry.code == self->psychologistCode_ || entry.code == self->heartFailureCode_;
                });
                self->topSearchesList_ = std::move(*list);
            }
            if (completion)
                completion();
        });
    });
}

std::optional<VTGMPlaceDetailModel> VTFindCareHomeViewModel::usersLocation() const {
    return VantraCoreServices::shared().userPreferredLocation.load();
}

// Gives the stored place's address, or the localized prompt when no place is stored.
std::string VTFindCareHomeViewModel::fetchUserLocationName() const {
    if (auto location = usersLocation())
        return location->formattedAddress;
    return localized(VTFindCareHomeConstants::selectYourLocation);
}

std::int64_t VTFindCareHomeViewModel::numberOfData() const {
    return static_cast<std::int64_t>(topSearchesList_.size());
}

// When elementAt finds no entry for the row, the result is an empty string, so a stale index path
// yields a blank text.
std::string VTFindCareHomeViewModel::dataAt(const Foundation::IndexPath& indexPath) const {
    const auto* entry = elementAt(topSearchesList_, indexPath.row());
    return entry ? entry->display : "";
}

std::string VTFindCareHomeViewModel::getSpecialityCodeAt(const Foundation::IndexPath& index) const {
    const auto* entry = elementAt(topSearchesList_, index.row());
    return entry ? entry->code : "";
}

} // namespace VantraCore
