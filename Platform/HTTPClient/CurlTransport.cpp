#include "HTTPClient/CurlTransport.h"

#include "Foundation/ASCII.h"
#include "Foundation/Clock.h"
#include "Foundation/HTTPHeaderFields.h"
#include "HTTPClient/TransportSecurity.h"

#include <curl/curl.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

namespace HTTPClient {
namespace {

using Foundation::URLError;
using Code = Foundation::URLError::Code;

// What a handle keeps from one request to the next that asks for the same: the URL, the header
// list (a session's requests mostly send the same fields), the time-outs and the method. Handing
// them over again costs libcurl a copy and a new look at every line each time, a few per cent of
// a local GET.
struct HandleSettings {
    std::string url;
    std::optional<bool> loopback;                       // the kind of host the proxy exemption was set for
    std::optional<Foundation::HTTPHeaderFields> fields; // what `headers` was built from
    curl_slist* headers = nullptr;
    long timeout = 0;        // ms; 0 before the first request
    long connectTimeout = 0; // ms
    // The method of the last request that sent no body; nil after one that did (its body is
    // set anew each time).
    std::optional<std::string> bodilessMethod;

    HandleSettings() = default;
    HandleSettings(const HandleSettings&) = delete;
    HandleSettings& operator=(const HandleSettings&) = delete;
    ~HandleSettings() { curl_slist_free_all(headers); }
};

// One hop's request and answer. Each driver has one, which its easy handle's callbacks and error
// buffer point to for good (set once, never handed over again); start() readies it for a hop.
struct Transfer {
    CURL* easy = nullptr;
    HandleSettings* settings = nullptr;
    const std::string* noProxy = nullptr; // the hosts no proxy may carry (see noProxyList)
    const Foundation::URL* requestURL = nullptr;
    const std::string* url = nullptr; // the request URL's text
    std::string requestBody;
    Foundation::Data received;
    std::size_t limit = 0;
    bool overLimit = false;
    std::size_t headerBytes = 0;
    bool headersOverLimit = false;
    Foundation::HTTPHeaderFields responseHeaders;
    Foundation::TimeInterval fetchStart = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void start(const Foundation::URL& url, std::size_t maximumSize, Foundation::TimeInterval started) {
        finish(); // what an earlier hop of this request left
        requestURL = &url;
        this->url = &url.absoluteString();
        limit = maximumSize;
        overLimit = false;
        headerBytes = 0;
        headersOverLimit = false;
        fetchStart = started;
        errorBuffer[0] = '\0';
    }
    // Lets go of what the last hop left (a body refused half-way can be large) before the
    // driver goes back to the pool.
    void finish() {
        received = {};
        responseHeaders = {};
        requestBody.clear();
    }
};

std::size_t onBody(char* bytes, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    // Refuse the byte that would pass the limit: the transfer ends here, nothing more is kept.
    if (transfer->received.count() + length > transfer->limit) {
        transfer->overLimit = true;
        return 0;
    }
    transfer->received.appendLeavingRoom(reinterpret_cast<std::uint8_t*>(bytes), length);
    return length;
}

// More header text than any real answer has: a peer that keeps sending header lines is cut off.
constexpr std::size_t maximumHeaderBytes = 256 * 1024;

std::size_t onHeader(char* bytes, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    transfer->headerBytes += length;
    if (transfer->headerBytes > maximumHeaderBytes) {
        transfer->headersOverLimit = true;
        return 0;
    }
    std::string_view line(bytes, length);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // A new answer (after a redirect or a 1xx) starts, with room for the fields of most.
        transfer->responseHeaders = {};
        transfer->responseHeaders.reserve(12);
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        auto value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        transfer->responseHeaders.add(line.substr(0, colon), value);
    }
    return length;
}

// Which check of the server's certificate failed.
URLError::Code certificateCode(const Transfer& transfer) {
    long result = X509_V_OK;
    curl_easy_getinfo(transfer.easy, CURLINFO_SSL_VERIFYRESULT, &result);
    switch (result) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return Code::serverCertificateHasBadDate;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
        return Code::serverCertificateHasUnknownRoot;
    default:
        return Code::serverCertificateUntrusted; // the name does not match, or another flaw
    }
}

