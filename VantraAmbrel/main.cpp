// VantraAmbrel: the patient app in a desktop window (or headless with --headless), against the
// servers of the current environment (the local sandbox when $VANTRA_SANDBOX_SETTINGS names
// its settings). --ehr signs in through the EHR's page in the browser instead of the user pool.

#include "AppDelegate.h"
#include "CoordinatorRegistry.h"
#include "Foundation/UserDefaults.h"
#include "SandboxSettings.h"
#include "UIKitDesktop/DesktopHost.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"

#include <cstdio>
#include <exception>

// Sanitizer builds: fontconfig keeps its one-time cache until exit on purpose.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    auto options = UIKitDesktop::DesktopHostOptions::parse(argc, argv);
    try {
        if (auto sandbox = VantraAmbrel::SandboxSettings::fromEnvironment())
            sandbox->install();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "VantraAmbrel: %s\n", error.what());
        return 2;
    }
    // The sign-in redirect comes back to the loopback listener on the configured redirect URI
    // (an https one is a universal link, which the desktop has no listener for).
    if (!options.redirectURI) {
        auto configured = VantraCore::redirectUrl(VantraCore::currentEnvironment());
        if (configured.starts_with("http://"))
            options.redirectURI = std::move(configured);
    }
    auto source = VantraCore::FHIRServiceType::HAPI;
    for (const auto& argument : options.remaining) {
        if (argument == "--ehr") {
            source = VantraCore::FHIRServiceType::EPIC;
        } else {
            std::fprintf(stderr, "VantraAmbrel: unknown option %s\n", argument.c_str());
            return 2;
        }
    }
    VantraAmbrel::registerCoordinatorCreators();
    const int status =
        UIKitDesktop::DesktopHost::run(options, std::make_shared<VantraAmbrel::AppDelegate>(source));
    // Settings a failed write (a full disk) left in memory get one more try before the app ends.
    Foundation::UserDefaults::standard().synchronize();
    return status;
}
