#pragma once
// The review's footer: "send my medical records" with a switch. VoiceOver reads the label with
// the switch's state ("… is On"), refreshed whenever the state changes, by the patient or by
// configData().

#include "UIKit/UITableViewHeaderFooterView.h"

#include <memory>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UISwitch;
}

namespace VantraCore {

class VTReviewAppointmentFooterViewDelegate;

class VTReviewAppointmentFooterView final : public UIKit::UITableViewHeaderFooterView {
public:
    using UITableViewHeaderFooterView::UITableViewHeaderFooterView;
    void build() override;

    static constexpr UIKit::CGFloat toggleSwitchWidth = 50;
    static constexpr UIKit::CGFloat toggleSwitchHeight = 30;

    const std::shared_ptr<UIKit::UISwitch>& toggleSwitch() const { return toggleSwitch_; }
    const std::shared_ptr<Typorum::TypographyLabel>& titleLabel() const { return titleLabel_; }

    void configData(const std::shared_ptr<VTReviewAppointmentFooterViewDelegate>& delegate, bool toggle);
    void didChangeValue();

private:
    void setupForVoiceover();

    std::shared_ptr<UIKit::UISwitch> toggleSwitch_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::weak_ptr<VTReviewAppointmentFooterViewDelegate> delegate_;
};

} // namespace VantraCore
