#include "FHIR/JSON/FieldTable.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace FHIR::JSON {

void FieldTable::addField(std::string_view name, std::ptrdiff_t offset, DecodeFunction decode,
                          bool holdsText) {
    // A name listed twice is decoded into its first field only.
    if (std::any_of(fields_.begin(), fields_.end(), [&](const Entry& e) { return e.name == name; }))
        return;
    char padded[16] = {};
    std::memcpy(padded, name.data(), std::min(name.size(), sizeof padded));
    const char ones[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    fields_.push_back(
        {headOf(padded, name.size()), headOf(ones, name.size()), name, decode, offsetIn(offset), holdsText});
}

void FieldTable::addChoice(std::string_view prefix, std::ptrdiff_t offset, DecodeFunction decode) {
    choices_.push_back({{}, {}, prefix, decode, offsetIn(offset), false});
}

std::uint32_t FieldTable::offsetIn(std::ptrdiff_t offset) {
    if (offset < 0 || offset > static_cast<std::ptrdiff_t>(UINT32_MAX))
        throw std::length_error("a field outside its model");
    return static_cast<std::uint32_t>(offset);
}

// The probes that finding every field takes with this multiplier, beyond the first of each.
std::size_t FieldTable::probesFor(std::uint64_t multiplier, unsigned shift) const {
    const std::size_t size = std::size_t(1) << (64 - shift);
    std::vector<bool> taken(size);
    std::size_t extra = 0;
    for (const Entry& entry : fields_) {
        std::size_t slot =
            static_cast<std::size_t>((mix(entry.head, entry.name.size()) * multiplier) >> shift);
        while (taken[slot]) {
            slot = (slot + 1) & (size - 1);
            ++extra;
        }
        taken[slot] = true;
    }
    return extra;
}

void FieldTable::finish() {
    if (fields_.size() >= emptySlot)
        throw std::length_error("too many fields in one model");
    unsigned bits = 3;
    while ((std::size_t(1) << bits) < 2 * fields_.size())
        ++bits;
    shift_ = 64 - bits;
    mask_ = (std::size_t(1) << bits) - 1;
    // Odd multipliers spread the head's bytes over the slot's bits; the one with the fewest
    // collisions among this model's names is kept (a handful of tries finds none for most models).
    std::size_t best = SIZE_MAX;
    std::uint64_t candidate = 0x9e3779b97f4a7c15u;
    for (int attempt = 0; attempt < 64 && best > 0;
         ++attempt, candidate = candidate * 0x2545f4914f6cdd1du + 2u) {
        const std::uint64_t multiplier = candidate | 1u;
        const std::size_t probes = probesFor(multiplier, shift_);
        if (probes < best) {
            best = probes;
            multiplier_ = multiplier;
        }
    }
    fill();
}

void FieldTable::fill() {
    successors_ = std::make_unique<std::atomic<std::uint8_t>[]>(fields_.size() + 1);
    for (std::size_t index = 0; index <= fields_.size(); ++index)
        successors_[index].store(static_cast<std::uint8_t>(fields_.size()), std::memory_order_relaxed);
    slots_.assign(mask_ + 1, emptySlot);
    for (std::size_t index = 0; index < fields_.size(); ++index) {
        std::size_t slot = slotOf(fields_[index].head, fields_[index].name.size());
        while (slots_[slot] != emptySlot)
            slot = (slot + 1) & mask_;
        slots_[slot] = static_cast<std::uint8_t>(index);
    }
    count_ = fields_.size();
    // After the fields, an entry that predict never matches (its name is too long to be guessed).
    fields_.push_back({{}, {}, std::string_view("(no field guessed yet)"), nullptr, 0, false});
    entries_ = fields_.data();
    slotAt_ = slots_.data();
    hasChoices_ = !choices_.empty();
}

bool FieldTable::decodeChoice(Decoder& decoder, char* base, std::string_view key, bool twin) const {
    for (const Entry& choice : choices_) {
        if (key.size() > choice.name.size() && key.substr(0, choice.name.size()) == choice.name &&
            choice.decode(decoder, base + choice.offset, key.substr(choice.name.size()), twin))
            return true;
    }
    return false;
}

} // namespace FHIR::JSON
