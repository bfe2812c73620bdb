#pragma once
// Sends kit events to Firebase Analytics: screen views through the "screenView" mapping (or the
// default one), user properties by name, other events with their own name and parameters. Making
// the engine sets up its Firebase app unless that app is already set up; the options of a later
// engine's configuration are then ignored. A set-up the SDK refuses (options without the keys it
// needs) is logged as an error, and the SDK then drops the engine's events.

#include "Orvex/Core/AnalyticsEngine.h"
#include "Orvex/Firebase/FirebaseAnalyticsConfiguration.h"

namespace OrvexFirebase {

class FirebaseAnalyticsEngine final : public Orvex::AnalyticsEngine {
public:
    explicit FirebaseAnalyticsEngine(const FirebaseAnalyticsConfiguration& configuration);

    const FirebaseAnalyticsConfiguration::Mappings& mappings() const { return mappings_; }
    void track(const Orvex::AnalyticsEvent& event) override;

private:
    const FirebaseAnalyticsConfiguration::Mappings mappings_;
};

} // namespace OrvexFirebase
