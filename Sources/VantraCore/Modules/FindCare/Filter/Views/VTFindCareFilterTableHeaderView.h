#pragma once
// The filter table's header: the title "AREA" over the search-area row, the title "DISTANCE"
// over the distance box (the chosen distance and an arrow). Taps on the row and the box go to
// the delegate. The distance list belongs to the filter screen, which tells the header when it
// opens or closes so the arrow and the box's corners follow.

#include "UIKit/UIView.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIButton;
class UIGestureRecognizer;
class UIStackView;
} // namespace UIKit

namespace VantraCore {

class VTFindCareFilterTableHeaderViewDelegate;
class VTLocationHeaderView;

class VTFindCareFilterTableHeaderView : public UIKit::UIView {
public:
    explicit VTFindCareFilterTableHeaderView(UIKit::CGRect frame = {});
    void build() override;

    std::shared_ptr<VTFindCareFilterTableHeaderViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTFindCareFilterTableHeaderViewDelegate>& delegate) {
        delegate_ = delegate;
    }

    void configure(const std::string& distanceText, const std::string& locationText);
    // `isHidden`: the distance list is closed after the change.
    void configureView(bool isHidden);
    // The view whose bottom edge is the distance box's: the distance list opens there.
    std::shared_ptr<UIKit::UIView> getSource() const;

    void didTapDistance(UIKit::UIGestureRecognizer* sender);
    void didTapLocation(UIKit::UIGestureRecognizer* sender);

    // For the owner's layout and tests.
    const std::shared_ptr<UIKit::UIStackView>& distanceStackView() const { return distanceStackView_; }
    const std::shared_ptr<VTLocationHeaderView>& locationHeaderView() const { return locationHeaderView_; }

private:
    void buildViewHierarchy();
    void buildConstraints();
    void additionalSetup();
    void setupAutomationIdentifiers();
    void setupForVoiceover();

    std::shared_ptr<UIKit::UIStackView> tableHeaderStackView_;
    std::shared_ptr<Typorum::TypographyLabel> areaTitleLabel_;
    std::shared_ptr<VTLocationHeaderView> locationHeaderView_;
    std::shared_ptr<Typorum::TypographyLabel> distanceTitleLabel_;
    std::shared_ptr<UIKit::UIView> distanceContainerView_;
    std::shared_ptr<UIKit::UIStackView> distanceStackView_;
    std::shared_ptr<Typorum::TypographyLabel> distanceLabel_;
    std::shared_ptr<UIKit::UIButton> arrowButton_;
    std::weak_ptr<VTFindCareFilterTableHeaderViewDelegate> delegate_;
};

} // namespace VantraCore
