#pragma once
// The section header above the speciality page's practitioners: the fixed title "All
// providers", a filter button at the trailing edge that asks the delegate for the filter screen,
// and a hairline 12 points under the title where the header ends. Its texts never change, so
// reuse needs no reset; only the weak delegate is set each time the header is handed out.

#include "UIKit/UITableViewHeaderFooterView.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyButton;
class TypographyLabel;
} // namespace Typorum
namespace UIKit {
class UIControl;
}

namespace VantraCore {

class VTSpecialityDetailHeaderVewDelegate;

class VTSpecialityDetailHeaderVew : public UIKit::UITableViewHeaderFooterView {
public:
    explicit VTSpecialityDetailHeaderVew(std::string reuseIdentifier = {});
    void build() override;

    std::shared_ptr<VTSpecialityDetailHeaderVewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTSpecialityDetailHeaderVewDelegate>& delegate) {
        delegate_ = delegate;
    }

    // Tells the delegate, when there still is one.
    void didSelectFilterButton(UIKit::UIControl* sender);

private:
    void buildHeirarchy();
    void buildConstraints();
    void additionalSetup();
    void setupAutomationIdentifiers();
    void setupVoiceOver();

    std::shared_ptr<Typorum::TypographyLabel> viewTitleLabel_;
    std::shared_ptr<Typorum::TypographyButton> filterButton_;
    std::shared_ptr<UIKit::UIView> seperatorView_;
    std::weak_ptr<VTSpecialityDetailHeaderVewDelegate> delegate_;
};

} // namespace VantraCore
