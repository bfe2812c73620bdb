// The user-pool sign-in service, in its JSON protocol: POST "/" with the action in the
// "X-Amz-Target" header and a JSON body; errors are HTTP 400 with "__type" and "message".

#include "SandboxCore/Peers.h"

#include <cstring>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace Sandbox {
namespace {

using json = nlohmann::ordered_json;
constexpr const char* contentType = "application/x-amz-json-1.1";
constexpr const char* targetPrefix = "AWSCognitoIdentityProviderService.";
// In seconds, like the registry's lifetimes: 30 days are 2,592,000.
constexpr double refreshTokenLifetime = 30 * 24 * 3600;

// The error type goes out twice, in the body's "__type" and in a header, so a client may read
// either one.
PeerResponse failure(const std::string& type, const std::string& message, int status = 400) {
    auto response = PeerResponse::json(status, {{"__type", type}, {"message", message}}, contentType);
    response.withHeader("x-amzn-ErrorType", type);
    return response;
}

// CRYPTO_memcmp reads all the bytes whatever they hold, so its timing does not show where two
// texts first differ. The sizes must be equal before it runs, because it reads the same count from
// both buffers.
bool sameSecret(const std::string& given, const std::string& expected) {
    return given.size() == expected.size() && CRYPTO_memcmp(given.data(), expected.data(), given.size()) == 0;
}

// A stable "sub" for a user: the hash of the user name, written as a UUID.
std::string subjectOf(const std::string& username) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The digest depends on the user name alone, so the value needs no storage and stays the same
    // across restarts. Renaming a seed user changes it.
    EVP_Digest(username.data(), username.size(), digest, &length, EVP_sha256(), nullptr);
    char text[48];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-4%01x%02x-%01x%02x%02x-%02x%02x%02x%02x%02x%02x", digest[0],
                  digest[1], digest[2], digest[3], digest[4], digest[5], digest[6] & 0xf, digest[7],
                  8 | (digest[8] & 0x3), digest[9], digest[10], digest[11], digest[12], digest[13],
                  digest[14], digest[15], digest[16]);
    return text;
}

// The result points into the seed's own list, so it holds only as long as that list is left
// unchanged. Null when no user has the name; with duplicate names the first one wins.
const json* findUser(const PeerContext& context, const std::string& username) {
    for (const auto& user : context.seed->users)
        if (user.value("username", "") == username)
            return &user;
    return nullptr;
}

// A missing key, a value that is not a string and an empty string all come back as nothing, so
// callers need one test. The contains check must come first: `body` is const, and reading an
// absent key from it is not allowed.
std::optional<std::string> text(const json& body, const json::json_pointer& pointer) {
    if (!body.contains(pointer) || !body[pointer].is_string() || body[pointer].get<std::string>().empty())
        return std::nullopt;
    return body[pointer].get<std::string>();
}

// Builds the answer shared by password sign-in and refresh. Each token gets its own audience,
// which validate compares, so an ID token cannot stand in for an access token. ExpiresIn is the
// registry's default lifetime, the same one the access and ID tokens are issued with.
json tokens(const PeerContext& context, const std::string& username, bool withRefresh) {
    auto& registry = *context.tokens;
    json result = {{"AccessToken", registry.issue({"userpool-access", "", "", username})},
                   {"ExpiresIn", static_cast<long long>(registry.lifetime())},
                   {"IdToken", registry.issue({"userpool-id", "", "", username})},
                   {"TokenType", "Bearer"}};
    // The refresh token needs its own lifetime; with the default it would run out together with
    // the access token it is meant to renew.
    if (withRefresh)
        result["RefreshToken"] = registry.issue({"userpool-refresh", "", "", username}, refreshTokenLifetime);
    return {{"AuthenticationResult", result}, {"ChallengeParameters", json::object()}};
}

// Checks run from general to specific: required fields, then the client id, then the parameters of
// the chosen flow. Both flows end in tokens(), and only the password flow hands out a refresh
// token.
PeerResponse initiateAuth(const PeerContext& context, const json& body) {
    auto clientId = text(body, "/ClientId"_json_pointer);
    auto flow = text(body, "/AuthFlow"_json_pointer);
    if (!clientId || !flow)
        return failure("InvalidParameterException", "ClientId and AuthFlow are required.");
    if (*clientId != context.seed->setting("/userPool/appClientId"))
        return failure("ResourceNotFoundException", "User pool client " + *clientId + " does not exist.");
    if (*flow == "USER_PASSWORD_AUTH") {
        auto username = text(body, "/AuthParameters/USERNAME"_json_pointer);
        auto password = text(body, "/AuthParameters/PASSWORD"_json_pointer);
        if (!username || !password)
            return failure("InvalidParameterException", "Missing required parameter USERNAME or PASSWORD");
        // An unknown user and a wrong password get the same answer (and the same comparison), so
        // the answer does not tell which accounts exist.
        const json* user = findUser(context, *username);
        const bool matches = sameSecret(*password, user ? user->value("password", "") : std::string());
        if (!user || !matches)
            return failure("NotAuthorizedException", "Incorrect username or password.");
        return PeerResponse::json(200, tokens(context, *username, true), contentType);
    }
    // Both spellings name the same flow.
    if (*flow == "REFRESH_TOKEN_AUTH" || *flow == "REFRESH_TOKEN") {
        auto refresh = text(body, "/AuthParameters/REFRESH_TOKEN"_json_pointer);
        if (!refresh)
            return failure("InvalidParameterException", "Missing required parameter REFRESH_TOKEN");
        auto grant = context.tokens->validate(*refresh, "userpool-refresh");
        // The user is looked up again because a valid grant only proves what was issued; the new
        // tokens must belong to a user the seed has.
        if (!grant || !findUser(context, grant->username))
            return failure("NotAuthorizedException", "Invalid Refresh Token");
        // No new refresh token is sent, so the client goes on using the one it has. Validating
        // does not move its expiry: 30 days after the password sign-in the user must enter the
        // password again.
        return PeerResponse::json(200, tokens(context, grant->username, false), contentType);
    }
    return failure("InvalidParameterException", "Unsupported AuthFlow " + *flow);
}

