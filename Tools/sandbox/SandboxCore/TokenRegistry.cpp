/*
 * Keeps issued tokens in one mutex-guarded map from token text to grant. Issuing stamps the grant
 * with an absolute expiry and may trim the map first; validating compares audience and expiry on
 * each lookup, so an expired token is refused even while its entry is still in the map. Revoking
 * simply removes entries.
 */
#include "SandboxCore/TokenRegistry.h"

#include "Foundation/Clock.h"
#include "Foundation/Data.h"

#include <openssl/rand.h>
#include <stdexcept>
#include <vector>

namespace Sandbox {

std::string TokenRegistry::randomToken(size_t bytes) {
    std::vector<std::uint8_t> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("no random bytes");
    return Foundation::Data(std::move(buffer)).base64URLEncodedString();
}

void TokenRegistry::prune(double now) {
    // An entry that expires exactly at `now` goes too, matching the test in validate.
    for (auto it = grants_.begin(); it != grants_.end();)
        it = it->second.expiresAt <= now ? grants_.erase(it) : std::next(it);
    // Stops at one below the cap, leaving room for the entry issue adds next. "Oldest" here means
    // soonest to expire, so a long-lived token outlasts a short-lived one issued later.
    while (grants_.size() >= capacity_) {
        auto oldest = grants_.begin();
        for (auto it = grants_.begin(); it != grants_.end(); ++it)
            if (it->second.expiresAt < oldest->second.expiresAt)
                oldest = it;
        grants_.erase(oldest);
    }
}

std::string TokenRegistry::issue(Grant grant, double lifetime) {
    double now = Foundation::Clock::current()->now();
    grant.expiresAt = now + (lifetime > 0 ? lifetime : lifetime_);
    std::string token = randomToken();
    Foundation::MutexLock lock(mutex_);
    // Pruning walks the whole map, so it waits until the map is half full: with a cap of 20000,
    // from 10000 entries on.
    if (grants_.size() >= capacity_ / 2)
        prune(now);
    grants_[token] = std::move(grant);
    return token;
}

std::optional<TokenRegistry::Grant> TokenRegistry::validate(const std::string& token,
                                                            const std::string& audience) const {
    Foundation::MutexLock lock(mutex_);
    auto it = grants_.find(token);
    if (it == grants_.end() || it->second.audience != audience ||
        it->second.expiresAt <= Foundation::Clock::current()->now())
        return std::nullopt;
    return it->second;
}

void TokenRegistry::revoke(const std::string& token) {
    Foundation::MutexLock lock(mutex_);
    grants_.erase(token);
}

size_t TokenRegistry::revokeWhere(const std::function<bool(const Grant&)>& matches) {
    Foundation::MutexLock lock(mutex_);
    return std::erase_if(grants_, [&](const auto& entry) { return matches(entry.second); });
}

} // namespace Sandbox