URLError::Code codeFor(CURLcode code, const Transfer& transfer) {
    if (transfer.overLimit)
        return Code::dataLengthExceedsMaximum;
    if (transfer.headersOverLimit)
        return Code::badServerResponse;
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return Code::timedOut;
    case CURLE_COULDNT_CONNECT:
        return Code::cannotConnectToHost;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return Code::cannotFindHost;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return Code::networkConnectionLost;
    case CURLE_TOO_MANY_REDIRECTS:
        return Code::httpTooManyRedirects;
    case CURLE_FILESIZE_EXCEEDED:
        return Code::dataLengthExceedsMaximum;
    case CURLE_PEER_FAILED_VERIFICATION:
        return certificateCode(transfer);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
        return Code::secureConnectionFailed;
    case CURLE_SSL_CERTPROBLEM:
        return Code::clientCertificateRejected;
    case CURLE_UNSUPPORTED_PROTOCOL:
        // Only http(s) URLs reach the transport, so this is an answer without an HTTP status
        // line (HTTP/0.9), which is not accepted.
        return Code::badServerResponse;
    case CURLE_URL_MALFORMAT:
        return Code::badURL;
    case CURLE_BAD_CONTENT_ENCODING:
        return Code::cannotDecodeContentData;
    case CURLE_WEIRD_SERVER_REPLY:
        return Code::badServerResponse;
    case CURLE_ABORTED_BY_CALLBACK:
        return Code::cancelled;
    default:
        return Code::cannotLoadFromNetwork;
    }
}

TaskMetrics metricsOf(const Transfer& transfer) {
    TaskMetrics metrics;
    metrics.fetchStart = transfer.fetchStart;
    auto seconds = [&](CURLINFO info) {
        curl_off_t micro = 0;
        curl_easy_getinfo(transfer.easy, info, &micro);
        return static_cast<double>(micro) / 1e6;
    };
    metrics.nameLookup = seconds(CURLINFO_NAMELOOKUP_TIME_T);
    metrics.connect = seconds(CURLINFO_CONNECT_TIME_T);
    metrics.secureConnection = seconds(CURLINFO_APPCONNECT_TIME_T);
    metrics.firstByte = seconds(CURLINFO_STARTTRANSFER_TIME_T);
    metrics.total = seconds(CURLINFO_TOTAL_TIME_T);
    long version = 0, connects = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_HTTP_VERSION, &version);
    curl_easy_getinfo(transfer.easy, CURLINFO_NUM_CONNECTS, &connects);
    metrics.httpVersion = version == CURL_HTTP_VERSION_2_0   ? "HTTP/2"
                          : version == CURL_HTTP_VERSION_1_0 ? "HTTP/1.0"
                          : version == CURL_HTTP_VERSION_3   ? "HTTP/3"
                          : version == 0                     ? ""
                                                             : "HTTP/1.1";
    metrics.reusedConnection = connects == 0 && version != 0;
    metrics.requestBodyBytes = transfer.requestBody.size();
    metrics.responseBodyBytes = transfer.received.count();
    // curl counts what it wrote of the request head (and of a small body sent with it), and the
    // body bytes it uploaded, both from zero at each transfer.
    long requestSize = 0;
    curl_off_t uploaded = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_REQUEST_SIZE, &requestSize);
    curl_easy_getinfo(transfer.easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    metrics.requestSent =
        requestSize > 0 && static_cast<std::size_t>(uploaded) >= transfer.requestBody.size();
    return metrics;
}

