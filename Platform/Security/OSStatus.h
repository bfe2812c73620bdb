#pragma once
// The platform's result codes for keychain and key calls, with a readable message for each.

#include <cstdint>
#include <string>

namespace Security {

using OSStatus = std::int32_t;

inline constexpr OSStatus errSecSuccess = 0;
inline constexpr OSStatus errSecUnimplemented = -4;
inline constexpr OSStatus errSecIO = -36;
inline constexpr OSStatus errSecParam = -50;
inline constexpr OSStatus errSecAllocate = -108;
// The store or its sealing key is readable or writable by others, or not ours: it is not used.
inline constexpr OSStatus errSecAuthFailed = -25293;
inline constexpr OSStatus errSecDuplicateItem = -25299;
inline constexpr OSStatus errSecItemNotFound = -25300;
// A value that fails its seal check, a corrupt or truncated store, a missing or damaged key file.
inline constexpr OSStatus errSecDecode = -26275;
inline constexpr OSStatus errSecVerifyFailed = -67808;

std::string SecCopyErrorMessageString(OSStatus status);

} // namespace Security
