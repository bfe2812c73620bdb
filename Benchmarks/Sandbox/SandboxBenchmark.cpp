// Requests per second the sandbox answers to 1, 4, 16 and 64 clients at once: each client keeps
// its own TLS connection to the FHIR peer (as the app's session does) and reads one patient
// again and again. One sandbox serves every case, on free loopback ports.

#include "OSLog/Logger.h"
#include "SandboxCore/SandboxServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class RunningSandbox {
public:
    RunningSandbox() {
        // Every answer is logged at info level; at that rate the log would be what is measured.
        OSLog::Logger::setMinimumLevel(OSLog::OSLogType::error);
        std::string folder =
            (std::filesystem::temp_directory_path() / "vantra-sandbox-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            throw std::runtime_error("no temporary folder");
        folder_ = folder;
        Sandbox::SandboxOptions options;
        options.dataFolder = folder_;
        options.seedFolder = Sandbox::SandboxOptions::defaultSeedFolder();
        options.port = 0;
        server_ = std::make_unique<Sandbox::SandboxServer>(options);
        server_->start();
        url_ = server_->peer("r4").baseURL + "Patient/pat-1001";
        caFile_ = server_->certificateAuthorityFile().string();
    }
    ~RunningSandbox() {
        server_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    static RunningSandbox& shared() {
        static RunningSandbox sandbox;
        return sandbox;
    }
    const std::string& url() const { return url_; }
    const std::string& caFile() const { return caFile_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<Sandbox::SandboxServer> server_;
    std::string url_, caFile_;
};

void BM_SandboxClients(benchmark::State& state) {
    auto& sandbox = RunningSandbox::shared();
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, sandbox.url().c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, sandbox.caFile().c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
    std::int64_t failures = 0;
    for (auto _ : state) {
        long status = 0;
        if (curl_easy_perform(curl) != CURLE_OK ||
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200)
            ++failures;
    }
    curl_easy_cleanup(curl);
    state.SetItemsProcessed(state.iterations());
    state.counters["failures"] =
        benchmark::Counter(static_cast<double>(failures), benchmark::Counter::kAvgThreads);
}

} // namespace

BENCHMARK(BM_SandboxClients)->Threads(1)->Threads(4)->Threads(16)->Threads(64)->UseRealTime()->MinTime(2.0);
