/*
 * Makes random 16-byte identifiers and converts them to and from 36-character hyphenated text.
 * Parsing takes either letter case and formatting writes upper case, so two texts that differ only
 * in case give equal values.
 */
#include "Foundation/UUID.h"

#include <cctype>
#include <cstdio>
#include <random>

namespace Foundation {

UUID::UUID() {
    thread_local std::random_device device;
    thread_local std::mt19937_64 engine(((std::uint64_t)device() << 32) ^ device());
    for (std::size_t i = 0; i < 16; i += 8) {
        std::uint64_t r = engine();
        for (std::size_t j = 0; j < 8; ++j)
            bytes_[i + j] = static_cast<std::uint8_t>(r >> (8 * j));
    }
    // Only the upper bits are fixed; the rest stay random. A byte 6 of 0xA7 becomes 0x47, and a
    // byte 8 of 0xFF becomes 0xBF.
    bytes_[6] = (bytes_[6] & 0x0F) | 0x40;
    bytes_[8] = (bytes_[8] & 0x3F) | 0x80;
}

std::optional<UUID> UUID::fromString(const std::string& text) {
    if (text.size() != 36)
        return std::nullopt;
    UUID uuid;
    std::size_t b = 0;
    for (std::size_t i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        // The groups hold 8, 4, 4, 4 and 12 digits, all even, so a pair never straddles a hyphen
        // and i + 1 stays below 36.
        if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
            return std::nullopt;
        uuid.bytes_[b++] = static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16));
        i += 2;
    }
    return uuid;
}

std::string UUID::uuidString() const {
    char out[37];
    std::snprintf(out, sizeof out, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes_[0], bytes_[1], bytes_[2], bytes_[3], bytes_[4], bytes_[5], bytes_[6], bytes_[7],
                  bytes_[8], bytes_[9], bytes_[10], bytes_[11], bytes_[12], bytes_[13], bytes_[14],
                  bytes_[15]);
    return out;
}

} // namespace Foundation
