#pragma once
// The top-search grid's header: the search field, the area line and the grid's title. Editing
// the field and tapping the area line go to the delegate (held weakly).

#include "UIKit/UICollectionReusableView.h"
#include "UIKit/UITextFieldDelegate.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UITextField;
}

namespace VantraCore {

class VTLocationHeaderView;
class VTTopSearchCollectionReusableViewDelegate;

class VTTopSearchCollectionReusableView : public UIKit::UICollectionReusableView,
                                          public UIKit::UITextFieldDelegate {
public:
    using UICollectionReusableView::UICollectionReusableView;
    void build() override;

    void config(const std::string& data);
    void textFieldDidBeginEditing(UIKit::UITextField& textField) override;

    const std::shared_ptr<UIKit::UITextField>& searchTextField() const { return searchTextField_; }
    std::shared_ptr<VTTopSearchCollectionReusableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTTopSearchCollectionReusableViewDelegate>& delegate) {
        delegate_ = delegate;
    }

private:
    void buildHeirarchy();
    void buildConstraints();
    void setupAutomationIdentifiers();
    void setupVoiceOver();
    void didSelectLocation();

    std::shared_ptr<UIKit::UITextField> searchTextField_;
    std::shared_ptr<Typorum::TypographyLabel> viewTitleLabel_;
    std::shared_ptr<VTLocationHeaderView> locationHeaderView_;
    std::weak_ptr<VTTopSearchCollectionReusableViewDelegate> delegate_;
};

} // namespace VantraCore
