#pragma once
// One entry of a coded list: the code the servers know it by and the text shown for it. The
// JSON form is {"code": "...", "display": "..."}; both members are required strings, any other
// member is ignored.

#include <string>

namespace Foundation {
class Decoder;
class Encoder;
} // namespace Foundation

namespace VantraCore {

struct VTCodedListValue {
    std::string code;
    std::string display;

    VTCodedListValue(std::string code, std::string display)
        : code(std::move(code)), display(std::move(display)) {}
    explicit VTCodedListValue(const Foundation::Decoder& decoder);
    void encode(Foundation::Encoder& encoder) const;
};

} // namespace VantraCore
