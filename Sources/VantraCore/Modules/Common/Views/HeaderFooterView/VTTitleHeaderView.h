#pragma once
// A table section header showing one title; callers may restyle the title and put a text in
// front of the title's VoiceOver label.

#include "Typorum/Typography/Typography.h"
#include "UIKit/UITableViewHeaderFooterView.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}

namespace VantraCore {

class VTTitleHeaderView : public UIKit::UITableViewHeaderFooterView {
public:
    explicit VTTitleHeaderView(std::string reuseIdentifier = {});
    void build() override;

    const Typorum::Typography& titleTypography() const { return titleTypography_; }
    // Restyles the title at once; configuring the header keeps the style.
    void setTitleTypography(Typorum::Typography typography);

    // `accessibilityLabel` runs straight into the title (no separator) in the VoiceOver label.
    void config(const std::string& data, const std::string& accessibilityLabel = "");

private:
    const std::shared_ptr<Typorum::TypographyLabel>& title();

    Typorum::Typography titleTypography_;
    std::shared_ptr<Typorum::TypographyLabel> title_;
};

} // namespace VantraCore
