/*
 * Loads or creates the key file and uses the key to seal and open values. The load path goes from
 * an open descriptor through the privacy and size checks to the key bytes, with createKeyFile run
 * first when the file is missing and the caller allows it. Sealing and opening mirror each other:
 * open takes apart the layout that seal writes and needs the same associated data. The key bytes
 * live in the SealingKey object, and each operation builds its own cipher context.
 */
#include "Security/SealingKey.h"

#include "Security/PrivateFile.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <string>
#include <unistd.h>

namespace Security {
namespace {

constexpr int nonceSize = 12;
constexpr int tagSize = 16;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

const EVP_CIPHER* aes256gcm() {
    // Fetched once: an implicit fetch on every call costs more than sealing a small value.
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
    return cipher;
}

// Loops because write may accept only part of the buffer. An interrupted call is retried; a return
// of zero counts as failure, so the loop cannot spin without progress.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
        ssize_t written = ::write(fd, bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// Syncing a file does not make its directory entry durable, so the folder is synced too. This is
// best effort: errors are not reported.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Writes a fresh key to a private temporary file and links it into place, so the key file is
// either absent or whole; when another process won the race, its key is the one to use.
OSStatus createKeyFile(const std::filesystem::path& path) {
    std::array<std::uint8_t, SealingKey::keySize> key{};
    if (RAND_priv_bytes(key.data(), static_cast<int>(key.size())) != 1)
        return errSecAllocate;
    // The temporary name is in the same folder as the target because link cannot cross file
    // systems. mkostemp replaces the X characters in place, so the string then holds the real
    // name.
    std::string temporary = path.string() + ".XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC); // mode 0600
    if (fd < 0)
        return errSecIO;
    // The bytes are synced before the link is made, so a crash cannot leave the final name on a
    // file whose content was not yet written.
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    OPENSSL_cleanse(key.data(), key.size());
    // close stands on the left of the && so that it runs even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    // link refuses to replace an existing file, where rename would overwrite it and lose a key
    // that may already have sealed values.
    bool linked = ok && (::link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST);
    ::unlink(temporary.c_str());
    if (!linked)
        return errSecIO;
    syncFolder(path.parent_path());
    return errSecSuccess;
}

} // namespace

OSStatus SealingKey::load(const std::filesystem::path& path, bool mayCreate, std::optional<SealingKey>& out) {
    out.reset();
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        // A caller that forbids creation gets a decode error, since a new random key could not
        // open values sealed under the old one.
        if (!mayCreate)
            return errSecDecode;
        if (OSStatus status = createKeyFile(path); status != errSecSuccess)
            return status;
        // The key is read back from the path because the file there may be another process's, not
        // the one just generated.
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    }
    // O_NOFOLLOW makes open fail with ELOOP when the last path component is a symbolic link.
    if (fd < 0)
        return errno == ELOOP ? errSecAuthFailed : errSecIO;

    struct stat info {};
    // The check uses the open descriptor, so it covers the very file that is read below even if
    // the path is replaced meanwhile.
    OSStatus status = ::fstat(fd, &info) == 0 ? PrivateFile::check(info) : errSecIO;
    SealingKey key;
    if (status == errSecSuccess && info.st_size != static_cast<off_t>(keySize))
        status = errSecDecode;
    if (status == errSecSuccess) {
        ssize_t got = ::read(fd, key.key_.data(), keySize);
        if (got != static_cast<ssize_t>(keySize))
            status = errSecDecode;
    }
    ::close(fd);
    // out receives a copy; the local key is wiped by its destructor on return.
    if (status == errSecSuccess)
        out = key;
    return status;
}

// Runs for each copy of the key. OPENSSL_cleanse is used because a plain memset before destruction
// may be optimised away.
SealingKey::~SealingKey() {
    OPENSSL_cleanse(key_.data(), key_.size());
}

std::optional<Foundation::Data> SealingKey::seal(const Foundation::Data& plaintext,
                                                 std::string_view aad) const {
    // Room for nonce, ciphertext and tag: GCM does not pad, so 5 bytes of plaintext give 12 + 5 +
    // 16 = 33.
    std::vector<std::uint8_t> out(nonceSize + plaintext.count() + tagSize);
    // The nonce must be fresh for each call; repeating one under the same key breaks GCM's secrecy
    // and its authentication.
    if (RAND_bytes(out.data(), nonceSize) != 1)
        return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    std::uint8_t* body = out.data() + nonceSize;
    // The order matters: associated data goes in first, with a null output pointer, then the
    // plaintext, and the tag can be read only after the final step.
    if (!context || EVP_EncryptInit_ex2(context.get(), aes256gcm(), key_.data(), out.data(), nullptr) != 1 ||
        EVP_EncryptUpdate(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(aad.data()),
                          static_cast<int>(aad.size())) != 1 ||
        EVP_EncryptUpdate(context.get(), body, &length, plaintext.data(),
                          static_cast<int>(plaintext.count())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), body + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagSize, body + plaintext.count()) != 1)
        return std::nullopt;
    return Foundation::Data(std::move(out));
}

std::optional<Foundation::Data> SealingKey::open(const Foundation::Data& sealed, std::string_view aad) const {
    // An empty plaintext seals to exactly 28 bytes. Anything shorter would make the unsigned
    // subtraction for bodySize wrap around.
    if (sealed.count() < static_cast<std::size_t>(nonceSize + tagSize))
        return std::nullopt;
    const std::uint8_t* nonce = sealed.data();
    const std::uint8_t* body = nonce + nonceSize;
    std::size_t bodySize = sealed.count() - nonceSize - tagSize;
    // Copied because EVP_CIPHER_CTX_ctrl takes a non-const pointer.
    std::vector<std::uint8_t> tag(body + bodySize, body + bodySize + tagSize);
    // One spare byte so the output pointer is never null (GCM reads a null output as AAD).
    std::vector<std::uint8_t> out(bodySize + 1);
    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    // The expected tag must be set before the final call, which compares it. Until that succeeds,
    // out holds unauthenticated plaintext.
    bool ok =
        context && EVP_DecryptInit_ex2(context.get(), aes256gcm(), key_.data(), nonce, nullptr) == 1 &&
        EVP_DecryptUpdate(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(aad.data()),
                          static_cast<int>(aad.size())) == 1 &&
        EVP_DecryptUpdate(context.get(), out.data(), &length, body, static_cast<int>(bodySize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(context.get(), out.data() + length, &length) == 1;
    if (!ok) {
        // Wiped so that plaintext that failed authentication does not linger in freed memory.
        OPENSSL_cleanse(out.data(), out.size());
        return std::nullopt;
    }
    out.resize(bodySize);
    return Foundation::Data(std::move(out));
}

} // namespace Security
