#pragma once
// Keeping secrets (a password, a request body holding one) out of freed memory: secureErase
// overwrites a string's whole buffer, and SecretText erases every copy it leaves behind, moved-from
// ones included.

#include <string>

namespace UserPoolSignIn {

void secureErase(std::string& secret);

class SecretText {
public:
    // Takes the text and erases what the argument leaves behind.
    explicit SecretText(std::string& text) : text_(text) { secureErase(text); }
    SecretText(const SecretText& other) : text_(other.text_) {}
    SecretText(SecretText&& other) noexcept : text_(std::move(other.text_)) { secureErase(other.text_); }
    SecretText& operator=(const SecretText&) = delete;
    SecretText& operator=(SecretText&&) = delete;
    ~SecretText() { secureErase(text_); }

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

} // namespace UserPoolSignIn
