/*
 * Holds the note being written and judges a proposed edit by its length.
 */
#include "VantraCore/Modules/Appointments/AppointmentBooking/Comments/VTCommentsViewModel.h"

#include "Foundation/String.h"

namespace VantraCore {

void VTCommentsViewModel::updateComment(const std::string& text) {
    commentText_ = text.empty() ? std::nullopt : std::optional(text);
}

bool VTCommentsViewModel::allowsChange(const std::string& current, const std::string& result) {
    const auto length = Foundation::String::count(result);
    // From 510 characters, an edit to 505 passes on the second test, while 511 fails both.
    return length <= maximumNoOfCharAllowed || length <= Foundation::String::count(current);
}

} // namespace VantraCore
