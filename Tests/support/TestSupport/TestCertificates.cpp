/*
 * Builds P-256 keys and X.509 certificates with OpenSSL and writes them as PEM files for test
 * servers and their clients. The authority comes first: its key signs the server certificates,
 * apart from the one that signs itself. makeCertificate does the building for both, and
 * serverFiles writes a finished pair and returns its paths next to the authority's. Results are
 * kept in function-local statics, so they are made on first use and later calls get the same
 * files.
 */
#include "TestSupport/TestCertificates.h"

#include "TestSupport/TemporaryDirectory.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace TestSupport {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, CertificateFree>;

void check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

// `value` is in OpenSSL's configuration syntax, such as "critical,CA:FALSE". X509_add_ext stores a
// copy, so the extension made here is still freed here.
void addExtension(X509* certificate, X509V3_CTX* context, int nid, const char* value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, context, nid, value);
    check(extension != nullptr, "extension");
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// Both ends are offsets in seconds from the moment of creation. The defaults start an hour in the
// past, so the certificate is already valid when made, and end 30 days ahead.
struct Validity {
    long notBefore = -3600; // seconds from now
    long notAfter = 60L * 60 * 24 * 30;
};

// A certificate for `key` named `commonName`, signed by `issuer` (itself when null, a CA unless
// `serverNames` are given).
Certificate makeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                            long serial, const char* serverNames = "DNS:localhost,IP:127.0.0.1",
                            Validity validity = {}) {
    Certificate certificate(X509_new());
    X509* x = certificate.get();
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
    X509_gmtime_adj(X509_getm_notBefore(x), validity.notBefore);
    X509_gmtime_adj(X509_getm_notAfter(x), validity.notAfter);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    // Must equal the issuer's subject name, since clients use it to find the next certificate in
    // the chain.
    X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name);
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer ? issuer : x, x, nullptr, nullptr, 0);
    // The authority gets one too, because "keyid:always" below copies the issuer's identifier and
    // fails if there is none.
    addExtension(x, &context, NID_subject_key_identifier, "hash");
    // An issuer gives a signed server certificate, names without an issuer a self-signed one, and
    // neither gives the authority.
    if (issuer || serverNames) {
        addExtension(x, &context, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(x, &context, NID_subject_alt_name, serverNames);
        addExtension(x, &context, NID_ext_key_usage, "serverAuth");
        if (issuer)
            addExtension(x, &context, NID_authority_key_identifier, "keyid:always");
    } else {
        addExtension(x, &context, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(x, &context, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes last because the signature covers the fields and extensions set above.
    // X509_sign returns the signature's size, or 0 on failure.
    check(X509_sign(x, issuerKey, EVP_sha256()) > 0, "sign");
    return certificate;
}

// Writes the certificate when there is one, otherwise the key, unencrypted. The file is closed
// before the result is checked, so a throw does not leak the handle.
void write(const std::filesystem::path& path, X509* certificate, EVP_PKEY* key) {
    FILE* file = std::fopen(path.c_str(), "w");
    check(file != nullptr, "open");
    bool ok = certificate ? PEM_write_X509(file, certificate) == 1
                          : PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(file);
    check(ok, "write");
}

TemporaryDirectory& folder() {
    static TemporaryDirectory directory("vantra-test-ca");
    return directory;
}

// Initialising `file` calls folder(), so the folder is complete before the authority is and, as
// statics are destroyed in reverse order, outlives it.
struct Authority {
    Key key{EVP_EC_gen("P-256")};
    Certificate certificate;
    std::filesystem::path file = folder().path() / "ca.pem";

    // Null issuer and null names select the authority branch of makeCertificate; the key signs its
    // own certificate.
    Authority() {
        check(key != nullptr, "key");
        certificate = makeCertificate(key.get(), "Vantra Test CA", nullptr, key.get(), 1, nullptr);
        write(file, certificate.get(), nullptr);
    }
    static const Authority& shared() {
        static const Authority authority;
        return authority;
    }
};

// A server key and certificate under `name` in the test folder.
TestCertificates serverFiles(const std::string& name, EVP_PKEY* key, X509* certificate) {
    TestCertificates result{Authority::shared().file, folder().path() / (name + ".pem"),
                            folder().path() / (name + "-key.pem")};
    write(result.certificateFile, certificate, nullptr);
    write(result.privateKeyFile, nullptr, key);
    return result;
}

} // namespace

const TestCertificates& TestCertificates::shared() {
    // Initialised once even when threads race; if making the files throws, the next call tries
    // again. The key and certificate objects are freed once they are on disk.
    static const TestCertificates certificates = [] {
        const auto& authority = Authority::shared();
        Key serverKey(EVP_EC_gen("P-256"));
        check(serverKey != nullptr, "key");
        Certificate server = makeCertificate(serverKey.get(), "localhost", authority.certificate.get(),
                                             authority.key.get(), 2);
        return serverFiles("server", serverKey.get(), server.get());
    }();
    return certificates;
}

const TestCertificates& TestCertificates::flawed(Flaw flaw) {
    static std::mutex mutex;
    static std::map<Flaw, TestCertificates> made;
    // Held during generation too, so two threads asking for the same flaw cannot both write its
    // files. Map entries do not move on insertion, so references returned earlier stay valid.
    std::lock_guard lock(mutex);
    if (auto found = made.find(flaw); found != made.end())
        return found->second;
    const auto& authority = Authority::shared();
    Key key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key");
    Certificate certificate;
    std::string name;
    switch (flaw) {
    case Flaw::wrongHost:
        name = "wrong-host";
        certificate = makeCertificate(key.get(), "wrong.example", authority.certificate.get(),
                                      authority.key.get(), 3, "DNS:wrong.example");
        break;
    case Flaw::selfSigned:
        name = "self-signed";
        // With no issuer but the default server names, this is an ordinary server certificate
        // signed with its own key.
        certificate = makeCertificate(key.get(), "localhost", nullptr, key.get(), 4);
        break;
    case Flaw::expired:
        name = "expired";
        // Valid from 30 days ago until one day ago; names and signer match the good certificate,
        // so only the dates are wrong.
        certificate =
            makeCertificate(key.get(), "localhost", authority.certificate.get(), authority.key.get(), 5,
                            "DNS:localhost,IP:127.0.0.1", {-60L * 60 * 24 * 30, -60L * 60 * 24});
        break;
    }
    return made.emplace(flaw, serverFiles(name, key.get(), certificate.get())).first->second;
}

} // namespace TestSupport
