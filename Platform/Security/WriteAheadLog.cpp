#include "Security/WriteAheadLog.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace Security {

namespace {

// The log format: a 32-byte header, then frames of a 24-byte header and one page each. All
// fields are big-endian; the checksums run over 32-bit words in the order the magic names.
constexpr std::uint32_t magicLittleEndian = 0x377f0682;
constexpr std::uint32_t magicBigEndian = 0x377f0683;
constexpr std::size_t headerSize = 32;
constexpr std::size_t frameHeaderSize = 24;

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint32_t littleEndian(const unsigned char* p) {
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

struct Checksum {
    std::uint32_t s0 = 0, s1 = 0;
    bool bigEndianWords = false;

    void add(const unsigned char* bytes, std::size_t count) {
        for (std::size_t i = 0; i + 8 <= count; i += 8) {
            const auto word = [&](std::size_t at) {
                return bigEndianWords ? bigEndian(bytes + at) : littleEndian(bytes + at);
            };
            s0 += word(i) + s1;
            s1 += word(i + 4) + s0;
        }
    }
    bool matches(const unsigned char* stored) const {
        return bigEndian(stored) == s0 && bigEndian(stored + 4) == s1;
    }
};

} // namespace

OSStatus checkWriteAheadLog(const std::filesystem::path& log) {
    std::error_code missing;
    if (!std::filesystem::exists(log, missing))
        return errSecSuccess;
    std::ifstream in(log, std::ios::binary);
    if (!in)
        return errSecIO;
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    if (in.bad())
        return errSecIO;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (text.size() < headerSize)
        return errSecSuccess;

    // A header that fails its own checks makes SQLite ignore the log. Nothing acknowledged can be
    // in such a log: the store moves every commit into the main file before answering.
    const std::uint32_t magic = bigEndian(bytes);
    if (magic != magicLittleEndian && magic != magicBigEndian)
        return errSecSuccess;
    Checksum checksum;
    checksum.bigEndianWords = magic == magicBigEndian;
    checksum.add(bytes, 24);
    if (!checksum.matches(bytes + 24))
        return errSecSuccess;
    std::uint32_t pageSize = bigEndian(bytes + 8);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return errSecSuccess;

    const std::size_t frameSize = frameHeaderSize + pageSize;
    bool broken = false;
    for (std::size_t at = headerSize; at + frameSize <= text.size(); at += frameSize) {
        const unsigned char* frame = bytes + at;
        const bool sameGeneration = std::memcmp(frame + 8, bytes + 16, 8) == 0;
        const bool commits = bigEndian(frame + 4) != 0;
        if (broken) {
            // A later transaction was begun only after this generation's earlier commits were
            // acknowledged, so a commit found past a broken frame proves acknowledged data lost.
            if (sameGeneration && commits)
                return errSecDecode;
            continue;
        }
        Checksum next = checksum;
        next.add(frame, 8);
        next.add(frame + frameHeaderSize, pageSize);
        if (!sameGeneration || !next.matches(frame + 16)) {
            broken = true;
            continue;
        }
        checksum = next;
    }
    return errSecSuccess;
}

} // namespace Security
