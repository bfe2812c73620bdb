/*
 * Sends the sandbox tests' HTTP requests through libcurl and runs the server they talk to. The
 * fixture's request methods turn a peer name and path into a URL, then hand over to one shared
 * function that performs the transfer and gathers status, headers and body into a reply. Transfer
 * errors are recorded as test failures without stopping the test, so a reply is still returned.
 * The virtual clock has to be in place before the server starts, and the server has to go before
 * the data folder does.
 */
#include "SandboxClient.h"

#include "Foundation/PercentEncoding.h"

#include <algorithm>
#include <curl/curl.h>

namespace {

// libcurl may deliver a body in several pieces, so each is appended. Returning any other count
// than the one received would abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Runs once per header line. The status line and the closing blank line have no colon and are
// skipped; when a header repeats, the last value wins.
size_t collectHeader(char* data, size_t size, size_t count, void* target) {
    std::string line(data, size * count);
    auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        // Drops the line ending. For a value of nothing but "\r\n" the search gives npos, and npos
        // + 1 wraps to 0, so the whole text is erased.
        value.erase(value.find_last_not_of("\r\n ") + 1);
        (*static_cast<std::map<std::string, std::string>*>(target))[name] = value;
    }
    return size * count;
}

} // namespace

// Names are stored in lower case, so the caller must ask in lower case too. A missing header reads
// as an empty string.
std::string Reply::header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? "" : it->second;
}

Reply call(const std::string& method, const std::string& url, const std::filesystem::path& caFile,
           const std::vector<std::string>& headers, const std::string& body) {
    Reply reply;
    CURL* curl = curl_easy_init();
    curl_slist* list = nullptr;
    for (const auto& header : headers)
        list = curl_slist_append(list, header.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (method != "GET") {
        // libcurl keeps this pointer without copying; body outlives the transfer, so that holds.
        // Setting it also adds a form content type unless the caller's headers name another.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        // An explicit size sends bodies with zero bytes in full, and an empty one as length 0.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply.headers);
    // Seconds for the whole transfer, so a server that hangs fails the test instead of blocking
    // the run.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    CURLcode result = curl_easy_perform(curl);
    EXPECT_EQ(result, CURLE_OK) << method << " " << url << ": " << curl_easy_strerror(result);
    // libcurl writes a long here, so an int would not do. It stays 0 when no response arrived.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return reply;
}

// Keeps order and duplicates: (a, 1), (b, 2) gives "a=1&b=2", and an empty list gives "".
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string text;
    for (const auto& [name, value] : fields)
        text += (text.empty() ? "" : "&") + Foundation::percentEncodedComponent(name) + "=" +
                Foundation::percentEncodedComponent(value);
    return text;
}

std::string queryValue(const std::string& url, const std::string& name) {
    auto start = url.find(name + "=", url.find('?'));
    if (start == std::string::npos)
        return "";
    start += name.size() + 1;
    auto end = url.find('&', start);
    // For the last parameter end is npos, and the huge count makes substr run to the end of the
    // URL.
    return Foundation::removingPercentEncoding(url.substr(start, end - start)).value_or("");
}

SandboxTest::SandboxTest()
    : clock(std::make_shared<Foundation::VirtualClock>()), clockOverride(clock), data("vantra-sandbox") {
    restart();
}

// Members go in reverse order of declaration: first the server, then its data folder, then the
// clock override.
SandboxTest::~SandboxTest() = default;

// Port 0 lets the system pick a free port, so test runs don't collide. The result is a copy that
// callers adjust before starting a server.
Sandbox::SandboxOptions SandboxTest::options() {
    Sandbox::SandboxOptions options;
    options.dataFolder = data.path();
    options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
    options.port = 0;
    options.tokenLifetime = 600;
    return options;
}

// Stops the old server before the new one opens the same folder. Ports may change, so URLs built
// earlier should not be reused.
void SandboxTest::restart(bool reset) {
    sandbox.reset();
    auto settings = options();
    settings.reset = reset;
    sandbox = std::make_unique<Sandbox::SandboxServer>(settings);
    sandbox->start();
}

// Joins without adding a slash, so the path must fit the peer's base URL: tests pass "Patient/..."
// to r4 but "/maps/..." to places.
std::string SandboxTest::url(const std::string& peer, const std::string& path) const {
    return sandbox->peer(peer).baseURL + path;
}

Reply SandboxTest::get(const std::string& peer, const std::string& path,
                       const std::vector<std::string>& headers) {
    return call("GET", url(peer, path), sandbox->certificateAuthorityFile(), headers);
}

Reply SandboxTest::post(const std::string& peer, const std::string& path, const std::string& body,
                        const std::vector<std::string>& headers) {
    return call("POST", url(peer, path), sandbox->certificateAuthorityFile(), headers, body);
}

Reply SandboxTest::put(const std::string& peer, const std::string& path, const std::string& body,
                       const std::vector<std::string>& headers) {
    return call("PUT", url(peer, path), sandbox->certificateAuthorityFile(), headers, body);
}

// Returns a complete header line for a headers list. The grant's parameters travel in the query
// and the client's name and password in Basic authorization, so the body stays empty.
std::string SandboxTest::backendAuthorization() {
    std::string credentials =
        sandbox->setting("/backend/clientUserName") + ":" + sandbox->setting("/backend/clientPassword");
    auto reply = post(
        "backend", "token?grant_type=client_credentials&tenant_id=" + sandbox->setting("/backend/tenantId"),
        "", {"Authorization: Basic " + Foundation::Data(credentials).base64EncodedString()});
    EXPECT_EQ(reply.status, 200) << reply.body;
    return "Authorization: Bearer " + reply.json().value("access_token", "");
}
