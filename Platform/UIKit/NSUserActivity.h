#pragma once
// An activity handed to the application to continue: here a web page the user opened that the
// app claims (a universal link, such as the sign-in redirect).

#include "Foundation/URL.h"

#include <optional>
#include <string>

namespace UIKit {

inline const std::string NSUserActivityTypeBrowsingWeb = "NSUserActivityTypeBrowsingWeb";

class NSUserActivity {
public:
    explicit NSUserActivity(std::string activityType) : activityType_(std::move(activityType)) {}

    const std::string& activityType() const { return activityType_; }
    const std::optional<Foundation::URL>& webpageURL() const { return webpageURL_; }
    void setWebpageURL(std::optional<Foundation::URL> url) { webpageURL_ = std::move(url); }

private:
    std::string activityType_;
    std::optional<Foundation::URL> webpageURL_;
};

} // namespace UIKit
