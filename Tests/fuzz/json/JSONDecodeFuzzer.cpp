// Feeds arbitrary bytes to the JSON reader and the strict decoder. Bad input must end in a
// DecodingError; anything else (a crash, another exception, a value that does not read back
// the same after writing) is a bug.

#include "Foundation/JSONDecoder.h"

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

using namespace Foundation;

namespace {

struct Coding {
    std::string system;
    std::optional<std::string> code;
    explicit Coding(const Decoder& d)
        : system(d.decode<std::string>("system")), code(d.decodeIfPresent<std::string>("code")) {}
};

struct Resource {
    std::string id;
    std::optional<Decimal> value;
    std::optional<std::int32_t> count;
    std::optional<double> latitude;
    std::optional<bool> active;
    std::optional<std::vector<Coding>> coding;
    std::optional<std::map<std::string, JSONValue>> extension;
    explicit Resource(const Decoder& d)
        : id(d.decode<std::string>("id")), value(d.decodeIfPresent<Decimal>("value")),
          count(d.decodeIfPresent<std::int32_t>("count")), latitude(d.decodeIfPresent<double>("latitude")),
          active(d.decodeIfPresent<bool>("active")), coding(d.decodeIfPresent<std::vector<Coding>>("coding")),
          extension(d.decodeIfPresent<std::map<std::string, JSONValue>>("extension")) {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    JSONValue value;
    try {
        value = JSONValue::parse(text);
    } catch (const DecodingError&) {
        return 0;
    }
    std::string written = value.dump();
    if (!(JSONValue::parse(written) == value))
        std::abort();
    (void)value.toJSON();
    JSONDecoder decoder;
    try {
        decoder.decode<std::vector<Resource>>(value);
    } catch (const DecodingError&) {
    }
    try {
        decoder.decode<Resource>(value);
    } catch (const DecodingError&) {
    }
    return 0;
}
