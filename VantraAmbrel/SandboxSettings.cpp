/*
 * Reads the sandbox's settings file into a checked structure and then applies it to process-wide
 * state. Loading is strict: the first key that is missing, empty or of the wrong kind stops it
 * with an exception, so install only works with complete values. Install changes the environment,
 * the shared user-pool client and the current location device, and must run before anything uses
 * them.
 */
#include "SandboxSettings.h"

#include "CoreLocation/HTTPGeocodingProvider.h"
#include "CoreLocation/LocationDevice.h"
#include "HTTPClient/Session.h"
#include "UserPoolSignIn/AWSMobileClient.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace VantraAmbrel {

namespace {

std::string text(const nlohmann::json& object, const char* pointer, const std::filesystem::path& file) {
    const auto at = nlohmann::json::json_pointer(pointer);
    if (!object.contains(at) || !object[at].is_string() || object[at].get<std::string>().empty())
        throw std::runtime_error(file.string() + ": " + pointer + " is missing or not text");
    return object[at].get<std::string>();
}

// Builds on text(), so a missing key and a malformed address give different messages.
Foundation::URL url(const nlohmann::json& object, const char* pointer, const std::filesystem::path& file) {
    auto value = Foundation::URL::fromString(text(object, pointer, file));
    if (!value)
        throw std::runtime_error(file.string() + ": " + pointer + " is not a URL");
    return *value;
}

} // namespace

SandboxSettings SandboxSettings::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot be read");
    // Parsing without exceptions turns broken JSON into a discarded value, which is not an object
    // either, so one test covers both cases.
    const auto object = nlohmann::json::parse(in, nullptr, false);
    if (!object.is_object())
        throw std::runtime_error(file.string() + ": not a JSON object");
    return SandboxSettings{
        .caFile = text(object, "/caFile", file),
        .environmentsFile = text(object, "/environmentsFile", file),
        .userPool = {.endpoint = url(object, "/userPool/endpoint", file),
                     .poolId = text(object, "/userPool/poolId", file),
                     .appClientId = text(object, "/userPool/appClientId", file)},
        .geocoderURL = url(object, "/geocoderBaseURL", file),
    };
}

std::optional<SandboxSettings> SandboxSettings::fromEnvironment() {
    const char* file = std::getenv("VANTRA_SANDBOX_SETTINGS");
    // A variable set to the empty text counts as not set.
    if (!file || !*file)
        return std::nullopt;
    return load(file);
}

void SandboxSettings::install() const {
    // Read by the environment settings on their first use, which comes after this.
    ::setenv("VANTRA_CONFIG", environmentsFile.c_str(), 0);
    // One session serves both the user-pool client and the geocoder, so the extra authority is
    // configured once.
    HTTPClient::SessionConfiguration configuration;
    configuration.additionalCertificateAuthorityFile = caFile;
    auto session = HTTPClient::Session::make(configuration);
    UserPoolSignIn::AWSMobileClient::setShared(UserPoolSignIn::AWSMobileClient::make(userPool, session));
    auto device = CoreLocation::LocationDevice::make(CoreLocation::LocationSettings::fromEnvironment());
    // The geocoder's reverse lookup is "reverse" under its base address.
    const auto endpoint = Foundation::URL::fromString(geocoderURL.absoluteString() + "reverse");
    // "reverse" was joined on as plain text, so the base must end in a slash: "/geo/" gives
    // "/geo/reverse", but "/geo" would give "/georeverse". If the joined text is no URL, the base
    // itself is used.
    device->setGeocodingProvider(
        std::make_shared<CoreLocation::HTTPGeocodingProvider>(endpoint.value_or(geocoderURL), session));
    CoreLocation::LocationDevice::setCurrent(device);
}

} // namespace VantraAmbrel
