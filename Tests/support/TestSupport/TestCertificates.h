#pragma once
// A throwaway certificate authority and a server certificate it signed (for 127.0.0.1 and
// localhost), made once per test process with OpenSSL and removed when the process ends.

#include <filesystem>

namespace TestSupport {

struct TestCertificates {
    std::filesystem::path authorityFile;   // the CA certificate (PEM) a client must trust
    std::filesystem::path certificateFile; // the server certificate (PEM)
    std::filesystem::path privateKeyFile;  // the server key (PEM)

    static const TestCertificates& shared();
};

} // namespace TestSupport
