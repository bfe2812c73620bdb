#pragma once
// One request as a peer's handler sees it: method, decoded path and query, headers (names
// compared without case) and body, plus the path pieces its route captured.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Sandbox {

struct PeerRequest {
    std::string method;
    std::string path;                                       // decoded, without the query
    std::vector<std::pair<std::string, std::string>> query; // decoded, in order
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::map<std::string, std::string> pathParameters; // "{id}" pieces of the matched route
    std::string remoteAddress;

    // The first query value under `name`.
    std::optional<std::string> queryValue(const std::string& name) const;
    // Every query value under `name`, in order.
    std::vector<std::string> queryValues(const std::string& name) const;
    std::optional<std::string> header(const std::string& name) const;
    const std::string& pathParameter(const std::string& name) const;
    // The bearer token of the Authorization header, when it has one.
    std::optional<std::string> bearerToken() const;
    // application/x-www-form-urlencoded body pairs, decoded.
    std::vector<std::pair<std::string, std::string>> formFields() const;
};

// The first value under `name` in decoded pairs.
std::optional<std::string> firstValue(const std::vector<std::pair<std::string, std::string>>& pairs,
                                      const std::string& name);

} // namespace Sandbox
