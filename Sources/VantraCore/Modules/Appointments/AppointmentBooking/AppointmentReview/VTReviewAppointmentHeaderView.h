#pragma once
// The review's table header: the step's title over the reservation note.

#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIStackView;
}

namespace VantraCore {

class VTReviewAppointmentHeaderView final : public UIKit::UIView {
public:
    explicit VTReviewAppointmentHeaderView(UIKit::CGRect frame = {}) : UIView(frame) {}
    void build() override;

    void config(const std::string& title, const std::string& subtitle);

private:
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::shared_ptr<Typorum::TypographyLabel> subtitleLabel_;
    std::shared_ptr<UIKit::UIStackView> stackView_;
};

} // namespace VantraCore
