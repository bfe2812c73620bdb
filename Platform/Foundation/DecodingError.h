#pragma once
// Why a JSON value could not be read as the type asked for, and where: `codingPath` names the
// value with member names and indices ("entry[3].resource.id"; empty for the top level).

#include "Foundation/Error.h"
#include "Foundation/RawRepresentable.h"

#include <string>

namespace Foundation {

class DecodingError : public Error {
public:
    enum class Kind { typeMismatch, valueNotFound, keyNotFound, dataCorrupted };

    DecodingError(Kind kind, std::string codingPath, std::string debugDescription);

    Kind kind() const { return kind_; }
    const std::string& codingPath() const { return codingPath_; }
    const std::string& debugDescription() const { return debugDescription_; }

private:
    Kind kind_;
    std::string codingPath_;
    std::string debugDescription_;
};

template <> struct RawValues<DecodingError::Kind> {
    using Kind = DecodingError::Kind;
    static constexpr std::pair<Kind, std::string_view> cases[] = {
        {Kind::typeMismatch, "typeMismatch"},
        {Kind::valueNotFound, "valueNotFound"},
        {Kind::keyNotFound, "keyNotFound"},
        {Kind::dataCorrupted, "dataCorrupted"},
    };
};

} // namespace Foundation
