#pragma once
// The data of the provider list cell: a practitioner's photo, name, speciality and status.

#include <optional>
#include <string>

namespace VantraCore {

class VTProviderCellProtocol {
public:
    virtual ~VTProviderCellProtocol() = default;
    virtual std::optional<std::string> providerName() const = 0;
    virtual std::optional<std::string> providerSpeciality() const = 0;
    virtual std::string imageURL() const = 0;
    virtual std::optional<std::string> providerStatus() const = 0;
};

} // namespace VantraCore
