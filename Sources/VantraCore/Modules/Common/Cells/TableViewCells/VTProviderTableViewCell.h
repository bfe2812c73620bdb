#pragma once
// The practitioner row of the lists (find-care results, care team, speciality page): a round
// photo, the name, speciality and status one under the other, an arrow and a hairline under the
// row. Lines the practitioner has no text for are hidden. The photo's diameter is a fifth of
// the content view's width when the cell is made (64 points in a new 320-point cell) and stays so.

#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIImageView;
class UIStackView;
} // namespace UIKit

namespace VantraCore {

class VTProviderCellProtocol;

class VTProviderTableViewCell : public UIKit::UITableViewCell {
public:
    explicit VTProviderTableViewCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});
    void build() override;

    // Texts, hidden lines, the photo request and the VoiceOver texts of the row; nothing of a
    // previous row survives.
    void configData(const VTProviderCellProtocol& data);
    // The row as one VoiceOver button: "PROVIDER_CARD_AL" filled with the name, speciality and
    // status the data has, joined by ", ".
    void setupForVoiceOver(const VTProviderCellProtocol& data);
    // "VTProviderTableViewCell-<suffix>" on the cell itself.
    void setupAutomationIdentifiers(const std::string& suffix);

private:
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();

    std::shared_ptr<UIKit::UIImageView> providerImageView_;
    std::shared_ptr<UIKit::UIStackView> horizantalStackView_;
    std::shared_ptr<UIKit::UIStackView> verticalStackView_;
    std::shared_ptr<Typorum::TypographyLabel> providerNameLabel_;
    std::shared_ptr<Typorum::TypographyLabel> providerWorkPlaceLabel_;
    std::shared_ptr<Typorum::TypographyLabel> providerStatusLabel_;
    std::shared_ptr<UIKit::UIView> seperatorLine_;
    std::shared_ptr<UIKit::UIImageView> navigationIcon_;
};

} // namespace VantraCore
