#pragma once
// The bearer tokens the peers issue: random, opaque, with a lifetime on the current clock and
// what they were issued for (peer, patient, client, user). Bounded: expired tokens are dropped
// as new ones are issued, and past the cap the oldest go first. Safe from any thread.

#include "Foundation/Concurrency/Mutex.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace Sandbox {

class TokenRegistry {
public:
    struct Grant {
        std::string audience; // the peer that accepts it: "ehr", "backend", "userpool-access"...
        std::string patientId;
        std::string clientId;
        std::string username;
        double expiresAt = 0; // seconds since 1970, set by issue
    };

    explicit TokenRegistry(double lifetime, size_t capacity = 20000)
        : lifetime_(lifetime), capacity_(capacity) {}

    double lifetime() const { return lifetime_; }
    // A new token for `grant`, valid for `lifetime` seconds (the registry's own when 0).
    std::string issue(Grant grant, double lifetime = 0);
    // The grant of a token that exists, has not expired and was issued for `audience`.
    std::optional<Grant> validate(const std::string& token, const std::string& audience) const;
    void revoke(const std::string& token);
    // Drops every token whose grant matches; gives how many.
    size_t revokeWhere(const std::function<bool(const Grant&)>& matches);

    // 32 random bytes as base64url: tokens, codes and ids nobody can guess.
    static std::string randomToken(size_t bytes = 32);

private:
    void prune(double now) VT_REQUIRES(mutex_);

    double lifetime_;
    size_t capacity_;
    mutable Foundation::Mutex mutex_;
    std::unordered_map<std::string, Grant> grants_ VT_GUARDED_BY(mutex_);
};

} // namespace Sandbox
