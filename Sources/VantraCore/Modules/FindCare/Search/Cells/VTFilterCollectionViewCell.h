#pragma once
// A filter chip: the filter's text in capitals and a small cancel button, in a light accent box
// with a 1-point primary border. The chip's position travels as its tag, set at configuration.

#include "UIKit/UICollectionViewCell.h"
#include "VantraCore/Utilities/Localization/ImageLoader.h"

#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIButton;
class UIControl;
} // namespace UIKit

namespace VantraCore {

class VTFilterCollectionViewCellDelegate;

enum class VTFilterCollectionViewCellAssets { cancel };

template <> struct RawValues<VTFilterCollectionViewCellAssets> {
    static constexpr std::pair<VTFilterCollectionViewCellAssets, std::string_view> cases[] = {
        {VTFilterCollectionViewCellAssets::cancel, "cancel"},
    };
};
template <> inline constexpr bool conformsToImageLoader<VTFilterCollectionViewCellAssets> = true;

class VTFilterCollectionViewCell : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override;
    void layoutSubviews() override;

    std::shared_ptr<VTFilterCollectionViewCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VTFilterCollectionViewCellDelegate>& delegate) {
        delegate_ = delegate;
    }

    void config(const std::string& data, int tag);
    // "VTFilterCollectionViewCell-<suffix>" on the cell.
    void setupAutomationIdentifiers(const std::string& suffix);
    // The cancel button's action: tells the delegate the cell's own tag.
    void didSelectCancelButton(UIKit::UIControl* sender);

    const std::shared_ptr<UIKit::UIButton>& cancelButton() const { return cancelButton_; }

private:
    std::shared_ptr<Typorum::TypographyLabel> filterLabel_;
    std::shared_ptr<UIKit::UIButton> cancelButton_;
    std::weak_ptr<VTFilterCollectionViewCellDelegate> delegate_;
};

} // namespace VantraCore
