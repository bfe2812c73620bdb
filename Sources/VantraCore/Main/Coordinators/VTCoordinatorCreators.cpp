/*
 * Turns a table row into a coordinator. The three make overloads differ only in what they hand the
 * creator (a window, a navigation controller or nothing), and all go through one helper that calls
 * the row and logs when no object results. The table itself is a single process-wide object, built
 * on first use. Callers have to be ready for nullptr.
 */
#include "VantraCore/Main/Coordinators/VTCoordinatorCreators.h"

#include "OSLog/Logger.h"
#include "UIKit/UINavigationControllerDelegate.h"
#include "VantraCore/Main/Coordinators/VTNavigationCoordinator.h"
#include "VantraCore/Main/Coordinators/VTRootCoordinator.h"

#include <string>

namespace VantraCore {

namespace {

const OSLog::Logger log("VantraCore", "coordinators");

template <class Coordinator, class Creator, class... Argument>
std::shared_ptr<Coordinator> run(const Creator& creator, std::string_view row, const Argument&... argument) {
    // Calling an empty std::function throws std::bad_function_call, so the row is tested first; an
    // empty row and a creator that returned nullptr then share the log line below.
    std::shared_ptr<Coordinator> coordinator = creator ? creator(argument...) : nullptr;
    if (!coordinator)
        log.error("No creator for %{public}s", {std::string(row)});
    return coordinator;
}

} // namespace

VTCoordinatorCreators& VTCoordinatorCreators::shared() {
    static VTCoordinatorCreators table;
    return table;
}

std::shared_ptr<VTRootCoordinator>
VTCoordinatorCreators::make(const RootCreator& creator, std::string_view row,
                            const std::shared_ptr<UIKit::UIWindow>& window) {
    return run<VTRootCoordinator>(creator, row, window);
}

std::shared_ptr<VTNavigationCoordinator>
VTCoordinatorCreators::make(const NavigationCreator& creator, std::string_view row,
                            const std::shared_ptr<UIKit::UINavigationController>& navigationController) {
    return run<VTNavigationCoordinator>(creator, row, navigationController);
}

std::shared_ptr<UIKit::UINavigationControllerDelegate>
VTCoordinatorCreators::make(const TransitionCreator& creator, std::string_view row) {
    return run<UIKit::UINavigationControllerDelegate>(creator, row);
}

} // namespace VantraCore
