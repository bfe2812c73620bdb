#pragma once
// A location card, 270 points wide: a picture across its top 112 points (only its top corners
// rounded), the name on one line and up to two lines of address. Its parts' identifiers end in the card's
// `index`.

#include "UIKit/UIView.h"

#include <cstdint>
#include <memory>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIImageView;
class UIStackView;
} // namespace UIKit

namespace VantraCore {

class SmallCardCollectionViewDataSource;

class SmallCardView : public UIKit::UIView {
public:
    using UIView::UIView;
    void build() override;

    std::int64_t index() const { return index_; }
    // Sets the parts' identifiers ("nameLabel-4") and the photo's VoiceOver label again.
    void setIndex(std::int64_t index);
    // The photo request (the placeholder until it arrives), the name and the address.
    virtual void configureView(const SmallCardCollectionViewDataSource& dataSource);

    const std::shared_ptr<UIKit::UIImageView>& imageView() const { return imageView_; }

private:
    void buildViewHierarchy();
    void buildConstraints();
    void setupAutomationIdentifiers();
    void setupForVoiceover();

    std::shared_ptr<UIKit::UIImageView> imageView_;
    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::shared_ptr<Typorum::TypographyLabel> nameLabel_;
    std::shared_ptr<Typorum::TypographyLabel> addressLabel_;
    std::int64_t index_ = 0;
};

} // namespace VantraCore
