#pragma once
// A card with a photo on top and, under it, a name on one line and a subtitle: what the
// practitioner and location cards share. Each card gives its look (photo size and corners,
// insets, line breaking) and what its subtitle shows; the parts' identifiers end in the card's
// `index`.

#include "UIKit/NSDirectionalEdgeInsets.h"
#include "UIKit/NSLineBreakMode.h"
#include "UIKit/UIView.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Typorum {
class TypographyLabel;
}
namespace UIKit {
class UIImageView;
class UIStackView;
} // namespace UIKit

namespace VantraCore {

class PhotoCardView : public UIKit::UIView {
public:
    struct Look {
        UIKit::CGSize photoSize;
        UIKit::CGFloat photoCornerRadius;
        bool onlyTopCornersRounded;
        UIKit::NSLineBreakMode nameLineBreakMode;
        UIKit::NSLineBreakMode subtitleLineBreakMode;
        int subtitleLines; // 0: as many as it needs
        UIKit::NSDirectionalEdgeInsets textInsets;
        // What the subtitle shows, which names its identifier.
        enum class Subtitle { specialization, address } subtitle;
    };

    explicit PhotoCardView(Look look) : look_(look) {}
    void build() override;

    std::int64_t index() const { return index_; }
    // Sets the parts' identifiers ("nameLabel-4") and the photo's VoiceOver label again.
    void setIndex(std::int64_t index);

    const std::shared_ptr<UIKit::UIImageView>& imageView() const { return imageView_; }

protected:
    // The photo request (the placeholder until it arrives), the name and the subtitle.
    void show(const std::string& imageURL, const std::string& name, const std::string& subtitle);

private:
    void buildViewHierarchy();
    void buildConstraints();
    void setupAutomationIdentifiers();
    void setupForVoiceover();

    const Look look_;
    std::shared_ptr<UIKit::UIImageView> imageView_;
    std::shared_ptr<UIKit::UIStackView> stackView_;
    std::shared_ptr<Typorum::TypographyLabel> nameLabel_;
    std::shared_ptr<Typorum::TypographyLabel> subtitleLabel_;
    std::int64_t index_ = 0;
};

} // namespace VantraCore
