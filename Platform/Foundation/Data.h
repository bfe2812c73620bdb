#pragma once
// A byte buffer with the platform's Base64 helpers. Base64url is the URL-safe alphabet without
// padding (JWTs, JWKs, PKCE).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Foundation {

class Data {
public:
    Data() = default;
    explicit Data(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    explicit Data(std::string_view text) : bytes_(text.begin(), text.end()) {}
    Data(const std::uint8_t* bytes, std::size_t count) : bytes_(bytes, bytes + count) {}

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::size_t count() const { return bytes_.size(); }
    bool isEmpty() const { return bytes_.empty(); }
    void append(const Data& other) { bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end()); }

    // Spare capacity a body filled in pieces keeps after its bytes, so that a parser needing
    // readable padding past the text (the FHIR decoder) appends it in place instead of copying
    // the whole body.
    static constexpr std::size_t trailingRoom = 64;
    // Appends `count` bytes, growing the buffer geometrically and always leaving `trailingRoom`
    // bytes of spare capacity after them.
    void appendLeavingRoom(const std::uint8_t* bytes, std::size_t count);
    // The bytes as text, unchanged (no UTF-8 check).
    std::string toString() const { return std::string(bytes_.begin(), bytes_.end()); }

    std::string base64EncodedString() const;
    std::string base64URLEncodedString() const;
    // nil for text outside the alphabet or with a bad length; whitespace is not accepted.
    static std::optional<Data> fromBase64(std::string_view text);
    // Accepts missing padding.
    static std::optional<Data> fromBase64URL(std::string_view text);

    bool operator==(const Data&) const = default;

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace Foundation
