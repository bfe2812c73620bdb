/*
 * Turns typed calls into single HTTP exchanges and checks the answers before handing them on. Each
 * public method builds a JSON body and sends it through call(), the two sign-in flows by way of
 * initiateAuth, which also reads the tokens. Callers get complete values or an exception, never a
 * half-filled result. Nothing is kept between calls: storing tokens, and turning expiresIn into a
 * date, is left to the caller.
 */
#include "UserPoolSignIn/UserPoolService.h"

#include "HTTPClient/Session.h"
#include "UserPoolSignIn/Error.h"
#include "UserPoolSignIn/SecureErase.h"

#include <nlohmann/json.hpp>

namespace UserPoolSignIn {

namespace {

Error badResponse(const std::string& what) {
    return Error(Error::Kind::badResponse, "The user pool answered " + what + ".");
}

// Missing, not a string and empty are all treated alike. The reference points into the given
// object, so copy the text before that object goes away.
const std::string& requiredText(const nlohmann::json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
        throw badResponse(std::string("without ") + key);
    return found->get_ref<const std::string&>();
}

} // namespace

UserPoolService::UserPoolService(UserPoolConfiguration configuration,
                                 std::shared_ptr<HTTPClient::Session> session)
    : configuration_(std::move(configuration)), session_(std::move(session)) {}

nlohmann::json UserPoolService::call(const char* operation, std::string body) const {
    Foundation::URLRequest request(configuration_.endpoint);
    request.setHTTPMethod("POST");
    request.setValue("application/x-amz-json-1.1", "Content-Type");
    request.setValue(std::string("AWSCognitoIdentityProviderService.") + operation, "X-Amz-Target");
    request.setHTTPBody(Foundation::Data(body));
    // Must follow the line above, which hands the bytes to the request. body is taken by value so
    // that this wipes the string the caller moved in.
    secureErase(body);

    std::string answer;
    int status = 0;
    try {
        auto sent = session_->request(std::move(request));
        // The handler fills locals by reference, and they are read right after, so this relies on
        // run() returning only when the handler is done.
        sent->run([&](const Foundation::Data& data, const Foundation::HTTPURLResponse& response) {
            answer = data.toString();
            status = response.statusCode();
        });
    } catch (const HTTPClient::Error& error) {
        throw Error(Error::Kind::network, std::string("The user pool could not be reached: ") + error.what());
    }

    // Does not throw on bad input; the discarded value simply is not an object. An HTML page with
    // status 502 thus ends as "The user pool answered with status 502.", and with status 200 as
    // something that is not JSON. An empty body on success is refused too.
    auto json = nlohmann::json::parse(answer, nullptr, false);
    if (status >= 200 && status < 300) {
        if (!json.is_object())
            throw badResponse("with something that is not JSON");
        return json;
    }
    if (json.is_object() && json.contains("__type") && json["__type"].is_string()) {
        // Both spellings are accepted, with the lowercase one preferred; without either the
        // message is empty.
        auto message = json.value("message", json.value("Message", std::string()));
        throw Error::fromService(json["__type"].get<std::string>(), message);
    }
    throw badResponse("with status " + std::to_string(status));
}

UserPoolService::AuthenticationResult UserPoolService::initiateAuth(std::string body) const {
    auto answer = call("InitiateAuth", std::move(body));
    // Checked first, since an answer that asks for a challenge may carry no tokens and would
    // otherwise be reported as a bad response.
    if (auto challenge = answer.find("ChallengeName"); challenge != answer.end() && challenge->is_string())
        throw Error(Error::Kind::challengeRequired, "The user pool asks for the " +
                                                        challenge->get<std::string>() +
                                                        " step, which this app does not support.");
    auto result = answer.find("AuthenticationResult");
    if (result == answer.end() || !result->is_object())
        throw badResponse("without AuthenticationResult");
    auto expiresIn = result->find("ExpiresIn");
    // 3600 passes; 0, a negative number, 3600.0 and the string "3600" do not.
    if (expiresIn == result->end() || !expiresIn->is_number_integer() || expiresIn->get<std::int64_t>() <= 0)
        throw badResponse("without ExpiresIn");
    AuthenticationResult tokens{requiredText(*result, "AccessToken"), requiredText(*result, "IdToken"),
                                std::nullopt, expiresIn->get<std::int64_t>()};
    // Absent is fine here, but a token that is present and empty or not a string is an error.
    if (result->contains("RefreshToken"))
        tokens.refreshToken = requiredText(*result, "RefreshToken");
    return tokens;
}

UserPoolService::AuthenticationResult
UserPoolService::initiatePasswordAuth(const std::string& username, const std::string& password) const {
    nlohmann::json body = {{"AuthFlow", "USER_PASSWORD_AUTH"},
                           {"ClientId", configuration_.appClientId},
                           {"AuthParameters", {{"USERNAME", username}, {"PASSWORD", password}}}};
    std::string text = body.dump();
    // Wipes the JSON's own string through a reference; get<std::string>() would wipe only a copy.
    // It must come after dump(), or an empty password would be sent. The dumped text is moved on
    // to call(), which wipes it.
    secureErase(body["AuthParameters"]["PASSWORD"].get_ref<std::string&>());
    auto tokens = initiateAuth(std::move(text));
    // Required only for a password sign-in, as there is no earlier token to go on using. After
    // refresh() the caller keeps the one it has.
    if (!tokens.refreshToken)
        throw badResponse("without RefreshToken");
    return tokens;
}

UserPoolService::AuthenticationResult UserPoolService::refresh(const std::string& refreshToken) const {
    nlohmann::json body = {{"AuthFlow", "REFRESH_TOKEN_AUTH"},
                           {"ClientId", configuration_.appClientId},
                           {"AuthParameters", {{"REFRESH_TOKEN", refreshToken}}}};
    return initiateAuth(body.dump());
}

UserPoolService::User UserPoolService::getUser(const std::string& accessToken) const {
    auto answer = call("GetUser", nlohmann::json{{"AccessToken", accessToken}}.dump());
    User user{requiredText(answer, "Username"), {}};
    auto attributes = answer.find("UserAttributes");
    // An empty array is valid and gives an empty map; only a missing or different field is
    // refused.
    if (attributes == answer.end() || !attributes->is_array())
        throw badResponse("without UserAttributes");
    for (const auto& attribute : *attributes) {
        if (!attribute.is_object())
            throw badResponse("with an attribute that is not an object");
        auto value = attribute.find("Value");
        // A name is required but a value is not: {"Name": "email"} is kept as "email" with empty
        // text. If a name repeats, the last one wins.
        user.attributes[requiredText(attribute, "Name")] =
            value != attribute.end() && value->is_string() ? value->get<std::string>() : std::string();
    }
    return user;
}

void UserPoolService::globalSignOut(const std::string& accessToken) const {
    // The answer holds nothing of use; returning without an exception is the success.
    call("GlobalSignOut", nlohmann::json{{"AccessToken", accessToken}}.dump());
}

} // namespace UserPoolSignIn
