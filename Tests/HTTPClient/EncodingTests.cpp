/*
 * Encodes JSON values as form and JSON request bodies, sends them to the fixture's local server
 * and compares the recorded bytes and headers. The encoders return a request without sending it,
 * so their error cases need no worker thread. URL parsing is checked separately, without a server.
 */
#include "HTTPClient/JSONEncoding.h"
#include "HTTPClient/URLConvertible.h"
#include "HTTPClient/URLEncoding.h"
#include "SessionFixture.h"

#include <nlohmann/json.hpp>

using namespace HTTPClientTesting;

TEST_F(SessionFixture, FormAndJSONBodiesArriveAsSent) {
    server.route("POST", "/token", [](const TestSupport::RecordedRequest& request) {
        return TestResponse::json(200, request.body);
    });
    // nlohmann::json keeps object keys sorted, so the expected body runs from assertion to scope
    // whatever the order here. The values cover the escapes: "50%+1=2" becomes 50%25%2B1%3D2, ë
    // becomes its two UTF-8 bytes, "/" and "?" stay, and true is sent as 1.
    const nlohmann::json form = {{"grant_type", "client_credentials"},
                                 {"assertion", "a.b-c_d~e/f?g"},
                                 {"scope", "Tom & Jerry"},
                                 {"rate", "50%+1=2"},
                                 {"name", "Zoë"},
                                 {"ids", {1, 2}},
                                 {"remember", true}};
    auto request = HTTPClient::URLEncoding::httpBody().encode(requestFor("/token", "POST"), form);
    onWorker([&] { return session->request(request)->validate().responseData(); });
    auto received = server.requests().at(0);
    EXPECT_EQ(received.body, "assertion=a.b-c_d~e/f?g&grant_type=client_credentials&ids%5B%5D=1&ids%5B%5D=2"
                             "&name=Zo%C3%AB&rate=50%25%2B1%3D2&remember=1&scope=Tom%20%26%20Jerry");
    EXPECT_EQ(received.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");

    auto json = requestFor("/token", "POST");
    // Set before encoding: the encoder must keep a type that is already there and add
    // application/json only when none is.
    json.setValue("application/fhir+json", "Content-Type");
    json = HTTPClient::JSONEncoding().encode(json, nlohmann::json{{"status", "cancelled"}});
    auto echoed = onWorker([&] { return session->request(json)->validate().responseData(); });
    EXPECT_EQ(echoed.toString(), R"({"status":"cancelled"})");
    EXPECT_EQ(server.requests().at(1).header("Content-Type"), "application/fhir+json");
    EXPECT_EQ(
        HTTPClient::JSONEncoding().encode(requestFor("/"), nlohmann::json::object()).value("Content-Type"),
        "application/json");

    EXPECT_THROW(HTTPClient::JSONEncoding().encode(requestFor("/"), nlohmann::json{{"bad", "\xff"}}), Error);
    // A top-level array has no field names to build a form from.
    EXPECT_THROW(HTTPClient::URLEncoding::httpBody().encode(requestFor("/"), nlohmann::json::array()), Error);
}

TEST(URLConvertible, ReadsTextAsItStandsOrThrowsInvalidURL) {
    EXPECT_EQ(HTTPClient::asURL("https://a.test/api/FHIR/R4/Patient/7?x=%3a").absoluteString(),
              "https://a.test/api/FHIR/R4/Patient/7?x=%3a");
    try {
        HTTPClient::asURL("https://maps.test/autocomplete?input=New York");
        ADD_FAILURE() << "a URL with a space was accepted";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), Error::Kind::invalidURL);
    }
}
