#pragma once
// The screen that opened the place search; it receives the chosen place on the main queue just
// before the search closes.

#include <memory>

namespace VantraCore {

class VTGMPlaceDetailModel;

class VTLocationSearchViewControllerDelegate {
public:
    virtual ~VTLocationSearchViewControllerDelegate() = default;
    virtual void didUpdateData(const std::shared_ptr<VTGMPlaceDetailModel>& data) = 0;
};

} // namespace VantraCore
