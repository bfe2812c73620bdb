// The EHR: its OAuth 2.0 authorisation server (consent page, authorisation code with PKCE,
// dynamic client registration, JWT-bearer grant with RS384 client assertions) and the FHIR R4
// reads of the signed-in patient.

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/PercentEncoding.h"
#include "JOSE/Error.h"
#include "JOSE/JWTVerifier.h"
#include "SandboxCore/ClinicalSearches.h"
#include "SandboxCore/Peers.h"

#include <map>
#include <openssl/evp.h>

namespace Sandbox {
namespace {

using json = nlohmann::ordered_json;
constexpr double authorizationLifetime = 600; // a consent page stays usable this long
// Counted from the moment the patient allows access. A used code also stays in the map this long,
// so that a second use is recognised.
constexpr double codeLifetime = 300;
constexpr double largestAssertionLifetime = 300; // exp may lie at most five minutes ahead
// The client's clock may run a little ahead of ours: an assertion made for five minutes from
// its now is still taken (JWT's usual leeway for clock skew).
constexpr double clockSkewLeeway = 60;
// Applies to pending pages and codes separately. prune runs before each insert, so a map can
// briefly hold 2001 entries.
constexpr size_t largestPendingCount = 2000;
// Limits the work of exchangeAssertion, which may have to try an assertion against every key of
// the client.
constexpr size_t largestKeyCount = 5;
constexpr const char* jwtBearer = "urn:ietf:params:oauth:grant-type:jwt-bearer";

// Expiry times here are set and checked against this one clock, in seconds, as the exp claim of a
// JWT is.
double now() {
    return Foundation::Clock::current()->now();
}

// Quotes are escaped as well because authorize places the results inside quoted attributes.
// Working one character at a time keeps the ampersands it adds from being escaped again.
std::string escapeHTML(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string withQuery(const std::string& uri, const std::vector<std::pair<std::string, std::string>>& items) {
    std::string result = uri + (uri.find('?') == std::string::npos ? "?" : "&");
    bool first = true;
    for (const auto& [name, value] : items) {
        result += (first ? "" : "&") + name + "=" + Foundation::percentEncodedComponent(value);
        first = false;
    }
    return result;
}

// The S256 transform of PKCE: base64url over the raw digest, not over its hex form. The 32 bytes
// make 43 characters without padding, just the shortest length isPKCEText takes.
std::string sha256URL(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    return Foundation::Data(digest, length).base64URLEncodedString();
}

bool isPKCEText(const std::string& text) {
    // RFC 7636: 43 to 128 characters of [A-Z a-z 0-9 - . _ ~].
    return text.size() >= 43 && text.size() <= 128 && std::all_of(text.begin(), text.end(), [](char c) {
               // isalnum is undefined for negative values, which a plain char can hold for bytes
               // above 127, hence the cast.
               return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' ||
                      c == '~';
           });
}

// The title is escaped here but the body is inserted as it stands, so a caller must escape any
// outside text it puts there.
PeerResponse page(int status, const std::string& title, const std::string& body) {
    return PeerResponse::html(
        status, "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + escapeHTML(title) +
                    "</title></head><body><h1>" + escapeHTML(title) + "</h1>" + body + "</body></html>");
}

// One instance serves all the EHR routes. A sign-in runs from authorize (pending_) through decide
// (codes_) to token, which hands out the access token; registerClient then lets the app obtain
// later tokens with signed assertions. Only the two maps are guarded by mutex_; tokens, registered
// clients and seed data are reached through the context.
class AuthorizationServer {
public:
    explicit AuthorizationServer(const PeerContext& context) : context_(context) {}

    PeerResponse authorize(const PeerRequest& request);
    PeerResponse decide(const PeerRequest& request);
    PeerResponse token(const PeerRequest& request);
    PeerResponse registerClient(const PeerRequest& request);
    PeerResponse patient(const PeerRequest& request);
    PeerResponse careTeams(const PeerRequest& request);
    PeerResponse binary(const PeerRequest& request);

private:
    // The request as authorize checked it. decide takes these values from here and not from the
    // form, so the browser cannot change the redirect address, scope or challenge in between.
    struct Pending {
        std::string redirectUri, state, scope, codeChallenge;
        double expiresAt = 0;
    };
    // accessToken stays empty until the code is exchanged; after that it names the token to
    // withdraw if the code comes back.
    struct Code {
        std::string clientId, redirectUri, patientId, scope, codeChallenge, accessToken;
        double expiresAt = 0;
        bool used = false;
    };

    // Assertions must name exactly this URL as their audience. The base URL has to end in a slash,
    // since the path is appended directly.
    std::string tokenURL() const { return context_.ehrBaseURL + "oauth2/token"; }
    // The app's fixed id for the sign-in flow, distinct from the ids registerClient hands out.
    std::string clientId() const { return context_.seed->setting("/ehr/clientId"); }
    void prune() VT_REQUIRES(mutex_);
    PeerResponse exchangeCode(const std::vector<std::pair<std::string, std::string>>& form);
    PeerResponse exchangeAssertion(const std::vector<std::pair<std::string, std::string>>& form);
    // When issued is given, it receives the new token as well.
    PeerResponse tokenAnswer(const TokenRegistry::Grant& grant, const std::string& scope, bool bearerGrant,
                             std::string* issued = nullptr);
    // Fills refusal only when it returns nothing; callers send that refusal back unchanged.
    std::optional<TokenRegistry::Grant> bearer(const PeerRequest& request, PeerResponse& refusal,
                                               bool fhir) const;

    // Held by reference, so the context must outlive this object and the routes that share it.
    const PeerContext& context_;
    Foundation::Mutex mutex_;
    std::map<std::string, Pending> pending_ VT_GUARDED_BY(mutex_);
    std::map<std::string, Code> codes_ VT_GUARDED_BY(mutex_);
};

// Expired entries go first, then the size cap applies. The maps are ordered by random key, so an
// entry dropped for size is an arbitrary one and not the oldest.
void AuthorizationServer::prune() {
    double time = now();
    std::erase_if(pending_, [time](const auto& entry) { return entry.second.expiresAt < time; });
    std::erase_if(codes_, [time](const auto& entry) { return entry.second.expiresAt < time; });
    while (pending_.size() > largestPendingCount)
        pending_.erase(pending_.begin());
    while (codes_.size() > largestPendingCount)
        codes_.erase(codes_.begin());
}

PeerResponse AuthorizationServer::authorize(const PeerRequest& request) {
    auto client = request.queryValue("client_id").value_or("");
    auto redirect = request.queryValue("redirect_uri").value_or("");
    // Without a known client and one of its redirect URIs the error is shown here, never sent
    // to an address nobody registered.
    if (client != clientId())
        return page(400, "Unknown application",
                    "<p>The application asking to sign you in is not registered.</p>");
    // Without the setting the list is empty and every redirect address is refused. The comparison
    // is exact, so a trailing slash makes a different address.
    auto uris = context_.seed->settings.value("/ehr/redirectUris"_json_pointer, json::array());
    if (std::find(uris.begin(), uris.end(), redirect) == uris.end())
        return page(400, "Unknown redirect address", "<p>The address to return to is not registered.</p>");
    auto state = request.queryValue("state");
    // Reports an error by redirecting to the client, so it may be used only after the redirect
    // address has been checked above. The state goes back only if the client sent one.
    auto fail = [&](const std::string& error, const std::string& description) {
        std::vector<std::pair<std::string, std::string>> items = {{"error", error},
                                                                  {"error_description", description}};
        if (state)
            items.emplace_back("state", *state);
        return PeerResponse::redirect(withQuery(redirect, items));
    };
    if (request.queryValue("response_type").value_or("") != "code")
        return fail("unsupported_response_type", "Only the code response type is supported.");
    // aud may be left out, but if present it must equal one of the two base URLs, without a
    // trailing slash.
    auto audience = request.queryValue("aud");
    if (audience && *audience != context_.ehrBaseURL + "api/FHIR/STU3" &&
        *audience != context_.ehrBaseURL + "api/FHIR/R4")
        return fail("invalid_request", "aud must be this server's FHIR base URL.");
    // PKCE with S256 is required (SMART App Launch 2): a client that sends no challenge at all
    // is refused like one that sends a weak one.
    auto challenge = request.queryValue("code_challenge").value_or("");
    // A missing method counts as "plain", the default in RFC 7636, and is refused with it.
    if (challenge.empty() || request.queryValue("code_challenge_method").value_or("plain") != "S256" ||
        !isPKCEText(challenge))
        return fail("invalid_request", "PKCE needs an S256 code_challenge.");

    // The handle travels through the form as a hidden field and leads decide back to this request.
    std::string handle = TokenRegistry::randomToken(24);
    {
        Foundation::MutexLock lock(mutex_);
        prune();
        // A missing state is stored as an empty string, which decide leaves out of its redirect.
        pending_[handle] = Pending{redirect, state.value_or(""), request.queryValue("scope").value_or(""),
                                   challenge, now() + authorizationLifetime};
    }
    std::string choices;
    bool first = true;
    for (const auto& patient : context_.seed->patients) {
        // A patient without a name is listed by id, so every seeded patient needs an id.
        std::string name =
            patient->name.empty() ? *patient->id.value : patient->name.front().text.valueOr("");
        std::string born = patient->birthDate.value ? patient->birthDate.value->text() : "";
        choices += "<label><input type=\"radio\" name=\"patient\" value=\"" + escapeHTML(*patient->id.value) +
                   "\"" + (first ? " checked" : "") + "> " + escapeHTML(name) + " (born " + escapeHTML(born) +
                   ")</label><br>";
        // Only the first patient is preselected, so the form can be sent without a choice.
        first = false;
    }
    // The form's relative action resolves to the same path as this page, where POST is bound to
    // decide.
    return page(200, "Allow access to your health record?",
                "<p>The Vantra app asks to read your record: " +
                    escapeHTML(request.queryValue("scope").value_or("")) +
                    "</p><form method=\"post\" action=\"authorize\"><input type=\"hidden\" name=\"request\" "
                    "value=\"" +
                    handle + "\"><fieldset><legend>Sign in as</legend>" + choices +
                    "</fieldset><button type=\"submit\" name=\"decision\" value=\"allow\">Allow</button> "
                    "<button type=\"submit\" name=\"decision\" value=\"deny\">Deny</button></form>");
}

// Turns the submitted consent form into a redirect carrying either a code or an error.
PeerResponse AuthorizationServer::decide(const PeerRequest& request) {
    auto form = request.formFields();
    std::string handle = firstValue(form, "request").value_or("");
    Pending pending;
    {
        Foundation::MutexLock lock(mutex_);
        prune();
        auto it = pending_.find(handle);
        // Without the stored request there is no checked address to return to, so the error is
        // shown as a page.
        if (it == pending_.end())
            return page(400, "This sign-in has expired", "<p>Go back to the app and start again.</p>");
        // Copied and erased under the same lock, so one consent page yields one decision; sending
        // the form again gets the expired page.
        pending = it->second;
        pending_.erase(it);
    }
    std::vector<std::pair<std::string, std::string>> items;
    std::string patient = firstValue(form, "patient").value_or("");
    // Anything but "allow" counts as a denial, including a missing field.
    if (firstValue(form, "decision").value_or("") != "allow") {
        items = {{"error", "access_denied"}, {"error_description", "The patient denied access."}};
    } else if (!context_.seed->patient(patient)) {
        items = {{"error", "access_denied"}, {"error_description", "No patient was chosen."}};
    } else {
        std::string code = TokenRegistry::randomToken();
        // The earlier lock ended with its block, so this takes the mutex afresh and does not lock
        // it twice.
        Foundation::MutexLock lock(mutex_);
        // authorize accepted only this client id, so it can be filled in from the settings. The
        // code keeps the challenge for exchangeCode to check.
        codes_[code] = Code{clientId(), pending.redirectUri,  patient, pending.scope, pending.codeChallenge,
                            "",         now() + codeLifetime, false};
        items = {{"code", code}};
    }
    if (!pending.state.empty())
        items.emplace_back("state", pending.state);
    return PeerResponse::redirect(withQuery(pending.redirectUri, items));
}

// Shared ending of both grants: issues the token and builds the JSON answer.
PeerResponse AuthorizationServer::tokenAnswer(const TokenRegistry::Grant& grant, const std::string& scope,
                                              bool bearerGrant, std::string* issued) {
    std::string token = context_.tokens->issue(grant);
    if (issued)
        *issued = token;
    json answer = {{"access_token", token},
                   {"token_type", "Bearer"},
                   {"expires_in", static_cast<long long>(context_.tokens->lifetime())},
                   {"scope", scope},
                   {"patient", grant.patientId}};
    // Only the assertion grant adds this member: for patient p1 it holds "Tp1", beside the plain
    // "p1" in "patient".
    if (bearerGrant)
        answer["__epic.dstu2.patient"] = "T" + grant.patientId;
    auto response = PeerResponse::json(200, answer);
    // OAuth 2.0 requires these headers on answers that carry tokens, so that no cache keeps them.
    response.withHeader("Cache-Control", "no-store").withHeader("Pragma", "no-cache");
    return response;
}

// Swaps a code and its PKCE verifier for an access token. A failed check leaves the code unused,
// so the client may try again with the right values until it expires.
PeerResponse AuthorizationServer::exchangeCode(const std::vector<std::pair<std::string, std::string>>& form) {
    auto code = firstValue(form, "code").value_or("");
    auto redirect = firstValue(form, "redirect_uri").value_or("");
    auto client = firstValue(form, "client_id").value_or("");
    auto verifier = firstValue(form, "code_verifier");
    if (code.empty() || redirect.empty() || client.empty())
        return PeerResponse::oauthError(400, "invalid_request",
                                        "code, redirect_uri and client_id are required.");
    if (client != clientId())
        return PeerResponse::oauthError(401, "invalid_client", "The client is not known.");
    // Held until the token is issued. Otherwise two requests with the same code could both find it
    // unused, and the reference into the map could dangle.
    Foundation::MutexLock lock(mutex_);
    prune();
    auto it = codes_.find(code);
    if (it == codes_.end())
        return PeerResponse::oauthError(400, "invalid_grant", "The code is not valid or has expired.");
    Code& issued = it->second;
    // Tested before the client, redirect and verifier, so a repeated code withdraws the first
    // token whatever else the request says.
    if (issued.used) {
        // A second use of a code is an attack or a bug: the token of the first use is withdrawn too.
        context_.tokens->revoke(issued.accessToken);
        return PeerResponse::oauthError(400, "invalid_grant", "The code has been used already.");
    }
    if (issued.clientId != client || issued.redirectUri != redirect)
        return PeerResponse::oauthError(400, "invalid_grant",
                                        "The code was issued to another client or redirect URI.");
    // Hashing the verifier must reproduce the challenge sent to authorize, which shows that the
    // same party started the sign-in.
    if (!verifier || !isPKCEText(*verifier) || sha256URL(*verifier) != issued.codeChallenge)
        return PeerResponse::oauthError(400, "invalid_grant",
                                        "The code verifier does not match the challenge.");
    issued.used = true;
    // The new token is written into the map entry, where a second use of the code finds it.
    return tokenAnswer({"ehr", issued.patientId, client, ""}, issued.scope, false, &issued.accessToken);
}

// Gives a token to a registered client that signs an assertion with its own key. The signature is
// checked first and the claims after it, so no claim is relied on before a key has verified it.
PeerResponse
AuthorizationServer::exchangeAssertion(const std::vector<std::pair<std::string, std::string>>& form) {
    auto assertion = firstValue(form, "assertion").value_or("");
    auto clientIdValue = firstValue(form, "client_id").value_or("");
    if (assertion.empty() || clientIdValue.empty())
        return PeerResponse::oauthError(400, "invalid_request", "assertion and client_id are required.");
    auto client = context_.state->client(clientIdValue);
    if (!client)
        return PeerResponse::oauthError(401, "invalid_client", "The client is not registered.");
    auto invalid = [](const std::string& why) { return PeerResponse::oauthError(400, "invalid_grant", why); };

    std::optional<JOSE::JWT> verified;
    // Stays the answer when each key merely fails to match; a different kind of problem replaces
    // it in the loop.
    std::string failure = "The assertion's signature does not verify with the registered key.";
    JOSE::JWTVerifier::Options options;
    // The code below reads exp without testing for it, so the verifier must refuse an assertion
    // that has none.
    options.requireExpiration = true;
    // The first key that verifies wins, so a client may register several and sign with any of
    // them.
    for (const auto& key : client->jwks.value("keys", json::array())) {
        try {
            verified = JOSE::JWTVerifier::rs384(JOSE::JWK::fromJSON(key)).verify(assertion, options);
            break;
        } catch (const JOSE::Error& error) {
            // Another key cannot help an expired assertion, so the loop ends with the precise
            // reason.
            if (error.kind() == JOSE::Error::Kind::expired)
                return invalid("The assertion has expired.");
            if (error.kind() != JOSE::Error::Kind::invalidSignature &&
                error.kind() != JOSE::Error::Kind::invalidKey)
                failure = std::string("The assertion is not usable: ") + error.what();
        }
    }
    if (!verified)
        return invalid(failure);
    const auto& claims = verified->claims;
    // A missing or non-string claim reads as empty. The client id is known to be non-empty here,
    // so such an iss or sub fails the comparison.
    auto claim = [&](const char* name) {
        auto it = claims.find(name);
        return it != claims.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (claim("iss") != clientIdValue || claim("sub") != clientIdValue)
        return invalid("iss and sub must be the client id.");
    auto audience = claims.find("aud");
    // JWT allows aud to be one string or a list; in a list, one entry equal to the token URL is
    // enough.
    bool audienceMatches = audience != claims.end() &&
                           ((audience->is_string() && *audience == tokenURL()) ||
                            (audience->is_array() &&
                             std::find(audience->begin(), audience->end(), tokenURL()) != audience->end()));
    if (!audienceMatches)
        return invalid("aud must be this token endpoint, " + tokenURL() + ".");
    double expires = claims["exp"].get<double>();
    // The limit is 300 + 60 seconds: an exp 350 seconds ahead passes, one 361 seconds ahead is
    // refused.
    if (expires > now() + largestAssertionLifetime + clockSkewLeeway)
        return invalid("exp may lie at most five minutes ahead.");
    std::string jti = claim("jti");
    if (jti.empty() || jti.size() > 256)
        return invalid("The assertion needs a jti.");
    // Comes last so that an assertion refused for another reason does not use up its jti.
    if (!context_.state->useAssertionId(jti, expires))
        return invalid("The assertion's jti has been used already.");
    // The patient comes from the registration and the scope from the settings, not from the
    // request.
    return tokenAnswer({"ehr", client->patientId, clientIdValue, ""}, context_.seed->setting("/ehr/scope"),
                       true);
}

// A missing grant_type and an unknown one get different OAuth error codes, so a client can tell a
// malformed request from an unsupported flow.
PeerResponse AuthorizationServer::token(const PeerRequest& request) {
    auto form = request.formFields();
    auto grant = firstValue(form, "grant_type").value_or("");
    if (grant == "authorization_code")
        return exchangeCode(form);
    if (grant == jwtBearer)
        return exchangeAssertion(form);
    if (grant.empty())
        return PeerResponse::oauthError(400, "invalid_request", "grant_type is required.");
    return PeerResponse::oauthError(400, "unsupported_grant_type", "The grant type is not supported.");
}

std::optional<TokenRegistry::Grant> AuthorizationServer::bearer(const PeerRequest& request,
                                                                PeerResponse& refusal, bool fhir) const {
    auto token = request.bearerToken();
    auto grant = token ? context_.tokens->validate(*token, "ehr") : std::nullopt;
    if (grant)
        return grant;
    std::string description =
        token ? "The access token is invalid or has expired." : "A bearer token is required.";
    // FHIR routes answer with an operation outcome, the registration route with an OAuth error.
    refusal = fhir ? FHIRSupport::outcome(request, 401, "login", description)
                   : PeerResponse::oauthError(401, "invalid_token", description);
    // The error attribute is sent only if a token was presented; a request without one gets the
    // bare challenge, as RFC 6750 advises.
    refusal.withHeader("WWW-Authenticate", token ? "Bearer error=\"invalid_token\"" : "Bearer");
    return std::nullopt;
}

// Needs an access token from an earlier grant, and the new client is tied to that token's patient.
// Assertions signed with the keys registered here then obtain tokens for the same patient.
PeerResponse AuthorizationServer::registerClient(const PeerRequest& request) {
    PeerResponse refusal;
    auto grant = bearer(request, refusal, false);
    if (!grant)
        return refusal;
    auto body = json::parse(request.body, nullptr, false);
    auto invalid = [](const std::string& why) {
        return PeerResponse::oauthError(400, "invalid_client_metadata", why);
    };
    if (body.is_discarded() || !body.is_object())
        return invalid("The body must be a JSON object.");
    // The type is tested before the conversion, so a missing or non-string software_id becomes
    // empty and does not throw.
    std::string software =
        body.value("software_id", json()).is_string() ? body["software_id"].get<std::string>() : "";
    if (software != clientId())
        return invalid("software_id must be the application's client id.");
    const json jwks = body.value("jwks", json());
    if (!jwks.is_object() || !jwks.contains("keys") || !jwks["keys"].is_array() || jwks["keys"].empty() ||
        jwks["keys"].size() > largestKeyCount)
        return invalid("jwks with one to five keys is required.");
    for (const auto& key : jwks["keys"]) {
        try {
            // Built only to see whether it throws; the verifier is discarded. One unusable key
            // refuses the whole set, so exchangeAssertion finds only keys that passed here.
            JOSE::JWTVerifier::rs384(JOSE::JWK::fromJSON(key));
        } catch (const JOSE::Error& error) {
            return invalid(std::string("A key is not a usable RS384 key: ") + error.what());
        }
    }
    SandboxState::Client client;
    // Each registration gets a new id, so registering twice makes two clients and does not replace
    // the first.
    client.clientId = TokenRegistry::randomToken(16);
    client.softwareId = software;
    client.patientId = grant->patientId;
    client.jwks = jwks;
    // Rounded down to whole seconds, so the stored time equals the integer in the answer.
    client.issuedAt = std::floor(now());
    context_.state->registerClient(client);
    auto response = PeerResponse::json(201, {{"redirect_uris", json::array()},
                                             {"token_endpoint_auth_method", "none"},
                                             {"grant_types", json::array({jwtBearer})},
                                             {"software_id", software},
                                             {"client_id", client.clientId},
                                             {"client_id_issued_at", static_cast<long long>(client.issuedAt)},
                                             {"jwks", jwks}});
    response.withHeader("Cache-Control", "no-store");
    return response;
}

PeerResponse AuthorizationServer::patient(const PeerRequest& request) {
    PeerResponse refusal;
    auto grant = bearer(request, refusal, true);
    if (!grant)
        return refusal;
    const std::string& id = request.pathParameter("id");
    // Compared before the lookup, so another patient's id gets 403 whether or not it exists.
    if (id != grant->patientId)
        return FHIRSupport::outcome(request, 403, "forbidden", "The token is for another patient.");
    auto patient = context_.seed->patient(id);
    if (!patient)
        return FHIRSupport::outcome(request, 404, "not-found", "Patient/" + id + " is not known.");
    return FHIRSupport::resource(request, 200, *patient);
}

PeerResponse AuthorizationServer::careTeams(const PeerRequest& request) {
    PeerResponse refusal;
    auto grant = bearer(request, refusal, true);
    if (!grant)
        return refusal;
    auto patient = request.queryValue("patient").value_or("");
    if (patient.empty())
        return FHIRSupport::outcome(request, 400, "required", "Search care teams by patient.");
    // Both "p1" and "Patient/p1" are accepted for a token of patient p1; careTeamSearch reduces
    // either to the id.
    if (patient != grant->patientId && patient != "Patient/" + grant->patientId)
        return FHIRSupport::outcome(request, 403, "forbidden", "The token is for another patient.");
    // An empty result from searchset means _count was not usable. Passing false limits the
    // included resources to practitioners.
    auto response = FHIRSupport::searchset(request, context_.ehrBaseURL + "api/FHIR/R4/",
                                           careTeamSearch(context_, patient, false));
    return response ? *response
                    : FHIRSupport::outcome(request, 400, "invalid", "_count must be a whole number.");
}

PeerResponse AuthorizationServer::binary(const PeerRequest& request) {
    PeerResponse refusal;
    if (!bearer(request, refusal, true))
        return refusal;
    // An entry without an id is compared as an empty string.
    for (const auto& item : context_.seed->binaries)
        if (item.value("id", "") == request.pathParameter("id"))
            return PeerResponse::json(200, item, FHIRSupport::contentType(request));
    return FHIRSupport::outcome(request, 404, "not-found", "The binary is not known.");
}

} // namespace

void installEHR(PeerServer& server, const PeerContext& context) {
    // Route paths are appended directly, so a configured base path must end in a slash, as the
    // default does.
    std::string base = context.seed->settings.value("/ehr/basePath"_json_pointer, std::string("/ehr/"));
    // Each route captures a copy of this pointer, so the server object lives as long as any of its
    // routes.
    auto authority = std::make_shared<AuthorizationServer>(context);
    // Adapts a member function to a route handler, so all of them work on the same instance and
    // its maps.
    auto bind = [&](const char* method, const std::string& path,
                    PeerResponse (AuthorizationServer::*member)(const PeerRequest&)) {
        server.route(method, base + path, [authority, member](const PeerRequest& request) {
            return ((*authority).*member)(request);
        });
    };
    // The two routes share a path: GET shows the consent page and POST receives its form.
    bind("GET", "oauth2/authorize", &AuthorizationServer::authorize);
    bind("POST", "oauth2/authorize", &AuthorizationServer::decide);
    bind("POST", "oauth2/token", &AuthorizationServer::token);
    bind("POST", "oauth2/register", &AuthorizationServer::registerClient);
    bind("GET", "api/FHIR/R4/Patient/{id}", &AuthorizationServer::patient);
    bind("GET", "api/FHIR/R4/CareTeam", &AuthorizationServer::careTeams);
    bind("GET", "api/FHIR/R4/Binary/{id}", &AuthorizationServer::binary);
}

} // namespace Sandbox
