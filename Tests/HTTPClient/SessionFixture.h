#pragma once
// A local server and a session against it, with helpers to run blocking calls on a worker
// thread (they must never run on the main thread) and to read the error they end with.

#include "Foundation/Task.h"
#include "Foundation/URLRequest.h"
#include "HTTPClient/Error.h"
#include "HTTPClient/Session.h"
#include "TestSupport/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace HTTPClientTesting {

using HTTPClient::Error;
using TestSupport::TestResponse;
using TestSupport::TestServer;

class SessionFixture : public ::testing::Test {
protected:
    // Declared first so it outlives the sessions' connections.
    TestServer server;
    std::shared_ptr<HTTPClient::Session> session = HTTPClient::Session::make();

    Foundation::URLRequest requestFor(std::string_view pathAndQuery,
                                      const std::string& method = "GET") const {
        Foundation::URLRequest request(*Foundation::URL::fromString(server.url(pathAndQuery)));
        request.setHTTPMethod(method);
        return request;
    }

    template <class F> static auto onWorker(F body) {
        return Foundation::Task<std::invoke_result_t<F>>::run(std::move(body)).value();
    }

    // The error `body` ends with on a worker thread; nil (and a test failure) when it succeeds.
    static std::optional<Error> failureOf(std::function<void()> body) {
        try {
            Foundation::Task<void>::run(std::move(body)).value();
        } catch (const Error& error) {
            return error;
        }
        ADD_FAILURE() << "expected an HTTPClient::Error";
        return std::nullopt;
    }

    // Waits (real time, briefly) until the session has nothing left on the wire.
    static bool settles(const HTTPClient::Session& session) {
        for (int i = 0; i < 500 && session.activeTransferCount() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return session.activeTransferCount() == 0;
    }
};

} // namespace HTTPClientTesting
