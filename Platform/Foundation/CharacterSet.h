#pragma once
// Sets of ASCII characters that may stand unencoded in a part of a URL. Every byte outside the
// set (non-ASCII bytes always) is percent-encoded with upper-case hex by addingPercentEncoding.

#include <bitset>
#include <string_view>

namespace Foundation {

class CharacterSet {
public:
    CharacterSet() = default;
    // The ASCII characters of `characters`.
    explicit CharacterSet(std::string_view characters);

    // RFC 3986 unreserved: ASCII letters, digits and "-._~". The set for one query name or value,
    // one path segment or one form field: everything that could change the meaning is encoded.
    static const CharacterSet& urlUnreservedAllowed();
    // Letters, digits and -._~!$&'()*+,;=:@/? : what may stand in a query ("%" is encoded).
    static const CharacterSet& urlQueryAllowed();
    static const CharacterSet& urlFragmentAllowed();
    // Letters, digits and -._~!$&'()*+,=:@/ (no ";" and no "?").
    static const CharacterSet& urlPathAllowed();
    static const CharacterSet& urlHostAllowed();

    bool contains(unsigned char c) const { return c < 128 && bits_[c]; }
    CharacterSet inserting(std::string_view characters) const;
    CharacterSet subtracting(std::string_view characters) const;

private:
    std::bitset<128> bits_;
};

} // namespace Foundation
