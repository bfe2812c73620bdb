#pragma once
// Internal: reads FHIR JSON straight into the models with simdjson On-Demand (no DOM in between),
// keeps the element path for error messages, and keeps unknown members as their JSON text.
// The models' codecs see only this interface; simdjson stays inside Decoder.cpp.

#include "FHIR/Error.h"
#include "FHIR/FHIRVersion.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Foundation {
class Decimal;
}

namespace FHIR {
using Foundation::Decimal;
class Resource;
class Text;
class UnknownMembers;
class Date;
class DateTime;
class Time;
} // namespace FHIR

namespace FHIR::JSON {

class Decoder {
public:
    // Called for each member of an object; returns false when the member is not one of the model's.
    using MemberFunction = bool (*)(Decoder&, void* target, std::string_view key);
    using ItemFunction = void (*)(Decoder&, void* target, size_t index);

    static constexpr size_t maximumDepth = 64;
    static constexpr size_t maximumArrayLength = 100000;
    // The memory one document may take as models: a multiple of its size, at least the floor
    // (small documents of large models) and never more than the ceiling. The models are charged
    // as they are made (see charge), so an answer of many tiny elements fails early and clearly
    // instead of taking hundreds of megabytes. Real searchsets charge 2.5 to 4 times their size
    // (absent optional parts cost a pointer); an answer of bare entries charges about 18 times.
    // With the parser's own buffers a document at the ceiling holds well under 200 MB at its peak.
    static constexpr size_t memoryBudgetMultiple = 12;
    static constexpr size_t memoryBudgetFloor = size_t(16) << 20;
    static constexpr size_t memoryBudgetCeiling = size_t(112) << 20;
    static size_t memoryBudget(size_t documentSize);

    explicit Decoder(FHIRVersion version);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    FHIRVersion version() const { return version_; }
    void setVersion(FHIRVersion version) { version_ = version; }

    // Decodes a whole document holding one resource. An empty `expectedType` accepts any type.
    // When `capacity` bytes are readable from `json.data()` and leave the parser's padding after the
    // text, the text is read in place; otherwise it is copied into a padded buffer first.
    std::shared_ptr<Resource> decodeDocument(std::string_view json, std::string_view expectedType,
                                             size_t capacity = 0);

    // Operations on the current value (the member or array item being decoded).
    bool isNull();
    void readObject(void* target, UnknownMembers& unknown, MemberFunction member);
    void readArray(void* target, ItemFunction item);
    void read(std::optional<Text>& out);
    void read(std::optional<bool>& out);
    void read(std::optional<std::int32_t>& out);
    void read(std::optional<Decimal>& out);
    void read(std::optional<Date>& out);
    void read(std::optional<DateTime>& out);
    void read(std::optional<Time>& out);
    std::shared_ptr<Resource> readResource();
    // The current value, which must be a string; valid until the next read.
    std::string_view readString();
    // Counts `bytes` of models made for the document against its memory budget; fails with
    // limitExceeded once the budget is spent.
    void charge(size_t bytes);

    [[noreturn]] void fail(Error::Kind kind, const std::string& message);
    // Fails naming `element` of the object being decoded as missing.
    [[noreturn]] void failMissing(std::string_view element);

private:
    struct State;
    std::unique_ptr<State> state_;
    FHIRVersion version_;
};

} // namespace FHIR::JSON
