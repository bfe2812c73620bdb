// Sign-in with the EHR as the FHIR source, end to end: the app opens the EHR's page, the test
// plays the browser (consent, Allow for a seed patient), the redirect comes back through the
// loopback listener, and the app registers itself, exchanges the code and takes a JWT-bearer
// token. Tokens the EHR stops accepting are renewed with a fresh assertion; a relaunch goes
// straight to the tab bar; a redirect with someone else's state is ignored; no secret is logged.

#include "EndToEndApp.h"

#include "Foundation/PercentEncoding.h"
#include "Foundation/URLComponents.h"
#include "HTTPClient/Session.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIWindow.h"
#include "UIKit/URLOpener.h"
#include "VantraCore/Manager/FHIRServiceManager.h"
#include "VantraCore/Manager/VTKeychainWrapper.h"
#include "VantraCore/Modules/TabBar/VTTabBarController.h"

#include <future>
#include <gtest/gtest.h>
#include <regex>
#include <set>

using namespace VantraCore;
using json = nlohmann::json;

namespace {

std::shared_ptr<FHIRServiceManager> ehrSource() {
    return std::make_shared<FHIRServiceManager>(FHIRServiceType::EPIC);
}

std::map<std::string, std::string> queryOf(const Foundation::URL& url) {
    std::map<std::string, std::string> items;
    if (auto components = Foundation::URLComponents::fromString(url.absoluteString()))
        for (const auto& item : components->queryItems().value_or(std::vector<Foundation::URLQueryItem>{}))
            items.emplace(item.name, item.value.value_or(""));
    return items;
}

// What a browser does with the pages: plain requests that follow no redirect, trusting the
// sandbox's CA, run off the main thread while the app's main queue keeps running.
class Browser {
public:
    explicit Browser(EndToEnd::EndToEndApp& app) : app_(app) {
        HTTPClient::SessionConfiguration configuration;
        configuration.additionalCertificateAuthorityFile = app.certificateAuthorityFile();
        session_ = HTTPClient::Session::make(configuration);
    }

    struct Page {
        int status = 0;
        std::string body;
        std::string location;
    };

