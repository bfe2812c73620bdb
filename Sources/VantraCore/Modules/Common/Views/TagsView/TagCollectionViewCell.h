#pragma once
// One chip of a TagsView: a rounded grey background holding the tag's title in capitals and a
// close mark. Its width follows the title; its height comes from the layout's estimate.

#include "UIKit/UICollectionViewCell.h"

#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIImageView;
}

namespace VantraCore {

class TagCollectionViewCell : public UIKit::UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void build() override;

    // The title exactly as assigned; the chip shows it in capitals.
    virtual const std::string& text() const { return text_; }
    virtual void setText(std::string text);

protected:
    virtual const std::shared_ptr<Typorum::TypographyLabel>& tagTitleLabel();
    virtual const std::shared_ptr<UIKit::UIView>& tagView();

private:
    void buildUI();
    void buildCloseConstriants();
    void buildTagLabelConstraint();

    std::shared_ptr<Typorum::TypographyLabel> tagTitleLabel_;
    std::shared_ptr<UIKit::UIView> tagView_;
    std::shared_ptr<UIKit::UIImageView> closeImageView_;
    std::string text_;
};

} // namespace VantraCore
