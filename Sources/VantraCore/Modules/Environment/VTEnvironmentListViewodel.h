#pragma once
// The environment list's data: the three environments in their declared order, one row each,
// and the switch to a chosen one (current at once, and stored for the next launch).

#include "Foundation/IndexPath.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace VantraCore {

class VTEnvironmentListViewBehaviour;
class VTRowIconCarrotViewDataSource;

class VTEnvironmentListViewodel final {
public:
    // No view yet; the list is every environment.
    VTEnvironmentListViewodel();

    std::shared_ptr<VTEnvironmentListViewBehaviour> view() const { return view_.lock(); }
    void setView(const std::shared_ptr<VTEnvironmentListViewBehaviour>& view) { view_ = view; }

    const std::vector<Environment>& environmentList() const { return environmentList_; }

    // One section: the section is not looked at.
    std::int64_t numberOfRowsInSections(std::int64_t section) const;
    // A chevron row titled with the environment's display name; nullptr outside the list.
    std::shared_ptr<const VTRowIconCarrotViewDataSource>
    rowData(const Foundation::IndexPath& indexPath) const;
    // Makes the row's environment current, stores its raw value under "environment" and tells
    // the view to leave. Also when it already is current; nothing outside the list.
    void didSelect(const Foundation::IndexPath& indexPath);
    bool isSelected(const Foundation::IndexPath& indexPath) const;

private:
    std::optional<Environment> environment(const Foundation::IndexPath& indexPath) const;

    std::weak_ptr<VTEnvironmentListViewBehaviour> view_;
    const std::vector<Environment> environmentList_;
};

} // namespace VantraCore