    Page send(Foundation::URLRequest request) {
        auto future = std::async(std::launch::async, [this, request = std::move(request)] {
            auto sent = session_->request(request);
            Page page;
            try {
                page.body = sent->responseData().toString();
            } catch (const std::exception&) { // a redirect or an error without a body
            }
            if (auto response = sent->response()) {
                page.status = response->statusCode();
                page.location = response->allHeaderFields().value("Location").value_or("");
            }
            return page;
        });
        EXPECT_TRUE(app_.waitUntil(
            [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 60));
        return future.get();
    }
    Page get(const std::string& url) {
        return send(Foundation::URLRequest(*Foundation::URL::fromString(url)));
    }
    Page post(const std::string& url, const std::string& form, const std::string& authorization = "") {
        Foundation::URLRequest request(*Foundation::URL::fromString(url));
        request.setHTTPMethod("POST");
        request.setValue("application/x-www-form-urlencoded", "Content-Type");
        if (!authorization.empty())
            request.setValue(authorization, "Authorization");
        request.setHTTPBody(Foundation::Data(std::string_view(form)));
        return send(std::move(request));
    }

private:
    EndToEnd::EndToEndApp& app_;
    std::shared_ptr<HTTPClient::Session> session_;
};

bool showsTheTabBar(EndToEnd::EndToEndApp& app) {
    return app.waitUntil([&] {
        return std::dynamic_pointer_cast<VTTabBarController>(app.driver().window()->rootViewController()) !=
               nullptr;
    });
}

std::vector<int> statuses(const std::vector<json>& requests) {
    std::vector<int> list;
    for (const auto& request : requests)
        list.push_back(request.value("status", 0));
    return list;
}

std::set<std::string> usedAssertionIds(const json& store) {
    std::set<std::string> ids;
    for (const auto& used : store.value("usedAssertions", json::array()))
        ids.insert(used.value("jti", ""));
    return ids;
}

TEST(EHRPath, SignsInThroughTheBrowserRenewsRefusedTokensAndRelaunchesSignedIn) {
    EndToEnd::EndToEndApp app;
    app.launch(ehrSource());
    ASSERT_TRUE(app.waitForView("logInButton"));
    ASSERT_TRUE(app.driver().tap("logInButton"));

    // The app opens the EHR's page for a new attempt: its own state and an S256 challenge.
    const auto& opened = app.driver().urlOpener()->opened;
    ASSERT_EQ(opened.size(), 1u);
    const auto authorize = opened.front();
    const std::string ehr = app.peerBaseURL("ehr");
    ASSERT_EQ(authorize.absoluteString().rfind(ehr + "oauth2/authorize?", 0), 0u)
        << authorize.absoluteString();
    auto query = queryOf(authorize);
    EXPECT_GE(query["state"].size(), 32u);
    EXPECT_EQ(query["code_challenge"].size(), 43u);
    EXPECT_EQ(query["code_challenge_method"], "S256");
    EXPECT_EQ(query["redirect_uri"], app.redirectURI());

    // Someone else's redirect reaches the listener first: the app does not take it.
    Browser browser(app);
    EXPECT_EQ(browser.get(app.redirectURI() + "?code=forged-code&state=someone-elses-state").status, 200);

    // The browser: the consent page, Allow for its first patient, then the redirect it is sent.
    const auto consentPage = browser.get(authorize.absoluteString());
    ASSERT_EQ(consentPage.status, 200);
    std::smatch handle, patient;
    ASSERT_TRUE(
        std::regex_search(consentPage.body, handle, std::regex("name=\"request\" value=\"([^\"]+)\"")));
    ASSERT_TRUE(std::regex_search(consentPage.body, patient,
                                  std::regex("name=\"patient\" value=\"([^\"]+)\" checked")));
    EXPECT_EQ(patient[1].str(), "pat-1001");
    const auto decided = browser.post(ehr + "oauth2/authorize",
                                      "request=" + Foundation::percentEncodedComponent(handle[1].str()) +
                                          "&patient=" + patient[1].str() + "&decision=allow");
    ASSERT_EQ(decided.status, 302);
    ASSERT_EQ(decided.location.rfind(app.redirectURI() + "?code=", 0), 0u) << decided.location;
    const auto redirect = queryOf(*Foundation::URL::fromString(decided.location));
    EXPECT_EQ(redirect.at("state"), query["state"]);
    EXPECT_EQ(browser.get(decided.location).status, 200) << "the listener's page";

    // Registration with the new key, the code exchange, the JWT-bearer grant: the tab bar.
    ASSERT_TRUE(showsTheTabBar(app));
    auto keychain = VTKeychainWrapper::current();
    const auto firstToken = keychain->accessToken();
    ASSERT_TRUE(firstToken);
    EXPECT_EQ(keychain->patientID(), "pat-1001");
    EXPECT_EQ(statuses(app.requests("ehr", "POST", "/ehr/oauth2/register")), std::vector<int>{201});
    EXPECT_EQ(statuses(app.requests("ehr", "POST", "/ehr/oauth2/token")), (std::vector<int>{200, 200}))
        << "one code exchange and one JWT-bearer grant: the forged code was never sent";
    const auto registered = app.store();
    ASSERT_EQ(registered["clients"].size(), 1u);
    const auto& client = registered["clients"][0];
    EXPECT_EQ(client["client_id"], keychain->dynamicClientID().value_or(""));
    EXPECT_EQ(client["patient"], "pat-1001");
    ASSERT_EQ(client["jwks"]["keys"].size(), 1u);
    EXPECT_EQ(client["jwks"]["keys"][0]["kty"], "RSA");
    EXPECT_EQ(client["jwks"]["keys"][0]["e"], "AQAB");
    EXPECT_EQ(usedAssertionIds(registered).size(), 1u);
    // The home screen's reads with that token.
    const std::string patientRead = "/ehr/api/FHIR/R4/Patient/pat-1001",
                      careTeam = "/ehr/api/FHIR/R4/CareTeam";
    ASSERT_TRUE(app.waitForRequest("ehr", "GET", patientRead));
    ASSERT_TRUE(app.waitForRequest("ehr", "GET", careTeam));
    EXPECT_EQ(statuses(app.requests("ehr", "GET", patientRead)), std::vector<int>{200});
    EXPECT_EQ(statuses(app.requests("ehr", "GET", careTeam)), std::vector<int>{200});

    // The EHR serves no practitioner roles, so the home screen's care-team carousel fails after
    // its retry and says so; the alert is closed before moving on.
    ASSERT_TRUE(app.waitUntil([&] { return app.driver().visibleAlert() != nullptr; }));
    EXPECT_EQ(app.driver().visibleAlert()->message(), "Something went wrong. Please try again.");
    ASSERT_TRUE(
        app.driver().tapAlertAction(app.driver().visibleAlert()->actions().front()->title().value_or("")));

    // The EHR stops accepting the tokens it issued: the next read, the care team behind the
    // appointments tab's add button, is refused once, renewed with a new assertion and retried.
    const auto control = app.sandboxSettings().at("control");
    const auto expired = browser.post(control.at("baseURL").get<std::string>() + "expire-tokens?peer=ehr", "",
                                      "Bearer " + control.at("key").get<std::string>());
    ASSERT_EQ(expired.status, 200) << expired.body;
    ASSERT_TRUE(app.driver().selectTab("appointments"));
    ASSERT_TRUE(app.waitForView("addButton"));
    ASSERT_TRUE(app.driver().tap("addButton"));
    ASSERT_TRUE(app.waitForRequest("ehr", "GET", careTeam, 3));
    EXPECT_EQ(statuses(app.requests("ehr", "GET", careTeam)), (std::vector<int>{200, 401, 200}));
    EXPECT_EQ(statuses(app.requests("ehr", "POST", "/ehr/oauth2/token")), (std::vector<int>{200, 200, 200}));
    EXPECT_EQ(usedAssertionIds(app.store()).size(), 2u) << "the renewal signs an assertion with a new jti";
    const auto renewedToken = keychain->accessToken();
    ASSERT_TRUE(renewedToken);
    EXPECT_NE(renewedToken, firstToken);

    // A relaunch on the same data folder goes straight to the tab bar with the stored token.
    app.relaunch(ehrSource());
    ASSERT_TRUE(showsTheTabBar(app));
    EXPECT_FALSE(app.driver().find("logInButton"));
    EXPECT_EQ(opened.size(), 1u) << "no new sign-in page";
    ASSERT_TRUE(app.waitForRequest("ehr", "GET", patientRead, 2));
    for (const auto& read : app.requests("ehr", "GET", patientRead))
        EXPECT_EQ(read.value("status", 0), 200) << "read with the renewed token";
    EXPECT_EQ(app.requests("ehr", "POST", "/ehr/oauth2/token").size(), 3u) << "nothing renewed";

    // No secret reaches either program's output or the sandbox's record: neither access token,
    // the code, the private key, the control key, nor any JWT (the client assertions).
    const auto key = VTKeychainWrapper::current()->privateKeyData();
    ASSERT_TRUE(key);
    const std::string privateKey = key->base64EncodedString();
    const std::string output = app.appLog() + app.sandboxOutput();
    std::string record;
    for (const auto& request : app.requests())
        record += request.dump() + "\n";
    const std::pair<const char*, std::string> secrets[] = {
        {"first access token", *firstToken},
        {"renewed access token", *renewedToken},
        {"authorisation code", redirect.at("code")},
        {"private key", privateKey.substr(0, 64)},
        {"private key", privateKey.substr(privateKey.size() / 2, 64)},
        {"control key", control.at("key").get<std::string>()},
        {"a JWT (its header)", "eyJ0eXAiOiJKV1Qi"},
    };
    for (const auto& [what, secret] : secrets) {
        ASSERT_GE(secret.size(), 3u) << what;
        EXPECT_EQ(output.find(secret), std::string::npos) << what << " in the output";
        EXPECT_EQ(record.find(secret), std::string::npos) << what << " in the record";
    }
}

} // namespace
