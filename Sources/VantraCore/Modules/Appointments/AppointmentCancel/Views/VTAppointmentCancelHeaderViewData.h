/*
 * Separates what the header needs from where it comes from: the header view's configure takes the
 * abstract source, and the struct below is the plain value that implements it. Each getter hands
 * back the stored member, so a default-built value reports no title, no subtitle and a null image.
 */
#pragma once
// What a cancellation section header shows: a title, the current choice under it (hidden when
// absent) and the arrow image.

#include <memory>
#include <optional>
#include <string>

namespace UIKit {
class UIImage;
}

namespace VantraCore {

class VTAppointmentCancelHeaderViewDataSource {
public:
    virtual ~VTAppointmentCancelHeaderViewDataSource() = default;
    // Returned by value, as the subtitle is, so a caller's copy stays valid after the source is
    // gone.
    virtual std::optional<std::string> title() const = 0;
    virtual std::optional<std::string> subtitle() const = 0;
    virtual std::shared_ptr<UIKit::UIImage> image() const = 0;
};

struct VTAppointmentCancelHeaderViewData final : VTAppointmentCancelHeaderViewDataSource {
    std::optional<std::string> titleText;
    std::optional<std::string> subtitleText;
    std::shared_ptr<UIKit::UIImage> imageValue;

    VTAppointmentCancelHeaderViewData() = default;
    VTAppointmentCancelHeaderViewData(std::optional<std::string> title, std::optional<std::string> subtitle,
                                      std::shared_ptr<UIKit::UIImage> image)
        : titleText(std::move(title)), subtitleText(std::move(subtitle)), imageValue(std::move(image)) {}

    std::optional<std::string> title() const override { return titleText; }
    std::optional<std::string> subtitle() const override { return subtitleText; }
    std::shared_ptr<UIKit::UIImage> image() const override { return imageValue; }
};

} // namespace VantraCore
