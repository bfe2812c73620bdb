/*
 * Asks the kernel for its links, addresses and routes over one netlink socket, and learns of
 * changes through a second one, so that notifications never mix with dump answers. The constructor
 * takes the first path. startWatching then runs watch() on a thread, which rereads everything
 * after each burst of notifications and calls the handler if the path differs. That thread writes
 * lastPath_ without a lock, so initialPath() belongs before startWatching. The destructor wakes
 * and joins the thread before closing the descriptors.
 */
#include "Network/RtnetlinkPathSource.h"

#include "OSLog/Logger.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace Network {

namespace {

const OSLog::Logger logger("Network", "path");

// Reads errno, so nothing that may change it can run between the failing call and this one.
[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

int openRouteSocket(unsigned groups) {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0)
        fail("rtnetlink socket");
    // The zeroed nl_pid lets the kernel pick a unique port id, so several of these sockets can be
    // open in one process.
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = groups;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // close() may overwrite errno, which fail() still has to report.
        const int error = errno;
        ::close(fd);
        errno = error;
        fail("rtnetlink bind");
    }
    return fd;
}

template <class Message, class Visit>
void readAttributes(const nlmsghdr* header, const Message* message, Visit visit) {
    // Bytes left for attributes after the netlink header and the fixed struct. For a 100-byte
    // message with a 12-byte rtmsg that is 100 - 28 = 72. RTA_NEXT lowers it at each step, and
    // RTA_OK ends the loop when no whole attribute is left.
    int length = static_cast<int>(header->nlmsg_len) - static_cast<int>(NLMSG_LENGTH(sizeof(Message)));
    for (auto* attribute = reinterpret_cast<const rtattr*>(reinterpret_cast<const char*>(message) +
                                                           NLMSG_ALIGN(sizeof(Message)));
         RTA_OK(attribute, length); attribute = RTA_NEXT(attribute, length))
        visit(attribute);
}

void addLink(RoutingSnapshot& snapshot, const nlmsghdr* header) {
    const auto* info = static_cast<const ifinfomsg*>(NLMSG_DATA(header));
    RoutingSnapshot::Link link{static_cast<std::uint32_t>(info->ifi_index), "", info->ifi_flags,
                               info->ifi_type};
    readAttributes(header, info, [&](const rtattr* attribute) {
        if (attribute->rta_type == IFLA_IFNAME)
            link.name.assign(static_cast<const char*>(RTA_DATA(attribute)),
                             strnlen(static_cast<const char*>(RTA_DATA(attribute)), RTA_PAYLOAD(attribute)));
    });
    snapshot.links.push_back(std::move(link));
}

void addAddress(RoutingSnapshot& snapshot, const nlmsghdr* header) {
    const auto* info = static_cast<const ifaddrmsg*>(NLMSG_DATA(header));
    snapshot.addresses.push_back({info->ifa_index, info->ifa_family, info->ifa_scope});
}

void addDefaultRoute(RoutingSnapshot& snapshot, const nlmsghdr* header) {
    const auto* route = static_cast<const rtmsg*>(NLMSG_DATA(header));
    // A destination prefix of length 0 matches every address. Other route types, such as
    // unreachable or blackhole, have that prefix too but lead nowhere.
    if (route->rtm_dst_len != 0 || route->rtm_type != RTN_UNICAST)
        return;
    // rtm_table has only 8 bits; an RTA_TABLE attribute carries the full id and replaces it. The
    // table can therefore be tested only after the attributes are read.
    std::uint32_t table = route->rtm_table;
    std::vector<std::uint32_t> interfaces;
    readAttributes(header, route, [&](const rtattr* attribute) {
        if (attribute->rta_type == RTA_TABLE && RTA_PAYLOAD(attribute) >= sizeof(std::uint32_t))
            std::memcpy(&table, RTA_DATA(attribute), sizeof table);
        if (attribute->rta_type == RTA_OIF && RTA_PAYLOAD(attribute) >= sizeof(std::uint32_t)) {
            std::uint32_t index = 0;
            std::memcpy(&index, RTA_DATA(attribute), sizeof index);
            interfaces.push_back(index);
        }
        // A route with several next hops lists them here, each with its own interface, and yields
        // one entry per hop.
        if (attribute->rta_type == RTA_MULTIPATH) {
            auto* hop = static_cast<const rtnexthop*>(RTA_DATA(attribute));
            auto remaining = static_cast<int>(RTA_PAYLOAD(attribute));
            while (RTNH_OK(hop, remaining)) {
                interfaces.push_back(static_cast<std::uint32_t>(hop->rtnh_ifindex));
                // RTNH_NEXT does not lower the remaining count, unlike RTA_NEXT, so it is done by
                // hand, and before `hop` moves on since it needs this hop's length.
                remaining -= static_cast<int>(NLMSG_ALIGN(hop->rtnh_len));
                hop = RTNH_NEXT(hop);
            }
        }
    });
    if (table != RT_TABLE_MAIN)
        return;
    for (const auto index : interfaces)
        snapshot.defaultRoutes.push_back({index, route->rtm_family});
}

