#pragma once
// A one-line location bar: a map icon, the name of a place and a divider underneath. VoiceOver
// reads it as one button named by the text; each screen attaches its own tap recogniser.

#include "UIKit/UIView.h"

#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIImageView;
}

namespace VantraCore {

class VTLocationHeaderView : public UIKit::UIView {
public:
    explicit VTLocationHeaderView(UIKit::CGRect frame = {});
    void build() override;

    // Shows `data` and makes it the bar's spoken label.
    void config(const std::string& data);

private:
    void buildHierarchy();
    void buildConstraints();
    void setupForVoiceOver(const std::string& data);

    std::shared_ptr<UIKit::UIImageView> locationIcon_;
    std::shared_ptr<Typorum::TypographyLabel> locationLabel_;
    std::shared_ptr<UIKit::UIView> dividerLine_;
};

} // namespace VantraCore
