/*
 * Checks how the running environment is chosen from a stored default or the Info.plist, and how
 * the server settings of each environment are loaded from JSON files, merged and validated. Most
 * tests build a document in memory, write it through the fixture into a temporary folder and pass
 * its path to EnvironmentSettings::load. A refused file surfaces as a LoadError, whose text is
 * searched for the expected reason. The last test installs its settings as the shared ones,
 * because the query it checks takes no arguments, and clears them again afterwards.
 */
#include "AppTestSupport/CoreTestSupport.h"
#include "VantraCore/Main/Constants/VTEpicAuthComponent.h"
#include "VantraCore/Main/Constants/VTErrorCode.h"
#include "VantraCore/Main/Constants/VTInterceptorConstant.h"
#include "VantraCore/Main/Constants/VTPlistInfo.h"
#include "VantraCore/NetworkServices/Helpers/Environment.h"
#include "VantraCore/NetworkServices/Helpers/EnvironmentSettings.h"
#include "VantraCore/Utilities/Storage/UserDefaultsExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace VantraCore;
using CoreTestSupport::ScopedBundle;
using CoreTestSupport::writeFile;

namespace {

// Settings whose values must not turn up in an error message.
// BadSettingsAreRefusedWithoutShowingSecrets looks up each name in environmentValues(), so a name
// added here needs a text value there too.
const char* const secretKeys[] = {"vtwsTenantId", "vtwsClientUserName", "vtwsClientPassword", "epicClientId",
                                  "googleAPIKey"};

// A complete, valid set for one environment. The host is given without a trailing slash: the base
// URLs add "/" or a path to it, while googleMapsBaseUrl takes it as it is and would be refused
// with a path. The optional keys, mapsBaseUrl and caFile, are left out.
nlohmann::json environmentValues(const std::string& host = "https://127.0.0.9:9443") {
    return {{"epicBaseURL", host + "/ehr/"},       {"hapiBaseURL", host + "/fhir/"},
            {"vtwsBaseURL", host + "/"},           {"vtwsTenantId", "tenant-secret"},
            {"vtwsClientUserName", "user-secret"}, {"vtwsClientPassword", "password-secret"},
            {"epicClientId", "client-secret"},     {"redirectUrl", host},
            {"googleMapsBaseUrl", host},           {"googleAPIKey", "key-secret"}};
}

// Puts the same values under all three names. A test that needs one environment to differ edits
// the result or builds the document itself.
nlohmann::json allEnvironments(const nlohmann::json& values = environmentValues()) {
    return {{"prod", values}, {"dev", values}, {"stage", values}};
}

class EnvironmentTest : public ::testing::Test {
protected:
    // gtest makes a new fixture for each test, so files of the same name in two tests lie in
    // different folders.
    TestSupport::TemporaryDirectory folder;
    std::filesystem::path write(const std::string& name, const nlohmann::json& document) {
        auto path = folder.path() / name;
        writeFile(path, document.dump());
        return path;
    }
    // The message of the load error, or "" when the files load.
    std::string loadError(const std::vector<std::filesystem::path>& files) {
        try {
            // Only a LoadError is turned into text. Another exception escapes and fails the test,
            // so it can't pass for a refusal.
            EnvironmentSettings::load(files);
        } catch (const EnvironmentSettings::LoadError& error) {
            return error.what();
        }
        return "";
    }
};

} // namespace

TEST_F(EnvironmentTest, ChoiceFromStoredDefaultThenInfoPlist) {
    struct Case {
        std::optional<std::string> stored;
        std::optional<std::string> plist;
        Environment expected;
    };
    // A stored value wins even when it is not a valid name: "Stage" is neither matched to stage
    // nor passed over for the plist's dev, but gives prod. The plist counts only when nothing is
    // stored, and an unknown name there, such as "qa", also gives prod.
    const Case cases[] = {
        {"stage", "dev", Environment::stage},    {"Stage", "dev", Environment::prod}, // exact raw values only
        {"", "dev", Environment::prod},          {" dev", "dev", Environment::prod},
        {std::nullopt, "dev", Environment::dev}, {std::nullopt, "stage", Environment::stage},
        {std::nullopt, "qa", Environment::prod},
    };
    for (const auto& c : cases) {
        // Made inside the loop so that each row starts with its own defaults and main bundle.
        CoreTestSupport::ScopedDefaults defaults;
        setEnvironment(defaults.defaults(), c.stored);
        // Dereferenced without a check, so each row must give a plist value.
        ScopedBundle main(ScopedBundle::Role::main, {{"environment", *c.plist}});
        EXPECT_EQ(environmentFromSettings(), c.expected) << c.stored.value_or("<none>") << " / " << *c.plist;
    }
}

