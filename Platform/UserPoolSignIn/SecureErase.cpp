#include "UserPoolSignIn/SecureErase.h"

#include <string.h>

namespace UserPoolSignIn {

void secureErase(std::string& secret) {
    // The whole capacity: a shorter secret may have left bytes past the current size.
    secret.resize(secret.capacity());
    ::explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

} // namespace UserPoolSignIn
