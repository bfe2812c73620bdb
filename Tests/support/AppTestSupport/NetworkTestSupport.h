#pragma once
// A scripted local server that every server of the current environment points at (the EHR
// under "/ehr/", HAPI under "/fhir/", the backend at the root, places at the host), and a way
// to send through the shared network manager from a worker thread as services do.

#include "CoreTestSupport.h"
#include "Foundation/URLRequest.h"
#include "HTTPClient/RequestInterceptor.h"
#include "TestSupport/TestServer.h"
#include "VantraCore/Manager/VantraRequestInterceptor.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"
#include "VantraCore/NetworkServices/Helpers/VTNetworkManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <future>

namespace NetworkTestSupport {

// Asks the server to close each connection after its answer: the shared session outlives every
// test's server, whose stop would otherwise wait for the session's idle connections to time out.
class ClosingConnections : public HTTPClient::RequestInterceptor {
public:
    void adapt(const Foundation::URLRequest& urlRequest, HTTPClient::Session&,
               std::function<void(HTTPClient::AdaptResult)> completion) override {
        auto request = urlRequest;
        request.setValue("close", "Connection");
        completion(HTTPClient::AdaptResult::success(std::move(request)));
    }
};

// The app's token interceptor, with each connection closed after its answer (as above).
class ClosingTokenInterceptor : public HTTPClient::RequestInterceptor {
public:
    std::shared_ptr<VantraCore::VantraRequestInterceptor> inner =
        std::make_shared<VantraCore::VantraRequestInterceptor>();
    void adapt(const Foundation::URLRequest& urlRequest, HTTPClient::Session& session,
               std::function<void(HTTPClient::AdaptResult)> completion) override {
        inner->adapt(urlRequest, session, [completion](HTTPClient::AdaptResult result) {
            result.request->setValue("close", "Connection");
            completion(std::move(result));
        });
    }
    void retry(const HTTPClient::Request& request, HTTPClient::Session& session,
               const HTTPClient::Error& error,
               std::function<void(HTTPClient::RetryResult)> completion) override {
        inner->retry(request, session, error, std::move(completion));
    }
};

inline constexpr const char* settingTenantId = "tenant-1";
inline constexpr const char* settingClientUserName = "user-1";
inline constexpr const char* settingClientPassword = "pass-1";
inline constexpr const char* settingEpicClientId = "epic-client-1";
inline constexpr const char* settingGoogleAPIKey = "key-secret-1";

class NetworkTest : public ::testing::Test {
protected:
    explicit NetworkTest(TestSupport::TestServer::Scheme scheme = TestSupport::TestServer::Scheme::http)
        : server(scheme) {
        const std::string base = server.baseURL();
        const nlohmann::json values = {
            {"epicBaseURL", base + "/ehr/"},
            {"hapiBaseURL", base + "/fhir/"},
            {"vtwsBaseURL", base + "/"},
            {"vtwsTenantId", settingTenantId},
            {"vtwsClientUserName", settingClientUserName},
            {"vtwsClientPassword", settingClientPassword},
            {"epicClientId", settingEpicClientId},
            {"redirectUrl", base},
            {"googleMapsBaseUrl", base},
            {"googleAPIKey", settingGoogleAPIKey},
            {"caFile", TestSupport::TestServer::certificateAuthorityFile().string()}};
        nlohmann::json stage = values;
        stage["hapiBaseURL"] = base + "/stage/";
        const auto file = folder.path() / "Environments.json";
        CoreTestSupport::writeFile(
            file, nlohmann::json{{"prod", values}, {"dev", values}, {"stage", stage}}.dump());
        VantraCore::EnvironmentSettings::setShared(std::make_shared<const VantraCore::EnvironmentSettings>(
            VantraCore::EnvironmentSettings::load({file})));
        VantraCore::setCurrentEnvironment(VantraCore::Environment::dev);
        VantraCore::VTNetworkManager::shared()->setInterceptor(std::make_shared<ClosingConnections>());
    }
    ~NetworkTest() override { VantraCore::EnvironmentSettings::setShared(nullptr); }

    // Answers every request to `path` with `status` and `body`, typed as the request accepts.
    void answerAccepted(const std::string& method, const std::string& path, int status = 200,
                        std::string body = "{}") {
        server.route(method, path, [status, body](const TestSupport::RecordedRequest& request) {
            const std::string accept = request.header("Accept").value_or("application/json");
            return TestSupport::TestResponse::text(status, body, accept);
        });
    }

    // Sends on a worker thread, as services do; rethrows what the send threw.
    static Foundation::Data send(const Foundation::URLRequest& request) {
        return std::async(std::launch::async,
                          [&] { return VantraCore::VTNetworkManager::shared()->makeAPICall(request); })
            .get();
    }
    template <class T> static T sendDecoding(const Foundation::URLRequest& request) {
        return std::async(std::launch::async,
                          [&] { return VantraCore::VTNetworkManager::shared()->makeAPICall<T>(request); })
            .get();
    }

    TestSupport::TemporaryDirectory folder;
    TestSupport::TestServer server;
};

} // namespace NetworkTestSupport