// Sends one dump request and feeds every answer to `add` until the kernel says it is done.
void dump(int socket, std::uint16_t type, std::uint32_t sequence, RoutingSnapshot& snapshot,
          void (*add)(RoutingSnapshot&, const nlmsghdr*)) {
    struct {
        nlmsghdr header;
        rtgenmsg body;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtgenmsg));
    request.header.nlmsg_type = type;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = sequence;
    // AF_UNSPEC asks for all families, so one dump brings both IPv4 and IPv6 entries.
    request.body.rtgen_family = AF_UNSPEC;
    if (::send(socket, &request, request.header.nlmsg_len, 0) < 0)
        fail("rtnetlink request");

    std::vector<char> buffer(32768);
    for (;;) {
        const ssize_t received = ::recv(socket, buffer.data(), buffer.size(), 0);
        if (received < 0) {
            if (errno == EINTR)
                continue;
            fail("rtnetlink answer");
        }
        auto length = static_cast<unsigned>(received);
        // One datagram can hold several messages, and one dump can span several datagrams; only
        // NLMSG_DONE ends it.
        for (auto* header = reinterpret_cast<const nlmsghdr*>(buffer.data()); NLMSG_OK(header, length);
             header = NLMSG_NEXT(header, length)) {
            // Skips answers left in the socket by an earlier dump that failed halfway.
            if (header->nlmsg_seq != sequence)
                continue;
            if (header->nlmsg_type == NLMSG_DONE)
                return;
            if (header->nlmsg_type == NLMSG_ERROR) {
                const auto* error = static_cast<const nlmsgerr*>(NLMSG_DATA(header));
                // The kernel sends the error as a negative errno value, so -1 becomes EPERM.
                errno = -error->error;
                fail("rtnetlink dump");
            }
            add(snapshot, header);
        }
    }
}

} // namespace

RoutingSnapshot RtnetlinkPathSource::readSnapshot(int socket) {
    // Shared by all sources and threads, hence atomic; each dump gets its own number to recognise
    // its answers by.
    static std::atomic<std::uint32_t> sequence{0};
    RoutingSnapshot snapshot;
    dump(socket, RTM_GETLINK, ++sequence, snapshot, addLink);
    dump(socket, RTM_GETADDR, ++sequence, snapshot, addAddress);
    dump(socket, RTM_GETROUTE, ++sequence, snapshot, addDefaultRoute);
    return snapshot;
}

RtnetlinkPathSource::RtnetlinkPathSource() {
    try {
        dumpSocket_ = openRouteSocket(0);
        // Subscribed before the first read below, so a change that comes after that read waits in
        // this socket until watch() polls it.
        eventSocket_ = openRouteSocket(RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR |
                                       RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE);
        wakeFile_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wakeFile_ < 0)
            fail("eventfd");
        lastPath_ = readSnapshot(dumpSocket_).path();
    } catch (...) {
        // The destructor does not run when the constructor throws, so whatever was opened is
        // closed here; -1 marks what was not.
        for (int fd : {dumpSocket_, eventSocket_, wakeFile_})
            if (fd >= 0)
                ::close(fd);
        throw;
    }
}

RtnetlinkPathSource::~RtnetlinkPathSource() {
    // Not joinable if startWatching was never called. The join also means that the source must not
    // be destroyed from inside onChange.
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wakeFile_, &one, sizeof one);
        thread_.join();
    }
    for (int fd : {dumpSocket_, eventSocket_, wakeFile_})
        ::close(fd);
}

void RtnetlinkPathSource::startWatching(Handler onChange) {
    // Stored before the thread starts, which therefore sees it without a lock. Call this once
    // only: assigning over a running std::thread terminates the process.
    onChange_ = std::move(onChange);
    thread_ = std::thread([this] { watch(); });
}

void RtnetlinkPathSource::watch() {
    std::vector<char> buffer(32768);
    for (;;) {
        pollfd waits[2] = {{eventSocket_, POLLIN, 0}, {wakeFile_, POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            logger.error("Path monitoring stopped: poll failed (%{public}s)", {std::strerror(errno)});
            return;
        }
        // Tested before the notifications, so stopping wins over pending changes.
        if (waits[1].revents != 0)
            return;
        // Drain every pending notification (an overrun, ENOBUFS, also just means "read again"),
        // then read the tables once for the whole burst.
        while (::recv(eventSocket_, buffer.data(), buffer.size(), MSG_DONTWAIT) > 0 || errno == ENOBUFS) {
        }
        try {
            const NWPath path = readSnapshot(dumpSocket_).path();
            // Many changes leave the path as it was, such as a second global address on a link
            // that already has one of that family.
            if (path == lastPath_)
                continue;
            lastPath_ = path;
            onChange_(path);
        } catch (const std::system_error& error) {
            // If the read failed, lastPath_ is unchanged and the next notification tries again.
            logger.error("Reading the routing tables failed: %{public}s", {std::string(error.what())});
        }
    }
}

} // namespace Network
