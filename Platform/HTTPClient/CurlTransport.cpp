#include "HTTPClient/CurlTransport.h"

#include "Foundation/Clock.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace HTTPClient {
namespace {

using Foundation::URLError;
using Code = Foundation::URLError::Code;

struct Transfer {
    CurlTransport::TransferID id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::string requestBody;
    Foundation::Data received;
    std::size_t limit = 0;
    bool overLimit = false;
    Foundation::HTTPHeaderFields responseHeaders;
    CurlTransport::Completion completion;
    Foundation::TimeInterval fetchStart = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        if (headers)
            curl_slist_free_all(headers);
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
    auto& buffer = transfer->received.bytes();
    buffer.insert(buffer.end(), reinterpret_cast<std::uint8_t*>(bytes),
                  reinterpret_cast<std::uint8_t*>(bytes) + length);
    return length;
}

std::size_t onHeader(char* bytes, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    std::string_view line(bytes, length);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        transfer->responseHeaders = {}; // a new answer (after a redirect or a 1xx) starts
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        auto value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        transfer->responseHeaders.add(line.substr(0, colon), value);
    }
    return length;
}

URLError::Code codeFor(CURLcode code, const Transfer& transfer) {
    if (transfer.overLimit)
        return Code::dataLengthExceedsMaximum;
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
        return Code::serverCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
        return Code::secureConnectionFailed;
    case CURLE_SSL_CERTPROBLEM:
        return Code::clientCertificateRejected;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return Code::unsupportedURL;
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
    curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_COUNT, &metrics.redirectCount);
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
    return metrics;
}

void configure(Transfer& transfer, const Foundation::URLRequest& request,
               const CurlTransport::Options& options) {
    CURL* easy = transfer.easy;
    const std::string& method = request.httpMethod();
    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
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
    const long timeout = std::max(1L, static_cast<long>(request.timeoutInterval() * 1000));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maximumResponseSize));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, method == "GET" ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maximumRedirects);

    if (method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (method == "POST")
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
        else
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (request.httpBody() || method == "POST") {
            if (request.httpBody())
                transfer.requestBody = request.httpBody()->toString();
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(transfer.requestBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.requestBody.c_str());
        }
    }

    transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    for (const auto& [name, value] : request.allHTTPHeaderFields()) {
        if (Foundation::HTTPHeaderFields::namesEqual(name, "Accept-Encoding")) {
            // curl then sends it and decodes the answer itself.
            curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, value.c_str());
            continue;
        }
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer.headers = curl_slist_append(transfer.headers, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
}

} // namespace

struct CurlTransport::Impl {
    Options options;
    CURLM* multi = nullptr;
    std::thread worker;

    std::mutex mutex; // guards the fields below it
    std::vector<std::unique_ptr<Transfer>> starting;
    std::vector<TransferID> cancelling;
    bool stopping = false;
    TransferID nextID = 1;

    std::atomic<std::size_t> unfinished{0};
    std::unordered_map<TransferID, std::unique_ptr<Transfer>> running; // worker thread only

    void finish(std::unique_ptr<Transfer> transfer, CURLcode code, bool cancelled) {
        Result result;
        result.metrics = metricsOf(*transfer);
        if (cancelled) {
            result.error = URLError(Code::cancelled, transfer->url);
        } else if (code != CURLE_OK) {
            std::string detail = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(code);
            result.error = URLError(codeFor(code, *transfer), transfer->url, detail);
        } else {
            long status = 0;
            char* effective = nullptr;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            curl_easy_getinfo(transfer->easy, CURLINFO_EFFECTIVE_URL, &effective);
            auto url = Foundation::URL::fromString(effective ? effective : transfer->url);
            if (!url)
                url = Foundation::URL::fromString(transfer->url);
            result.response.emplace(*url, static_cast<int>(status), std::move(transfer->responseHeaders));
            result.body = std::move(transfer->received);
        }
        auto completion = std::move(transfer->completion);
        transfer.reset();
        --unfinished;
        completion(std::move(result));
    }

    void run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> added;
            std::vector<TransferID> cancelled;
            bool stop;
            {
                std::lock_guard lock(mutex);
                added.swap(starting);
                cancelled.swap(cancelling);
                stop = stopping;
            }
            for (auto& transfer : added) {
                CURL* easy = transfer->easy;
                TransferID id = transfer->id;
                running.emplace(id, std::move(transfer));
                curl_multi_add_handle(multi, easy);
            }
            for (TransferID id : cancelled) {
                if (auto it = running.find(id); it != running.end()) {
                    auto transfer = std::move(it->second);
                    running.erase(it);
                    curl_multi_remove_handle(multi, transfer->easy);
                    finish(std::move(transfer), CURLE_OK, true);
                }
            }
            if (stop)
                break;
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE)
                    continue;
                Transfer* done = nullptr;
                curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
                CURLcode code = message->data.result;
                curl_multi_remove_handle(multi, message->easy_handle);
                auto it = running.find(done->id);
                auto transfer = std::move(it->second);
                running.erase(it);
                finish(std::move(transfer), code, false);
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [id, transfer] : running) {
            curl_multi_remove_handle(multi, transfer->easy);
            finish(std::move(transfer), CURLE_OK, true);
        }
        running.clear();
    }
};

CurlTransport::CurlTransport(Options options) : impl_(std::make_unique<Impl>()) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    impl_->options = std::move(options);
    impl_->multi = curl_multi_init();
    curl_multi_setopt(impl_->multi, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
    impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

CurlTransport::~CurlTransport() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        // Transfers that never reached the worker end as cancelled too.
        for (auto& transfer : impl_->starting)
            impl_->cancelling.push_back(transfer->id);
    }
    curl_multi_wakeup(impl_->multi);
    impl_->worker.join();
    curl_multi_cleanup(impl_->multi);
}

CurlTransport::TransferID CurlTransport::start(const Foundation::URLRequest& request, Completion completion) {
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    transfer->url = request.url()->absoluteString();
    transfer->limit = impl_->options.maximumResponseSize;
    transfer->completion = std::move(completion);
    transfer->fetchStart = Foundation::Clock::current()->now();
    configure(*transfer, request, impl_->options);
    TransferID id;
    {
        std::lock_guard lock(impl_->mutex);
        id = transfer->id = impl_->nextID++;
        ++impl_->unfinished;
        impl_->starting.push_back(std::move(transfer));
    }
    curl_multi_wakeup(impl_->multi);
    return id;
}

void CurlTransport::cancel(TransferID id) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->cancelling.push_back(id);
    }
    curl_multi_wakeup(impl_->multi);
}

std::size_t CurlTransport::activeTransferCount() const {
    return impl_->unfinished.load();
}

} // namespace HTTPClient
