/*
 * Stores what an icon row displays and serves it through the data source interface that the row
 * reads. A screen fills the record through the constructor or the setters and hands it to the row
 * as a shared pointer to const. The row reads it while it is being assigned and does not watch it,
 * so a later setter call becomes visible only when the record is assigned again. Getters return
 * copies; for the image and colours the copy is a pointer to the same object.
 */
#pragma once
// The icon row's data as a plain record. Screens build it with the member-wise constructor:
// the texts, the icon and the photo address always, then only the settings that differ from
// the defaults (an iconCarrot row, unlimited subtitle lines, dark semibold title, grey body
// texts, a centred right column and no extra spaces).

#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewDataSource.h"

#include "VantraCore/Main/Spacing.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Main/VantraTypography.h"

namespace VantraCore {

class VTRowIconCarrotViewData final : public VTRowIconCarrotViewDataSource {
public:
    // Every field at its default.
    VTRowIconCarrotViewData();
    // Default arguments are evaluated on each call, so colours and typographies are fetched anew
    // for each record. To change a late parameter such as the alignment, a caller must spell out
    // the ones before it or use the setter afterwards.
    VTRowIconCarrotViewData(
        std::optional<std::string> title, std::optional<std::string> subtitle,
        std::optional<std::string> info, std::shared_ptr<UIKit::UIImage> image,
        std::optional<std::string> imageURLString, VTRowViewType rowViewType = VTRowViewType::iconCarrot(),
        int numberOfLines = static_cast<int>(Spacing::Horizontal::none),
        std::shared_ptr<UIKit::UIColor> titleColor = VantraColor::dark(),
        Typorum::Typography titleTypography = VantraTypography::header5(),
        std::shared_ptr<UIKit::UIColor> subtitleColor = VantraColor::greyDark(),
        Typorum::Typography subtitleTypography = VantraTypography::bodyText(),
        std::shared_ptr<UIKit::UIColor> infoColor = VantraColor::greyDark(),
        Typorum::Typography infoTypography = VantraTypography::bodyText(),
        UIKit::UIStackView::Alignment rightStackViewAlignment = UIKit::UIStackView::Alignment::center,
        UIKit::CGFloat titleCustomSpace = Spacing::Vertical::none,
        UIKit::CGFloat subtitleCustomSpace = Spacing::Vertical::none);

    // For title, subtitle and info, no value makes the row hide the label, while an empty string
    // still counts as a text. The title also serves as the suffix of the row's identifiers and as
    // the argument of the chevron's hint.
    std::optional<std::string> title() const override { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    std::optional<std::string> subtitle() const override { return subtitle_; }
    void setSubtitle(std::optional<std::string> subtitle) { subtitle_ = std::move(subtitle); }
    std::optional<std::string> info() const override { return info_; }
    void setInfo(std::optional<std::string> info) { info_ = std::move(info); }
    // When set, the row shows this icon and ignores imageURLString.
    std::shared_ptr<UIKit::UIImage> image() const override { return image_; }
    void setImage(std::shared_ptr<UIKit::UIImage> image) { image_ = std::move(image); }
    // Used only when there is no icon. With neither, the row hides its image container.
    std::optional<std::string> imageURLString() const override { return imageURLString_; }
    void setImageURLString(std::optional<std::string> url) { imageURLString_ = std::move(url); }
    // Chooses the right-hand control and whether the image column is shown. With noIconCarrot, an
    // icon or address in the record has no visible effect.
    VTRowViewType rowViewType() const override { return rowViewType_; }
    void setRowViewType(VTRowViewType type) { rowViewType_ = std::move(type); }
    // Applies to the subtitle alone; 0 means no limit.
    int numberOfLines() const override { return numberOfLines_; }
    void setNumberOfLines(int lines) { numberOfLines_ = lines; }
    std::shared_ptr<UIKit::UIColor> titleColor() const override { return titleColor_; }
    void setTitleColor(std::shared_ptr<UIKit::UIColor> color) { titleColor_ = std::move(color); }
    Typorum::Typography titleTypography() const override { return titleTypography_; }
    void setTitleTypography(Typorum::Typography typography) { titleTypography_ = std::move(typography); }
    std::shared_ptr<UIKit::UIColor> subtitleColor() const override { return subtitleColor_; }
    void setSubtitleColor(std::shared_ptr<UIKit::UIColor> color) { subtitleColor_ = std::move(color); }
    Typorum::Typography subtitleTypography() const override { return subtitleTypography_; }
    void setSubtitleTypography(Typorum::Typography typography) {
        subtitleTypography_ = std::move(typography);
    }
    std::shared_ptr<UIKit::UIColor> infoColor() const override { return infoColor_; }
    void setInfoColor(std::shared_ptr<UIKit::UIColor> color) { infoColor_ = std::move(color); }
    Typorum::Typography infoTypography() const override { return infoTypography_; }
    void setInfoTypography(Typorum::Typography typography) { infoTypography_ = std::move(typography); }
    // Vertical placement of the button or chevron, since the right column is a horizontal stack.
    UIKit::UIStackView::Alignment rightStackViewAlignment() const override {
        return rightStackViewAlignment_;
    }
    void setRightStackViewAlignment(UIKit::UIStackView::Alignment alignment) {
        rightStackViewAlignment_ = alignment;
    }
    // Gap below the title, added to a column that has no spacing of its own; subtitleCustomSpace
    // does the same below the subtitle.
    UIKit::CGFloat titleCustomSpace() const override { return titleCustomSpace_; }
    void setTitleCustomSpace(UIKit::CGFloat space) { titleCustomSpace_ = space; }
    UIKit::CGFloat subtitleCustomSpace() const override { return subtitleCustomSpace_; }
    void setSubtitleCustomSpace(UIKit::CGFloat space) { subtitleCustomSpace_ = space; }

private:
    // The fields have no initialisers of their own: the member-wise constructor sets each one, and
    // the default constructor delegates to it. A new field needs an entry there too.
    std::optional<std::string> title_;
    std::optional<std::string> subtitle_;
    std::optional<std::string> info_;
    std::shared_ptr<UIKit::UIImage> image_;
    std::optional<std::string> imageURLString_;
    VTRowViewType rowViewType_;
    int numberOfLines_;
    std::shared_ptr<UIKit::UIColor> titleColor_;
    Typorum::Typography titleTypography_;
    std::shared_ptr<UIKit::UIColor> subtitleColor_;
    Typorum::Typography subtitleTypography_;
    std::shared_ptr<UIKit::UIColor> infoColor_;
    Typorum::Typography infoTypography_;
    UIKit::UIStackView::Alignment rightStackViewAlignment_;
    UIKit::CGFloat titleCustomSpace_;
    UIKit::CGFloat subtitleCustomSpace_;
};

} // namespace VantraCore
