/*
 * Builds the sets from string literals, as one bit per ASCII code. Each named set adds its
 * punctuation to the shared letters and digits, is built on first use and is then handed out by
 * reference, so later calls cost no rebuilding.
 */
#include "Foundation/CharacterSet.h"

namespace Foundation {
namespace {
constexpr std::string_view alphanumerics = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

CharacterSet alphanumericsAnd(std::string_view extra) {
    return CharacterSet(alphanumerics).inserting(extra);
}
} // namespace

CharacterSet::CharacterSet(std::string_view characters) {
    // The unsigned type matters: with a signed char, byte 0xC3 would be negative, pass the test
    // below and index far outside the 128 bits.
    for (unsigned char c : characters)
        if (c < 128)
            bits_.set(c);
}

CharacterSet CharacterSet::inserting(std::string_view characters) const {
    CharacterSet result = *this;
    for (unsigned char c : characters)
        if (c < 128)
            result.bits_.set(c);
    return result;
}

CharacterSet CharacterSet::subtracting(std::string_view characters) const {
    CharacterSet result = *this;
    for (unsigned char c : characters)
        if (c < 128)
            result.bits_.reset(c);
    return result;
}

const CharacterSet& CharacterSet::urlUnreservedAllowed() {
    static const CharacterSet set = alphanumericsAnd("-._~");
    return set;
}

const CharacterSet& CharacterSet::urlQueryAllowed() {
    static const CharacterSet set = alphanumericsAnd("-._~!$&'()*+,;=:@/?");
    return set;
}

const CharacterSet& CharacterSet::urlFragmentAllowed() {
    return urlQueryAllowed();
}

const CharacterSet& CharacterSet::urlPathAllowed() {
    static const CharacterSet set = alphanumericsAnd("-._~!$&'()*+,=:@/");
    return set;
}

// Square brackets are included because an IPv6 literal such as [::1] is written with them.
const CharacterSet& CharacterSet::urlHostAllowed() {
    static const CharacterSet set = alphanumericsAnd("-._~!$&'()*+,;=:[]");
    return set;
}

} // namespace Foundation
