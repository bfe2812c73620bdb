#pragma once
// Small fixtures for the core's tests: throw-away bundles with chosen Info.plist entries, string
// tables or list files, and a fresh user-defaults file, each installed for the lifetime of the object;
// and the app's font, registered for the process.

#include "CoreText/CTFontManager.h"
#include "Foundation/Bundle.h"
#include "Foundation/UserDefaults.h"
#include "TestSupport/TemporaryDirectory.h"
#include "Typorum/Extensions/UIFont+Registration.h"
#include "VantraCore/Main/VantraTypography.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace CoreTestSupport {

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The app's font file, registered for the test process so texts render as in the app. A test
// process registers it once, whichever test or services hub comes first; any other failure is
// thrown.
inline void registerAppFonts() {
    try {
        VantraCore::VantraTypography::registerFonts({"SF-Pro.ttf"}, std::nullopt,
                                                    *Foundation::Bundle::module());
    } catch (const Typorum::FontManagerError& error) {
        if (error.error().code != CoreText::kCTFontManagerErrorAlreadyRegistered)
            throw;
    }
}

// A bundle folder with an Info.plist of text entries and English ".strings" tables (table name →
// file text), installed as the main bundle or as the resource bundle.
class ScopedBundle {
public:
    enum class Role { main, module };
    ScopedBundle(Role role, const std::map<std::string, std::string>& info,
                 const std::map<std::string, std::string>& tables = {})
        : role_(role) {
        std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
        for (const auto& [key, value] : info)
            plist += "<key>" + key + "</key><string>" + value + "</string>";
        writeFile(folder_.path() / "Info.plist", plist + "</dict></plist>\n");
        for (const auto& [table, text] : tables)
            writeFile(folder_.path() / "en.lproj" / (table + ".strings"), text);
        install(std::make_shared<Foundation::Bundle>(folder_.path()));
    }
    ~ScopedBundle() { install(nullptr); }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    void install(std::shared_ptr<Foundation::Bundle> bundle) {
        if (role_ == Role::main)
            Foundation::Bundle::setMain(std::move(bundle));
        else
            Foundation::Bundle::setModule(std::move(bundle));
    }
    TestSupport::TemporaryDirectory folder_;
    Role role_;
};

// An empty standard user defaults for the lifetime of the object.
class ScopedDefaults {
public:
    ScopedDefaults() {
        Foundation::UserDefaults::setStandard(
            std::make_shared<Foundation::UserDefaults>(folder_.path() / "UserDefaults.json"));
    }
    ~ScopedDefaults() { Foundation::UserDefaults::setStandard(nullptr); }
    Foundation::UserDefaults& defaults() { return Foundation::UserDefaults::standard(); }

private:
    TestSupport::TemporaryDirectory folder_;
};

// A resource bundle holding only the given JSON list files (resource name → file text), installed
// for the lifetime of the object.
struct ScopedListBundle {
    explicit ScopedListBundle(const std::map<std::string, std::string>& files)
        : bundle(ScopedBundle::Role::module, {}) {
        for (const auto& [name, text] : files)
            writeFile(bundle.path() / (name + ".json"), text);
    }
    ScopedBundle bundle;
};

} // namespace CoreTestSupport
