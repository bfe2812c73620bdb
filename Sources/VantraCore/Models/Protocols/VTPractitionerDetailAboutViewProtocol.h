/*
 * An abstract, read-only source of display strings for the about section. Each getter returns a
 * plain string, the years in practice included, so an implementer has no separate way to say that
 * a value is absent.
 */
#pragma once
// The data of the practitioner screen's about section.

#include <string>

namespace VantraCore {

class VTPractitionerDetailAboutViewProtocol {
public:
    virtual ~VTPractitionerDetailAboutViewProtocol() = default;
    virtual std::string practitionerLanguages() const = 0;
    virtual std::string practitionerMedicalSchool() const = 0;
    virtual std::string practitionerResidencyAddress() const = 0;
    virtual std::string practitionerPracticeInYears() const = 0;
    virtual std::string practitionerLocation() const = 0;
    virtual std::string practitionerGroupAffiliations() const = 0;
    virtual std::string practitionerHospitalAffiliations() const = 0;
};

} // namespace VantraCore