// What every request of a transport shares, set once on each easy handle, and the driver's
// transfer for its callbacks. The handle is not reset between requests (a reset and setting
// everything again is about a tenth of the work of a local GET); instead configure() sets every
// option that a request may change, each only when it differs from the last request's (see
// HandleSettings).
void configureHandle(CURL* easy, const CurlTransport::Options& options, CURLSH* share, Transfer& transfer) {
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L); // perform() follows, checking each target
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    curl_easy_setopt(easy, CURLOPT_PIPEWAIT, 1L);
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (options.additionalCertificateAuthorityFile) {
        // The extra CA file plus the system's certificate folder: both are trusted.
        curl_easy_setopt(easy, CURLOPT_CAINFO, options.additionalCertificateAuthorityFile->c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    // Only TLS sessions are in the share, so plain requests never take its locks.
    curl_easy_setopt(easy, CURLOPT_SHARE, share);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maximumResponseSize));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
}

// Methods whose request has content by definition: without a body they still say so with
// "Content-Length: 0" (servers may refuse them otherwise).
bool expectsBody(std::string_view method) {
    return method == "POST" || method == "PUT" || method == "PATCH";
}

// `timeLeft` and `connectTimeout` in seconds.
void configure(Transfer& transfer, const Foundation::URLRequest& request, double timeLeft,
               double connectTimeout) {
    CURL* easy = transfer.easy;
    HandleSettings& settings = *transfer.settings;
    const std::string& method = request.httpMethod();
    if (settings.url != *transfer.url) {
        curl_easy_setopt(easy, CURLOPT_URL, transfer.url->c_str());
        settings.url = *transfer.url;
        // This machine's own addresses never go through a proxy. For them "*" says so at once,
        // where the list would cost libcurl a parse of every entry and address on each request.
        if (const bool loopback = transfer.requestURL->isLoopback(); settings.loopback != loopback) {
            curl_easy_setopt(easy, CURLOPT_NOPROXY, loopback ? "*" : transfer.noProxy->c_str());
            settings.loopback = loopback;
        }
    }
    const long timeout = std::max(1L, static_cast<long>(timeLeft * 1000));
    if (settings.timeout != timeout) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
        settings.timeout = timeout;
    }
    if (const long connect = std::min(timeout, std::max(1L, static_cast<long>(connectTimeout * 1000)));
        settings.connectTimeout != connect) {
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connect);
        settings.connectTimeout = connect;
    }

    const bool hasBody = request.httpBody() || expectsBody(method);
    if (hasBody || settings.bodilessMethod != method) {
        // The body goes first: setting it also makes the request a POST, which the method below
        // then overrides.
        if (request.httpBody())
            transfer.requestBody = request.httpBody()->toString();
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(hasBody ? transfer.requestBody.size() : -1));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, hasBody ? transfer.requestBody.c_str() : nullptr);
        if (method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (hasBody) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        const bool standard = method == "GET" || method == "HEAD" || method == "POST";
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, standard ? nullptr : method.c_str());
        settings.bodilessMethod = hasBody ? std::nullopt : std::optional<std::string>(method);
    }

    if (const auto& fields = request.allHTTPHeaderFields(); settings.fields != fields) {
        const char* acceptEncoding = nullptr;
        curl_slist* headers = curl_slist_append(nullptr, "Expect:");
        for (const auto& [name, value] : fields) {
            if (Foundation::HTTPHeaderFields::namesEqual(name, "Accept-Encoding")) {
                // curl then sends it and decodes the answer itself.
                acceptEncoding = value.c_str();
                continue;
            }
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            headers = curl_slist_append(headers, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, acceptEncoding);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_slist_free_all(settings.headers);
        settings.headers = headers;
        settings.fields = fields;
    }
}

// Hosts no proxy may carry: this machine's own addresses always, then what the environment's
// no_proxy lists (curl would read it itself, but setting the option replaces that).
std::string noProxyList() {
    std::string list = "127.0.0.0/8,::1,localhost";
    const char* extra = std::getenv("no_proxy");
    if (!extra || !*extra)
        extra = std::getenv("NO_PROXY");
    if (extra && std::string_view(extra) == "*")
        return "*";
    if (extra && *extra)
        list += std::string(",") + extra;
    return list;
}

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int effectivePort(const Foundation::URL& url) {
    if (auto port = url.port())
        return *port;
    return isHTTPS(url) ? 443 : 80;
}