// Gives the user name, or nothing with `error` filled in; callers return `error` as it is. Only
// the "userpool-access" audience passes, so a refresh or ID token sent here is answered as an
// invalid access token.
std::optional<std::string> signedInUser(const PeerContext& context, const json& body, PeerResponse& error) {
    auto accessToken = text(body, "/AccessToken"_json_pointer);
    if (!accessToken) {
        error = failure("InvalidParameterException", "AccessToken is required.");
        return std::nullopt;
    }
    auto grant = context.tokens->validate(*accessToken, "userpool-access");
    if (!grant || !findUser(context, grant->username)) {
        error = failure("NotAuthorizedException", "Invalid Access Token");
        return std::nullopt;
    }
    return grant->username;
}

PeerResponse getUser(const PeerContext& context, const json& body) {
    PeerResponse error;
    auto username = signedInUser(context, body, error);
    if (!username)
        return error;
    // Dereferencing is fine without a null test because signedInUser has just found this same name
    // in the seed.
    const json& user = *findUser(context, *username);
    json attributes = json::array();
    auto add = [&](const char* name, const std::string& value) {
        // Attributes the seed leaves out are omitted from the list rather than sent with an empty
        // value.
        if (!value.empty())
            attributes.push_back({{"Name", name}, {"Value", value}});
    };
    add("sub", subjectOf(*username));
    add("email_verified", "true");
    add("given_name", user.value("givenName", ""));
    add("family_name", user.value("familyName", ""));
    add("email", user.value("email", ""));
    add("custom:patientId", user.value("patientId", ""));
    return PeerResponse::json(200, {{"Username", *username}, {"UserAttributes", attributes}}, contentType);
}

PeerResponse globalSignOut(const PeerContext& context, const json& body) {
    PeerResponse error;
    auto username = signedInUser(context, body, error);
    if (!username)
        return error;
    // Ends all of the user's sessions, not just the calling one: access, ID and refresh tokens
    // share the "userpool-" prefix. The token used for this call goes too, so repeating the call
    // with it gives NotAuthorizedException. Tokens with other audiences stay, even under the same
    // user name.
    context.tokens->revokeWhere([&](const TokenRegistry::Grant& grant) {
        return grant.username == *username && grant.audience.rfind("userpool-", 0) == 0;
    });
    return PeerResponse::json(200, json::object(), contentType);
}

} // namespace

// Puts a plain HTTP status into this protocol's error form while keeping the status itself: 503
// becomes InternalErrorException, 404 UnknownOperationException, and 400 or 413
// InvalidParameterException.
PeerResponse userPoolError(int status, const std::string& message) {
    if (status >= 500)
        return failure("InternalErrorException", message, status);
    if (status == 429)
        return failure("TooManyRequestsException", message, status);
    return failure(status == 404 ? "UnknownOperationException" : "InvalidParameterException", message,
                   status);
}

void installUserPool(PeerServer& server, const PeerContext& context) {
    // The handler holds `context` by reference, so the context must outlive the server's routes.
    server.route("POST", "/", [&context](const PeerRequest& request) {
        std::string target = request.header("X-Amz-Target").value_or("");
        if (target.rfind(targetPrefix, 0) != 0)
            return failure("UnknownOperationException", "Unknown operation " + target);
        // With exceptions turned off, malformed text yields a discarded value instead of a throw,
        // and the client gets a protocol error. Requiring an object lets the actions look up keys
        // without checking the shape again.
        auto body = json::parse(request.body, nullptr, false);
        if (body.is_discarded() || !body.is_object())
            return failure("SerializationException", "The request body is not a JSON object.");
        // What follows the prefix is the action: "AWSCognitoIdentityProviderService.GetUser"
        // leaves "GetUser".
        std::string action = target.substr(std::strlen(targetPrefix));
        if (action == "InitiateAuth")
            return initiateAuth(context, body);
        if (action == "GetUser")
            return getUser(context, body);
        if (action == "GlobalSignOut")
            return globalSignOut(context, body);
        return failure("UnknownOperationException", "Unknown operation " + target);
    });
}

} // namespace Sandbox