TEST_F(EnvironmentTest, InfoPlistValuesFallBackToTheResourceBundle) {
    // Only the build number is put in the main bundle, so the other two lookups have to go on to
    // the resource bundle.
    ScopedBundle main(ScopedBundle::Role::main, {{"CFBundleVersion", "99"}});
    EXPECT_EQ(value(VTPlistInfo::buildVersionNumber), "99");
    EXPECT_EQ(value(VTPlistInfo::releaseVersionNumber), "1.2"); // shipped in the resource bundle
    EXPECT_EQ(value(VTPlistInfo::environment), "dev");
}

TEST_F(EnvironmentTest, MissingInfoPlistKeyIsFatal) {
    // The whole setup stands inside the death statement, so it runs in the child process and the
    // parent keeps its bundles. Both bundles have to be emptied, since a key absent from the main
    // one is looked up in the resource bundle, and a stored default would bypass the plist.
    EXPECT_DEATH(
        {
            ScopedBundle main(ScopedBundle::Role::main, {});
            ScopedBundle module(ScopedBundle::Role::module, {});
            CoreTestSupport::ScopedDefaults defaults;
            environmentFromSettings();
        },
        "value not found for key environment");
}

TEST_F(EnvironmentTest, ShippedSettingsAreValidAndTheSameForEveryEnvironment) {
    // Loads the first source alone, so that a later one can't override the values checked here.
    auto settings = EnvironmentSettings::load({EnvironmentSettings::sources().front()});
    for (auto environment : allCases<Environment>())
        EXPECT_EQ(settings.values(rawValue(environment)), settings.values("prod"));
    const auto& prod = settings.values("prod");
    EXPECT_THAT(prod.epicBaseURL, ::testing::StartsWith("https://127."));
    // Only the lengths are checked: a value may change as long as it keeps its 36 or 39
    // characters.
    EXPECT_EQ(prod.vtwsTenantId.size(), 36u);
    EXPECT_EQ(prod.googleAPIKey.size(), 39u);
    EXPECT_EQ(firebasePlist(Environment::stage), "GoogleService-Info-stage");
    // The extension is passed separately, so firebasePlist must return the name without ".plist",
    // and a file must exist for each environment.
    for (auto environment : allCases<Environment>())
        EXPECT_TRUE(Foundation::Bundle::module()->path(firebasePlist(environment), "plist"));
}

TEST_F(EnvironmentTest, OverrideFileReplacesValuesKeyByKey) {
    auto bundled = write("bundled.json", allEnvironments());
    // The override names one key of one environment and is still accepted, so an override file
    // need not be complete. The later file wins for dev's hapiBaseURL; dev's other keys and the
    // whole of prod keep the bundled values.
    auto override = write("sandbox.json", {{"dev", {{"hapiBaseURL", "http://127.0.0.1:41234/fhir/"}}}});
    auto settings = EnvironmentSettings::load({bundled, override});
    EXPECT_EQ(settings.values("dev").hapiBaseURL, "http://127.0.0.1:41234/fhir/");
    EXPECT_EQ(settings.values("dev").epicBaseURL, "https://127.0.0.9:9443/ehr/");
    EXPECT_EQ(settings.values("prod").hapiBaseURL, "https://127.0.0.9:9443/fhir/");
}

TEST_F(EnvironmentTest, BadSettingsAreRefusedWithoutShowingSecrets) {
    // Sets the key in all three environments. It can also add a key that the valid set lacks, as
    // the googleApiKey row does.
    auto with = [](const std::string& key, const nlohmann::json& value) {
        auto values = environmentValues();
        values[key] = value;
        return allEnvironments(values);
    };
    // Removes the key from stage only, so the message has to name "stage." in the path of the
    // missing setting.
    auto without = [](const std::string& key) {
        auto document = allEnvironments();
        document["stage"].erase(key);
        return document;
    };
    struct Case {
        nlohmann::json document;
        std::string expectedMessagePart;
    };
    // Each row breaks one rule in a valid document. 127.0.0.1.example.com only begins like a local
    // address, so the whole host must be compared, and ftp is refused even for a local host. The
    // googleApiKey row differs from a real setting by case alone and carries its secret value: the
    // message may name the key but not quote the value.
    const Case cases[] = {
        {with("vtwsBaseURL", "http://backend.example.com/"),
         "plain http is allowed only for a server on this machine"},
        {with("epicBaseURL", "http://127.0.0.1.example.com/ehr/"), "plain http"},
        {with("hapiBaseURL", "ftp://127.0.0.1/fhir/"), "scheme must be https"},
        {with("hapiBaseURL", "https://127.0.0.1/fhir"), "must end with \"/\""},
        {with("googleMapsBaseUrl", "https://127.0.0.1/"), "without a path"},
        {with("mapsBaseUrl", "http://maps.example.com"), "plain http"},
        {with("mapsBaseUrl", "https://maps.example.com/"), "without a path"},
        {with("redirectUrl", "not a url"), "not an absolute URL"},
        {with("vtwsClientPassword", ""), ".vtwsClientPassword: must be non-empty text"},
        {with("googleAPIKey", 42), "must be non-empty text"},
        {with("googleApiKey", "key-secret"), ".googleApiKey: not a setting"},
        {without("epicClientId"), "\"stage.epicClientId\": missing"},
        {{{"qa", environmentValues()}}, "not an environment"},
        {nlohmann::json::array(), "not a JSON object"},
    };
    for (const auto& c : cases) {
        const std::string message = loadError({write("settings.json", c.document)});
        // A document that loads gives "", which contains none of the expected parts, so wrongly
        // accepting a row fails here too.
        EXPECT_THAT(message, ::testing::HasSubstr(c.expectedMessagePart)) << c.document.dump();
        for (const char* key : secretKeys)
            EXPECT_THAT(message,
                        ::testing::Not(::testing::HasSubstr(environmentValues()[key].get<std::string>())));
    }
    // An unreadable file is reported by the same exception type as bad contents, or loadError
    // would let it through.
    EXPECT_THAT(loadError({folder.path() / "missing.json"}), ::testing::HasSubstr("cannot be read"));
    // Plain http is fine on this machine.
    EXPECT_EQ(loadError({write("local.json", allEnvironments(environmentValues("http://localhost:8080")))}),
              "");
}

