#pragma once
// A tappable header of the cancellation form between two hairlines: the section's title, its
// current choice under it and an arrow at the right. Read by VoiceOver as one button; a tap
// reports the section number set as the content view's tag.

#include "UIKit/UITableViewHeaderFooterView.h"

#include <memory>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIImageView;
class UIStackView;
} // namespace UIKit

namespace VantraCore {

class VTAppointmentCancelHeaderViewDataSource;
class VTAppointmentCancelHeaderViewDelegate;

class VTAppointmentCancelHeaderView final : public UIKit::UITableViewHeaderFooterView {
public:
    explicit VTAppointmentCancelHeaderView(std::string reuseIdentifier = {});
    void build() override;

    void configure(const VTAppointmentCancelHeaderViewDataSource& dataSource);

    std::shared_ptr<VTAppointmentCancelHeaderViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTAppointmentCancelHeaderViewDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<UIKit::UIStackView>& mainStackView() const { return mainStackView_; }
    const std::shared_ptr<UIKit::UIImageView>& arrowImageView() const { return arrowImageView_; }

private:
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();
    void didTapHeaderView();

    std::shared_ptr<UIKit::UIStackView> mainStackView_;
    std::shared_ptr<UIKit::UIStackView> contentStackView_;
    std::shared_ptr<UIKit::UIStackView> leftStackView_;
    std::shared_ptr<Typorum::TypographyLabel> titleLabel_;
    std::shared_ptr<Typorum::TypographyLabel> subtitleLabel_;
    std::shared_ptr<UIKit::UIStackView> rightStackView_;
    std::shared_ptr<UIKit::UIImageView> arrowImageView_;
    std::shared_ptr<UIKit::UIView> topSeparatorView_;
    std::shared_ptr<UIKit::UIView> bottomSeparatorView_;
    std::weak_ptr<VTAppointmentCancelHeaderViewDelegate> delegate_;
};

} // namespace VantraCore