bool sameOrigin(const Foundation::URL& a, const Foundation::URL& b) {
    // A missing part compares as an empty one.
    auto same = [](const std::optional<std::string>& x, const std::optional<std::string>& y) {
        return Foundation::ASCII::equalsIgnoringCase(x.value_or(""), y.value_or(""));
    };
    return same(a.scheme(), b.scheme()) && same(a.host(), b.host()) && effectivePort(a) == effectivePort(b);
}

// One connection cache with the handles that use it. A caller checks a driver out, runs its
// transfer on it and hands it back, so a later call finds the connections still open.
struct Driver {
    CURLM* multi = curl_multi_init();
    CURL* easy = curl_easy_init();
    // Freed after the handle that points to them.
    HandleSettings settings;
    Transfer transfer;

    Driver(long maximumConnections, const std::string& noProxy) {
        curl_multi_setopt(multi, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
        curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, maximumConnections);
        transfer.easy = easy;
        transfer.settings = &settings;
        transfer.noProxy = &noProxy;
    }
    ~Driver() {
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
};

// A slot of the idle pool, alone on its cache line so threads using neighbouring slots do not
// slow each other down.
struct alignas(64) IdleSlot {
    std::atomic<Driver*> driver{nullptr};
};

// Each thread starts its search of the idle pool at a slot of its own, so a thread usually gets
// back the driver it used last (and its open connection) without touching another's slot. A
// thread claims the lowest index no live thread holds and gives it back when it ends: with a
// counter that never reuses indices, threads started later (a new batch of workers) would land
// on the slot of a thread still running, and the two would keep taking each other's driver
// (at times opening a connection the pool then has to close again).
class ThreadIndex {
public:
    ThreadIndex() {
        for (std::size_t word = 0; word < claimed.size(); ++word) {
            std::uint64_t bits = claimed[word].load(std::memory_order_relaxed);
            while (~bits != 0) {
                const int bit = std::countr_one(bits);
                if (claimed[word].compare_exchange_weak(bits, bits | std::uint64_t{1} << bit,
                                                        std::memory_order_relaxed)) {
                    index_ = word * 64 + static_cast<std::size_t>(bit);
                    return;
                }
            }
        }
        // More live threads than there are indices: this one shares slot 0's searches.
    }
    ~ThreadIndex() {
        if (index_ != unclaimed)
            claimed[index_ / 64].fetch_and(~(std::uint64_t{1} << (index_ % 64)), std::memory_order_relaxed);
    }
    ThreadIndex(const ThreadIndex&) = delete;
    ThreadIndex& operator=(const ThreadIndex&) = delete;

    std::size_t value() const { return index_ == unclaimed ? 0 : index_; }

private:
    static constexpr std::size_t unclaimed = ~std::size_t{0};
    // Trivially destructible, so it is still there when the last thread ends after exit() began.
    static inline std::array<std::atomic<std::uint64_t>, 16> claimed{};
    std::size_t index_ = unclaimed;
};

std::size_t slotHint(std::size_t slots) {
    thread_local const ThreadIndex thread;
    return thread.value() % slots;
}

} // namespace

struct CurlTransport::Impl {
    // Idle drivers kept with their connections; more callers at once get drivers of their own.
    static constexpr std::size_t maximumIdleDrivers = 8;
    static constexpr long connectionsPerDriver = 4;

    Options options;
    std::string noProxy = noProxyList();
    // TLS sessions are shared by every driver: a new connection to a known host resumes its
    // session. (libcurl does not support sharing the connections themselves between threads;
    // each driver's multi handle keeps its own DNS cache.)
    CURLSH* share = curl_share_init();
    std::array<std::mutex, CURL_LOCK_DATA_LAST> shareLocks;

