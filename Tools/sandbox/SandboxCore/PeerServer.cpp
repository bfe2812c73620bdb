#include "SandboxCore/PeerServer.h"

#include "SandboxCore/FHIRSupport.h"

#include "Foundation/PercentEncoding.h"
#include "OSLog/Logger.h"

#include <chrono>
#include <httplib.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>

namespace Sandbox {
namespace {

// Large enough for any body the app sends (a booking is a few kilobytes).
constexpr size_t maximumBodyBytes = 1 << 20;
// Enough for the test suite and a tour of the app at once: an idle keep-alive connection holds
// a worker until its short timeout, so the workers outnumber the clients expected at once.
constexpr size_t workerThreads = 64;
constexpr time_t keepAliveSeconds = 1;
// Connections waiting for accept() while every worker is busy (cpp-httplib listens with 5).
constexpr int listenBacklog = 128;

std::vector<std::string> splitPath(const std::string& path) {
    return FHIRSupport::splitList(path, '/');
}

// The decoded query of the request target; nothing when it holds a bad escape.
std::optional<std::vector<std::pair<std::string, std::string>>> parseQuery(const std::string& target) {
    std::vector<std::pair<std::string, std::string>> items;
    size_t mark = target.find('?');
    if (mark == std::string::npos)
        return items;
    std::string query = target.substr(mark + 1);
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        std::string pair = query.substr(start, end - start);
        start = end + 1;
        if (pair.empty())
            continue;
        size_t equals = pair.find('=');
        auto name = Foundation::removingPercentEncoding(pair.substr(0, equals));
        auto value =
            Foundation::removingPercentEncoding(equals == std::string::npos ? "" : pair.substr(equals + 1));
        if (!name || !value)
            return std::nullopt;
        items.emplace_back(std::move(*name), std::move(*value));
    }
    return items;
}

struct Route {
    std::string method;
    std::vector<std::string> pattern;
    PeerServer::Handler handler;

    bool matches(const std::vector<std::string>& pieces, std::map<std::string, std::string>& captured) const {
        if (pieces.size() != pattern.size())
            return false;
        std::map<std::string, std::string> values;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const auto& part = pattern[i];
            if (part.size() > 2 && part.front() == '{' && part.back() == '}')
                values[part.substr(1, part.size() - 2)] = pieces[i];
            else if (part != pieces[i])
                return false;
        }
        captured = std::move(values);
        return true;
    }
};

} // namespace

struct PeerServer::Impl {
    Settings settings;
    ErrorMaker errors;
    std::vector<Route> routes;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    OSLog::Logger logger;

    Impl(Settings s, ErrorMaker e)
        : settings(std::move(s)), errors(std::move(e)), logger("VantraSandbox", settings.name) {}

    PeerResponse dispatch(PeerRequest& request) const {
        auto pieces = splitPath(request.path);
        bool pathKnown = false;
        std::string allowed;
        for (const auto& route : routes) {
            std::map<std::string, std::string> captured;
            if (!route.matches(pieces, captured))
                continue;
            if (route.method == request.method) {
                request.pathParameters = std::move(captured);
                return route.handler(request);
            }
            pathKnown = true;
            allowed += (allowed.empty() ? "" : ", ") + route.method;
        }
        if (pathKnown) {
            auto response = errors(405, "The method " + request.method + " is not allowed here.");
            response.withHeader("Allow", allowed);
            return response;
        }
        return errors(404, "Nothing is served at " + request.path + ".");
    }

    PeerResponse answer(const httplib::Request& raw) const {
        PeerRequest request;
        auto response = answer(raw, request);
        if (settings.record)
            settings.record->add(settings.name, request, raw.target, response.status);
        return response;
    }

    PeerResponse answer(const httplib::Request& raw, PeerRequest& request) const {
        request.method = raw.method;
        request.path = raw.path;
        request.body = raw.body;
        request.remoteAddress = raw.remote_addr;
        for (const auto& [name, value] : raw.headers)
            request.headers.emplace_back(name, value);
        auto query = parseQuery(raw.target);
        if (!query)
            return errors(400, "The query holds an invalid percent escape.");
        request.query = std::move(*query);

        if (settings.latency > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(settings.latency));
        auto fault = settings.faults ? settings.faults->take(request.method, request.path) : std::nullopt;
        if (!fault)
            return handle(request);
        if (fault->onArrival)
            fault->onArrival();
        if (!fault->afterHandling && !fault->body)
            return errors(fault->status, "Answered with an armed status.");
        auto response = fault->afterHandling ? handle(request) : PeerResponse{};
        if (fault->body) {
            response.status = fault->status;
            response.contentType = fault->contentType;
            response.body = *fault->body;
            response.headers.clear();
        }
        return response;
    }

