#pragma once
// The sandbox's own certificate authority: made once with OpenSSL in the data folder
// ("ca.pem", and "ca-key.pem" readable by the owner only) and kept, so an app told to trust
// ca.pem keeps trusting the sandbox across restarts. Each start issues a fresh server
// certificate for the peers' addresses, held in memory only.

#include <filesystem>
#include <memory>
#include <openssl/types.h>
#include <string>
#include <vector>

namespace Sandbox {

class CertificateAuthority {
public:
    struct Deleter {
        void operator()(X509* certificate) const;
        void operator()(EVP_PKEY* key) const;
    };
    using Certificate = std::unique_ptr<X509, Deleter>;
    using Key = std::unique_ptr<EVP_PKEY, Deleter>;

    struct ServerIdentity {
        Certificate certificate;
        Key key;
    };

    // Loads the authority from `folder`, or makes and stores a new one when there is none (or the
    // stored one is unreadable or expired). Throws std::runtime_error when OpenSSL fails.
    static CertificateAuthority loadOrCreate(const std::filesystem::path& folder);

    // A certificate for these IP addresses and "localhost", valid for a year, signed by the authority.
    ServerIdentity issueServerCertificate(const std::vector<std::string>& ipAddresses) const;

    // The authority's certificate (PEM): what a client must trust.
    const std::filesystem::path& certificateFile() const { return certificateFile_; }

private:
    CertificateAuthority() = default;
    Certificate certificate_;
    Key key_;
    std::filesystem::path certificateFile_;
};

} // namespace Sandbox
