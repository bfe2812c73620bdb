#pragma once
// Internal: reads FHIR JSON straight into the models (a JSON::Reader walks the text; no tree in
// between), keeps the element path for error messages, and keeps unknown members as their JSON text.
// The models' codecs see only this interface. What runs for every member and value is inline, so a
// field's decoder reads its value without a call per token.

#include "FHIR/Error.h"
#include "FHIR/FHIRVersion.h"
#include "FHIR/JSON/Reader.h"
#include "FHIR/Text.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {
class Decimal;
}

namespace FHIR {
using Foundation::Decimal;
class Resource;
class UnknownMembers;
class Date;
class DateTime;
class Time;
} // namespace FHIR

namespace FHIR::JSON {

class FieldTable;

// A string member read in place ends at its closing quote, which the padding follows.
static_assert(Text::paddedLookAhead <= 1 + padding, "texts read in place stay within the padding");

class Decoder {
public:
    static constexpr size_t maximumDepth = 64;
    static constexpr size_t maximumArrayLength = 100000;
    // The memory one document may take as models: a multiple of its size, at least the floor
    // (small documents of large models) and never more than the ceiling. The models are charged
    // as they are made (see charge), so an answer of many tiny elements fails early and clearly
    // instead of taking hundreds of megabytes. Real searchsets charge 2.5 to 4 times their size
    // (absent optional parts cost a pointer); an answer of bare entries charges about 18 times.
    // Past the floor the multiple applies to the text read so far, not to the whole document: an
    // answer of bare entries then fails at the floor, whatever its length, instead of first
    // taking twelve times its size.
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
    // When `capacity` bytes are readable from `json.data()` and leave the padding (JSON/Padding.h),
    // NULs, after the text, the text is read in place; otherwise it is copied into a padded buffer
    // first.
    std::shared_ptr<Resource> decodeDocument(std::string_view json, std::string_view expectedType,
                                             size_t capacity = 0);

    // Operations on the current value (the member or array item being decoded). Each reads it whole,
    // or throws.
    // True when the value is null, which is then read; false (reading nothing) otherwise.
    bool skipNull() { return reader_.skipNull(); }
    // Reads an object's members into the fields `table` finds in `object`; the others are kept in
    // `unknown`.
    void readObject(const FieldTable& table, void* object, UnknownMembers& unknown) {
        expect('{', "an object");
        readMembers(table, object, unknown, false);
    }
    // Reads an array, calling `item(index)` with each item current.
    template <class Item> void readArray(Item&& item) {
        expect('[', "an array");
        enter();
        reader_.readItems([&](size_t index) {
            if (index >= maximumArrayLength)
                failArrayLength();
            try {
                item(index);
            } catch (const Reader::SyntaxError&) {
                noteFailedAt({nullptr, index});
                throw;
            }
        });
        --depth_;
    }
    void read(std::optional<Text>& out) {
        expect('"', "a string");
        reader_.rewind(readText(reader_.position(), out));
    }
    void read(std::optional<bool>& out);
    void read(std::optional<std::int32_t>& out);
    void read(std::optional<Decimal>& out);
    void read(std::optional<Date>& out);
    void read(std::optional<DateTime>& out);
    void read(std::optional<Time>& out);
    std::shared_ptr<Resource> readResource();
    // The current value, which must be a string; valid until the next read.
    std::string_view readString() {
        expect('"', "a string");
        return reader_.readString(scratch_);
    }
    // Counts `bytes` of models made for the document against its memory budget; fails with
    // limitExceeded once the budget is spent.
    void charge(size_t bytes) {
        charged_ += bytes;
        if (charged_ > budget_) [[unlikely]]
            renewBudget();
    }

    [[noreturn]] void fail(Error::Kind kind, std::string message);
    // Fails naming `element` of the object being decoded as missing; `element` must outlive the
    // decode (a literal).
    [[noreturn]] void failMissing(std::string_view element);

private:
    // A member's name, or an array item's index when `key` is null.
    struct PathSegment {
        const char* key = nullptr;
        size_t sizeOrIndex = 0;
    };
    // Adds `segment` to the path of a failure on its way out.
    void noteFailedAt(PathSegment segment) { failedPath_.push_back(segment); }

    // Fails unless the current value is of `type`, or starts with `first` (a string, object or array).
    void expect(Reader::Type type, const char* expected) {
        if (Reader::typeOf(reader_.peek()) != type)
            failType(expected);
    }
    void expect(char first, const char* expected) {
        if (reader_.peek() != first)
            failType(expected);
    }
    void enter() {
        if (++depth_ > maximumDepth)
            failDepth();
    }
    [[noreturn]] void failType(const char* expected);
    [[noreturn]] void failDepth();
    // Sets the budget from the text read so far; fails once what was charged is over it.
    void renewBudget();
    [[noreturn]] void failBudget();
    [[noreturn]] void failArrayLength();
    // What a failed decode must have taken before its memory is handed back to the system.
    static constexpr size_t releaseThreshold = size_t(1) << 20;
    void releaseAfterFailure();

    std::string failedPathText() const;
    std::string_view captureRaw();
    // Reads the string value at `p` (its quote checked) into `out`; where it ends. Inline: the
    // member loop reads most of a document's strings with it.
    [[gnu::always_inline]] const char* readText(const char* p, std::optional<Text>& out) {
        const char* start = p + 1;
        const char* close = Reader::findStringEnd(start);
        if (*close == '"') [[likely]] {
            const std::string_view text(start, static_cast<size_t>(close - start));
            chargeText(text.size());
            out.emplace(text, Text::Padded{}); // read in place from the padded input
            return close + 1;
        }
        reader_.rewind(p);
        const std::string_view text = reader_.readString(scratch_);
        chargeText(text.size());
        out.emplace(text);
        return reader_.position();
    }
    void chargeText(size_t size) {
        if (size > Text::inlineCapacity) // shorter texts live inside the Text
            charge(size + 1);
    }
    void readMembers(const FieldTable& table, void* object, UnknownMembers& unknown, bool skipResourceType);
    // A member's name as the member loop reads it.
    struct MemberName {
        std::string_view key; // as written (a twin's with its `_`)
        size_t field = 0;     // its field in the table, or none
        bool twin = false;    // a `_name` member: the id and extensions of primitive `name`
        const char* end = {}; // just past its closing quote
    };
    MemberName readMemberName(const FieldTable& table, const char* p, size_t last);
    MemberName findMemberName(const FieldTable& table, const char* p, size_t last);
    const char* readMemberValue(const FieldTable& table, void* object, UnknownMembers& unknown,
                                const MemberName& name, const char* p);
    const char* readNullMember(const char* p);
    void keepUnknown(std::string_view key, UnknownMembers& unknown);
    std::string resourceTypeOf();
    std::shared_ptr<Resource> readResourceObject(const std::string& type);

    Reader reader_;
    std::string buffer_;  // a copy of input that lacks the padding
    std::string scratch_; // the last string value that held escapes
    // Per level, a member name that held escapes (the path names it while its value is decoded).
    std::array<std::string, maximumDepth + 2> escapedKeys_;
    // The element path of a failure, innermost first: each member and array item that a failure
    // leaves adds itself, so decoding keeps no path while it succeeds.
    std::vector<PathSegment> failedPath_;
    std::string rootName_;
    size_t depth_ = 0;
    size_t budget_ = 0;  // bytes the document's models may take, for the text read so far
    size_t charged_ = 0; // bytes charged so far
    size_t documentSize_ = 0;
    const char* documentStart_ = nullptr;
    FHIRVersion version_;
};

} // namespace FHIR::JSON
