#pragma once
// Internal: a model's members as a table built once from its `fields` list, so decoding a JSON member
// finds its field by trying the next few fields of the list (members mostly come in FHIR's order), or
// else with one probe of a hash table, instead of comparing its name with the list's names.
// Each entry keeps where its field lies inside the model and the function that decodes that
// kind of field. A name listed twice decodes into its first field, as a walk down the list would.

#include "FHIR/JSON/Padding.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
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

    // A table without fields.
    static FieldTable empty() {
        FieldTable table;
        table.finish();
        return table;
    }

    static constexpr std::size_t none = SIZE_MAX;

    // The field that the raw member name at `key` (just after its opening quote) names, guessed from
    // the member before it, the field `after` (none for the first member), or none. The guess is
    // the field that followed `after` last time, then the few fields listed after it: members mostly
    // come in the same order, FHIR's, so this nearly always finds the field without scanning or
    // hashing the name. Only a name followed by its closing quote matches, so a name with escapes
    // never does, and only names up to longestGuessedName bytes are guessed, so that the name and
    // its quote lie within the padding: `key` may be the text's end, whose NUL begins the padding.
    std::size_t predict(const char* key, std::size_t after) const {
        const std::uint64_t first = load<std::uint64_t>(key), second = load<std::uint64_t>(key + 8);
        const auto matches = [&](const Entry& entry) {
            return entry.name.size() <= longestGuessedName && key[entry.name.size()] == '"' &&
                   (first & entry.mask.first) == entry.head.first &&
                   (second & entry.mask.second) == entry.head.second;
        };
        // `none + 1` is 0: the guess for an object's first member. An entry past the fields, which
        // never matches, stands for no guess yet.
        std::atomic<std::uint8_t>& guess = successors_[after + 1];
        const std::size_t guessed = guess.load(std::memory_order_relaxed);
        if (matches(entries_[guessed]))
            return guessed;
        const std::size_t from = after + 1;
        for (std::size_t index = from; index < std::min(count_, from + listedFieldsTried); ++index) {
            if (matches(entries_[index])) {
                guess.store(static_cast<std::uint8_t>(index), std::memory_order_relaxed);
                return index;
            }
        }
        return none;
    }
    // Remembers that `field` followed `after` (none: came first), for the next predict.
    void follows(std::size_t after, std::size_t field) const {
        successors_[after + 1].store(static_cast<std::uint8_t>(field), std::memory_order_relaxed);
    }
    std::size_t nameSize(std::size_t field) const { return entries_[field].name.size(); }
    // True when `field` is a string primitive (a String), which the decoder reads without a call.
    bool holdsText(std::size_t field) const { return entries_[field].holdsText; }
    void* fieldIn(void* object, std::size_t field) const {
        return static_cast<char*>(object) + entries_[field].offset;
    }

    // The field named `name`, or none. `padding` bytes from `name.data()` on must be readable (a
    // name inside the padded text, or a buffer padded like it).
    std::size_t find(std::string_view name) const {
        const Head head = headOf(name.data(), name.size());
        for (std::size_t slot = slotOf(head, name.size());; slot = (slot + 1) & mask_) {
            const std::uint8_t index = slotAt_[slot];
            if (index == emptySlot)
                return none;
            const Entry& entry = entries_[index];
            if (entry.head == head && entry.name.size() == name.size() &&
                (name.size() <= 16 || sameBytes(entry.name.data() + 16, name.data() + 16, name.size() - 16)))
                return index;
        }
    }

    // Decodes a member into `object`: `field` is find(name) (or none) for the member's `name`
    // without the `_` of a twin. False when no field takes it.
    bool decode(Decoder& decoder, void* object, std::size_t field, std::string_view name, bool twin) const {
        auto* base = static_cast<char*>(object);
        // No model lists a field whose name one of its value[x] also matches, so the order of the
        // two lookups does not matter.
        if (field != none && entries_[field].decode(decoder, base + entries_[field].offset, {}, twin))
            return true;
        return hasChoices_ && decodeChoice(decoder, base, name, twin);
    }

    FieldTable() = default;
    // Moving keeps the vectors' buffers, which the lookups point into; a copy would not.
    FieldTable(FieldTable&&) = default;
    FieldTable(const FieldTable&) = delete;
    FieldTable& operator=(const FieldTable&) = delete;

    // Used while the table is built, in list order.
    void addField(std::string_view name, std::ptrdiff_t offset, DecodeFunction decode, bool holdsText);
    void addChoice(std::string_view prefix, std::ptrdiff_t offset, DecodeFunction decode);
    void finish();

