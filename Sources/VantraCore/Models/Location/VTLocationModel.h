#pragma once
// A care location (clinic, hospital, office) with its address, position and opening hours, and
// the ready-made texts the screens show for it.

#include "VantraCore/Models/CoreData/VTEntityDescriptionProvider.h"
#include "VantraCore/Models/Protocols/VTLocationViewDataSource.h"
#include "VantraCore/Models/Protocols/VTPractitionerDetailLocationListProtocol.h"
#include "VantraCore/Models/Protocols/VTSecondaryCellProtocol.h"
#include "VantraCore/Modules/Common/Views/Cards/SmallCardCollectionViewDataSource.h"

#include "CoreData/NSManaged.h"

#include <string>
#include <string_view>
#include <vector>

namespace VantraCore {

class VTAddressModel;
class VTHoursOfOperationModel;
class VTPositionModel;

class VTLocationModel : public CoreData::NSManagedObject,
                        public VTEntityDescriptionProvider<VTLocationModel>,
                        public VTSecondaryCellProtocol,
                        public VTPractitionerDetailLocationListProtocol,
                        public VTLocationViewDataSource,
                        public SmallCardCollectionViewDataSource {
public:
    static constexpr const char* className = "VTLocationModel";
    using NSManagedObject::NSManagedObject;
    using VTEntityDescriptionProvider::make;

    // The location's key for the other screens: its first identifier's value.
    CoreData::NSManaged<std::string> id{*this, "id"};
    CoreData::NSManaged<std::string> imageURL{*this, "imageURL"};
    CoreData::NSManaged<std::string> language{*this, "language"};
    CoreData::NSManaged<std::string> npiValue{*this, "npiValue"};
    CoreData::NSManaged<std::string> bcaValue{*this, "bcaValue"};
    CoreData::NSManaged<std::string> mode{*this, "mode"};
    CoreData::NSManaged<std::string> name{*this, "name"};
    CoreData::NSManaged<std::string> physicalType{*this, "physicalType"};
    CoreData::NSManaged<std::string> status{*this, "status"};
    // The phone number to call.
    CoreData::NSManaged<std::string> telecom{*this, "telecom"};
    CoreData::NSManaged<std::vector<std::string>> type{*this, "type"};
    CoreData::NSManagedToOne<VTAddressModel> address{*this, "address"};
    CoreData::NSManagedToMany<VTHoursOfOperationModel> hoursOfOperation{*this, "hoursOfOperation"};
    // Absent when the server gave no coordinates: there is then nothing to give directions to.
    CoreData::NSManagedToOne<VTPositionModel> position{*this, "position"};

    // "123 Main Street, Suite 4\nSpringfield, IL 62704"; "" without an address.
    std::string formattedAddress() const;
    std::string title() const override;
    std::string subTitle() const override;
    std::string locationName() const override;
    std::string locationAddress() const override { return formattedAddress(); }
    std::string locationImageURL() const override;
    std::string locationTitle() const override { return locationName(); }
    std::string locationSubtitle() const override { return formattedAddress(); }
    // The attending-hours label, then "8:00 AM - 5:30 PM - Mon, Tue" for the first entry.
    std::string locationHoursOfOperation() const override;
    std::string locationImageUrl() const override { return locationImageURL(); }
    std::string locationStatus() const override;

    // Whether a location status is that of a location in use: exactly the FHIR code "active"
    // (the translated "ACTIVE_STATUS" text is only what the screens show for it). The location
    // row and the booking location step both decide with this.
    static bool isActiveStatus(std::string_view status) { return status == "active"; }
    bool isActive() const { return isActiveStatus(locationStatus()); }

    // The home dashboard's card: the picture (the default one when there is none), the name
    // with each word capitalised and the formatted address.
    std::string cardImageURLString() const override;
    std::string cardTitle() const override { return locationName(); }
    std::string cardSubTitle() const override { return formattedAddress(); }
};

} // namespace VantraCore
