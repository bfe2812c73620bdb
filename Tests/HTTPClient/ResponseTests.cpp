/*
 * Checks what a caller gets once a response has arrived: the body, a decoded value, or an error
 * that names the cause. Each test sets an answer on the fixture's server, sends a request from a
 * worker thread and compares the outcome. Tables of cases cover validation, body buffers and
 * decoding failures. The last tests cover calls that must fail before anything is sent, and a
 * blocking call made on the main thread.
 */
#include "Foundation/Decoder.h"
#include "SessionFixture.h"

using namespace HTTPClientTesting;
using Reason = HTTPClient::Error::ValidationReason;

namespace {
struct Patient {
    std::string id;
    // May be absent from the JSON, whereas a missing id makes the decoder throw.
    std::optional<std::string> name;
    explicit Patient(const Foundation::Decoder& decoder)
        : id(decoder.decode<std::string>("id")), name(decoder.decodeIfPresent<std::string>("name")) {}
};
struct Bundle {
    // Decoded element by element through Patient, which is how an error path such as entry[1].id
    // comes to name both the index and the field.
    std::vector<Patient> entry;
    explicit Bundle(const Foundation::Decoder& decoder)
        : entry(decoder.decode<std::vector<Patient>>("entry")) {}
};
} // namespace

TEST_F(SessionFixture, ValidationOutcomes) {
    struct Case {
        std::string name, method;
        TestResponse answer;
        std::optional<std::string> accept;
        std::optional<Reason> reason; // nil: accepted
        // Set only where the failure is not a validation one. With a reason alone,
        // validationFailed is expected.
        std::optional<Error::Kind> kind = std::nullopt;
    };
    const Case cases[] = {
        {"ok", "GET", TestResponse::json(200, "{}"), std::nullopt, std::nullopt},
        {"noContent", "GET", TestResponse::text(204, "", ""), std::nullopt, std::nullopt},
        {"head", "HEAD", TestResponse::json(200, ""), std::nullopt, std::nullopt},
        {"emptyBody", "GET", TestResponse::json(200, ""), std::nullopt, std::nullopt,
         Error::Kind::serializationFailed},
        {"notFound", "GET", TestResponse::json(404, R"({"error":"gone"})"), std::nullopt,
         Reason::unacceptableStatusCode},
        {"serverError", "GET", TestResponse::json(503, "{}"), std::nullopt, Reason::unacceptableStatusCode},
        {"multipleChoices", "GET", TestResponse::json(300, "{}"), std::nullopt,
         Reason::unacceptableStatusCode},
        {"redirectForPost", "POST", TestResponse::redirect("/elsewhere"), std::nullopt,
         Reason::unacceptableStatusCode},
        {"fhirWanted", "GET", TestResponse::json(200, "{}"), "application/fhir+json",
         Reason::unacceptableContentType},
        {"wildcardSubtype", "GET", TestResponse::text(200, "hi", "text/plain; charset=utf-8"),
         "application/json, text/*", std::nullopt},
        {"parametersIgnored", "GET", TestResponse::text(200, "{}", "application/fhir+json;fhirVersion=4.0"),
         "application/fhir+json; q=1", std::nullopt},
        {"noTypeButAccept", "GET", TestResponse::text(200, "x", ""), "application/json",
         Reason::missingContentType},
        {"noTypeAnyAccepted", "GET", TestResponse::text(200, "x", ""), "*/*", std::nullopt},
        {"noTypeNoAccept", "GET", TestResponse::text(200, "x", ""), std::nullopt, std::nullopt},
        {"emptyBodySkipsTypeCheck", "GET", TestResponse::text(204, "", "text/html"), "application/json",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name is the path, so the answers do not replace one another.
        server.answer(c.method, "/" + c.name, c.answer);
        auto request = requestFor("/" + c.name, c.method);
        if (c.accept)
            request.setValue(*c.accept, "Accept");
        bool expectFailure = c.reason || c.kind;
        if (!expectFailure) {
            auto body = onWorker([&] { return session->request(request)->validate().responseData(); });
            EXPECT_EQ(body.toString(), c.answer.body);
            continue;
        }
        auto error = failureOf([&] { session->request(request)->validate().responseData(); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), c.kind.value_or(Error::Kind::validationFailed)) << error->what();
        // For emptyBody the expected reason is empty too: the response passed validation and
        // failed afterwards.
        EXPECT_EQ(error->validationReason(), c.reason);
        EXPECT_EQ(error->responseCode(), c.answer.status);
        if (c.reason) {
            // A validation error has to carry the server's body, so the caller can read details
            // such as {"error":"gone"}.
            EXPECT_EQ(error->responseBody().toString(), c.answer.body);
        }
    }
}

TEST_F(SessionFixture, WithoutValidationAnyStatusIsAnAnswer) {
    server.answer("GET", "/missing", TestResponse::json(404, R"({"a":1})"));
    auto request = session->request(requestFor("/missing"));
    // Without validate() a 404 is an ordinary answer, and its body is returned instead of an
    // error.
    EXPECT_EQ(onWorker([&] { return request->responseData(); }).toString(), R"({"a":1})");
    EXPECT_EQ(request->response()->statusCode(), 404);
    EXPECT_EQ(request->description(), "GET " + server.url("/missing") + " (404)");
}

TEST_F(SessionFixture, BodiesLeaveRoomForAParserToPadThemInPlace) {
    struct Case {
        std::size_t length;
        bool chunked;
    };
    // Sizes from one byte to 1 MiB, with the larger two repeated as chunked, where no
    // Content-Length tells the client how much to reserve.
    const Case cases[] = {{1, false},       {100, false},  {70000, false},
                          {1 << 20, false}, {70000, true}, {1 << 20, true}};
    int path = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + (c.chunked ? " chunked" : ""));
        const std::string name = "/body" + std::to_string(++path);
        TestResponse answer = TestResponse::text(200, std::string(c.length, 'b'), "text/plain");
        answer.chunked = c.chunked;
        server.answer("GET", name, answer);
        // Written on the worker and read here only after onWorker has waited for it, so they need
        // no lock.
        std::size_t count = 0, spare = 0;
        onWorker([&] {
            session->request(requestFor(name))
                ->run([&](Foundation::Data& body, const Foundation::HTTPURLResponse&) {
                    count = body.count();
                    // Measured inside the callback, on the very buffer that a parser would be
                    // handed. A copy made later could have a different capacity.
                    spare = body.bytes().capacity() - body.count();
                });
            return 0;
        });
        EXPECT_EQ(count, c.length);
        // A parser that pads in place writes past the last byte of the body; with less spare
        // capacity the buffer would have to be reallocated first.
        EXPECT_GE(spare, Foundation::Data::trailingRoom);
    }
}

