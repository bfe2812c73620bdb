#pragma once
// Registering a font file that ships in a bundle with the text system for this process, so font
// families find its faces by name. The app registers its files once at launch; the kit itself
// registers nothing.

#include "CoreText/CTFontManager.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace Foundation {
class Bundle;
}

namespace Typorum {

// Font registration failures.
class FontRegistrationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bundle has no file of that name, extension and subdirectory.
class RegisterError : public FontRegistrationError {
public:
    enum class Case { urlNotFound };
    explicit RegisterError(Case value) : FontRegistrationError("urlNotFound"), value_(value) {}
    Case value() const { return value_; }
    bool operator==(const RegisterError& other) const { return value_ == other.value_; }

private:
    Case value_;
};

// What Core Text reported (already registered, not registered, not a font…), unchanged.
class FontManagerError : public FontRegistrationError {
public:
    explicit FontManagerError(CoreText::CFError error)
        : FontRegistrationError(error.domain + " " + std::to_string(error.code) + ": " + error.description),
          error_(std::move(error)) {}
    const CoreText::CFError& error() const { return error_; }

private:
    CoreText::CFError error_;
};

// UIFont.register(name:fileExtension:subpath:bundle:); throws RegisterError or FontManagerError.
// An absent extension finds a name that already carries its extension ("SF-Pro.ttf").
void registerFont(const std::string& name, const std::optional<std::string>& fileExtension,
                  const std::optional<std::string>& subpath, const Foundation::Bundle& bundle);
void unregisterFont(const std::string& name, const std::optional<std::string>& fileExtension,
                    const std::optional<std::string>& subpath, const Foundation::Bundle& bundle);

} // namespace Typorum
