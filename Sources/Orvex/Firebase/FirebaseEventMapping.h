#pragma once
// How a kind of kit event becomes a Firebase event: the event name to log and the one parameter
// that carries the event's value. By default a screen view goes out as "screenView" with the
// parameter "screenName".

#include <map>
#include <string>

namespace OrvexFirebase {

struct FirebaseEventMapping {
    std::string name;
    std::string topLevelKey;

    static const FirebaseEventMapping& defaultScreenView();
    // `default` is a C++ keyword, hence the underscore: {"screenView": defaultScreenView}.
    static const std::map<std::string, FirebaseEventMapping>& default_();

    bool operator==(const FirebaseEventMapping&) const = default;
};

} // namespace OrvexFirebase
