#pragma once
// The analytics SDK's set-up failures: options without the keys an app needs, an app name the
// SDK refuses, or a second set-up of the same app. Recording calls never throw.

#include <stdexcept>
#include <string>

namespace FirebaseAnalytics {

class Error : public std::runtime_error {
public:
    enum class Kind { invalidOptions, invalidAppName, appAlreadyConfigured };

    Error(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace FirebaseAnalytics
