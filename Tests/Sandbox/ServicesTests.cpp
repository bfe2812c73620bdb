#include "SandboxClient.h"

using json = nlohmann::ordered_json;

TEST_F(SandboxTest, PlacesAnswerWithTheAPIStatus) {
    // Starts with "&" so that it can be appended to a query; "input=" plus this is a request with
    // an empty input.
    std::string key = "&key=" + sandbox->setting("/places/apiKey");
    auto autocomplete = [&](const std::string& query) {
        auto reply = get("places", "/maps/api/place/autocomplete/json?" + query);
        // Denied and invalid requests must also arrive as HTTP 200, so this holds for each query
        // below.
        EXPECT_EQ(reply.status, 200) << query;
        return reply.json();
    };
    auto found = autocomplete("input=harvard%20sq" + key);
    EXPECT_EQ(found["status"], "OK");
    // Fatal, because the lines below read the first prediction.
    ASSERT_EQ(found["predictions"].size(), 1u);
    EXPECT_EQ(found["predictions"][0]["description"], "Harvard Square, Cambridge, MA 02138, USA");
    EXPECT_EQ(autocomplete("input=zzz" + key)["status"], "ZERO_RESULTS");
    EXPECT_EQ(autocomplete("input=" + key)["status"], "INVALID_REQUEST");
    EXPECT_EQ(autocomplete("input=boston&key=wrong")["status"], "REQUEST_DENIED");
    EXPECT_EQ(autocomplete("input=boston")["status"], "REQUEST_DENIED");

    // The id comes from the search result, so this also checks that the two endpoints agree on it.
    std::string placeId = found["predictions"][0]["place_id"];
    auto details = get("places", "/maps/api/place/details/json?place_id=" + placeId + key).json();
    EXPECT_EQ(details["status"], "OK");
    EXPECT_EQ(details["result"]["name"], "Harvard Square");
    EXPECT_DOUBLE_EQ(details["result"]["geometry"]["location"]["lat"].get<double>(), 42.3732);
    EXPECT_EQ(get("places", "/maps/api/place/details/json?place_id=nope" + key).json()["status"],
              "NOT_FOUND");
    EXPECT_EQ(get("places", "/maps/api/place/details/json?place_id=" + placeId + "&key=x").json()["status"],
              "REQUEST_DENIED");
}

TEST_F(SandboxTest, UserPoolSignsInRefreshesAndSignsOut) {
    const std::string client = sandbox->setting("/userPool/appClientId");
    // The path is empty for all operations; the X-Amz-Target header alone selects which one runs.
    auto action = [&](const std::string& name, const json& body) {
        return post("userpool", "", body.dump(),
                    {"Content-Type: application/x-amz-json-1.1",
                     "X-Amz-Target: AWSCognitoIdentityProviderService." + name});
    };
    auto signIn = [&](const std::string& user, const std::string& password) {
        return action("InitiateAuth", {{"AuthFlow", "USER_PASSWORD_AUTH"},
                                       {"ClientId", client},
                                       {"AuthParameters", {{"USERNAME", user}, {"PASSWORD", password}}}});
    };
    auto signedIn = signIn("emily.carter", "Sandbox-Emily-1");
    ASSERT_EQ(signedIn.status, 200) << signedIn.body;
    auto result = signedIn.json()["AuthenticationResult"];
    EXPECT_EQ(result["TokenType"], "Bearer");
    // Equals the token lifetime that the fixture sets in its options.
    EXPECT_EQ(result["ExpiresIn"], 600);

    auto user = action("GetUser", {{"AccessToken", result["AccessToken"]}}).json();
    EXPECT_EQ(user["Username"], "emily.carter");
    // Attributes come as a list of Name and Value pairs, so the one wanted has to be searched for.
    // It links the login to the patient record pat-1001.
    std::string patientId;
    for (const auto& attribute : user["UserAttributes"])
        if (attribute["Name"] == "custom:patientId")
            patientId = attribute["Value"];
    EXPECT_EQ(patientId, "pat-1001");

    auto refreshed =
        action("InitiateAuth", {{"AuthFlow", "REFRESH_TOKEN_AUTH"},
                                {"ClientId", client},
                                {"AuthParameters", {{"REFRESH_TOKEN", result["RefreshToken"]}}}});
    ASSERT_EQ(refreshed.status, 200);
    std::string renewed = refreshed.json()["AuthenticationResult"]["AccessToken"];
    // A refresh renews the access token but hands out no new refresh token, so a client must keep
    // the one from sign-in.
    EXPECT_FALSE(refreshed.json()["AuthenticationResult"].contains("RefreshToken"));

    // Signing out with the renewed token must also end the first one: the sign-out covers the
    // user, not a single token.
    EXPECT_EQ(action("GlobalSignOut", {{"AccessToken", renewed}}).status, 200);
    auto after = action("GetUser", {{"AccessToken", result["AccessToken"]}});
    EXPECT_EQ(after.status, 400);
    EXPECT_EQ(after.json()["__type"], "NotAuthorizedException");

    struct Case {
        Reply reply;
        const char* type;
    };
    // The requests run here, in order, while the array is filled; the loop afterwards just
    // inspects the replies. The body with the unknown client has no AuthParameters, so the client
    // must be checked before them.
    const Case cases[] = {
        {signIn("emily.carter", "wrong"), "NotAuthorizedException"},
        // An unknown user reads exactly like a wrong password: no account discovery.
        {signIn("nobody", "x"), "NotAuthorizedException"},
        {action("InitiateAuth", {{"AuthFlow", "USER_PASSWORD_AUTH"}, {"ClientId", "other"}}),
         "ResourceNotFoundException"},
        {action("InitiateAuth", {{"AuthFlow", "CUSTOM"}, {"ClientId", client}}), "InvalidParameterException"},
        {action("Unknown", json::object()), "UnknownOperationException"},
        {post("userpool", "", "{", {"X-Amz-Target: AWSCognitoIdentityProviderService.GetUser"}),
         "SerializationException"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(item.reply.status, 400) << item.type;
        EXPECT_EQ(item.reply.json()["__type"], item.type);
        // Same type and same message for both sign-in failures, so neither tells whether the user
        // exists.
        if (std::string(item.type) == "NotAuthorizedException") {
            EXPECT_EQ(item.reply.json()["message"], "Incorrect username or password.");
        }
        EXPECT_EQ(item.reply.header("content-type"), "application/x-amz-json-1.1");
    }
}

TEST_F(SandboxTest, ReverseGeocodingFindsTheNearestTown) {
    auto boston = get("geocoder", "reverse?lat=42.3601&lon=-71.0589&format=jsonv2").json();
    EXPECT_EQ(boston["address"]["city"], "Boston");
    EXPECT_EQ(boston["address"]["state"], "Massachusetts");
    EXPECT_EQ(boston["address"]["country_code"], "us");
    // A valid point with no town to offer is reported inside the JSON.
    EXPECT_EQ(get("geocoder", "reverse?lat=48.85&lon=2.35").json()["error"], "Unable to geocode");
    // Text that is no number, and a latitude beyond 90 degrees, are bad requests instead.
    EXPECT_EQ(get("geocoder", "reverse?lat=north&lon=2").status, 400);
    EXPECT_EQ(get("geocoder", "reverse?lat=91&lon=2").status, 400);
}
