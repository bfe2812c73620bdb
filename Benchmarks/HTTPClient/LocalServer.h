#pragma once
// A cpp-httplib server on 127.0.0.1 for the HTTP benchmarks: GET /<tag>/patient answers a small
// Patient, and the server counts the connections it accepted for each one-letter tag, so each
// client asks with a tag of its own and the figures say how many connections it opened.

#include <httplib.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>

namespace HTTPClientBenchmarks {

class LocalServer {
public:
    // One server thread per open connection: with fewer, later connections wait for a free one.
    explicit LocalServer(int threads = 64) {
        server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        server_.set_keep_alive_max_count(1000000);
        server_.set_tcp_nodelay(true);
        server_.Get(R"(/(\w)/patient)", [this](const httplib::Request& request, httplib::Response& response) {
            noteConnection(request);
            response.set_content(R"({"resourceType":"Patient","id":"7","active":true})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~LocalServer() {
        server_.stop();
        thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // `tag` is a letter or digit.
    std::string url(char tag) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + tag + "/patient";
    }
    int connections(char tag) const { return connections_[static_cast<unsigned char>(tag)].load(); }

private:
    // A server thread serves one connection at a time, to its end: a request from another
    // client port than the thread's last one came on a new connection.
    void noteConnection(const httplib::Request& request) {
        thread_local int lastPort = -1;
        if (request.remote_port == lastPort)
            return;
        lastPort = request.remote_port;
        ++connections_[static_cast<unsigned char>(request.matches[1].str().at(0))];
    }

    std::array<std::atomic<int>, 128> connections_{};
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace HTTPClientBenchmarks