private:
    // A name's first 16 bytes as two words, zero past its end: most names fit, so comparing two
    // names is comparing two pairs of words. The masks that cut a head at a name's end keep its
    // low-order bytes, which are its first ones only on a little-endian machine.
    static_assert(std::endian::native == std::endian::little, "name heads are read little-endian");
    struct Head {
        std::uint64_t first = 0, second = 0;
        bool operator==(const Head&) const = default;
    };
    // One cache line: what predict compares first, then what decoding needs.
    struct alignas(64) Entry {
        Head head;
        Head mask; // the bytes of the head that the name fills
        std::string_view name;
        DecodeFunction decode;
        std::uint32_t offset;
        bool holdsText = false;
    };
    static constexpr std::uint8_t emptySlot = 0xff;
    static constexpr std::size_t listedFieldsTried = 4;
    // predict reads a guessed name's 16-byte head and the byte after the name.
    static constexpr std::size_t longestGuessedName = 15;
    static_assert(sizeof(Head) <= padding && longestGuessedName + 1 <= padding,
                  "a guess reads within the padding from a name's start");

    // `name` must have sizeof(Head) readable bytes.
    static Head headOf(const char* name, std::size_t size) {
        Head head{load<std::uint64_t>(name), load<std::uint64_t>(name + 8)};
        if (size < 8) {
            head.first &= (std::uint64_t(1) << (8 * size)) - 1;
            head.second = 0;
        } else if (size < 16) {
            head.second &= (std::uint64_t(1) << (8 * (size - 8))) - 1;
        }
        return head;
    }
    static std::uint64_t mix(const Head& head, std::size_t size) {
        return head.first ^ (head.second * 0x9e3779b97f4a7c15u) ^ size;
    }
    std::size_t slotOf(const Head& head, std::size_t size) const {
        return static_cast<std::size_t>((mix(head, size) * multiplier_) >> shift_);
    }

    // Equal-length names compared in place with a few overlapping loads: member names are short,
    // and a library call per member costs more than the comparison.
    static bool sameBytes(const char* a, const char* b, std::size_t size) {
        if (size >= 8) {
            for (std::size_t i = 0; i + 8 < size; i += 8) {
                if (load<std::uint64_t>(a + i) != load<std::uint64_t>(b + i))
                    return false;
            }
            return load<std::uint64_t>(a + size - 8) == load<std::uint64_t>(b + size - 8);
        }
        for (std::size_t i = 0; i < size; ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }
    template <class T> static T load(const char* p) {
        T value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    static std::uint32_t offsetIn(std::ptrdiff_t offset);
    bool decodeChoice(Decoder& decoder, char* base, std::string_view key, bool twin) const;
    std::size_t probesFor(std::uint64_t multiplier, unsigned shift) const;
    void fill();

    std::vector<Entry> fields_; // in list order
    // The same for lookups, which the vector's bookkeeping only slows (set by finish).
    const Entry* entries_ = nullptr;
    std::size_t count_ = 0;
    const std::uint8_t* slotAt_ = nullptr;
    bool hasChoices_ = false;
    std::vector<Entry> choices_;
    // Open addressing over the fields' heads; at most half full, so a probe for a name that no
    // field has soon meets an empty slot.
    std::vector<std::uint8_t> slots_;
    // First for an object's first member, then per field: the field whose member came next last time.
    // Shared by every thread that decodes the model, so atomic; a stale guess only costs a miss.
    std::unique_ptr<std::atomic<std::uint8_t>[]> successors_;
    std::uint64_t multiplier_ = 1;
    unsigned shift_ = 61;
    std::size_t mask_ = 7;
};

} // namespace FHIR::JSON
