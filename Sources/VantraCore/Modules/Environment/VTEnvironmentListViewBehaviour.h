#pragma once
// What the environment list's view model asks of its screen: to leave once an environment is
// chosen.

namespace VantraCore {

class VTEnvironmentListViewBehaviour {
public:
    virtual ~VTEnvironmentListViewBehaviour() = default;
    virtual void popViewController() = 0;
};

} // namespace VantraCore
