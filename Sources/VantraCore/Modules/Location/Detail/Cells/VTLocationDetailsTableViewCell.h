#pragma once
// The location's identifier row: a grey title over the "NPI: …" and "BCA: …" lines. Each
// configuration sets all three lines, so a reused row never shows another location's value.

#include "UIKit/UITableViewCell.h"
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationDetailsTableViewCellProtocol.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIStackView;
}

namespace VantraCore {

class VTLocationDetailsTableViewCell : public UIKit::UITableViewCell {
public:
    using UITableViewCell::UITableViewCell;
    void build() override;

    // An absent value leaves its line empty (it keeps its place).
    void config(const VTLocationDetailsTableViewCellProtocol& data);
    void configAccessibility(const std::string& titleAccessibilityHint);

private:
    void buildUI();
    void buildConstraints();
    void additionalSetup();
    void setupAutomationIdentifiers();
    void setupForVoiceOver();

    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::shared_ptr<Typorum::TypographyLabel> cellTitle_;
    std::shared_ptr<Typorum::TypographyLabel> npiLabel_;
    std::shared_ptr<Typorum::TypographyLabel> bcaLabel_;
};

} // namespace VantraCore
