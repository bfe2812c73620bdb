/*
 * Builds the header fields a session sends by default. The locale variables of the process become
 * language tags, the tags become a weighted list, and defaultHTTPHeaders() joins that list with
 * the user agent text. The functions work from their arguments and the process environment and
 * keep no state between calls.
 */
#include "HTTPClient/SessionConfiguration.h"

#include "Foundation/ProcessInfo.h"

#include <cstdio>
#include <errno.h>

namespace HTTPClient {
namespace {
// Cuts at the first "." or "@", so "sr_RS@latin" becomes "sr-RS". With neither present,
// find_first_of gives npos and substr keeps the whole text.
std::string languageTag(std::string posix) {
    posix = posix.substr(0, posix.find_first_of(".@"));
    for (auto& c : posix)
        if (c == '_')
            c = '-';
    return posix;
}
} // namespace

std::vector<std::string> SessionConfiguration::preferredLanguages() {
    auto& process = Foundation::ProcessInfo::processInfo();
    std::vector<std::string> languages;
    if (auto list = process.environmentValue("LANGUAGE"); list && !list->empty()) {
        // `start` may equal the size after a trailing colon; substr then gives an empty text,
        // which is skipped like the gap in "de::fr".
        for (std::size_t start = 0; start <= list->size();) {
            auto end = list->find(':', start);
            auto tag = languageTag(list->substr(start, end - start));
            if (!tag.empty())
                languages.push_back(tag);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    if (languages.empty()) {
        auto lang = languageTag(process.environmentValue("LANG").value_or(""));
        // The encoding is already cut off here, so "C.UTF-8" is ruled out as "C" too.
        if (!lang.empty() && lang != "C" && lang != "POSIX")
            languages.push_back(lang);
    }
    if (languages.empty())
        languages.push_back("en-US");
    return languages;
}

std::string SessionConfiguration::acceptLanguage(const std::vector<std::string>& languages) {
    std::string text;
    // Stopping after six keeps the lowest weight at 0.5: {"de-DE", "en-US"} gives "de-DE;q=1.0,
    // en-US;q=0.9".
    for (std::size_t i = 0; i < languages.size() && i < 6; ++i) {
        char quality[8];
        std::snprintf(quality, sizeof quality, "%.1f", 1.0 - 0.1 * static_cast<double>(i));
        if (!text.empty())
            text += ", ";
        text += languages[i] + ";q=" + quality;
    }
    return text;
}

Foundation::HTTPHeaderFields SessionConfiguration::defaultHTTPHeaders(const std::string& application,
                                                                      const std::string& version,
                                                                      const std::string& build,
                                                                      const std::string& bundleIdentifier) {
    // Without an application name, glibc's short name of the running program stands in.
    std::string name = application.empty() ? std::string(program_invocation_short_name) : application;
    std::string userAgent = name + "/" + (version.empty() ? "Unknown" : version) + " (" +
                            (bundleIdentifier.empty() ? "Unknown" : bundleIdentifier) +
                            "; build:" + (build.empty() ? "Unknown" : build) + "; " +
                            Foundation::ProcessInfo::processInfo().operatingSystemVersionString() +
                            ") HTTPClient";
    return {
        {"Accept-Encoding", "br;q=1.0, gzip;q=0.9, deflate;q=0.8"},
        {"Accept-Language", acceptLanguage(preferredLanguages())},
        {"User-Agent", userAgent},
    };
}

} // namespace HTTPClient
