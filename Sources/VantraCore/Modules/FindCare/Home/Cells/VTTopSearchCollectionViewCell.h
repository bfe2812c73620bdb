#pragma once
// A top-search tile: the speciality's text at the bottom of a grey rounded surface. Each
// configuration clears the pressed look (border and scale) a tap left on a reused tile.

#include "UIKit/UICollectionViewCell.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIImageView;
}

namespace VantraCore {

class VTTopSearchCollectionViewCell : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override;
    void layoutSubviews() override;

    void config(const std::string& data);
    // "topSearchCollectionViewCell-<suffix>" on the tile.
    void setupAutomationIdentifiers(const std::string& suffix);

    const std::shared_ptr<Typorum::TypographyLabel>& cellLabel() const { return cellLabel_; }

private:
    void setupForVoiceOver(const std::string& data);

    std::shared_ptr<UIKit::UIImageView> cellImageView_;
    std::shared_ptr<Typorum::TypographyLabel> cellLabel_;
};

} // namespace VantraCore
