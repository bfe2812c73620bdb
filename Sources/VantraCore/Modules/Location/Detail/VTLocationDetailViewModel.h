#pragma once
// The location detail's data: the location record from the opener, or fetched by id when the
// opener gave only an id (once, when the screen attaches). It answers both rows' data protocols
// and builds the directions link from the user's chosen place to the location. The record is
// read and replaced on the main queue only.

#include "Foundation/IndexPath.h"
#include "Foundation/URL.h"
#include "VantraCore/Modules/Base/VTBaseViewModel.h"
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationContactCellProtocol.h"
#include "VantraCore/Modules/Location/Detail/Cells/VTLocationDetailsTableViewCellProtocol.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailCellType.h"
#include "VantraCore/Modules/Location/Detail/VTLocationDetailModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTLocationDetailViewBehaviour;
class VTLocationModel;
class VTLocationServiceProtocol;

class VTLocationDetailViewModel final : public VTBaseViewModel,
                                        public VTLocationContactCellProtocol,
                                        public VTLocationDetailsTableViewCellProtocol {
public:
    // Create with UIKit::make, so the base registers for reachability.
    VTLocationDetailViewModel(VTLocationDetailModel data,
                              std::shared_ptr<VTLocationServiceProtocol> locationService);

    const std::shared_ptr<VTLocationModel>& locationData() const { return locationData_; }
    const std::optional<std::string>& locationID() const { return locationID_; }
    const std::vector<VTLocationDetailCellType>& sections() const { return sections_; }

    std::shared_ptr<VTLocationDetailViewBehaviour> view() const { return view_.lock(); }
    // Also the reachability delegate. The first view attached starts the fetch when the input
    // holds an id and no record, so the screen sees the fetch start and end.
    void setView(const std::shared_ptr<VTLocationDetailViewBehaviour>& view);

    // The record's name, or "".
    std::string locationName() const;
    std::int64_t numberOfSections() const { return static_cast<std::int64_t>(sections_.size()); }
    std::int64_t numberOfRowsInSections() const { return 1; }
    // The section's kind; the last section's for an index outside them.
    VTLocationDetailCellType data(const Foundation::IndexPath& indexPath) const;
    // "<maps>/?saddr=<lat>,<lng>&daddr=<lat>,<lng>" from the chosen place to the location; none
    // without a chosen place, a location position with both values, or a maps service setting.
    std::optional<Foundation::URL> getDirectionURL() const;

    std::string address() const override;
    // The phone as shown: "(617) 555-0101".
    std::string phoneNumber() const override;
    std::string locationDetailTitle() const override { return "Identifier"; }
    std::optional<std::string> locationNPIValue() const override;
    std::optional<std::string> locationBCAValue() const override;

private:
    void fetchLocationData(const std::string& locationID);

    std::shared_ptr<VTLocationModel> locationData_;
    const std::optional<std::string> locationID_;
    const std::shared_ptr<VTLocationServiceProtocol> locationService_;
    const std::vector<VTLocationDetailCellType> sections_{VTLocationDetailCellType::address,
                                                          VTLocationDetailCellType::details};
    std::weak_ptr<VTLocationDetailViewBehaviour> view_;
    bool fetchStarted_ = false;
};

} // namespace VantraCore
