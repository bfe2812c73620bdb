#pragma once
// Hands URLs the application opens to the outside world. The desktop host installs one that
// starts the browser; tests install RecordingURLOpener.

#include "Foundation/URL.h"

#include <vector>

namespace UIKit {

class URLOpener {
public:
    virtual ~URLOpener() = default;
    // True when something took the URL.
    virtual bool open(const Foundation::URL& url) = 0;
};

// Keeps every URL it is given and claims to have opened it.
class RecordingURLOpener : public URLOpener {
public:
    bool open(const Foundation::URL& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<Foundation::URL> opened;
};

} // namespace UIKit
