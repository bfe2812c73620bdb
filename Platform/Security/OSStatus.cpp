/*
 * Turns a result code into an English sentence; a code with no case of its own still yields text
 * that carries its number, so the string is not empty for any input.
 */
#include "Security/OSStatus.h"

namespace Security {

std::string SecCopyErrorMessageString(OSStatus status) {
    switch (status) {
    case errSecSuccess:
        return "No error.";
    case errSecUnimplemented:
        return "Function or operation not implemented.";
    case errSecIO:
        return "I/O error while reading or writing the keychain store.";
    case errSecParam:
        return "One or more parameters passed to a function were not valid.";
    case errSecAllocate:
        return "Failed to allocate memory.";
    case errSecAuthFailed:
        return "The keychain store or its key file is accessible to others and was not used.";
    case errSecDuplicateItem:
        return "The specified item already exists in the keychain.";
    case errSecItemNotFound:
        return "The specified item could not be found in the keychain.";
    case errSecDecode:
        return "Unable to decode the provided data: the keychain store or its key is damaged.";
    case errSecVerifyFailed:
        return "The signature could not be verified.";
    default:
        // A code added to the header without a case here also lands on this path; -1, for example,
        // gives "OSStatus -1".
        return "OSStatus " + std::to_string(status);
    }
}

} // namespace Security
