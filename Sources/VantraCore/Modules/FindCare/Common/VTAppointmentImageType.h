#pragma once
// The icon of one row of the appointment card.

#include <memory>

namespace UIKit {
class UIImage;
}

namespace VantraCore {

enum class VTAppointmentImageType { practitioner, calendar, video, location };

// The row's icon: "user", "calendar", "video" or "location".
std::shared_ptr<UIKit::UIImage> image(VTAppointmentImageType type);

} // namespace VantraCore