TEST_F(EnvironmentTest, OptionalCertificateAuthorityFileIsReadFromTheNamingFilesFolder) {
    auto withCA = environmentValues();
    withCA["caFile"] = "certs/sandbox-ca.pem";
    // The certificate file is not created anywhere in this test: loading works out its path and
    // does not need it to exist. A relative path is joined to the folder of the settings file that
    // names it, and an absent key reads as "".
    auto settings = EnvironmentSettings::load({write(
        "settings.json", {{"prod", environmentValues()}, {"dev", withCA}, {"stage", environmentValues()}})});
    EXPECT_EQ(settings.values("prod").caFile, "");
    EXPECT_EQ(settings.values("dev").caFile, (folder.path() / "certs/sandbox-ca.pem").string());
    // An absolute path is kept as written instead of being put under the folder.
    withCA["caFile"] = "/etc/ssl/sandbox-ca.pem";
    settings = EnvironmentSettings::load({write("absolute.json", allEnvironments(withCA))});
    EXPECT_EQ(settings.values("stage").caFile, "/etc/ssl/sandbox-ca.pem");
}

TEST_F(EnvironmentTest, TheMapsServiceIsOptionalAndTheBundledSettingsNameOne) {
    auto settings = EnvironmentSettings::load({write("settings.json", allEnvironments())});
    // Absence gives "" here, where a required key such as epicClientId would be refused as
    // missing.
    EXPECT_EQ(settings.values("dev").mapsBaseUrl, "");
    auto bundled = EnvironmentSettings::load({EnvironmentSettings::sources().front()});
    for (const char* environment : {"prod", "dev", "stage"})
        EXPECT_EQ(bundled.values(environment).mapsBaseUrl, "https://maps.apple.com") << environment;
}

TEST_F(EnvironmentTest, AuthorizationQueryAndConstants) {
    auto settings = std::make_shared<EnvironmentSettings>(
        EnvironmentSettings::load({write("settings.json", allEnvironments())}));
    // queryParams() reads the shared settings and the current environment, so both must be set
    // before it is called.
    EnvironmentSettings::setShared(settings);
    setCurrentEnvironment(Environment::dev);
    EXPECT_EQ(currentEnvironment(), Environment::dev);
    EXPECT_EQ(queryParams(), "response_type=code&redirect_uri=https://127.0.0.9:9443"
                             "&scope=PATIENT.READ PATIENT.SEARCH OBSERVATION.READ OBSERVATION.SEARCH"
                             "&client_id=client-secret&aud=https://127.0.0.9:9443/ehr/api/FHIR/STU3");
    // The shared settings outlive the test, so they are cleared for the tests that run after it.
    EnvironmentSettings::setShared(nullptr);

    EXPECT_EQ(fromRawValue<VTErrorCode>(401), VTErrorCode::authError);
    EXPECT_EQ(fromRawValue<VTErrorCode>(403), std::nullopt);
    // The retry tests build on these two numbers: they move their clock by 2 s and expect two
    // sends, the first and one retry.
    EXPECT_EQ(value(VTInterceptorConstant::interceptorRetryDelay), 2);
    EXPECT_EQ(value(VTInterceptorConstant::interceptorRetryLimit), 1);
    EXPECT_EQ(fromRawValue<Environment>("stage"), Environment::stage);
    // Compared as a vector, so the order of the cases counts as well as their presence.
    EXPECT_EQ(allCases<Environment>(),
              (std::vector<Environment>{Environment::prod, Environment::dev, Environment::stage}));
}
