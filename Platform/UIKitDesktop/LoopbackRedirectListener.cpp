#include "UIKitDesktop/LoopbackRedirectListener.h"

#include "Foundation/Concurrency/Mutex.h"
#include "Foundation/DispatchQueue.h"
#include "OSLog/Logger.h"

#include <arpa/inet.h>
#include <chrono>
#include <httplib.h>
#include <list>
#include <thread>

namespace UIKitDesktop {

namespace {
const OSLog::Logger listenerLog("UIKitDesktop", "redirect");

constexpr const char* returnPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Signed in</title></head>"
    "<body><p>You can close this tab and return to the app.</p></body></html>";
constexpr const char* deniedPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Access denied</title></head>"
    "<body><p>Access denied. You can close this tab and return to the app.</p></body></html>";
constexpr const char* notFoundPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Not found</title></head>"
    "<body><p>Nothing here.</p></body></html>";

// The whole 127.0.0.0/8 block is loopback; the listener binds the very address the URI names.
std::optional<std::string> bindAddress(const std::string& host) {
    if (host == "localhost")
        return "127.0.0.1";
    in_addr address{};
    if (::inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127)
        return host;
    if (host == "::1" || host == "[::1]")
        return "::1";
    return std::nullopt;
}
// Each connection on a thread of its own, so idle or slow connections (a port scan, a stalled
// browser tab) cannot hold back the one that carries the redirect. Finished threads are joined
// as new connections come, the rest when the server stops.
class ConnectionThreads : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> work) override {
        Foundation::MutexLock lock(mutex_);
        reapFinished();
        auto& entry = threads_.emplace_back();
        entry.thread = std::thread([this, &entry, work = std::move(work)] {
            work();
            Foundation::MutexLock lock(mutex_);
            entry.finished = true;
        });
    }
    void shutdown() override {
        std::list<Entry> threads;
        {
            Foundation::MutexLock lock(mutex_);
            threads.swap(threads_);
        }
        for (auto& entry : threads)
            entry.thread.join();
    }

private:
    struct Entry {
        std::thread thread;
        bool finished = false; // under mutex_, like the list
    };
    void reapFinished() VT_REQUIRES(mutex_) {
        for (auto it = threads_.begin(); it != threads_.end();) {
            if (it->finished) {
                it->thread.join();
                it = threads_.erase(it);
            } else {
                ++it;
            }
        }
    }
    Foundation::Mutex mutex_;
    std::list<Entry> threads_ VT_GUARDED_BY(mutex_);
};

// A browser sends its request at once; a connection silent for longer is dropped.
constexpr time_t readTimeoutSeconds = 2;

} // namespace

struct LoopbackRedirectListener::State {
    httplib::Server server;
    std::thread thread;
    std::string scheme, host, path;
    int port = 0;
};

LoopbackRedirectListener::LoopbackRedirectListener(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<LoopbackRedirectListener> LoopbackRedirectListener::start(const Foundation::URL& redirectURI,
                                                                          Handler handler) {
    const auto host = redirectURI.host();
    if (redirectURI.scheme() != std::optional<std::string>("http") || !host)
        return nullptr;
    const auto address = bindAddress(*host);
    if (!address)
        return nullptr;
    auto state = std::make_unique<State>();
    state->scheme = "http";
    state->host = *host;
    state->path = redirectURI.path().empty() ? "/" : redirectURI.path();
    if (*address == "::1")
        state->server.set_address_family(AF_INET6);
    // Exclusive: the library's default SO_REUSEPORT would let a second copy of the app share it.
    state->server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    state->server.new_task_queue = [] { return new ConnectionThreads(); };
    state->server.set_read_timeout(readTimeoutSeconds, 0);
    // The library waits this long for a connection's first bytes (5 s unless set), and stopping
    // waits for it while a connection is open and silent.
    state->server.set_keep_alive_timeout(readTimeoutSeconds);
    state->server.set_keep_alive_max_count(1); // one request per connection: nothing lingers
    State* s = state.get();
    state->server.Get(".*", [s, handler](const httplib::Request& request, httplib::Response& response) {
        // Only the configured path carries a redirect; anything else is answered and dropped.
        if (request.path != s->path) {
            response.status = 404;
            response.set_content(notFoundPage, "text/html; charset=utf-8");
            return;
        }
        response.set_header("Cache-Control", "no-store");
        // A redirect that carries an OAuth error (the patient chose Deny) signed nobody in.
        response.set_content(request.has_param("error") ? deniedPage : returnPage,
                             "text/html; charset=utf-8");
        const std::string authority =
            s->host.find(':') != std::string::npos && s->host.front() != '[' ? "[" + s->host + "]" : s->host;
        const auto url = Foundation::URL::fromString(s->scheme + "://" + authority + ":" +
                                                     std::to_string(s->port) + request.target);
        if (!url) {
            listenerLog.error("Ignored a redirect that is not a valid URL");
            return;
        }
        Foundation::DispatchQueue::main().async([handler, url = *url] { handler(url); });
    });
    const int requested = redirectURI.port().value_or(0);
    if (requested > 0) {
        if (!state->server.bind_to_port(*address, requested))
            return nullptr;
        state->port = requested;
    } else {
        state->port = state->server.bind_to_any_port(*address);
        if (state->port <= 0)
            return nullptr;
    }
    state->thread = std::thread([s] { s->server.listen_after_bind(); });
    return std::make_unique<LoopbackRedirectListener>(std::move(state));
}

LoopbackRedirectListener::~LoopbackRedirectListener() {
    stop();
}

int LoopbackRedirectListener::port() const {
    return state_->port;
}

std::string LoopbackRedirectListener::redirectURI() const {
    return state_->scheme + "://" + state_->host + ":" + std::to_string(state_->port) + state_->path;
}

void LoopbackRedirectListener::stop() {
    if (!state_ || !state_->thread.joinable())
        return;
    // A stop before the server thread has started listening would be lost.
    for (int i = 0; i < 1000 && !state_->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    state_->server.stop();
    state_->thread.join();
}

} // namespace UIKitDesktop
