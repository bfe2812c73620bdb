#pragma once
// Why the app's RSA key could not be used for registration: no key (generation failed, or no
// modulus could be exported) or an exported key without a usable modulus "n".

#include <stdexcept>

namespace VantraCore {

class RSAKeyError : public std::runtime_error {
public:
    enum class Kind { emptyKey, invalidKey };

    static RSAKeyError emptyKey() { return RSAKeyError(Kind::emptyKey, "The RSA public key is missing."); }
    static RSAKeyError invalidKey() {
        return RSAKeyError(Kind::invalidKey, "The RSA public key has no modulus.");
    }

    Kind kind() const { return kind_; }

private:
    RSAKeyError(Kind kind, const char* message) : std::runtime_error(message), kind_(kind) {}
    Kind kind_;
};

} // namespace VantraCore
