/*
 * Looks up values in a parsed request and decodes form bodies. Query, header and path lookups scan
 * what the request already holds, while bearerToken builds on header and formFields parses the
 * body anew at each call.
 */
#include "SandboxCore/PeerRequest.h"

#include "Foundation/PercentEncoding.h"

#include <algorithm>
#include <strings.h>

namespace Sandbox {

std::optional<std::string> firstValue(const std::vector<std::pair<std::string, std::string>>& pairs,
                                      const std::string& name) {
    for (const auto& [key, value] : pairs)
        if (key == name)
            return value;
    return std::nullopt;
}

std::optional<std::string> PeerRequest::queryValue(const std::string& name) const {
    return firstValue(query, name);
}

std::vector<std::string> PeerRequest::queryValues(const std::string& name) const {
    std::vector<std::string> values;
    for (const auto& [key, value] : query)
        if (key == name)
            values.push_back(value);
    return values;
}

std::optional<std::string> PeerRequest::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    return std::nullopt;
}

const std::string& PeerRequest::pathParameter(const std::string& name) const {
    // The result is a reference, so a missing name needs a string that outlives the call.
    static const std::string empty;
    auto it = pathParameters.find(name);
    return it == pathParameters.end() ? empty : it->second;
}

std::optional<std::string> PeerRequest::bearerToken() const {
    auto value = header("Authorization");
    // "Bearer " has 7 characters, so a value of that length or less carries no token. The scheme
    // is compared without case.
    if (!value || value->size() <= 7 || strncasecmp(value->c_str(), "Bearer ", 7) != 0)
        return std::nullopt;
    return value->substr(7);
}

std::vector<std::pair<std::string, std::string>> PeerRequest::formFields() const {
    std::vector<std::pair<std::string, std::string>> fields;
    auto decode = [](std::string text) {
        // Plus signs must go before the percent escapes: "a%2Bb+c" gives "a+b c", while the other
        // order would turn the escaped plus into a space too.
        std::replace(text.begin(), text.end(), '+', ' ');
        return Foundation::removingPercentEncoding(text).value_or("");
    };
    size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        // Pairs are cut before decoding, so an escaped "&" or "=" stays inside its value. Empty
        // pairs are skipped.
        std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            // The first "=" divides the pair, so "t=ab==" gives the value "ab=="; a name without
            // one gets an empty value.
            size_t equals = pair.find('=');
            if (equals == std::string::npos)
                fields.emplace_back(decode(pair), "");
            else
                fields.emplace_back(decode(pair.substr(0, equals)), decode(pair.substr(equals + 1)));
        }
        start = end + 1;
    }
    return fields;
}

} // namespace Sandbox
