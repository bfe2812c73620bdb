#pragma once
// Keeps the signed-in user's name and tokens in the keychain, as one generic-password item
// (service "UserPoolSignIn.<pool id>.<app client id>", account "session"), so a write replaces
// the whole session or nothing. Any thread.

#include "UserPoolSignIn/Tokens.h"

#include <optional>
#include <string>

namespace UserPoolSignIn {

struct StoredSession {
    std::string username;
    Tokens tokens;
};

class SessionStore {
public:
    SessionStore(const std::string& poolId, const std::string& appClientId);

    // nil when no session is kept. Throws Error (keychain) when the keychain cannot be read or
    // the item is damaged; the item is left as it is.
    std::optional<StoredSession> load() const;
    // Throws Error (keychain); the previous session stays when the write fails.
    void save(const StoredSession& session) const;
    // Throws Error (keychain).
    void remove() const;

    const std::string& service() const { return service_; }

private:
    std::string service_;
};

} // namespace UserPoolSignIn
