#pragma once
// The AES-256-GCM key that seals every keychain value, kept in its own private file. A sealed
// value is nonce (12 bytes, random per write) ‖ ciphertext ‖ tag (16 bytes); the item's identity
// is the associated data, so a value moved to another item fails to open.

#include "Foundation/Data.h"
#include "Security/OSStatus.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace Security {

class SealingKey {
public:
    static constexpr std::size_t keySize = 32;

    // Reads the key file; when it is missing and `mayCreate`, makes a new random key and writes
    // it atomically with mode 0600. errSecDecode for a file of the wrong size.
    static OSStatus load(const std::filesystem::path& path, bool mayCreate, std::optional<SealingKey>& out);

    SealingKey(const SealingKey& other) = default;
    ~SealingKey();

    std::optional<Foundation::Data> seal(const Foundation::Data& plaintext, std::string_view aad) const;
    // Null when the value is too short or its tag does not match (tampered, wrong key or identity).
    std::optional<Foundation::Data> open(const Foundation::Data& sealed, std::string_view aad) const;

private:
    SealingKey() = default;
    std::array<std::uint8_t, keySize> key_{};
};

} // namespace Security
