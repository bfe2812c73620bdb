#pragma once
// The signed-in tab bar: white, the selected tab in the primary colour and marked by a 2-point
// primary line along the top of its slot (redrawn at each layout, so it follows the width),
// the others in dark grey. It owns the coordinator that built it.

#include "UIKit/CGSize.h"
#include "UIKit/UITabBarController.h"

#include <memory>

namespace UIKit {
class UIColor;
class UIImage;
} // namespace UIKit

namespace VantraCore {

class VTTabBarCoordinator;

class VTTabBarController : public UIKit::UITabBarController {
public:
    explicit VTTabBarController(std::shared_ptr<VTTabBarCoordinator> coordinator);

    const std::shared_ptr<VTTabBarCoordinator>& coordinator() const { return coordinator_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void setupTabBarUI();
    // A clear image of `size` with a `lineSize` rectangle of `color` at its top left.
    static std::shared_ptr<UIKit::UIImage>
    getImageWithColorPosition(const std::shared_ptr<UIKit::UIColor>& color, UIKit::CGSize size,
                              UIKit::CGSize lineSize);

    std::shared_ptr<VTTabBarCoordinator> coordinator_;
};

} // namespace VantraCore
