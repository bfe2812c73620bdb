/*
 * Keeps a small OpenSSL certificate authority on disk and signs short-lived server certificates
 * with it. loadOrCreate reads the stored pair and reuses it only if both halves parse, belong
 * together and last long enough; otherwise it builds a self-signed pair and writes it.
 * issueServerCertificate then makes a new key and certificate signed by that authority. Both paths
 * share makeCertificate for the unsigned body and addExtension for the extensions, and sign last,
 * because the signature covers everything set before it.
 */
#include "SandboxCore/CertificateAuthority.h"

#include "Foundation/AtomicFile.h"

#include <cstdio>
#include <fstream>
#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sstream>
#include <stdexcept>

namespace Sandbox {
namespace {

constexpr long oneDay = 24 * 60 * 60;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("certificate authority: " + what);
}

CertificateAuthority::Key makeKey() {
    // P-256 keys: quick to make on every start, accepted by every TLS client.
    CertificateAuthority::Key key(EVP_EC_gen("P-256"));
    if (!key)
        fail("cannot make a key");
    return key;
}

// OpenSSL builds the extension from its text form. The context supplies both certificates, since
// "hash" reads the subject's public key and "keyid" reads the issuer's key identifier; the key
// must therefore be set before this is called.
void addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        fail("cannot make extension " + std::string(OBJ_nid2sn(nid)));
    // X509_add_ext stores a copy, so the extension made here is still ours to free; -1 appends it
    // after those already present.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// Returns a certificate without issuer, extensions or signature; the caller adds these, in that
// order.
CertificateAuthority::Certificate makeCertificate(EVP_PKEY* key, const std::string& commonName, long days) {
    CertificateAuthority::Certificate certificate(X509_new());
    // Version numbers count from zero, so 2 means X.509 v3, which extensions need.
    X509_set_version(certificate.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit leaves 127 bits, so the serial is positive and fits 16 bytes without a
    // leading zero byte in its encoding.
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    // Starting a day in the past keeps the certificate acceptable to a client whose clock runs
    // behind.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -oneDay);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), days * oneDay);
    X509_set_pubkey(certificate.get(), key);
    // This pointer belongs to the certificate, so the entries added below change the certificate
    // directly and nothing is freed.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Vantra Sandbox"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return certificate;
}

// The captureless lambdas passed in give OpenSSL's differing PEM writers one common signature.
std::string pem(int (*write)(BIO*, void*), void* object) {
    BIO* bio = BIO_new(BIO_s_mem());
    write(bio, object);
    char* bytes = nullptr;
    long length = BIO_get_mem_data(bio, &bytes);
    // The bytes belong to the BIO, so they are copied before it is freed.
    std::string text(bytes, static_cast<size_t>(length));
    BIO_free(bio);
    return text;
}

// A file that cannot be opened yields an empty string, which loadOrCreate treats as no stored
// authority.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool stillValid(X509* certificate) {
    // Replace an authority that runs out within the server certificate's year.
    time_t horizon = time(nullptr) + 366 * oneDay;
    return X509_cmp_time(X509_get0_notAfter(certificate), &horizon) > 0;
}

} // namespace

void CertificateAuthority::Deleter::operator()(X509* certificate) const {
    X509_free(certificate);
}

void CertificateAuthority::Deleter::operator()(EVP_PKEY* key) const {
    EVP_PKEY_free(key);
}

CertificateAuthority CertificateAuthority::loadOrCreate(const std::filesystem::path& folder) {
    CertificateAuthority authority;
    authority.certificateFile_ = folder / "ca.pem";
    auto keyFile = folder / "ca-key.pem";

    std::string certificateText = readFile(authority.certificateFile_), keyText = readFile(keyFile);
    if (!certificateText.empty() && !keyText.empty()) {
        // The memory BIOs read the strings in place, so both strings must outlive them.
        BIO* certificateBIO =
            BIO_new_mem_buf(certificateText.data(), static_cast<int>(certificateText.size()));
        BIO* keyBIO = BIO_new_mem_buf(keyText.data(), static_cast<int>(keyText.size()));
        authority.certificate_.reset(PEM_read_bio_X509(certificateBIO, nullptr, nullptr, nullptr));
        authority.key_.reset(PEM_read_bio_PrivateKey(keyBIO, nullptr, nullptr, nullptr));
        BIO_free(certificateBIO);
        BIO_free(keyBIO);
        // A failed PEM read leaves a null pointer, so the null tests come first. The last test
        // catches a key and certificate from different pairs.
        if (authority.certificate_ && authority.key_ && stillValid(authority.certificate_.get()) &&
            X509_check_private_key(authority.certificate_.get(), authority.key_.get()) == 1)
            return authority;
    }

    authority.key_ = makeKey();
    authority.certificate_ = makeCertificate(authority.key_.get(), "Vantra Sandbox Local CA", 3650);
    X509* raw = authority.certificate_.get();
    // A root is its own issuer; pathlen:0 below lets it sign server certificates but no further
    // authorities.
    X509_set_issuer_name(raw, X509_get_subject_name(raw));
    addExtension(raw, raw, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    addExtension(raw, raw, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(raw, raw, NID_subject_key_identifier, "hash");
    if (X509_sign(raw, authority.key_.get(), EVP_sha256()) == 0)
        fail("cannot sign the authority's certificate");

    std::filesystem::create_directories(folder);
    // No cipher is given, so the key is stored unencrypted and the 0600 mode is what restricts it.
    auto keyPEM = pem(
        [](BIO* bio, void* key) {
            return PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(key), nullptr, nullptr, 0, nullptr,
                                            nullptr);
        },
        authority.key_.get());
    auto certificatePEM = pem(
        [](BIO* bio, void* certificate) { return PEM_write_bio_X509(bio, static_cast<X509*>(certificate)); },
        raw);
    // If the process stops between the two writes, the new key meets an old or absent certificate,
    // and the next load makes a fresh pair.
    Foundation::writeFileAtomically(Foundation::Data(keyPEM), keyFile, 0600);
    Foundation::writeFileAtomically(Foundation::Data(certificatePEM), authority.certificateFile_, 0644);
    return authority;
}

CertificateAuthority::ServerIdentity
CertificateAuthority::issueServerCertificate(const std::vector<std::string>& ipAddresses) const {
    ServerIdentity identity{nullptr, makeKey()};
    identity.certificate = makeCertificate(identity.key.get(), "Vantra Sandbox", 365);
    X509* raw = identity.certificate.get();
    X509_set_issuer_name(raw, X509_get_subject_name(certificate_.get()));
    std::string names = "DNS:localhost";
    for (const auto& address : ipAddresses)
        names += ",IP:" + address;
    addExtension(raw, certificate_.get(), NID_subject_alt_name, names.c_str());
    addExtension(raw, certificate_.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(raw, certificate_.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(raw, certificate_.get(), NID_ext_key_usage, "serverAuth");
    // This copies the authority's subject key identifier, so it depends on the one loadOrCreate
    // put in the authority's certificate.
    addExtension(raw, certificate_.get(), NID_authority_key_identifier, "keyid:always");
    if (X509_sign(raw, key_.get(), EVP_sha256()) == 0)
        fail("cannot sign the server certificate");
    return identity;
}

} // namespace Sandbox
