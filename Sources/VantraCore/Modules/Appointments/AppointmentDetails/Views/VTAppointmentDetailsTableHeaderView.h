#pragma once
// The top of the appointment details: the service type, the day and time, and the
// add-to-calendar button (a reschedule button is built and stays hidden). Filled after each load.

#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIStackView;
}

namespace VantraCore {

class PrimaryButton;
class SecondaryButton;
class VTAppointmentDetailsTableHeaderViewDelegate;

class VTAppointmentDetailsTableHeaderView final : public UIKit::UIView {
public:
    using UIView::UIView;
    void build() override;

    // A label without text is hidden; an empty text keeps it shown.
    void configureView(const std::optional<std::string>& serviceType, const std::optional<std::string>& dateTime);

    std::shared_ptr<VTAppointmentDetailsTableHeaderViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTAppointmentDetailsTableHeaderViewDelegate>& delegate) {
        delegate_ = delegate;
    }

    const std::shared_ptr<PrimaryButton>& addToCalendarButton() const { return addToCalendarButton_; }

private:
    void buildViewHierarchy();
    void buildConstraints();
    void additionalSetup();
    void setupAutomationIdentifiers();
    void setupForVoiceover();
    void addToCalendarButtonAction();
    void rescheduleButtonAction();

    std::shared_ptr<UIKit::UIStackView> tableHeaderStackView_;
    std::shared_ptr<UIKit::UIStackView> verticalStackView_;
    std::shared_ptr<Typorum::TypographyLabel> appointmentServiceTypeLabel_;
    std::shared_ptr<Typorum::TypographyLabel> appointmentDateTimeLabel_;
    std::shared_ptr<UIKit::UIStackView> horizontalStackView_;
    std::shared_ptr<PrimaryButton> addToCalendarButton_;
    std::shared_ptr<SecondaryButton> rescheduleButton_;
    std::weak_ptr<VTAppointmentDetailsTableHeaderViewDelegate> delegate_;
};

} // namespace VantraCore
