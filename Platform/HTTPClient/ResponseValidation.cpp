/*
 * Decides whether an answer that arrived may reach the serializer. The status is checked first,
 * then the MIME type is compared with the entries of the Accept header in turn, and the first
 * match ends the search. No error returned means accepted; a returned error carries the body, so
 * the caller can still read what the server said. Nothing is kept between calls.
 */
#include "HTTPClient/ResponseValidation.h"

#include "Foundation/ASCII.h"

#include <cctype>
#include <string>

namespace HTTPClient {
namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

bool ResponseValidation::matches(std::string_view mimeType, std::string_view acceptable) {
    acceptable = trimmed(acceptable.substr(0, acceptable.find(';')));
    auto split = [](std::string_view text) {
        auto slash = text.find('/');
        if (slash == std::string_view::npos)
            return std::pair(trimmed(text), std::string_view());
        return std::pair(trimmed(text.substr(0, slash)), trimmed(text.substr(slash + 1)));
    };
    auto [type, subtype] = split(mimeType);
    auto [acceptType, acceptSubtype] = split(acceptable);
    if (acceptType == "*" && (acceptSubtype == "*" || acceptSubtype.empty()))
        return true;
    return (acceptType == "*" || Foundation::ASCII::equalsIgnoringCase(acceptType, type)) &&
           (acceptSubtype == "*" || Foundation::ASCII::equalsIgnoringCase(acceptSubtype, subtype));
}

std::optional<Error> ResponseValidation::validate(const Foundation::URLRequest& request,
                                                  const Foundation::HTTPURLResponse& response,
                                                  const Foundation::Data& data) {
    const int status = response.statusCode();
    if (status < 200 || status > 299)
        return Error::unacceptableStatusCode(status, data);
    auto accept = request.value("Accept");
    if (!accept || data.isEmpty())
        return std::nullopt;
    auto mimeType = response.mimeType();
    std::string_view list = *accept;
    bool acceptsAnything = false;
    // The bound includes size() so that a trailing comma yields one last empty entry instead of
    // reading past the end.
    for (std::size_t start = 0; start <= list.size();) {
        auto end = list.find(',', start);
        auto entry = list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (matches("*/*", entry))
            acceptsAnything = true; // only "*/*" itself
        if (mimeType && matches(*mimeType, entry))
            return std::nullopt;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // Reached when no entry matched; without a MIME type only a full wildcard lets the body
    // through.
    if (!mimeType) {
        if (acceptsAnything)
            return std::nullopt;
        return Error::missingContentType(*accept, status, data);
    }
    return Error::unacceptableContentType(*accept, *mimeType, status, data);
}

} // namespace HTTPClient
