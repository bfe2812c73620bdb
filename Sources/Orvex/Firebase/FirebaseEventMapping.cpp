/*
 * Holds the default rules for turning kit events into Firebase events. Both are built on first use
 * and shared by reference; the map holds its own copy of the screen-view rule.
 */
#include "Orvex/Firebase/FirebaseEventMapping.h"

#include "Orvex/Core/AnalyticsEvent.h"

namespace OrvexFirebase {

const FirebaseEventMapping& FirebaseEventMapping::defaultScreenView() {
    static const FirebaseEventMapping mapping{Orvex::AnalyticsEvent::screenViewKey, "screenName"};
    return mapping;
}

const std::map<std::string, FirebaseEventMapping>& FirebaseEventMapping::default_() {
    static const std::map<std::string, FirebaseEventMapping> mappings{
        {Orvex::AnalyticsEvent::screenViewKey, defaultScreenView()}};
    return mappings;
}

} // namespace OrvexFirebase
