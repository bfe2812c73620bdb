/*
 * Converts bytes to and from Base64 text and grows the buffer for bodies that arrive in pieces.
 * Both Base64 variants share encode and decode, differing in the alphabet and in whether padding
 * is written or required. Decoding is strict: a bad length, a foreign character or nonzero
 * leftover bits gives no result.
 */
#include "Foundation/Data.h"

#include <algorithm>
#include <array>

namespace Foundation {
namespace {

constexpr char standardAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char urlAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string encode(const std::vector<std::uint8_t>& bytes, const char* alphabet, bool pad) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += alphabet[n & 63];
    }
    // One leftover byte becomes two characters and two become three; the missing low bits are
    // zero.
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        std::uint32_t n = bytes[i] << 16;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        if (pad)
            out += "==";
    } else if (rest == 2) {
        std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        if (pad)
            out += '=';
    }
    return out;
}

std::optional<Data> decode(std::string_view text, const char* alphabet, bool paddingRequired) {
    std::array<int, 256> value{};
    value.fill(-1);
    for (int i = 0; i < 64; ++i)
        value[static_cast<unsigned char>(alphabet[i])] = i;

    std::size_t padding = 0;
    // At most two '=' are stripped; a third stays in the text and makes decoding fail.
    while (!text.empty() && text.back() == '=' && padding < 2) {
        text.remove_suffix(1);
        ++padding;
    }
    if (paddingRequired && (text.size() + padding) % 4 != 0)
        return std::nullopt;
    // A single character left over holds 6 bits, too few for a byte.
    if (text.size() % 4 == 1)
        return std::nullopt;
    // Where padding is optional it must still be complete if present: "QQ" and "QQ==" pass, "QQ="
    // does not.
    if (padding > 0 && (text.size() + padding) % 4 != 0)
        return std::nullopt;

    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        int v = value[static_cast<unsigned char>(c)];
        if (v < 0)
            return std::nullopt;
        // Old bits shift out of the top of the unsigned buffer harmlessly, as just the low `bits`
        // bits are still needed. For "QQ" the buffer is 16 * 64 + 16 = 1040; shifted right by 4 it
        // gives byte 65, and the 4 leftover bits are zero.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    // Leftover bits must be zero, as a canonical encoder writes them.
    if (bits > 0 && (buffer & ((1u << bits) - 1)) != 0)
        return std::nullopt;
    return Data(std::move(out));
}

} // namespace

std::string Data::base64EncodedString() const {
    return encode(bytes_, standardAlphabet, true);
}
std::string Data::base64URLEncodedString() const {
    return encode(bytes_, urlAlphabet, false);
}
std::optional<Data> Data::fromBase64(std::string_view text) {
    return decode(text, standardAlphabet, true);
}
std::optional<Data> Data::fromBase64URL(std::string_view text) {
    return decode(text, urlAlphabet, false);
}

void Data::appendLeavingRoom(const std::uint8_t* bytes, std::size_t count) {
    const std::size_t needed = bytes_.size() + count + trailingRoom;
    // Doubling keeps repeated small appends from reallocating each time. Since reserve may move
    // the storage, `bytes` must not point into this buffer.
    if (bytes_.capacity() < needed)
        bytes_.reserve(std::max(needed, bytes_.capacity() * 2));
    bytes_.insert(bytes_.end(), bytes, bytes + count);
}

} // namespace Foundation
