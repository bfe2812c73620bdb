/*
 * An abstract, read-only source for the header, which gets both image addresses and the texts as
 * plain strings, with no optional to mark a missing one.
 */
#pragma once
// The data of the practitioner screen's header.

#include <string>

namespace VantraCore {

class VTPractitionerDetailHeaderViewProtocol {
public:
    virtual ~VTPractitionerDetailHeaderViewProtocol() = default;
    virtual std::string practitionerName() const = 0;
    virtual std::string practitionerSpeciality() const = 0;
    virtual std::string practitionerImageURL() const = 0;
    virtual std::string practitionerBackgroundImageURL() const = 0;
    virtual std::string practitionerStatus() const = 0;
};

} // namespace VantraCore
