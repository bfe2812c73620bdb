#pragma once
// The top of a booking screen: a large title and, below it, an optional caption. A 12-point gap
// separates them only while the caption has text; outer insets are chosen at creation.

#include "UIKit/UIView.h"

#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class NSLayoutConstraint;
}

namespace VantraCore {

class BookAppointmentHeaderView : public UIKit::UIView {
public:
    // With padding: 40 points above the title, 24 at the sides and below the caption.
    explicit BookAppointmentHeaderView(bool needsPadding);
    explicit BookAppointmentHeaderView(UIKit::CGRect frame = {});
    void build() override;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::string& caption() const { return caption_; }
    void setCaption(std::string caption);
    bool needsPadding() const { return needsPadding_; }

private:
    void buildUI();
    void buildTitleConstraints();
    void buildDescriptionConstraints();

    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::shared_ptr<Typorum::TypographyLabel> descriptionLabel_;
    std::string title_;
    std::string caption_;
    std::shared_ptr<UIKit::NSLayoutConstraint> descriptionLabelTopConstraint_;
    bool needsPadding_ = true;
};

} // namespace VantraCore
