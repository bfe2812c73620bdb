/*
 * Registers and unregisters bundled font files through one helper, which finds the file, calls the
 * Core Text function it was given and turns failures into exceptions. The two public functions
 * differ only in the function they pass, so lookup and error rules are the same for both.
 */
#include "Typorum/Extensions/UIFont+Registration.h"

#include "Foundation/Bundle.h"

namespace Typorum {

namespace {

using ManagerCall = bool (*)(const std::filesystem::path&, CoreText::CTFontManagerScope,
                             std::optional<CoreText::CFError>*);

void callFontManager(ManagerCall call, const std::string& name,
                     const std::optional<std::string>& fileExtension,
                     const std::optional<std::string>& subpath, const Foundation::Bundle& bundle) {
    const auto file = bundle.path(name, fileExtension.value_or(""), subpath.value_or(""));
    // A missing file ends the call here, before Core Text is involved, so callers can tell a wrong
    // name from a file that Core Text refused.
    if (!file)
        throw RegisterError(RegisterError::Case::urlNotFound);
    std::optional<CoreText::CFError> error;
    // Process scope keeps the registration out of other apps and lets it end with the process.
    call(*file, CoreText::CTFontManagerScope::process, &error);
    // Only the error slot decides, not the call's result.
    if (error)
        throw FontManagerError(*error);
}

} // namespace

void registerFont(const std::string& name, const std::optional<std::string>& fileExtension,
                  const std::optional<std::string>& subpath, const Foundation::Bundle& bundle) {
    callFontManager(&CoreText::CTFontManagerRegisterFontsForURL, name, fileExtension, subpath, bundle);
}

void unregisterFont(const std::string& name, const std::optional<std::string>& fileExtension,
                    const std::optional<std::string>& subpath, const Foundation::Bundle& bundle) {
    callFontManager(&CoreText::CTFontManagerUnregisterFontsForURL, name, fileExtension, subpath, bundle);
}

} // namespace Typorum
