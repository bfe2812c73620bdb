/*
 * Turns each answered request into one JSON line and appends it to a file that stays open as long
 * as the object lives. The constructor opens the file, add builds the line from its arguments
 * alone and takes the mutex just for the write, and the destructor closes the file. Values under
 * secret names are replaced in both the decoded and the raw query, while names and order are kept.
 */
#include "SandboxCore/RequestRecord.h"

#include "Foundation/PercentEncoding.h"

#include <algorithm>
#include <cctype>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unistd.h>

namespace Sandbox {
namespace {

using json = nlohmann::ordered_json;

// isSecretName compares these with a lowercased name, so an entry with a capital letter would
// never match.
const char* const secretNames[] = {
    "key",       "code",     "code_verifier", "client_secret", "client_assertion",
    "assertion", "password", "access_token",  "refresh_token", "id_token",
    "token",     "apikey"};

std::string lowercased(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool keepsBody(const std::string& peer, const std::string& path) {
    return (peer == "r4" || peer == "backend") && path != "/token";
}

} // namespace

RequestRecord::RequestRecord(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // Once fdopen succeeds the stream owns the descriptor. If it fails, the descriptor must be
    // closed here, because the destructor does not run for a constructor that throws.
    if (descriptor < 0 || !(file_ = ::fdopen(descriptor, "a"))) {
        if (descriptor >= 0)
            ::close(descriptor);
        throw std::runtime_error("cannot write the request record " + file.string());
    }
}

RequestRecord::~RequestRecord() {
    if (file_)
        std::fclose(file_);
}

bool RequestRecord::isSecretName(const std::string& name) {
    const auto lower = lowercased(name);
    return std::any_of(std::begin(secretNames), std::end(secretNames),
                       [&](const char* secret) { return lower == secret; });
}

void RequestRecord::add(const std::string& peer, const PeerRequest& request, const std::string& rawTarget,
                        int status) {
    json line = {{"peer", peer}, {"method", request.method}, {"path", request.path}, {"status", status}};
    json query = json::array();
    for (const auto& [name, value] : request.query)
        query.push_back({name, isSecretName(name) ? "<redacted>" : value});
    line["query"] = std::move(query);

    json raw = json::array();
    const auto mark = rawTarget.find('?');
    const std::string text = mark == std::string::npos ? "" : rawTarget.substr(mark + 1);
    // Empty pieces are skipped and a name without "=" gets an empty value: "a=1&&b" is recorded as
    // ["a","1"],["b",""].
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const auto pair = text.substr(start, end - start);
        start = end + 1;
        if (pair.empty())
            continue;
        const auto equals = pair.find('=');
        const auto name = pair.substr(0, equals);
        // The name is decoded for the secret check only, so "%6Bey=x" is recognised as "key" but
        // recorded as sent.
        const auto decodedName = Foundation::removingPercentEncoding(name).value_or(name);
        const auto value = equals == std::string::npos ? "" : pair.substr(equals + 1);
        raw.push_back({name, isSecretName(decodedName) ? "<redacted>" : value});
    }
    line["rawQuery"] = std::move(raw);

    if (!request.body.empty() && keepsBody(peer, request.path)) {
        // With exceptions off, a body that is not JSON comes back as discarded and is kept as a
        // plain string.
        auto body = json::parse(request.body, nullptr, false);
        line["body"] = body.is_discarded() ? json(request.body) : std::move(body);
    }
    // Without the replace handler, dump throws on text that is not valid UTF-8.
    const auto out = line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    Foundation::MutexLock lock(mutex_);
    std::fwrite(out.data(), 1, out.size(), file_);
    // Flushing lets a reader see the line as soon as add returns.
    std::fflush(file_);
}

} // namespace Sandbox
