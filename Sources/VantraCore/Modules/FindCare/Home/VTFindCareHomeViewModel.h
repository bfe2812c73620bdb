#pragma once
// The find-care home's data: the top searches (the speciality list less two specialities that
// are not offered there) and the area text from the hub's preferred location. The screen pulls
// what it shows; the list is replaced on the main thread only, where the grid reads it.

#include "VantraCore/Models/Speciality/VTSpecialityModel.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"
#include "VantraCore/Modules/FindCare/Home/VTTopSearchCollectionViewDataSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

struct VTGMPlaceDetailModel;
class VTSpecialityServiceProtocol;

class VTFindCareHomeViewModel : public VTBaseViewModel, public VTTopSearchCollectionViewDataSource {
public:
    explicit VTFindCareHomeViewModel(std::shared_ptr<VTSpecialityServiceProtocol> specialityService);

    // Reads the list away from the main thread, applies it on the main queue, then `completion`
    // there. A failure is logged and keeps the previous list.
    void fetchTopSearchesList(std::function<void()> completion);
    std::string fetchUserLocationName() const;
    std::optional<VTGMPlaceDetailModel> usersLocation() const;

    std::int64_t numberOfData() const override;
    std::string dataAt(const Foundation::IndexPath& indexPath) const override;
    std::string getSpecialityCodeAt(const Foundation::IndexPath& index) const;

    const std::vector<VTSpecialityModel>& topSearchesList() const { return topSearchesList_; }

private:
    const std::string psychologistCode_ = "207RA0001X";
    const std::string heartFailureCode_ = "103TM1800X";
    std::shared_ptr<VTSpecialityServiceProtocol> specialityService_;
    std::vector<VTSpecialityModel> topSearchesList_;
};

} // namespace VantraCore
