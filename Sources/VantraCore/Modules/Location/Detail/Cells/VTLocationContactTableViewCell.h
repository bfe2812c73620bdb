#pragma once
// The location's contact row: the address beside a pin, a "get directions" link under it, and
// the phone number beside a phone icon, above a full-width hairline. The two buttons report to
// a weakly held delegate; without one they do nothing.

#include "UIKit/UITableViewCell.h"
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationContactCellDelegate.h"
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationContactCellProtocol.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyButton;
class TypographyLabel;
} // namespace Typorum
namespace UIKit {
class UIButton;
class UIImageView;
} // namespace UIKit

namespace VantraCore {

class VTLocationContactTableViewCell : public UIKit::UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;
    void build() override;

    // The address and the phone button's title, as given.
    void config(const VTLocationContactCellProtocol& data);
    void configAccessibility(const std::string& titleAccessibilityHint);

    std::shared_ptr<VTLocationContactCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTLocationContactCellDelegate>& delegate) { delegate_ = delegate; }

private:
    void buildUI();
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();
    void setupAutomationIdentifiers();
    void setupForVoiceOver();
    void didSelectDirectionsButton();
    void didSelctPhoneNumber();

    std::shared_ptr<UIKit::UIImageView> locationImageView_;
    std::shared_ptr<UIKit::UIImageView> phoneImageView_;
    std::shared_ptr<Typorum::TypographyButton> phoneNumberButton_;
    std::shared_ptr<Typorum::TypographyLabel> addressLabel_;
    std::shared_ptr<Typorum::TypographyButton> directionsButton_;
    std::shared_ptr<UIKit::UIView> cellSeperator_;
    std::weak_ptr<VTLocationContactCellDelegate> delegate_;
};

} // namespace VantraCore
