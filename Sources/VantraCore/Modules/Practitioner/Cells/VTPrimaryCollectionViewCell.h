#pragma once
// A two-column about row: a title over its value, twice side by side ("Gender" and "Female",
// "Languages" and "English, Spanish"). An empty title or value hides its label; a tappable row
// shows its values in the primary colour (a look only: the row handles no taps).

#include "UIKit/UICollectionViewCell.h"

#include <string>

namespace Typorum {
class TypographyLabel;
}

namespace UIKit {
class UIStackView;
}

namespace VantraCore {

struct VTPractitionerDetailSectionItem;

class VTPrimaryCollectionViewCell final : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override;

    void configure(const VTPractitionerDetailSectionItem& item);
    void setupAutomationIdentifiers(const std::string& suffix);

private:
    void setup();
    // The value style of a plain or a tappable row.
    static void styleDescription(Typorum::TypographyLabel& label, bool isDescriptionTapable);

    std::shared_ptr<UIKit::UIStackView> stackView_, primarystackView_, secondarystackView_;
    std::shared_ptr<Typorum::TypographyLabel> primaryTitleLabel_, primaryDescriptionLabel_;
    std::shared_ptr<Typorum::TypographyLabel> secondaryTitleLabel_, secondaryDescriptionLabel_;
};

} // namespace VantraCore
