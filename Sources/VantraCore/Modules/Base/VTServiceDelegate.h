#pragma once
// How a screen shows its loading state around its view model's service calls: the activity
// indicator starts in serviceStarted() and stops in serviceEnded(), where most screens also
// reload. Adopters move that work to the main queue themselves.

namespace VantraCore {

class VTServiceDelegate {
public:
    virtual ~VTServiceDelegate() = default;
    virtual void serviceStarted() = 0;
    virtual void serviceEnded() = 0;
};

} // namespace VantraCore
