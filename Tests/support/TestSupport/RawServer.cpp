/*
 * A TCP server on the loopback address that leaves every byte of the answer to the test's handler.
 * One thread accepts connections and gives each its own thread, which runs the handler and then
 * closes the socket. Blocking waits are cut into short polls, so that all loops notice the
 * stopping flag soon after stop() sets it. stop() then joins the acceptor and the connection
 * threads.
 */
#include "TestSupport/RawServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace TestSupport {
namespace {

// Waits up to 50 ms for `events` on `socket`; the caller checks for stopping between waits.
bool ready(int socket, short events) {
    pollfd entry{socket, events, 0};
    // An error or hang-up also counts as ready; the recv or send that follows then reports it.
    return ::poll(&entry, 1, 50) > 0;
}

} // namespace

std::string RawConnection::readRequestHead() {
    std::string head;
    char buffer[4096];
    // The result may hold bytes beyond the blank line, or only part of a head when the peer closes
    // or the server stops first.
    while (!stopping() && head.find("\r\n\r\n") == std::string::npos) {
        if (!ready(socket_, POLLIN))
            continue;
        const ssize_t count = ::recv(socket_, buffer, sizeof buffer, 0);
        if (count <= 0)
            break;
        head.append(buffer, static_cast<std::size_t>(count));
    }
    return head;
}

bool RawConnection::write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (stopping())
            return false;
        if (!ready(socket_, POLLOUT))
            continue;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the process. send may take only part of the bytes, so the loop goes on
        // with the rest.
        const ssize_t count = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool RawConnection::writeSlowly(std::string_view bytes, double pause) {
    for (char c : bytes) {
        if (!write(std::string_view(&c, 1)))
            return false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(pause);
        // The pause is slept in small steps so that stopping cuts it short; the write of the next
        // byte then returns false.
        while (!stopping() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void RawConnection::writeForever(const std::function<std::string()>& next) {
    // `next` must not keep returning empty strings: writing nothing succeeds without a look at the
    // stopping flag, so the loop would not end.
    while (write(next())) {
    }
}

void RawConnection::holdOpen() {
    char buffer[4096];
    while (!stopping()) {
        if (!ready(socket_, POLLIN))
            continue;
        // What the peer sends is read and dropped; zero means it closed its side.
        if (::recv(socket_, buffer, sizeof buffer, 0) <= 0)
            return;
    }
}

void RawConnection::reset() {
    // Lingering with a zero timeout makes the later close, after the handler returns, drop unsent
    // data and send a reset instead of an orderly end.
    linger option{1, 0};
    ::setsockopt(socket_, SOL_SOCKET, SO_LINGER, &option, sizeof option);
    ::shutdown(socket_, SHUT_RD);
}

struct RawServer::Impl {
    Handler handler;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread acceptor;
    mutable std::mutex mutex;
    std::vector<std::thread> connections;
    std::size_t accepted = 0;

    void acceptLoop() {
        while (!stopping) {
            if (!ready(listener, POLLIN))
                continue;
            const int socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (socket < 0)
                continue;
            // The mutex guards the count and the thread list, which connectionCount() and stop()
            // use from other threads.
            std::lock_guard lock(mutex);
            ++accepted;
            connections.emplace_back([this, socket] {
                RawConnection connection(socket, stopping);
                handler(connection);
                ::close(socket);
            });
        }
    }
};

RawServer::RawServer(Handler handler) : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
    impl_->listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so the system picks a free one, and getsockname reads back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (impl_->listener < 0 ||
        ::bind(impl_->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(impl_->listener, 64) != 0 ||
        ::getsockname(impl_->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("RawServer: no free port on 127.0.0.1");
    impl_->port = ntohs(address.sin_port);
    // The socket already listens here, so clients can connect as soon as the constructor returns.
    impl_->acceptor = std::thread([impl = impl_.get()] { impl->acceptLoop(); });
}

RawServer::~RawServer() {
    stop();
}

void RawServer::stop() {
    // Only the first call does the work, so the destructor may follow an explicit stop().
    if (impl_->stopping.exchange(true))
        return;
    // With the acceptor gone, no connection thread can be added after the list is taken below.
    impl_->acceptor.join();
    ::close(impl_->listener);
    std::vector<std::thread> connections;
    {
        // The threads are joined outside the lock, so a handler that calls connectionCount()
        // meanwhile cannot deadlock with stop().
        std::lock_guard lock(impl_->mutex);
        connections.swap(impl_->connections);
    }
    for (auto& connection : connections)
        connection.join();
}

int RawServer::port() const {
    return impl_->port;
}

std::string RawServer::url(std::string_view pathAndQuery, std::string_view scheme) const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(impl_->port) + std::string(pathAndQuery);
}

std::size_t RawServer::connectionCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->accepted;
}

} // namespace TestSupport
