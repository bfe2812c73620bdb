#pragma once
// The one error type of the FHIR layer: what went wrong while decoding and at which element path
// ("Bundle.entry[2].resource.name[0].given"), so a bad server answer can be told apart from a bug.

#include <stdexcept>
#include <string>

namespace FHIR {

class Error : public std::runtime_error {
public:
    enum class Kind {
        invalidJSON,       // not JSON, truncated, or trailing bytes
        wrongType,         // a JSON type FHIR does not allow for the element
        wrongResourceType, // resourceType missing or not the one asked for
        missingElement,    // a required element is absent
        invalidValue,      // a primitive whose text FHIR does not accept (dates, numbers)
        limitExceeded,     // nesting too deep or an array too long
    };

    Error(Kind kind, std::string path, std::string message);

    Kind kind() const { return kind_; }
    const std::string& path() const { return path_; }
    const std::string& message() const { return message_; }

private:
    Kind kind_;
    std::string path_;
    std::string message_;
};

} // namespace FHIR
