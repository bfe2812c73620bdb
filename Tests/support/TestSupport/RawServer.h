#pragma once
// A TCP server on 127.0.0.1 that answers with whatever bytes a test writes: for peers that break
// HTTP on purpose (garbage, endless or slow answers, resets). Each connection runs the test's
// handler on a thread of its own; stop() (or the destructor) ends every connection and joins.
//
//     TestSupport::RawServer server([](RawConnection& c) {
//         c.readRequestHead();
//         c.write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
//     });
//     auto url = server.url("/");

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace TestSupport {

class RawConnection {
public:
    explicit RawConnection(int socket, const std::atomic<bool>& stopping)
        : socket_(socket), stopping_(stopping) {}

    // Reads until the blank line that ends a request head (or the peer stops sending); the text read.
    std::string readRequestHead();
    // False once the peer has gone or the server is stopping.
    bool write(std::string_view bytes);
    // Writes `bytes` one at a time, `pause` seconds (real time) apart.
    bool writeSlowly(std::string_view bytes, double pause);
    // Calls `next` for each piece and writes it until the peer goes or the server stops.
    void writeForever(const std::function<std::string()>& next);
    // Waits until the peer closes or the server stops, without sending anything.
    void holdOpen();
    // Ends the connection with a TCP reset instead of an orderly close.
    void reset();
    bool stopping() const { return stopping_.load(); }

private:
    int socket_;
    const std::atomic<bool>& stopping_;
};

class RawServer {
public:
    using Handler = std::function<void(RawConnection&)>;

    explicit RawServer(Handler handler);
    ~RawServer();
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port><pathAndQuery>" (or https://, for a TLS client meeting this plain peer).
    std::string url(std::string_view pathAndQuery, std::string_view scheme = "http") const;
    std::size_t connectionCount() const;
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace TestSupport
