#pragma once
// How the Firebase engine sets up its app (the default app from given options, a named app, or
// the default app from the SDK's own options file) and how kit events map to Firebase events.

#include "FirebaseAnalytics/FIROptions.h"
#include "Orvex/Firebase/FirebaseEventMapping.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace OrvexFirebase {

struct FirebaseAnalyticsConfiguration {
    using Mappings = std::map<std::string, FirebaseEventMapping>;

    struct ConfigureParameters {
        struct Options {
            std::shared_ptr<const FirebaseAnalytics::FIROptions> options;
        };
        struct NameAndOptions {
            std::string name;
            std::shared_ptr<const FirebaseAnalytics::FIROptions> options;
        };
        struct None {};

        static ConfigureParameters options(std::shared_ptr<const FirebaseAnalytics::FIROptions> options) {
            return {Options{std::move(options)}};
        }
        static ConfigureParameters
        nameAndOptions(std::string name, std::shared_ptr<const FirebaseAnalytics::FIROptions> options) {
            return {NameAndOptions{std::move(name), std::move(options)}};
        }
        static ConfigureParameters none() { return {None{}}; }

        std::variant<Options, NameAndOptions, None> value;
    };

    ConfigureParameters parameters = ConfigureParameters::none();
    Mappings mappings = FirebaseEventMapping::default_();

    // init(mappings:): the default app from the SDK's default options.
    explicit FirebaseAnalyticsConfiguration(Mappings mappings = FirebaseEventMapping::default_())
        : mappings(std::move(mappings)) {}
    // init(options:mappings:)
    explicit FirebaseAnalyticsConfiguration(std::shared_ptr<const FirebaseAnalytics::FIROptions> options,
                                            Mappings mappings = FirebaseEventMapping::default_())
        : parameters(ConfigureParameters::options(std::move(options))), mappings(std::move(mappings)) {}
    // init(name:options:mappings:)
    FirebaseAnalyticsConfiguration(std::string name,
                                   std::shared_ptr<const FirebaseAnalytics::FIROptions> options,
                                   Mappings mappings = FirebaseEventMapping::default_())
        : parameters(ConfigureParameters::nameAndOptions(std::move(name), std::move(options))),
          mappings(std::move(mappings)) {}

    // The app name of `nameAndOptions`, else none.
    std::optional<std::string> name() const;
    // The options of `options` or `nameAndOptions`, else none.
    std::shared_ptr<const FirebaseAnalytics::FIROptions> options() const;

    // `default` is a C++ keyword, hence the underscore: parameters `none`, the default mappings.
    static const FirebaseAnalyticsConfiguration& default_();
};

} // namespace OrvexFirebase
