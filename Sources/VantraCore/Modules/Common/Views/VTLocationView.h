#pragma once
// One care location as a row: its photo, and beside it the name, the address behind a pin icon
// and the opening hours behind a clock icon. A location that is not active shows muted, without
// its hours. The booking location step shows one per row and sets `index` to the row number.

#include "UIKit/UIView.h"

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

class VTLocationViewDataSource;

class VTLocationView final : public UIKit::UIView {
public:
    explicit VTLocationView(UIKit::CGRect frame = {});
    void build() override;

    // The suffix of the identifiers of the row's parts ("titleLabel-3"); every assignment
    // applies them again.
    const std::string& index() const { return index_; }
    void setIndex(std::string index);

    // Shows the location; every call sets the texts, the photo request and the active or muted
    // style afresh, so a reused row keeps nothing of the location it showed before.
    void configureView(const VTLocationViewDataSource& dataSource);

private:
    void buildHierarchy();
    void buildConstraints();
    void setupAutomationIdentifiers();

    std::shared_ptr<UIKit::UIStackView> mainStackView_;
    std::shared_ptr<UIKit::UIStackView> leftStackView_;
    std::shared_ptr<UIKit::UIImageView> imageView_;
    std::shared_ptr<UIKit::UIStackView> verticalStackView_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::shared_ptr<UIKit::UIStackView> subtitleStackView_;
    std::shared_ptr<UIKit::UIStackView> leftSubtitleStackView_;
    std::shared_ptr<UIKit::UIImageView> subtitleImageView_;
    std::shared_ptr<Typorum::TypographyLabel> subtitleLabel_;
    std::shared_ptr<UIKit::UIStackView> infoStackView_;
    std::shared_ptr<UIKit::UIStackView> leftInfoStackView_;
    std::shared_ptr<UIKit::UIImageView> infoImageView_;
    std::shared_ptr<Typorum::TypographyLabel> infoLabel_;
    std::string index_;
};

} // namespace VantraCore
