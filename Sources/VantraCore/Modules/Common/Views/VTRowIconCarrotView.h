#pragma once
// The app's generic list row: an optional round icon or photo, a column of title, subtitle and
// information line, and on the right a chevron, a small action button or nothing, as the data's
// row type chooses. The subviews exist from the start; the row arranges, constrains and fills
// them when its data is first assigned, and fills them again on every later assignment.

#include "UIKit/UIView.h"

#include <functional>
#include <memory>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIButton;
class UIImageView;
class UIStackView;
} // namespace UIKit

namespace VantraCore {

class SecondaryButton;
class VTRowIconCarrotViewDataSource;

class VTRowIconCarrotView final : public UIKit::UIView {
public:
    // Create with UIKit::make<VTRowIconCarrotView>(); the row shows nothing until data comes.
    explicit VTRowIconCarrotView(UIKit::CGRect frame = {});
    void build() override;

    const std::shared_ptr<const VTRowIconCarrotViewDataSource>& viewData() const { return viewData_; }
    // Every assignment, of none too, arranges the row if it is not yet, sets the identifiers
    // and VoiceOver attributes from the data and fills the row. With none the row keeps what it
    // showed; only the identifiers lose their suffix.
    void setViewData(std::shared_ptr<const VTRowIconCarrotViewDataSource> data);

    // Called once for each tap of the action button; none drops the tap.
    const std::function<void()>& rowButtonActionCallback() const { return rowButtonActionCallback_; }
    void setRowButtonActionCallback(std::function<void()> callback) {
        rowButtonActionCallback_ = std::move(callback);
    }

    // The action button, made now if the row has not made it yet (a cell that places it in its
    // own VoiceOver order takes it from here).
    std::shared_ptr<UIKit::UIButton> getRowButtonSource();

    void layoutSubviews() override;

private:
    // Runs on every data assignment (the view's own build() runs once, when it is made).
    void buildRow();
    void buildViewHierarchy();
    void buildConstraints();
    void setupAutomationIdentifiers();
    void setupForVoiceover();
    void setAccessibility();
    void configureData();
    void rowButtonAction();
    const std::shared_ptr<SecondaryButton>& rowButton();

    std::shared_ptr<UIKit::UIStackView> mainStackView_;
    std::shared_ptr<UIKit::UIStackView> leftStackView_;
    std::shared_ptr<UIKit::UIImageView> imageConainerView_;
    std::shared_ptr<UIKit::UIImageView> imageView_;
    std::shared_ptr<UIKit::UIStackView> verticalStackView_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::shared_ptr<Typorum::TypographyLabel> subtitleLabel_;
    std::shared_ptr<Typorum::TypographyLabel> infoLabel_;
    std::shared_ptr<UIKit::UIStackView> rightStackView_;
    std::shared_ptr<UIKit::UIImageView> carrotImageView_;
    std::shared_ptr<SecondaryButton> rowButton_;
    std::shared_ptr<const VTRowIconCarrotViewDataSource> viewData_;
    std::function<void()> rowButtonActionCallback_;
    bool constraintsInstalled_ = false;
};

} // namespace VantraCore
