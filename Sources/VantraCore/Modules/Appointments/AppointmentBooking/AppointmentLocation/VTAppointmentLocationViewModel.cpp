/*
 * Sorts the booking record's locations into two sections, answers the table's questions from them
 * and writes the tapped location back into the record. fetchAppointmentLocationData() has to run
 * first: until then there are no sections, and lookups give zero rows or nullptr. The lookups by
 * section go through section(), which checks the index. The screen is held weakly and called only
 * while it exists.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationViewModel.h"

#include "UIKit/UITableView.h"
#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Models/Location/VTLocationModel.h"
#include "VantraCore/Modules/Appointments/AppointmentBooking/AppointmentLocation/VTAppointmentLocationViewBehaviour.h"

namespace VantraCore {

VTAppointmentLocationViewModel::VTAppointmentLocationViewModel(VTBookAppointmentTransaction transaction)
    : transaction_(std::move(transaction)) {}

void VTAppointmentLocationViewModel::setView(
    const std::shared_ptr<VTAppointmentLocationViewBehaviour>& view) {
    view_ = view;
    setReachabilityDelegate(view);
}

void VTAppointmentLocationViewModel::fetchAppointmentLocationData() {
    if (auto screen = view())
        screen->serviceStarted();
    VTLocationCategory::Locations active, inactive;
    // A record without a list is treated like one with an empty list, so both sections still come
    // into being.
    for (const auto& location : transaction_.locationList.value_or(VTLocationCategory::Locations{})) {
        if (!location)
            continue;
        (location->isActive() ? active : inactive).push_back(location);
    }
    // Index 0 is the active section and 1 the inactive one, even when empty. The vector is
    // replaced whole, so a second fetch does not double the rows, and it is in place before
    // serviceEnded() lets the screen read it.
    sections_ = {VTLocationCategory::active(std::move(active)),
                 VTLocationCategory::inactive(std::move(inactive))};
    if (auto screen = view())
        screen->serviceEnded();
}

bool VTAppointmentLocationViewModel::hasNoLocation() const {
    for (const auto& category : sections_)
        if (category.count() > 0)
            return false;
    // Before the split there are no sections, and the answer is false: not yet fetched is not the
    // same as no location.
    return !sections_.empty();
}

const VTLocationCategory* VTAppointmentLocationViewModel::section(std::int64_t index) const {
    if (index < 0 || index >= numberOfSections())
        return nullptr;
    return &sections_[static_cast<std::size_t>(index)];
}

std::int64_t VTAppointmentLocationViewModel::numberOfRowsInSections(std::int64_t index) const {
    const auto* category = section(index);
    return category ? static_cast<std::int64_t>(category->count()) : 0;
}

std::shared_ptr<VTLocationViewDataSource>
VTAppointmentLocationViewModel::dataForRowAt(const Foundation::IndexPath& indexPath) const {
    const auto* category = section(indexPath.section());
    if (!category || indexPath.row() < 0 || indexPath.row() >= static_cast<std::int64_t>(category->count()))
        return nullptr;
    return category->locations()[static_cast<std::size_t>(indexPath.row())];
}

const VTLocationCategory* VTAppointmentLocationViewModel::dataForHeaderIn(std::int64_t index) const {
    return section(index);
}

UIKit::CGFloat VTAppointmentLocationViewModel::heightForHeaderIn(std::int64_t index) const {
    const auto* category = section(index);
    if (!category || category->kind() == VTLocationCategory::Case::active || category->count() == 0)
        return Spacing::Vertical::none;
    return UIKit::UITableView::automaticDimension;
}

void VTAppointmentLocationViewModel::didSelectAt(const Foundation::IndexPath& indexPath) {
    const auto* category = section(indexPath.section());
    if (!category || category->kind() == VTLocationCategory::Case::inactive)
        return;
    // An index path outside the rows gives nullptr, which the cast passes on, so the one check
    // below covers both cases.
    auto location = std::dynamic_pointer_cast<VTLocationModel>(dataForRowAt(indexPath));
    if (!location)
        return;
    transaction_.selectedLocationData = std::move(location);
    if (auto screen = view())
        screen->navigateToAppointmentSchedule(transaction_);
}

} // namespace VantraCore
