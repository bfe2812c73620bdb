/*
 * Sends one GET through a default session to a local server and expects the JSON body back
 * unchanged; the request runs inside a task whose value() returns the result.
 */
#include "Foundation/Task.h"
#include "HTTPClient/Session.h"
#include "TestSupport/TestServer.h"

#include <gtest/gtest.h>

TEST(Smoke, Get) {
    TestSupport::TestServer server;
    server.answer("GET", "/a", TestSupport::TestResponse::json(200, R"({"a":1})"));
    auto session = HTTPClient::Session::make();
    auto task = Foundation::Task<std::string>::run([&] {
        return session->request(Foundation::URLRequest(*Foundation::URL::fromString(server.url("/a"))))
            ->validate()
            .responseData()
            .toString();
    });
    EXPECT_EQ(task.value(), R"({"a":1})");
}
