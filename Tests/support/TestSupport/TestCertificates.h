#pragma once
// A throwaway certificate authority and a server certificate it signed (for 127.0.0.1 and
// localhost), made once per test process (and on request, flawed ones) with OpenSSL and removed when the
// process ends.

#include <filesystem>

namespace TestSupport {

struct TestCertificates {
    std::filesystem::path authorityFile;   // the CA certificate (PEM) a client must trust
    std::filesystem::path certificateFile; // the server certificate (PEM)
    std::filesystem::path privateKeyFile;  // the server key (PEM)

    static const TestCertificates& shared();

    // Server certificates a client must refuse, each made on first use: one the shared CA signed
    // for another host name, one signed by nobody but itself, one of the shared CA that expired.
    // authorityFile is the shared CA's.
    enum class Flaw { wrongHost, selfSigned, expired };
    static const TestCertificates& flawed(Flaw flaw);
};

} // namespace TestSupport
