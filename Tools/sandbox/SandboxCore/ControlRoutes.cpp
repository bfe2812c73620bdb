// What tests and demos may change in a running sandbox besides the peers' own protocols, served
// under "/sandbox/" of the EHR peer to the holder of the control key alone (sandbox.json, which
// only its owner can read).

#include "SandboxCore/Peers.h"

#include <algorithm>
#include <openssl/crypto.h>

namespace Sandbox {
namespace {

// The access tokens of each peer by the name a caller gives it; refresh tokens are not access
// tokens and stay usable.
const std::pair<const char*, const char*> accessAudiences[] = {
    {"ehr", "ehr"},
    {"backend", "backend"},
    {"userpool", "userpool-access"},
};

bool holdsControlKey(const PeerRequest& request, const std::string& key) {
    auto given = request.bearerToken();
    return given && !key.empty() && given->size() == key.size() &&
           CRYPTO_memcmp(given->data(), key.data(), key.size()) == 0;
}

// Ends every access token issued so far (of one peer with "peer=ehr|backend|userpool"), as a
// server that revokes them early would: each is refused with 401 from now on, and a new grant
// gives a working token again. Answers {"expired": <how many>}.
PeerResponse expireTokens(const PeerRequest& request, const PeerContext& context) {
    auto peer = request.queryValue("peer");
    std::vector<std::string> audiences;
    for (const auto& [name, audience] : accessAudiences)
        if (!peer || *peer == name)
            audiences.emplace_back(audience);
    if (audiences.empty())
        return PeerResponse::oauthError(400, "invalid_request", "peer must be ehr, backend or userpool.");
    size_t expired = context.tokens->revokeWhere([&](const TokenRegistry::Grant& grant) {
        return std::find(audiences.begin(), audiences.end(), grant.audience) != audiences.end();
    });
    return PeerResponse::json(200, {{"expired", expired}});
}

} // namespace

void installControl(PeerServer& server, const PeerContext& context) {
    server.route("POST", "/sandbox/expire-tokens", [&context](const PeerRequest& request) {
        if (!holdsControlKey(request, context.controlKey)) {
            auto refusal =
                PeerResponse::oauthError(401, "invalid_token", "The control key is missing or wrong.");
            refusal.withHeader("WWW-Authenticate", "Bearer");
            return refusal;
        }
        return expireTokens(request, context);
    });
}

} // namespace Sandbox
