/*
 * Converts a whole string by the rules of the current locale, which is read on each conversion.
 * The locale matters: in Turkish, "i" becomes "İ" in upper case. The result may be longer than the
 * input.
 */
#include "Typorum/Extensions/String+TextCase.h"

#include "Foundation/Locale.h"
#include "Foundation/String.h"

namespace Typorum {

std::string textCase(const std::string& text, Typography::TextCase textCase) {
    using Foundation::String;
    switch (textCase) {
    case Typography::TextCase::none:
        return text;
    case Typography::TextCase::lowercase:
        return String::lowercased(text, Foundation::Locale::current().identifier());
    case Typography::TextCase::uppercase:
        return String::uppercased(text, Foundation::Locale::current().identifier());
    case Typography::TextCase::capitalize:
        return String::capitalized(text, Foundation::Locale::current().identifier());
    }
    return text;
}

} // namespace Typorum
