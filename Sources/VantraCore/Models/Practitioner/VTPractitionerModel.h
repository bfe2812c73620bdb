#pragma once
// A practitioner (a doctor or other care provider) with their roles, and the texts the
// provider rows and the practitioner screen show for them.

#include "VantraCore/Models/CoreData/VTEntityDescriptionProvider.h"
#include "VantraCore/Models/Protocols/VTPractitionerDetailAboutViewProtocol.h"
#include "VantraCore/Models/Protocols/VTPractitionerDetailHeaderViewProtocol.h"
#include "VantraCore/Models/Protocols/VTPractitionerDetailLocationViewProtocol.h"
#include "VantraCore/Models/Protocols/VTProviderCellProtocol.h"
#include "VantraCore/Modules/Common/Views/Cards/ProfileCardDataSource.h"

#include "CoreData/NSManaged.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VantraCore {

class VTAddressModel;
class VTPractitionerRoleModel;

class VTPractitionerModel : public CoreData::NSManagedObject,
                            public VTEntityDescriptionProvider<VTPractitionerModel>,
                            public VTProviderCellProtocol,
                            public VTPractitionerDetailHeaderViewProtocol,
                            public VTPractitionerDetailAboutViewProtocol,
                            public VTPractitionerDetailLocationViewProtocol,
                            public ProfileCardDataSource {
public:
    static constexpr const char* className = "VTPractitionerModel";
    using NSManagedObject::NSManagedObject;
    using VTEntityDescriptionProvider::make;

    CoreData::NSManaged<std::string> about{*this, "about"};
    CoreData::NSManaged<std::string> college{*this, "college"};
    CoreData::NSManaged<std::vector<std::string>> communication{*this, "communication"};
    CoreData::NSManaged<std::string> gender{*this, "gender"};
    CoreData::NSManaged<std::string> id{*this, "id"};
    CoreData::NSManaged<std::string> name{*this, "name"};
    CoreData::NSManaged<std::int64_t> practiceStartYear{*this, "practiceStartYear"};
    CoreData::NSManaged<std::string> qualification{*this, "qualification"};
    // The short credential shown after the name ("MD").
    CoreData::NSManaged<std::string> qualificationCode{*this, "qualificationCode"};
    CoreData::NSManaged<std::string> residency{*this, "residency"};
    CoreData::NSManaged<std::string> workMail{*this, "workMail"};
    CoreData::NSManaged<std::string> profileImageURL{*this, "profileImageURL"};
    CoreData::NSManaged<std::string> backgroundImageURL{*this, "backgroundImageURL"};
    CoreData::NSManagedToOne<VTAddressModel> address{*this, "address"};
    CoreData::NSManagedToMany<VTPractitionerRoleModel> practitionerRole{*this, "practitionerRole"};

    // "Anna Berg, MD": the capitalised name and the credential.
    std::optional<std::string> providerName() const override;
    // The last role's specialities and, on a second line, its organisation; without roles the
    // qualification.
    std::optional<std::string> providerSpeciality() const override;
    std::string imageURL() const override;
    // The first role's status, capitalised ("Not Accepting" means closed to booking).
    std::optional<std::string> providerStatus() const override;

    std::string practitionerName() const override;
    std::string practitionerSpeciality() const override;
    std::string practitionerImageURL() const override { return imageURL(); }
    std::string practitionerBackgroundImageURL() const override;
    std::string practitionerStatus() const override;

    // The codes of the first role's specialities; absent without roles.
    std::optional<std::vector<std::string>> specialityCodes() const;

    std::string practitionerLanguages() const override;
    std::string practitionerMedicalSchool() const override;
    std::string practitionerResidencyAddress() const override;
    // Whole years since the practice start year, as decimal text ("19").
    std::string practitionerPracticeInYears() const override;
    std::string practitionerLocation() const override { return ""; }
    // "3 Places", "1 Hospital": the first role's affiliation counts.
    std::string practitionerGroupAffiliations() const override;
    std::string practitionerHospitalAffiliations() const override;

    // The ids of every role's locations.
    std::vector<std::string> locationIDs() const override;

    // The home dashboard's card: the photo (the default portrait when there is none), the name
    // and the qualification as they are.
    std::string imageURLString() const override;
    std::string title() const override;
    std::string subTitle() const override;
};

} // namespace VantraCore
