#pragma once
// A table section header: a title on the leading side and an optional details button on the
// trailing side. Everything shown comes from the last TitleButtonSectionHeaderData given.

#include "UIKit/UITableViewHeaderFooterView.h"

#include <memory>

namespace Typorum {
class TypographyButton;
class TypographyLabel;
} // namespace Typorum
namespace UIKit {
class UIStackView;
}

namespace VantraCore {

struct TitleButtonSectionHeaderData;

class TitleButtonSectionHeaderView : public UIKit::UITableViewHeaderFooterView {
public:
    using UITableViewHeaderFooterView::UITableViewHeaderFooterView;
    void build() override;

    // Callers may restyle it; configure(data:) sets only its text and colour.
    virtual const std::shared_ptr<Typorum::TypographyLabel>& titleLabel() const { return titleLabel_; }
    virtual void configure(const TitleButtonSectionHeaderData& data);

private:
    void buildViewHierarchy();
    void buildConstraints();
    void setupAutomationIdentifiers();
    void setupForVoiceOver();

    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    // Has no action: a tap on it does nothing.
    std::shared_ptr<Typorum::TypographyButton> detailsButton_;
};

} // namespace VantraCore
