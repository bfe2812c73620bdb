#pragma once
// Receives a sign-in redirect sent to a loopback address, as native apps do for OAuth: a small
// HTTP server on the redirect URI's host and port answers the browser with a page asking the
// user to return to the app, and hands over the full URL only when the request's path is exactly
// the configured one. The handler runs on the main queue. Connections are served in parallel and
// dropped after 2 s without a request, so idle ones cannot delay the real redirect.

#include "Foundation/URL.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace UIKitDesktop {

class LoopbackRedirectListener {
public:
    using Handler = std::function<void(const Foundation::URL& url)>;

    // nullptr when the URI is not http on a loopback host (127.0.0.0/8, localhost, [::1]) or the
    // port cannot be bound. Port 0 (or none given) takes any free port.
    static std::unique_ptr<LoopbackRedirectListener> start(const Foundation::URL& redirectURI,
                                                           Handler handler);
    ~LoopbackRedirectListener();
    LoopbackRedirectListener(const LoopbackRedirectListener&) = delete;
    LoopbackRedirectListener& operator=(const LoopbackRedirectListener&) = delete;

    int port() const;
    // The redirect URI with the port actually bound.
    std::string redirectURI() const;
    void stop();

    struct State;
    explicit LoopbackRedirectListener(std::unique_ptr<State> state);

private:
    std::unique_ptr<State> state_;
};

} // namespace UIKitDesktop
