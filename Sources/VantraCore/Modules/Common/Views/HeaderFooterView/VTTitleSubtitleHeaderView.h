#pragma once
// A table section header with a title above a subtitle; a missing one takes no room.

#include "UIKit/UITableViewHeaderFooterView.h"

#include <memory>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIStackView;
}

namespace VantraCore {

class VTTitleSubtitleDataSource;

class VTTitleSubtitleHeaderView : public UIKit::UITableViewHeaderFooterView {
public:
    using UITableViewHeaderFooterView::UITableViewHeaderFooterView;
    void build() override;

    void configure(const VTTitleSubtitleDataSource& dataSource);

private:
    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::shared_ptr<Typorum::TypographyLabel> subtitleLabel_;
};

} // namespace VantraCore
