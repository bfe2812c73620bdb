#pragma once
// Everything an icon row (VTRowIconCarrotView) shows: its texts, icon or photo address, kind,
// subtitle line limit, colours, text styles, right-column alignment and the spaces under the
// title and subtitle. VTRowIconCarrotViewData is the record that screens fill.

#include "VantraCore/Modules/Common/Views/VTRowViewType.h"

#include "Typorum/Typography/Typography.h"
#include "UIKit/UIStackView.h"

#include <memory>
#include <optional>
#include <string>

namespace UIKit {
class UIColor;
class UIImage;
} // namespace UIKit

namespace VantraCore {

class VTRowIconCarrotViewDataSource {
public:
    virtual ~VTRowIconCarrotViewDataSource() = default;

    virtual std::optional<std::string> title() const = 0;
    virtual std::optional<std::string> subtitle() const = 0;
    virtual std::optional<std::string> info() const = 0;
    // Drawn small inside the circle; nullptr for none.
    virtual std::shared_ptr<UIKit::UIImage> image() const = 0;
    // A photo filling the circle, used only when there is no image.
    virtual std::optional<std::string> imageURLString() const = 0;
    virtual VTRowViewType rowViewType() const = 0;
    // The subtitle's line limit; 0 for none.
    virtual int numberOfLines() const = 0;
    virtual std::shared_ptr<UIKit::UIColor> titleColor() const = 0;
    virtual Typorum::Typography titleTypography() const = 0;
    virtual std::shared_ptr<UIKit::UIColor> subtitleColor() const = 0;
    virtual Typorum::Typography subtitleTypography() const = 0;
    virtual std::shared_ptr<UIKit::UIColor> infoColor() const = 0;
    virtual Typorum::Typography infoTypography() const = 0;
    virtual UIKit::UIStackView::Alignment rightStackViewAlignment() const = 0;
    // Points under the title label and under the subtitle label.
    virtual UIKit::CGFloat titleCustomSpace() const = 0;
    virtual UIKit::CGFloat subtitleCustomSpace() const = 0;
};

} // namespace VantraCore
