#pragma once
// The booking flow's own bar: a back button, the step's title, a cancel text button and a thin
// progress line along the bottom. It forwards taps to its delegate (held weakly) and changes
// only through its five properties; every assignment is pushed to the subviews, also when the
// value is unchanged. The start values are not pushed: both buttons show until first hidden.

#include "UIKit/UIView.h"
#include "VantraCore/Modules/Common/NavigationBar/VTNavigationBarDelegate.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyButton;
class TypographyLabel;
} // namespace Typorum

namespace UIKit {
class UIButton;
class UIProgressView;
} // namespace UIKit

namespace VantraCore {

class VTNavigationBar final : public UIKit::UIView {
public:
    // Create with UIKit::make<VTNavigationBar>(frame).
    explicit VTNavigationBar(UIKit::CGRect frame = {});
    void build() override;

    const std::string& navTitle() const { return navTitle_; }
    void setNavTitle(std::string title);
    bool isBackHidden() const { return isBackHidden_; }
    void setIsBackHidden(bool hidden);
    bool isRightButtonHidden() const { return isRightButtonHidden_; }
    void setIsRightButtonHidden(bool hidden);
    // The share of the flow done, 0 to 1; shown with animation.
    float progressRatio() const { return progressRatio_; }
    void setProgressRatio(float ratio);

    std::shared_ptr<VTNavigationBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTNavigationBarDelegate>& delegate) { delegate_ = delegate; }

    void didSelectLeftButton(UIKit::UIButton* sender);
    void didSelectRightButton(UIKit::UIButton* sender);

private:
    const std::shared_ptr<UIKit::UIButton>& leftButton();
    const std::shared_ptr<Typorum::TypographyButton>& rightButton();
    void buildHeirarchy();
    void buildConstraints();
    void buildBackButtonConstraints();
    void buildCloseButtonConstraints();
    void buildNavigationConstraints();
    void buildProgressViewBgConstriants();
    void buildProgressViewConstriants();
    void setupAutomationIdentifiers();
    void setupForVoiceover();

    std::shared_ptr<UIKit::UIButton> leftButton_;
    std::shared_ptr<Typorum::TypographyButton> rightButton_;
    std::shared_ptr<Typorum::TypographyLabel> navigationTitle_;
    std::shared_ptr<UIKit::UIView> progressBackgroundView_;
    std::shared_ptr<UIKit::UIProgressView> progressView_;
    std::string navTitle_;
    bool isBackHidden_ = true;
    bool isRightButtonHidden_ = true;
    float progressRatio_ = 0;
    std::weak_ptr<VTNavigationBarDelegate> delegate_;
};

} // namespace VantraCore
