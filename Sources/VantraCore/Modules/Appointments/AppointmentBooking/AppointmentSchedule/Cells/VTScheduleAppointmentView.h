#pragma once
// The top of the schedule step: its heading and the provider-team availability switch (which
// changes nothing else; VoiceOver reads its state after every change).

#include "UIKit/UIView.h"

#include <memory>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UISwitch;
}

namespace VantraCore {

class VTScheduleAppointmentView final : public UIKit::UIView {
public:
    explicit VTScheduleAppointmentView(UIKit::CGRect frame = {}) : UIView(frame) {}
    void build() override;

    const std::shared_ptr<UIKit::UISwitch>& includeProviderTeamAvailabilitySwitch() const { return switch_; }
    const std::shared_ptr<Typorum::TypographyLabel>& includeProviderTeamAvailabilityLabel() const {
        return label_;
    }

private:
    void setupForVoiceOver();

    std::shared_ptr<Typorum::TypographyLabel> headerLabel_;
    std::shared_ptr<Typorum::TypographyLabel> label_;
    std::shared_ptr<UIKit::UISwitch> switch_;
    std::shared_ptr<UIKit::UIView> dividerView_;
};

} // namespace VantraCore