    PeerResponse handle(PeerRequest& request) const {
        try {
            return dispatch(request);
        } catch (const std::exception& error) {
            logger.error("%{public}s %{public}s failed: %{public}s",
                         {request.method, request.path, error.what()});
            return errors(500, "The server could not handle the request.");
        } catch (...) {
            return errors(500, "The server could not handle the request.");
        }
    }

    static void write(const PeerResponse& response, httplib::Response& out) {
        out.status = response.status;
        for (const auto& [name, value] : response.headers)
            out.set_header(name, value);
        if (!response.body.empty() || !response.contentType.empty())
            out.set_content(response.body,
                            response.contentType.empty() ? "text/plain" : response.contentType);
    }
};

PeerServer::PeerServer(Settings settings, ErrorMaker errors)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(errors))) {}

PeerServer::~PeerServer() {
    stop();
}

void PeerServer::route(const std::string& method, const std::string& pattern, Handler handler) {
    impl_->routes.push_back(Route{method, splitPath(pattern), std::move(handler)});
}

void PeerServer::bind(X509* certificate, EVP_PKEY* key) {
    auto server = std::make_unique<httplib::SSLServer>(certificate, key);
    if (!server->is_valid())
        throw std::runtime_error("the TLS context for " + impl_->settings.name + " could not be made");
    server->new_task_queue = [] { return new httplib::ThreadPool(workerThreads); };
    server->set_payload_max_length(maximumBodyBytes);
    server->set_read_timeout(10);
    server->set_keep_alive_max_count(100);
    server->set_keep_alive_timeout(keepAliveSeconds);
    // Answers go out at once: with Nagle's algorithm each small answer on a kept connection
    // waited about 40 ms for the client's delayed acknowledgement.
    server->set_tcp_nodelay(true);
    // SO_REUSEADDR only (restarts need no wait for TIME_WAIT); the library's default SO_REUSEPORT
    // would let a second sandbox share the port and the kernel split connections between the two.
    // The listening socket is kept as it is made, so its backlog can be raised once bound.
    auto listening = std::make_shared<int>(-1);
    server->set_socket_options([listening](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        *listening = sock;
    });

    Impl* impl = impl_.get();
    auto handle = [impl](const httplib::Request& request, httplib::Response& response) {
        Impl::write(impl->answer(request), response);
    };
    for (const char* pattern : {"/.*", "/"}) {
        server->Get(pattern, handle);
        server->Post(pattern, handle);
        server->Put(pattern, handle);
        server->Delete(pattern, handle);
        server->Patch(pattern, handle);
        server->Options(pattern, handle);
    }
    // Requests the HTTP layer itself refuses (too large, malformed) still get the peer's error shape.
    server->set_error_handler(
        httplib::Server::HandlerWithResponse([impl](const httplib::Request&, httplib::Response& response) {
            if (response.body.empty())
                Impl::write(impl->errors(response.status, "The request could not be read."), response);
            return httplib::Server::HandlerResponse::Handled;
        }));
    server->set_logger([impl](const httplib::Request& request, const httplib::Response& response) {
        impl->logger.info("%{public}s %{public}s %{public}s %d",
                          {impl->settings.name, request.method, request.path, response.status});
    });

    const auto& address = impl_->settings.address;
    int port = impl_->settings.port;
    if (port == 0)
        port = server->bind_to_any_port(address);
    else if (!server->bind_to_port(address, port))
        port = -1;
    if (port <= 0)
        throw AddressInUse(address, impl_->settings.port,
                           "cannot listen on " + address + ":" + std::to_string(impl_->settings.port) +
                               " for " + impl_->settings.name);
    // listen() again on a listening socket only changes its backlog.
    if (*listening >= 0)
        ::listen(*listening, listenBacklog);
    impl_->port = port;
    impl_->server = std::move(server);
}

void PeerServer::listen() {
    if (!impl_->server || impl_->thread.joinable())
        return;
    auto* raw = impl_->server.get();
    impl_->thread = std::thread([raw] { raw->listen_after_bind(); });
    // This cpp-httplib has no wait_until_ready(): a stop() before the loop runs would be lost
    // and leave the thread in accept() for good, so wait (boundedly) until it runs.
    for (int i = 0; i < 5000 && !raw->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void PeerServer::stop() {
    if (!impl_->server)
        return;
    impl_->server->stop();
    if (impl_->thread.joinable())
        impl_->thread.join();
    impl_->server.reset();
}

const std::string& PeerServer::name() const {
    return impl_->settings.name;
}

const std::string& PeerServer::address() const {
    return impl_->settings.address;
}

int PeerServer::port() const {
    return impl_->port;
}

std::string PeerServer::origin() const {
    return "https://" + impl_->settings.address + ":" + std::to_string(impl_->port);
}

} // namespace Sandbox