TEST_F(SessionFixture, DecodesJSONOrNamesWhereItFailed) {
    server.answer("GET", "/bundle",
                  TestResponse::json(200, R"({"entry":[{"id":"1","name":"Ann"},{"id":"2"}]})"));
    auto bundle = onWorker(
        [&] { return session->request(requestFor("/bundle"))->validate().responseDecodable<Bundle>(); });
    ASSERT_EQ(bundle.entry.size(), 2u);
    EXPECT_EQ(bundle.entry[0].name, "Ann");
    EXPECT_EQ(bundle.entry[1].id, "2");

    struct Case {
        std::string name, body, codingPath;
    };
    // Indexes count from 0, so a second entry without an id gives entry[1].id. The last three
    // bodies are not valid JSON at all, so there is no place in the document to name and the path
    // is empty.
    const Case cases[] = {
        {"missingKey", R"({"entry":[{"id":"1"},{"name":"x"}]})", "entry[1].id"},
        {"wrongType", R"({"entry":[{"id":7}]})", "entry[0].id"},
        {"invalidJSON", R"({"entry":[)", ""},
        {"invalidUTF8", "{\"entry\":[{\"id\":\"\xff\"}]}", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer("GET", "/" + c.name, TestResponse::json(200, c.body));
        auto error = failureOf(
            [&] { session->request(requestFor("/" + c.name))->validate().responseDecodable<Bundle>(); });
        ASSERT_TRUE(error);
        // The kind is the same for every case; only the coding path tells a wrong field from an
        // unreadable body.
        EXPECT_EQ(error->kind(), Error::Kind::serializationFailed);
        EXPECT_EQ(error->codingPath(), c.codingPath) << error->what();
    }
}

TEST_F(SessionFixture, EmptyRequestFailsLocallyWithoutSending) {
    // An empty path gives a file URL, a scheme that the session must refuse to load.
    Foundation::URLRequest empty(Foundation::URL::fileURLWithPath(""));
    auto error = failureOf([&] { session->request(empty)->validate().responseData(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Error::Kind::transport);
    EXPECT_EQ(error->urlError()->code(), Foundation::URLError::Code::unsupportedURL);

    auto injected = requestFor("/x");
    // CR LF ends a header line, so this value would add a second field if it were written out as
    // it stands. The request has to fail in encoding instead.
    injected.setValue("a\r\nX-Injected: 1", "X-Note");
    error = failureOf([&] { session->request(injected)->responseData(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), Error::Kind::encodingFailed);
    EXPECT_EQ(server.requestCount(), 0u);
}

#ifndef NDEBUG
// Compiled only when NDEBUG is not defined, because the check it relies on is expected only in
// such builds.
TEST_F(SessionFixture, BlockingCallOnTheMainThreadStops) {
    // The threadsafe style runs the test binary afresh for the child process instead of only
    // forking, which matters in a process that already has other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Called directly rather than through onWorker, so that it blocks the main thread. The text
    // must match what the dying process writes to stderr.
    EXPECT_DEATH(session->request(requestFor("/x"))->responseData(), "must not block the main queue");
}
#endif
