/*
 * Turns the list of environments into table rows and carries out the choice of one. Row data,
 * selection and the switch all look up their row through environment(), so one range check covers
 * them. didSelect() changes the running app and the stored setting, then asks the screen to close.
 */
#include "VantraCore/Modules/Environment/VTEnvironmentListViewodel.h"

#include "Foundation/UserDefaults.h"
#include "VantraCore/Modules/Common/Views/VTRowIconCarrotViewData.h"
#include "VantraCore/Modules/Environment/VTEnvironmentListViewBehaviour.h"
#include "VantraCore/Utilities/Storage/UserDefaultsExtensions.h"

namespace VantraCore {

VTEnvironmentListViewodel::VTEnvironmentListViewodel() : environmentList_(allCases<Environment>()) {}

std::int64_t VTEnvironmentListViewodel::numberOfRowsInSections(std::int64_t /*section*/) const {
    return static_cast<std::int64_t>(environmentList_.size());
}

std::optional<Environment>
VTEnvironmentListViewodel::environment(const Foundation::IndexPath& indexPath) const {
    // With three environments, rows 0 to 2 pass, while -1 and 3 give nothing. The check for
    // negatives must precede the cast, which would turn -1 into a huge index.
    if (indexPath.row() < 0 || indexPath.row() >= numberOfRowsInSections(indexPath.section()))
        return std::nullopt;
    return environmentList_[static_cast<std::size_t>(indexPath.row())];
}

std::shared_ptr<const VTRowIconCarrotViewDataSource>
VTEnvironmentListViewodel::rowData(const Foundation::IndexPath& indexPath) const {
    auto environment = this->environment(indexPath);
    if (!environment)
        return nullptr;
    return std::make_shared<VTRowIconCarrotViewData>(display(*environment), std::nullopt, std::nullopt,
                                                     nullptr, std::nullopt, VTRowViewType::noIconCarrot());
}

void VTEnvironmentListViewodel::didSelect(const Foundation::IndexPath& indexPath) {
    auto environment = this->environment(indexPath);
    if (!environment)
        return;
    // Both the current and the stored value change before the view leaves, so the screen
    // underneath reappears with the new environment in force.
    setCurrentEnvironment(*environment);
    setEnvironment(Foundation::UserDefaults::standard(), rawValue(*environment));
    if (auto view = view_.lock())
        view->popViewController();
}

bool VTEnvironmentListViewodel::isSelected(const Foundation::IndexPath& indexPath) const {
    auto environment = this->environment(indexPath);
    // A row outside the list counts as not selected.
    return environment && rawValue(*environment) == rawValue(currentEnvironment());
}

} // namespace VantraCore
