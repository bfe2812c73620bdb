/*
 * Turns the command line into a SandboxOptions value. It starts from the default folders and port,
 * then walks the arguments from left to right, so a later option overrides an earlier one, while
 * --fail-once adds to a list. Numbers, faults and the address go through helpers that throw
 * std::invalid_argument with the rejected text; folder and file paths are taken as given.
 */
#include "SandboxCore/SandboxOptions.h"

#include "Foundation/ProcessInfo.h"
#include "Foundation/URL.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <stdexcept>

namespace Sandbox {
namespace {

// Both limits are inclusive. The whole text has to be consumed: for "80x" std::stod stops after
// two of three characters, so it is refused.
double parseNumber(const std::string& option, const std::string& text, double low, double high) {
    size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        // Text that std::stod rejects has a length above zero or is empty; the first case fails
        // the length comparison below, the second needs the separate empty test.
        used = 0;
    }
    if (used != text.size() || text.empty() || value < low || value > high)
        throw std::invalid_argument(option + " needs a number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", not \"" + text + "\"");
    return value;
}

// "[METHOD ]PATH=STATUS", e.g. "POST /fhir/appointments=503" or "/token=401".
FaultPlan::Fault parseFault(const std::string& text) {
    // Splitting at the last "=" lets the path contain one: "/x=1=503" gives the path "/x=1" and
    // the status 503.
    size_t equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0)
        throw std::invalid_argument("--fail-once needs [METHOD ]PATH=STATUS, not \"" + text + "\"");
    FaultPlan::Fault fault;
    fault.status = static_cast<int>(parseNumber("--fail-once", text.substr(equals + 1), 100, 599));
    std::string target = text.substr(0, equals);
    // "POST /fhir/appointments" splits at its first space into method and path. With no space, as
    // in "/token", the method keeps the value a new Fault starts with.
    size_t space = target.find(' ');
    if (space != std::string::npos) {
        fault.method = target.substr(0, space);
        target = target.substr(space + 1);
    }
    // This also stops "POST =503", whose path is empty, and a doubled space after the method,
    // which leaves the path starting with a space.
    if (target.empty() || target.front() != '/')
        throw std::invalid_argument("--fail-once needs a path starting with \"/\", not \"" + target + "\"");
    fault.path = target;
    return fault;
}

} // namespace

// The first variable that is set and not empty wins. VANTRA_SANDBOX_HOME is used as it stands,
// while XDG_DATA_HOME gets a subfolder: "/d" becomes "/d/VantraSandbox". With HOME unset too, the
// result is "/tmp/.local/share/VantraSandbox".
std::filesystem::path SandboxOptions::defaultDataFolder() {
    auto& process = Foundation::ProcessInfo::processInfo();
    if (auto home = process.environmentValue("VANTRA_SANDBOX_HOME"); home && !home->empty())
        return *home;
    if (auto xdg = process.environmentValue("XDG_DATA_HOME"); xdg && !xdg->empty())
        return std::filesystem::path(*xdg) / "VantraSandbox";
    auto home = process.environmentValue("HOME").value_or("/tmp");
    return std::filesystem::path(home) / ".local/share/VantraSandbox";
}

std::filesystem::path SandboxOptions::defaultSeedFolder() {
    return VANTRA_SANDBOX_SEED_DIR;
}

// The defaults quoted here are plain text, so a change to the values in parse, defaultDataFolder
// or the struct has to be repeated by hand.
const char* SandboxOptions::usage() {
    return "usage: vantra-sandbox [options]\n"
           "  --data DIR            state, CA, Environments.json and sandbox.json (default "
           "$VANTRA_SANDBOX_HOME,\n"
           "                        else $XDG_DATA_HOME/VantraSandbox)\n"
           "  --seed DIR            seed data (default: Tools/sandbox/seed)\n"
           "  --reset               forget bookings and cancellations; start again from the seed\n"
           "  --address A           first peer's loopback address (default 127.0.0.2; the others\n"
           "                        take the following ones, leaving 127.0.0.6 to the app)\n"
           "  --port N              port of every peer (default 9443; 0 picks free ports)\n"
           "  --token-ttl SECONDS   lifetime of every access token (default 3600)\n"
           "  --latency SECONDS     delay before every answer (default 0)\n"
           "  --fail-once '[METHOD ]PATH=STATUS'\n"
           "                        answer the next request to PATH with STATUS (repeatable)\n"
           "  --record FILE         append every answered request to FILE, one JSON line each\n"
           "                        (no headers; secret query values and token bodies left out)\n";
}

namespace {
// The sandbox serves test data with test credentials: it listens on this machine only.
std::string loopbackAddress(const std::string& option, const std::string& text) {
    in_addr address{};
    // inet_pton takes only dotted IPv4 notation, so a name such as "localhost" is refused before
    // the loopback test.
    if (inet_pton(AF_INET, text.c_str(), &address) != 1 || !Foundation::isLoopbackHost(text))
        throw std::invalid_argument(option + " must be an IPv4 address in 127.0.0.0/8, not " + text);
    return text;
}
} // namespace

SandboxOptions SandboxOptions::parse(int argc, const char* const argv[]) {
    SandboxOptions options;
    options.dataFolder = defaultDataFolder();
    options.seedFolder = defaultSeedFolder();
    // The struct's own default is 0, a free port for each peer, which code that fills the options
    // directly gets; the command line starts from a fixed port instead.
    options.port = 9443;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        // Captures i by reference and moves it onto the value, so the loop's own increment goes on
        // to the next option. Call it once per option, since each call consumes another argument.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(option + " needs a value");
            return argv[++i];
        };
        // Options match by their exact text with the value in the next argument, so "--port=9443"
        // ends in the unknown option error.
        if (option == "--data")
            options.dataFolder = value();
        else if (option == "--seed")
            options.seedFolder = value();
        else if (option == "--reset")
            options.reset = true;
        else if (option == "--address")
            options.firstAddress = loopbackAddress(option, value());
        else if (option == "--port")
            options.port = static_cast<int>(parseNumber(option, value(), 0, 65535));
        else if (option == "--token-ttl")
            options.tokenLifetime = parseNumber(option, value(), 1, 365 * 24 * 3600);
        else if (option == "--latency")
            options.latency = parseNumber(option, value(), 0, 60);
        else if (option == "--fail-once")
            options.faults.push_back(parseFault(value()));
        else if (option == "--record")
            options.recordFile = value();
        else
            throw std::invalid_argument("unknown option " + option);
    }
    return options;
}

} // namespace Sandbox