    std::array<IdleSlot, maximumIdleDrivers> idle;
    std::atomic<std::size_t> unfinished{0};

    void closeIdleDrivers() {
        for (auto& slot : idle)
            delete slot.driver.exchange(nullptr);
    }

    std::unique_ptr<Driver> checkOut() {
        const std::size_t first = slotHint(idle.size());
        for (std::size_t k = 0; k < idle.size(); ++k) {
            auto& slot = idle[(first + k) % idle.size()].driver;
            if (slot.load(std::memory_order_relaxed))
                if (Driver* driver = slot.exchange(nullptr, std::memory_order_acquire))
                    return std::unique_ptr<Driver>(driver);
        }
        auto driver = std::make_unique<Driver>(connectionsPerDriver, noProxy);
        configureHandle(driver->easy, options, share, driver->transfer);
        return driver;
    }

    // Back into the thread's own slot if it is free, else any free one; with the pool full the
    // driver closes its connections.
    void checkIn(std::unique_ptr<Driver> driver) {
        const std::size_t first = slotHint(idle.size());
        for (std::size_t k = 0; k < idle.size(); ++k) {
            Driver* empty = nullptr;
            if (idle[(first + k) % idle.size()].driver.compare_exchange_strong(
                    empty, driver.get(), std::memory_order_release, std::memory_order_relaxed)) {
                driver.release();
                return;
            }
        }
    }

    // Runs the transfer already configured on the driver's easy handle until it ends or is
    // cancelled; false when cancelled.
    static bool drive(Driver& driver, Cancellation& cancellation, CURLcode& code) {
        {
            Foundation::MutexLock lock(cancellation.mutex_);
            if (cancellation.isCancelled())
                return false;
            cancellation.running_ = driver.multi;
        }
        curl_multi_add_handle(driver.multi, driver.easy);
        bool done = false;
        while (!done && !cancellation.isCancelled()) {
            int active = 0;
            curl_multi_perform(driver.multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(driver.multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    code = message->data.result;
                    done = true;
                }
            }
            if (!done)
                curl_multi_poll(driver.multi, nullptr, 0, 1000, nullptr);
        }
        {
            // After this no cancel() wakes this multi handle, which may go to another transfer.
            Foundation::MutexLock lock(cancellation.mutex_);
            cancellation.running_ = nullptr;
        }
        curl_multi_remove_handle(driver.multi, driver.easy);
        return done;
    }

    // Where a redirect answer with `status` points (absolute); nil for any other answer.
    static std::optional<Foundation::URL> redirectTarget(const Transfer& transfer, long status) {
        char* location = nullptr;
        if (!isRedirect(status) ||
            curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
            return std::nullopt;
        return Foundation::URL::fromString(location);
    }

    // Fills `result` in place: it is large, and moving it costs more than filling it.
    static void fillResult(Result& result, Transfer& transfer, CURLcode code, bool cancelled, long status) {
        result.metrics = metricsOf(transfer);
        if (cancelled) {
            result.error = URLError(Code::cancelled, *transfer.url);
        } else if (code != CURLE_OK) {
            std::string detail = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code);
            result.error = URLError(codeFor(code, transfer), *transfer.url, detail);
        } else {
            // Each hop is a transfer of its own (libcurl follows no redirect), so the answer is
            // for the hop's URL.
            result.response = std::make_unique<const Foundation::HTTPURLResponse>(
                *transfer.requestURL, static_cast<int>(status), std::move(transfer.responseHeaders));
            result.body = std::move(transfer.received);
        }
    }
};

