#pragma once
// A white band with one large title, 16 points in from the sides, 40 from the top and 8 from the
// bottom (the speciality page's title header). The title's identifier and VoiceOver label change
// only through config.

#include "Typorum/Typography/Typography.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}

namespace VantraCore {

class VTTitleView final : public UIKit::UIView {
public:
    explicit VTTitleView(UIKit::CGRect frame = {});
    void build() override;

    const Typorum::Typography& titleTypography() const { return titleTypography_; }
    // Restyles the title shown.
    void setTitleTypography(Typorum::Typography typography);
    const std::shared_ptr<Typorum::TypographyLabel>& title();
    void setTitle(std::shared_ptr<Typorum::TypographyLabel> title) { title_ = std::move(title); }

    // The text, then the identifier "titleLabel-<text>", then the VoiceOver label: the
    // accessibility text running straight into the title.
    void config(const std::string& data, const std::string& accessibilityLabel = "");

private:
    Typorum::Typography titleTypography_;
    std::shared_ptr<Typorum::TypographyLabel> title_;
};

} // namespace VantraCore
