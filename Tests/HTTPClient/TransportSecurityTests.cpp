// Where requests may go: https stays https through redirects, plain http only to this machine,
// credentials only to the origin they were given for, and no proxy between us and ourselves.

#include "HTTPClient/Request.h"
#include "SessionFixture.h"
#include "TestSupport/RawServer.h"
#include "TestSupport/ScopedEnvironmentVariable.h"

using namespace HTTPClientTesting;
using Code = Foundation::URLError::Code;

TEST_F(SessionFixture, RedirectsKeepHttpsAndPlainHttpStaysOnThisMachine) {
    TestServer secure(TestServer::Scheme::https), secureOther(TestServer::Scheme::https), plainOther;
    HTTPClient::SessionConfiguration configuration;
    configuration.additionalCertificateAuthorityFile = TestServer::certificateAuthorityFile();
    auto client = HTTPClient::Session::make(configuration);
    for (TestServer* target : {&server, &secureOther, &plainOther})
        target->answer("GET", "/landed", TestResponse::json(200, R"({"landed":true})"));

    struct Row {
        const char* name;
        TestServer& from;
        std::string location;
        TestServer* target; // where the redirect points, when it is one of ours
        std::optional<Code> refused;
    };
    const Row rows[] = {
        {"https to https", secure, secureOther.url("/landed"), &secureOther, std::nullopt},
        {"https to plain http", secure, server.url("/landed"), &server,
         Code::appTransportSecurityRequiresSecureConnection},
        {"loopback http to loopback http", server, plainOther.url("/landed"), &plainOther, std::nullopt},
        {"loopback http to another machine", server, "http://example.invalid/landed", nullptr,
         Code::appTransportSecurityRequiresSecureConnection},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.from.answer("GET", "/moved", TestResponse::redirect(row.location));
        const std::size_t before = row.target ? row.target->requestCount("/landed") : 0;
        Foundation::URLRequest request(*Foundation::URL::fromString(row.from.url("/moved")));
        request.setValue("Bearer secret", "Authorization");
        auto call = client->request(request);
        if (row.refused) {
            auto error = failureOf([&] { call->validate().responseData(); });
            ASSERT_TRUE(error && error->urlError());
            EXPECT_EQ(error->kind(), Error::Kind::transport);
            EXPECT_EQ(error->urlError()->code(), *row.refused) << error->urlError()->detail();
            if (row.target) {
                EXPECT_EQ(row.target->requestCount("/landed"), before); // nothing went there
            }
        } else {
            EXPECT_EQ(onWorker([&] { return call->validate().responseData(); }).toString(),
                      R"({"landed":true})");
            EXPECT_EQ(call->response()->url().absoluteString(), row.location);
            EXPECT_EQ(call->allMetrics().at(0).redirectCount, 1);
            ASSERT_EQ(row.target->requestCount("/landed"), before + 1);
            // Another origin: the credentials stayed behind.
            EXPECT_FALSE(row.target->requests().back().header("Authorization"));
        }
        EXPECT_EQ(row.from.requests().back().header("Authorization"), "Bearer secret");
    }

    // A same-origin redirect keeps the credentials.
    server.answer("GET", "/here", TestResponse::redirect("/landed"));
    Foundation::URLRequest request(*Foundation::URL::fromString(server.url("/here")));
    request.setValue("Bearer secret", "Authorization");
    onWorker([&] { return client->request(request)->validate().responseData(); });
    EXPECT_EQ(server.requests().back().header("Authorization"), "Bearer secret");

    // Plain http to another machine is refused before anything is looked up or sent.
    auto direct = failureOf([&] {
        client->request(Foundation::URLRequest(*Foundation::URL::fromString("http://example.invalid/x")))
            ->responseData();
    });
    ASSERT_TRUE(direct && direct->urlError());
    EXPECT_EQ(direct->urlError()->code(), Code::appTransportSecurityRequiresSecureConnection);
}

TEST_F(SessionFixture, ProxiesFromTheEnvironmentNeverCarryRequestsToThisMachine) {
    // The proxy only records who came; a request for another host arrives as a CONNECT.
    std::mutex mutex;
    std::vector<std::string> proxied;
    TestSupport::RawServer proxy([&](TestSupport::RawConnection& connection) {
        auto head = connection.readRequestHead();
        {
            std::lock_guard lock(mutex);
            proxied.push_back(head.substr(0, head.find("\r\n")));
        }
        connection.write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    });
    TestSupport::ScopedEnvironmentVariable httpProxy("http_proxy", proxy.url(""));
    TestSupport::ScopedEnvironmentVariable httpsProxy("https_proxy", proxy.url(""));
    TestSupport::ScopedEnvironmentVariable allProxy("ALL_PROXY", proxy.url(""));
    server.answer("GET", "/direct", TestResponse::json(200, "{}"));
    auto client = HTTPClient::Session::make();

    auto direct = [&](const std::string& host) {
        SCOPED_TRACE(host);
        const std::string url = "http://" + host + ":" + std::to_string(server.port()) + "/direct";
        onWorker([&] {
            return client->request(Foundation::URLRequest(*Foundation::URL::fromString(url)))
                ->validate()
                .responseData();
        });
    };
    direct("127.0.0.1");
    direct("localhost");
    EXPECT_EQ(server.requestCount("/direct"), 2u);
    EXPECT_EQ(proxy.connectionCount(), 0u);

    // Other hosts still go through the proxy (which refuses them here): nothing is resolved locally.
    failureOf([&] {
        client->request(Foundation::URLRequest(*Foundation::URL::fromString("https://example.invalid/x")))
            ->responseData();
    });
    // And after one of them, this machine is reached directly again.
    direct("127.0.0.1");
    EXPECT_EQ(server.requestCount("/direct"), 3u);
    std::lock_guard lock(mutex);
    ASSERT_EQ(proxied.size(), 1u);
    EXPECT_EQ(proxied[0], "CONNECT example.invalid:443 HTTP/1.1");
}
