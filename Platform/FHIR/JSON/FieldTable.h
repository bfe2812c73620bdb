#pragma once
// Internal: a model's members as a table built once from its `fields` list, so decoding a JSON
// member looks its name up instead of comparing it with every field of the list in turn.
// Each entry keeps where its field lies inside the model and the function that decodes that kind
// of field. A name listed twice decodes into its first field, as a walk down the list would.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace FHIR::JSON {

class Decoder;

class FieldTable {
public:
    // Decodes one member into the field at `field`; `suffix` is the type part of a value[x]
    // member. False when the member is not this field's (a `_name` twin of a field that has none,
    // a suffix naming no type), so it is kept as unknown.
    using DecodeFunction = bool (*)(Decoder&, void* field, std::string_view suffix, bool twin);

    // Decodes the member `key` into `object`; false when no field takes it.
    bool decode(Decoder& decoder, void* object, std::string_view key) const;

    // Used while the table is built, in list order.
    void addField(std::string_view name, std::ptrdiff_t offset, DecodeFunction decode);
    void addChoice(std::string_view prefix, std::ptrdiff_t offset, DecodeFunction decode);
    void finish();

private:
    struct Entry {
        std::string_view name;
        std::ptrdiff_t offset;
        DecodeFunction decode;
        std::uint32_t signature = 0;
    };
    // A few of a name's characters, compared before the whole name.
    static std::uint32_t signatureOf(std::string_view name);
    const Entry* find(std::string_view name) const;

    // Names longer than this share the last bucket.
    static constexpr std::size_t longestBucketedName = 47;
    static constexpr std::size_t bucketCount = longestBucketedName + 2;
    static std::size_t bucketFor(std::string_view name);

    std::vector<Entry> fields_; // by bucket, then list order
    std::vector<Entry> choices_;
    // fields_[firstInBucket_[b] .. firstInBucket_[b + 1]) are the fields of bucket b.
    std::uint16_t firstInBucket_[bucketCount + 1] = {};
};

} // namespace FHIR::JSON
