/*
 * Colours the tab bar once on load and remakes its selection mark at each layout pass. The mark is
 * an image the size of one tab slot, so it is computed from the bar's current frame and has to
 * follow each change of width or height.
 */
#include "VantraCore/Modules/TabBar/VTTabBarController.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIGraphicsImageContext.h"
#include "UIKit/UIImage.h"
#include "UIKit/UITabBar.h"
#include "VantraCore/Main/VantraColor.h"
#include "VantraCore/Modules/TabBar/VTTabBarCoordinator.h"
#include "VantraCore/Modules/TabBar/VTTabBarItem.h"

namespace VantraCore {

using UIKit::CGSize;

VTTabBarController::VTTabBarController(std::shared_ptr<VTTabBarCoordinator> coordinator)
    : coordinator_(std::move(coordinator)) {}

void VTTabBarController::viewDidLoad() {
    UITabBarController::viewDidLoad();
    setupTabBarUI();
}

void VTTabBarController::setupTabBarUI() {
    const auto& bar = tabBar();
    bar->setBackgroundColor(VantraColor::white());
    bar->setTintColor(VantraColor::primary());
    bar->setUnselectedItemTintColor(VantraColor::greyDark());
}

void VTTabBarController::viewDidLayoutSubviews() {
    UITabBarController::viewDidLayoutSubviews();
    const auto& bar = tabBar();
    // One slot per tab the app has, whatever number of controllers is assigned.
    const UIKit::CGFloat width = bar->frame().width() / UIKit::CGFloat(allCases<VTTabBarItem>().size());
    const UIKit::CGFloat height = bar->frame().height();
    // A bar 390 points wide with five tabs gives an image 78 points wide, with a line of 78 by 2
    // inside it.
    bar->setSelectionIndicatorImage(
        getImageWithColorPosition(VantraColor::primary(), CGSize{width, height}, CGSize{width, 2}));
}

std::shared_ptr<UIKit::UIImage>
VTTabBarController::getImageWithColorPosition(const std::shared_ptr<UIKit::UIColor>& color, CGSize size,
                                              CGSize lineSize) {
    // Not opaque, so the area under the line stays see-through; scale 0 means the screen's own
    // scale.
    UIKit::UIGraphicsBeginImageContextWithOptions(size, false, 0);
    UIKit::UIColor::clear()->setFill();
    UIKit::UIRectFill({0, 0, size.width, size.height});
    color->setFill();
    UIKit::UIRectFill({0, 0, lineSize.width, lineSize.height});
    auto image = UIKit::UIGraphicsGetImageFromCurrentImageContext();
    UIKit::UIGraphicsEndImageContext();
    // Callers get an empty image rather than null when the context yields none.
    return image ? image : UIKit::UIImage::make();
}

} // namespace VantraCore
