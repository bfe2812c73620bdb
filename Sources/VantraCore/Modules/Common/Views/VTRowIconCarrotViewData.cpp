/*
 * Holds the two constructors of the icon row's record; the accessors are inline in the header.
 */
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewData.h"

namespace VantraCore {

// Passes only the five arguments that have no default. The rest come from the defaults declared in
// the header, so both ways of building a record share one set of defaults.
VTRowIconCarrotViewData::VTRowIconCarrotViewData()
    : VTRowIconCarrotViewData(std::nullopt, std::nullopt, std::nullopt, nullptr, std::nullopt) {}

// Parameters arrive by value and are moved into the fields, so a caller that passes temporaries
// avoids copying strings. The initialisers follow the order of the field declarations, which is
// the order in which they run.
VTRowIconCarrotViewData::VTRowIconCarrotViewData(
    std::optional<std::string> title, std::optional<std::string> subtitle, std::optional<std::string> info,
    std::shared_ptr<UIKit::UIImage> image, std::optional<std::string> imageURLString,
    VTRowViewType rowViewType, int numberOfLines, std::shared_ptr<UIKit::UIColor> titleColor,
    Typorum::Typography titleTypography, std::shared_ptr<UIKit::UIColor> subtitleColor,
    Typorum::Typography subtitleTypography, std::shared_ptr<UIKit::UIColor> infoColor,
    Typorum::Typography infoTypography, UIKit::UIStackView::Alignment rightStackViewAlignment,
    UIKit::CGFloat titleCustomSpace, UIKit::CGFloat subtitleCustomSpace)
    : title_(std::move(title)), subtitle_(std::move(subtitle)), info_(std::move(info)),
      image_(std::move(image)), imageURLString_(std::move(imageURLString)),
      rowViewType_(std::move(rowViewType)), numberOfLines_(numberOfLines), titleColor_(std::move(titleColor)),
      titleTypography_(std::move(titleTypography)), subtitleColor_(std::move(subtitleColor)),
      subtitleTypography_(std::move(subtitleTypography)), infoColor_(std::move(infoColor)),
      infoTypography_(std::move(infoTypography)), rightStackViewAlignment_(rightStackViewAlignment),
      titleCustomSpace_(titleCustomSpace), subtitleCustomSpace_(subtitleCustomSpace) {}

} // namespace VantraCore