CurlTransport::CurlTransport(Options options) : impl_(std::make_unique<Impl>()) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    impl_->options = std::move(options);
    CURLSH* share = impl_->share;
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_share_setopt(share, CURLSHOPT_USERDATA, impl_.get());
    curl_share_setopt(
        share, CURLSHOPT_LOCKFUNC, +[](CURL*, curl_lock_data data, curl_lock_access, void* user) {
            static_cast<Impl*>(user)->shareLocks[data].lock();
        });
    curl_share_setopt(
        share, CURLSHOPT_UNLOCKFUNC,
        +[](CURL*, curl_lock_data data, void* user) { static_cast<Impl*>(user)->shareLocks[data].unlock(); });
}

CurlTransport::~CurlTransport() {
    impl_->closeIdleDrivers(); // the drivers leave the share before it goes
    curl_share_cleanup(impl_->share);
}

CurlTransport::Result CurlTransport::perform(const Foundation::URLRequest& request,
                                             Cancellation& cancellation) {
    auto driver = impl_->checkOut();
    // Whether a URL may be sent to depends on the URL alone, and every URL a handle was sent to
    // passed (as the first hop or a redirect, which is checked more strictly), so a handle's
    // last URL needs no second look.
    if (driver->settings.url != request.url()->absoluteString())
        if (auto refused = transportSecurityFailure(*request.url())) {
            impl_->checkIn(std::move(driver));
            Result result;
            result.error = std::move(*refused);
            return result;
        }
    ++impl_->unfinished;
    const auto started = std::chrono::steady_clock::now();
    const Foundation::TimeInterval fetchStart = Foundation::Clock::current()->now();
    // The request of the hop after a redirect; the caller's own request for the first.
    std::optional<Foundation::URLRequest> redirected;
    Result result;
    Transfer& transfer = driver->transfer;
    for (long redirects = 0;; ++redirects) {
        const Foundation::URLRequest& hop = redirected ? *redirected : request;
        transfer.start(*hop.url(), impl_->options.maximumResponseSize, fetchStart);
        // A later hop has what the earlier ones left of the time-out.
        const double elapsed =
            redirects == 0
                ? 0
                : std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        configure(transfer, hop, request.timeoutInterval() - elapsed, impl_->options.connectTimeout);

        CURLcode code = CURLE_OK;
        const bool cancelled = !Impl::drive(*driver, cancellation, code);
        long status = 0;
        if (!cancelled && code == CURLE_OK)
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        std::optional<Foundation::URL> target;
        if (status != 0 && hop.httpMethod() == "GET")
            target = Impl::redirectTarget(transfer, status);
        if (!target) {
            Impl::fillResult(result, transfer, code, cancelled, status);
            result.metrics.redirectCount = redirects;
            break;
        }
        // A redirect: the next hop only if it may go there.
        std::optional<Foundation::URLError> refused;
        if (!hasHTTPScheme(*target))
            refused =
                Foundation::URLError(Foundation::URLError::Code::unsupportedURL, target->absoluteString());
        else if (redirects >= impl_->options.maximumRedirects)
            refused = Foundation::URLError(Foundation::URLError::Code::httpTooManyRedirects, *transfer.url);
        else
            refused = transportSecurityFailure(*target, transfer.requestURL);
        if (refused) {
            result.metrics = metricsOf(transfer);
            result.metrics.redirectCount = redirects;
            result.error = std::move(*refused);
            break;
        }
        Foundation::URLRequest next = hop;
        // Credentials are for the origin they were meant for.
        if (!sameOrigin(*hop.url(), *target)) {
            next.setValue(std::nullopt, "Authorization");
            next.setValue(std::nullopt, "Cookie");
        }
        next.setURL(std::move(*target));
        redirected = std::move(next);
    }
    transfer.finish();
    impl_->checkIn(std::move(driver));
    --impl_->unfinished;
    return result;
}

void CurlTransport::Cancellation::cancel() {
    Foundation::MutexLock lock(mutex_);
    cancelled_.store(true, std::memory_order_release);
    if (running_)
        curl_multi_wakeup(running_);
}

std::size_t CurlTransport::activeTransferCount() const {
    return impl_->unfinished.load();
}

} // namespace HTTPClient
