// Peers that break HTTP on purpose, on loopback: each call must end with the right typed error,
// within its time-out, without the client keeping what the peer pushes, and with nothing left
// running afterwards.

#include "HTTPClient/Request.h"
#include "SessionFixture.h"
#include "TestSupport/HeapWatch.h"
#include "TestSupport/RawServer.h"
#include "TestSupport/TestCertificates.h"

#include <zlib.h>

#include <chrono>

using namespace HTTPClientTesting;
using Code = Foundation::URLError::Code;
using TestSupport::RawConnection;
using TestSupport::RawServer;
using TestSupport::TestCertificates;

namespace {

// A hundredth of the 104857600 bytes that the first row announces, so a client that buffered such
// a body would far overshoot the heap bound.
constexpr std::size_t responseCap = 1024 * 1024;
// What the process may hold above the response cap while one call runs: curl's buffers, the
// servers' threads, the sanitizer's bookkeeping.
constexpr std::size_t heapAllowance = 16 * 1024 * 1024;

// The length is 65536, hexadecimal 10000, which the endless chunks row writes as its chunk size.
// Change one without the other and that row fails on broken framing instead of on the size limit.
const std::string zeros(64 * 1024, '\0');

// A gzip stream of zeros that never ends: each piece inflates a thousandfold.
std::function<std::string()> endlessGzip() {
    // std::function needs a copyable callable, so copies of the generator share one compressor and
    // continue the same gzip stream. The deleter frees zlib's internal state before the struct
    // itself.
    auto stream = std::shared_ptr<z_stream>(new z_stream{}, [](z_stream* s) {
        deflateEnd(s);
        delete s;
    });
    // Window bits of 15 plus 16 make zlib write a gzip header, as the row's Content-Encoding
    // promises.
    deflateInit2(stream.get(), Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    return [stream] {
        std::string out(64 * 1024, '\0');
        std::string input = zeros;
        for (int i = 0; i < 16; ++i) {
            stream->next_in = reinterpret_cast<Bytef*>(input.data());
            stream->avail_in = static_cast<uInt>(input.size());
            stream->next_out = reinterpret_cast<Bytef*>(out.data());
            stream->avail_out = static_cast<uInt>(out.size());
            // A sync flush pushes out what the compressor holds without ending the stream, so a
            // piece can be sent after each 64 KiB of zeros. Z_FINISH would close the stream and
            // end the bomb.
            deflate(stream.get(), Z_SYNC_FLUSH);
            if (out.size() - stream->avail_out > 0)
                return out.substr(0, out.size() - stream->avail_out);
        }
        return std::string();
    };
}

// The request is read first, so the answer does not overtake it. The head may also carry body
// bytes, as in the early close row, which sends 2 of its 100 promised bytes.
void answerHead(RawConnection& c, std::string_view head) {
    c.readRequestHead();
    c.write(head);
}

} // namespace

TEST_F(SessionFixture, HostileServersEndInTypedErrorsWithinBoundsAndLeaveNothingRunning) {
    struct Row {
        const char* name;
        // The trailing fields have defaults, so a row spells out only what differs; reaching the
        // method means repeating the time-out and scheme before it. An empty code means that the
        // error's URLError is not examined.
        RawServer::Handler peer;
        Error::Kind kind;
        std::optional<Code> code;
        Foundation::TimeInterval timeout = 10;
        std::string scheme = "http";
        std::string method = "GET";
    };
    // The handler keeps the head as a view, not a copy, so callers must pass text that outlives
    // the peer. The string literals in the rows do.
    auto forever = [](std::string_view head, std::function<std::string()> next) {
        return [head, next](RawConnection& c) {
            answerHead(c, head);
            c.writeForever(next);
        };
    };
    auto zeroPieces = [] { return zeros; };
    const Row rows[] = {
        {"100 MB with its length",
         forever("HTTP/1.1 200 OK\r\nContent-Length: 104857600\r\n\r\n", zeroPieces), Error::Kind::transport,
         Code::dataLengthExceedsMaximum},
        {"100 MB until close", forever("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", zeroPieces),
         Error::Kind::transport, Code::dataLengthExceedsMaximum},
        {"endless chunks",
         forever("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                 [] { return "10000\r\n" + zeros + "\r\n"; }),
         Error::Kind::transport, Code::dataLengthExceedsMaximum},
        {"gzip bomb",
         forever("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nConnection: close\r\n\r\n", endlessGzip()),
         Error::Kind::transport, Code::dataLengthExceedsMaximum},
        {"endless header lines",
         forever("HTTP/1.1 200 OK\r\n",
                 [] { return std::string("X-Filler: ") + std::string(1000, 'a') + "\r\n"; }),
         Error::Kind::transport, Code::badServerResponse},
        {"slow status line",
         [](RawConnection& c) {
             c.readRequestHead();
             // Bytes keep trickling in, yet the row expects a timeout: progress must not extend
             // the request's 1 s.
             c.writeSlowly("HTTP/1.1 200 OK\r\n", 0.2);
         },
         Error::Kind::timeout, Code::timedOut, 1},
        {"slow body",
         [](RawConnection& c) {
             answerHead(c, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
             c.writeSlowly(std::string(100, 'x'), 0.2);
         },
         Error::Kind::timeout, Code::timedOut, 1},
        {"reset", [](RawConnection& c) { c.readRequestHead(), c.reset(); }, Error::Kind::transport,
         Code::networkConnectionLost},
        {"early close",
         [](RawConnection& c) { answerHead(c, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{}"); },
         Error::Kind::transport, Code::networkConnectionLost},
        {"HTTP/0.9 garbage", [](RawConnection& c) { answerHead(c, "garbage without a status line\r\n\r\n"); },
         Error::Kind::transport, Code::badServerResponse},
        {"status 999",
         [](RawConnection& c) { answerHead(c, "HTTP/1.1 999 Odd\r\nContent-Length: 2\r\n\r\n{}"); },
         Error::Kind::validationFailed, std::nullopt},
        {"redirect loop",
         [](RawConnection& c) {
             // Answers every request that arrives on the connection, and the empty body lets the
             // client reuse it for the next hop. The loop ends once no further request head can be
             // read.
             while (!c.readRequestHead().empty())
                 c.write("HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n");
         },
         Error::Kind::transport, Code::httpTooManyRedirects},
        {"redirect to a file",
         [](RawConnection& c) {
             answerHead(c, "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n");
         },
         Error::Kind::transport, Code::unsupportedURL},
        {"redirect of a POST",
         [](RawConnection& c) {
             // The client must not follow this. The 302 itself becomes the response, and
             // validation then rejects its status.
             answerHead(c, "HTTP/1.1 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 0\r\n\r\n");
         },
         Error::Kind::validationFailed, std::nullopt, 10, "http", "POST"},
        {"TLS to a plain HTTP peer",
         [](RawConnection& c) {
             // Written without reading anything, since the client opens with a TLS handshake
             // rather than an HTTP request. Holding the connection open afterwards makes the plain
             // text, not a close, the cause of the failure.
             c.write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
             c.holdOpen();
         },
         Error::Kind::transport, Code::secureConnectionFailed, 30, "https"},
        {"TLS to a plain peer that says nothing", [](RawConnection& c) { c.holdOpen(); },
         Error::Kind::timeout, Code::timedOut, 30, "https"},
    };

#if defined(__SANITIZE_ADDRESS__)
    // Without this, a sanitizer build lacking heap figures would skip the memory check below and
    // still pass.
    ASSERT_TRUE(TestSupport::HeapWatch::supported());
#endif
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new peer and session for each row, so that no pooled connection or running transfer
        // carries over from the row before.
        RawServer peer(row.peer);
        HTTPClient::SessionConfiguration configuration;
        configuration.maximumResponseSize = responseCap;
        configuration.timeoutIntervalForConnect = 1; // the TLS row ends here, well before its 30 s
        configuration.additionalCertificateAuthorityFile = TestServer::certificateAuthorityFile();
        auto hostile = HTTPClient::Session::make(configuration);
        Foundation::URLRequest request(*Foundation::URL::fromString(peer.url("/hostile", row.scheme)));
        request.setHTTPMethod(row.method);
        request.setTimeoutInterval(row.timeout);

        TestSupport::HeapWatch::resetPeak();
        // Taken after the peer and session exist, so their memory is not charged to the call.
        const std::size_t heldBefore = TestSupport::HeapWatch::currentBytes();
        const auto started = std::chrono::steady_clock::now();
        auto error = failureOf([&] { hostile->request(request)->validate().responseData(); });
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), row.kind) << error->what();
        if (row.code) {
            ASSERT_TRUE(error->urlError()) << error->what();
            EXPECT_EQ(error->urlError()->code(), *row.code) << error->urlError()->detail();
        }
        // Https rows stall or fail in the handshake, so the 1 s connect limit binds them, not
        // their 30 s. With 2 s of slack they must end within 3 s, and a plain row with the default
        // time-out within 12 s.
        const double bound = row.scheme == "https" ? configuration.timeoutIntervalForConnect : row.timeout;
        EXPECT_LT(took, bound + 2);
        if (TestSupport::HeapWatch::supported()) {
            // The limit comes to 17 MiB above the baseline.
            EXPECT_LT(TestSupport::HeapWatch::peakBytes() - heldBefore, responseCap + heapAllowance);
        }
        // Read at once, without waiting for the session to settle: the transfer must be gone by
        // the time the error is reported.
        EXPECT_EQ(hostile->activeTransferCount(), 0u);
    }
}

TEST_F(SessionFixture, CertificatesThatDoNotProveTheHostAreRefused) {
    using Flaw = TestCertificates::Flaw;
    const std::pair<Flaw, Code> rows[] = {
        {Flaw::wrongHost, Code::serverCertificateUntrusted},
        {Flaw::selfSigned, Code::serverCertificateHasUnknownRoot},
        {Flaw::expired, Code::serverCertificateHasBadDate},
    };
    HTTPClient::SessionConfiguration configuration;
    // The test authority is supplied, so the wrong host and expired rows must fail for their own
    // flaw and not for an unknown root.
    configuration.additionalCertificateAuthorityFile = TestServer::certificateAuthorityFile();
    for (const auto& [flaw, code] : rows) {
        SCOPED_TRACE(static_cast<int>(flaw));
        TestServer flawed(TestCertificates::flawed(flaw));
        flawed.answer("GET", "/", TestResponse::json(200, "{}"));
        auto client = HTTPClient::Session::make(configuration);
        Foundation::URLRequest request(*Foundation::URL::fromString(flawed.url("/")));
        // No validate() here: the refusal has to come from the connection itself, not from a check
        // on the response.
        auto error = failureOf([&] { client->request(request)->responseData(); });
        ASSERT_TRUE(error && error->urlError());
        EXPECT_EQ(error->urlError()->code(), code) << error->urlError()->detail();
        // The refusal must precede the request, so that nothing of it reaches a server that has
        // not proved its identity.
        EXPECT_EQ(flawed.requestCount(), 0u);
    }
}
