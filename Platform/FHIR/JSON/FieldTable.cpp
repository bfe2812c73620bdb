#include "FHIR/JSON/FieldTable.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace FHIR::JSON {

std::size_t FieldTable::bucketFor(std::string_view name) {
    return std::min(name.size(), longestBucketedName + 1);
}

namespace {
// Equal-length names compared in place: member names are short, and a library call per member
// costs more than the comparison.
bool sameCharacters(const char* a, const char* b, std::size_t size) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            return false;
    }
    for (; i < size; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}
} // namespace

std::uint32_t FieldTable::signatureOf(std::string_view name) {
    if (name.empty())
        return 0;
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(name[i]));
    };
    return byte(0) | byte(name.size() / 2) << 8 | byte(name.size() - 1) << 16;
}

void FieldTable::addField(std::string_view name, std::ptrdiff_t offset, DecodeFunction decode) {
    // A name listed twice is decoded into its first field only.
    if (std::none_of(fields_.begin(), fields_.end(), [&](const Entry& e) { return e.name == name; }))
        fields_.push_back({name, offset, decode, signatureOf(name)});
}

void FieldTable::addChoice(std::string_view prefix, std::ptrdiff_t offset, DecodeFunction decode) {
    choices_.push_back({prefix, offset, decode});
}

void FieldTable::finish() {
    if (fields_.size() > UINT16_MAX)
        throw std::length_error("too many fields in one model");
    std::stable_sort(fields_.begin(), fields_.end(),
                     [](const Entry& a, const Entry& b) { return bucketFor(a.name) < bucketFor(b.name); });
    std::size_t at = 0;
    for (std::size_t bucket = 0; bucket <= bucketCount; ++bucket) {
        while (at < fields_.size() && bucketFor(fields_[at].name) < bucket)
            ++at;
        firstInBucket_[bucket] = static_cast<std::uint16_t>(at);
    }
}

const FieldTable::Entry* FieldTable::find(std::string_view name) const {
    const std::size_t bucket = bucketFor(name);
    const std::uint32_t signature = signatureOf(name);
    for (std::size_t i = firstInBucket_[bucket]; i < firstInBucket_[bucket + 1]; ++i) {
        const Entry& entry = fields_[i];
        // Names of one length mostly differ in these characters; a match is then nearly always
        // the field, so the whole comparison runs about once per member.
        if (entry.signature == signature && entry.name.size() == name.size() &&
            sameCharacters(entry.name.data(), name.data(), name.size()))
            return &entry;
    }
    return nullptr;
}

bool FieldTable::decode(Decoder& decoder, void* object, std::string_view key) const {
    const bool twin = !key.empty() && key[0] == '_';
    if (twin)
        key.remove_prefix(1);
    auto* base = static_cast<char*>(object);
    // No model lists a field whose name one of its value[x] also matches, so the order of the
    // two lookups does not matter.
    if (const Entry* field = find(key); field && field->decode(decoder, base + field->offset, {}, twin))
        return true;
    for (const Entry& choice : choices_) {
        if (key.size() > choice.name.size() && key.substr(0, choice.name.size()) == choice.name &&
            choice.decode(decoder, base + choice.offset, key.substr(choice.name.size()), twin))
            return true;
    }
    return false;
}

} // namespace FHIR::JSON
