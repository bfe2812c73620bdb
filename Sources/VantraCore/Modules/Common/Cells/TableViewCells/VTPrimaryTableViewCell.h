#pragma once
// A one-line list row (specialities, places, patients): a wrapping title above a hairline, filled
// from any VTPrimaryCellProtocol. Subviews and constraints are made once; configuring a reused
// row only sets texts and accessibility properties, and leaves what it does not name as the
// previous row left it.

#include "UIKit/UITableViewCell.h"
#include "VantraCore/Models/Protocols/VTPrimaryCellProtocol.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}

namespace VantraCore {

class VTPrimaryTableViewCell : public UIKit::UITableViewCell {
public:
    // Tables make it through registration; directly: UIKit::make<VTPrimaryTableViewCell>(style, identifier).
    using UITableViewCell::UITableViewCell;
    void build() override;

    // The title as given (no change of case).
    void configData(const VTPrimaryCellProtocol& data);
    // The hint only.
    void configAccessibility(const std::string& titleAccessibilityHint);
    // The hint, and the button trait alone.
    void setupForVoiceOver(const std::string& accessibilityHint);
    // "primaryCell-<suffix>" on the cell itself.
    void setupAutomationIdentifiers(const std::string& suffix);

private:
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();

    std::shared_ptr<Typorum::TypographyLabel> primaryTitleLabel_;
    std::shared_ptr<UIKit::UIView> cellSeperator_;
};

} // namespace VantraCore
