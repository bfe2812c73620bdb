#pragma once
// A record of every request the peers answered, for tests that check what a client sent:
// one JSON line per request, appended to a file only its owner may read:
//
//   {"peer":"r4","method":"GET","path":"/fhir/Practitioner","status":200,
//    "query":[["name","Smith & Sons"]],            // decoded, in order
//    "rawQuery":[["name","Smith%20%26%20Sons"]],   // as sent
//    "body":{...}}                                  // JSON bodies of the FHIR server and backend
//
// Secrets stay out of it: no header is kept, query values under secret names ("key", "code",
// "client_secret", ...) become "<redacted>", and bodies are kept only for the R4 server's and the
// backend's data operations (not the token endpoint, the EHR's OAuth or the user pool's sign-in).

#include "SandboxCore/PeerRequest.h"

#include "Foundation/Concurrency/Mutex.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace Sandbox {

class RequestRecord {
public:
    // Opens (creates, mode 0600) the file for appending. Throws std::runtime_error.
    explicit RequestRecord(const std::filesystem::path& file);
    ~RequestRecord();
    RequestRecord(const RequestRecord&) = delete;
    RequestRecord& operator=(const RequestRecord&) = delete;

    // `rawTarget` is the request target as received (path and query). Safe from any thread.
    void add(const std::string& peer, const PeerRequest& request, const std::string& rawTarget, int status);

    static bool isSecretName(const std::string& name);

private:
    Foundation::Mutex mutex_;
    std::FILE* file_ VT_PT_GUARDED_BY(mutex_) = nullptr; // one line written at a time
};

} // namespace Sandbox
