#pragma once
// A table section footer that is one text button ("more results"); a tap is passed to the
// delegate with the footer, whose tag tells the owner which section it closes.

#include "UIKit/UITableViewHeaderFooterView.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyButton;
}
namespace UIKit {
class UIControl;
}

namespace VantraCore {

class VTTitleFooterViewDelegate;

class VTTitleFooterView : public UIKit::UITableViewHeaderFooterView {
public:
    using UITableViewHeaderFooterView::UITableViewHeaderFooterView;
    void build() override;

    // The button text, the footer's tag and the delegate (held weakly), all replaced.
    void config(const std::string& data, int tag, const std::shared_ptr<VTTitleFooterViewDelegate>& delegate);
    // The button's action.
    void didSelectTitleButton(UIKit::UIControl* sender);

private:
    const std::shared_ptr<Typorum::TypographyButton>& titleButton();

    std::shared_ptr<Typorum::TypographyButton> titleButton_;
    std::weak_ptr<VTTitleFooterViewDelegate> delegate_;
};

} // namespace VantraCore
