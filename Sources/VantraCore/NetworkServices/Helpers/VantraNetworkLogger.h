#pragma once
// The session's request logger: one line per finished request with its method, URL, status and
// duration, never headers or bodies. Credentials in the URL ("key", "tenant_id" and any
// token-like query item) keep their names but not their values; patient ids are shown only in
// debug builds.

#include "HTTPClient/EventMonitor.h"

#include <string>
#include <string_view>

namespace VantraCore {

class VantraNetworkLogger final : public HTTPClient::EventMonitor {
public:
    VantraNetworkLogger();

    // Serial, "com.vantra.networklogger": lines never interleave.
    Foundation::DispatchQueue queue() const override { return queue_; }
    void requestDidFinish(const HTTPClient::Request& request) override;

    // The line for a request: "GET <url> (200) 0.012s", or "No request created yet.".
    static std::string line(const HTTPClient::Request& request, bool revealsPatientIDs);
    // `url` with the values of credential query items, and unless `revealsPatientIDs` the
    // patient ids of the path and query, replaced by "<private>".
    static std::string redactedURL(std::string_view url, bool revealsPatientIDs);

private:
    Foundation::DispatchQueue queue_;
};

} // namespace VantraCore
