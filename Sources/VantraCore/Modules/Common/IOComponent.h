#pragma once
// The UI factory: one call makes a label, title button, image view, activity indicator, stack
// view, plain view, image button, table view or collection view with the app's defaults (dark
// wrapping text, clear backgrounds, grouped tables without indicators or separators). The
// caller owns the view; none has its autoresizing mask switched off (pinning does that).

#include "UIKit/NSLineBreakMode.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIControl.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableView.h"
#include "VantraCore/Main/VantraColor.h"

#include <memory>
#include <optional>
#include <string>

namespace Typorum {
class Typography;
class TypographyButton;
class TypographyLabel;
} // namespace Typorum

namespace UIKit {
class UIButton;
class UICollectionView;
class UIImage;
class UIImageView;
} // namespace UIKit

namespace VantraCore {

class IOComponent {
public:
    IOComponent() = delete;

    // Content mode, image, layer corner radius, clipping, in that order.
    static std::shared_ptr<UIKit::UIImageView> createImageView(std::shared_ptr<UIKit::UIImage> image,
                                                               UIKit::UIViewContentMode contentMode,
                                                               UIKit::CGFloat cornerRadius = 0,
                                                               bool clipToBounds = true);
    static std::shared_ptr<UIKit::UIActivityIndicatorView>
    createActivityIndicator(UIKit::UIActivityIndicatorView::Style style,
                            std::shared_ptr<UIKit::UIColor> color);
    static std::shared_ptr<UIKit::UIStackView> createStackView(UIKit::NSLayoutConstraintAxis axis,
                                                               UIKit::UIStackView::Distribution distribution,
                                                               UIKit::UIStackView::Alignment alignment,
                                                               UIKit::CGFloat spacing);
    // The text is set only when one is given.
    static std::shared_ptr<Typorum::TypographyLabel>
    createLabel(const Typorum::Typography& typography, const std::optional<std::string>& text = std::nullopt,
                std::shared_ptr<UIKit::UIColor> textColor = VantraColor::dark(),
                UIKit::NSLineBreakMode lineBreakMode = UIKit::NSLineBreakMode::byWordWrapping,
                int numberOfLines = 0);
    static std::shared_ptr<UIKit::UIView>
    createView(std::shared_ptr<UIKit::UIColor> color = UIKit::UIColor::clear());
    static std::shared_ptr<Typorum::TypographyButton>
    createTitleButton(const Typorum::Typography& typography, const std::string& title,
                      std::shared_ptr<UIKit::UIColor> titleColor,
                      std::shared_ptr<UIKit::UIColor> backGroundColor = UIKit::UIColor::clear(),
                      UIKit::UIControl::ContentHorizontalAlignment horizontalAlignment =
                          UIKit::UIControl::ContentHorizontalAlignment::center,
                      UIKit::UIControl::ContentVerticalAlignment veritcalAlignment =
                          UIKit::UIControl::ContentVerticalAlignment::center);
    // A custom-type button showing the image for the normal state.
    static std::shared_ptr<UIKit::UIButton> createCustomButton(std::shared_ptr<UIKit::UIImage> image);
    // The row heights are set only when given; otherwise the table keeps automatic ones.
    static std::shared_ptr<UIKit::UITableView> createTableView(
        UIKit::UITableView::Style style = UIKit::UITableView::Style::grouped,
        std::shared_ptr<UIKit::UIColor> backgroundColor = UIKit::UIColor::clear(),
        std::optional<UIKit::CGFloat> estimatedRowHeight = std::nullopt,
        std::optional<UIKit::CGFloat> rowHeight = std::nullopt, bool showHorizonatalIndicator = false,
        bool showVerticalIndicator = false,
        UIKit::UITableViewCell::SeparatorStyle seperatorStyle = UIKit::UITableViewCell::SeparatorStyle::none);
    // A zero frame and a plain base layout; callers set their own layout afterwards.
    static std::shared_ptr<UIKit::UICollectionView>
    createCollectionView(bool showHorizonatalIndicator = false, bool showVerticalIndicator = false);
};

} // namespace VantraCore
