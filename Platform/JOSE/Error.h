#pragma once
// What goes wrong in signing, key conversion and token verification, as one error type with a
// kind the caller can switch on and a message that says what was wrong.

#include <stdexcept>
#include <string>

namespace JOSE {

class Error : public std::runtime_error {
public:
    enum class Kind {
        invalidKey,           // key bytes or JWK members that are not a usable RSA key
        invalidToken,         // not a compact JWS with JSON header and claims
        unsupportedAlgorithm, // anything but RS384 (including "none")
        keyNotFound,          // no key of the set matches the token's kid
        invalidSignature,
        signingFailed,
        expired,     // now is at or after exp
        notYetValid, // now is before nbf
    };

    Error(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace JOSE
