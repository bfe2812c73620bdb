#pragma once
// A two-line list row: a title over a grey description above a hairline. Care locations fill it
// through VTSecondaryCellProtocol (title capitalised, the row one VoiceOver element); the profile
// fills it with VTSecondaryTableViewCellItem (texts as given, two elements). Subviews and
// constraints are made once; configuring only sets texts and accessibility properties.

#include "UIKit/UITableViewCell.h"
#include "VantraCore/Models/Protocols/VTSecondaryCellProtocol.h"
#include "VantraCore/Modules/Common/Cells/TableViewCells/VTSecondaryTableViewCellItem.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}

namespace UIKit {
class UIStackView;
}

namespace VantraCore {

class VTSecondaryTableViewCell : public UIKit::UITableViewCell {
public:
    // Tables make it through registration; directly: UIKit::make<VTSecondaryTableViewCell>(style,
    // identifier).
    using UITableViewCell::UITableViewCell;
    void build() override;

    // `isFromSearch` changes nothing shown or announced.
    void configData(const VTSecondaryCellProtocol& data, bool isFromSearch = false);
    void configure(const VTSecondaryTableViewCellItem& item);
    // The whole row as one element: "LOCATIONS_CARD_AL" filled with the two texts, and its hint.
    void setupForVoiceOverCard();
    // The two labels as the row's elements, title first.
    void setupForVoiceOver();
    // "secondaryTitleLabel-<suffix>" and "secondaryDescriptionLabel-<suffix>" on the labels.
    void setupAutomationIdentifiers(const std::string& suffix);

private:
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();

    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::shared_ptr<Typorum::TypographyLabel> secondaryTitleLabel_;
    std::shared_ptr<Typorum::TypographyLabel> secondaryDescriptionLabel_;
    std::shared_ptr<UIKit::UIView> cellSeperator_;
};

} // namespace VantraCore
