#pragma once
// A touch event: the touches that changed in one step of a sequence.

#include "UIKit/UIResponder.h"

#include "Foundation/Clock.h"

namespace UIKit {

class UIEvent {
public:
    enum class EventType { touches };

    UIEvent(UITouchSet touches, Foundation::TimeInterval timestamp)
        : touches_(std::move(touches)), timestamp_(timestamp) {}

    EventType type() const { return EventType::touches; }
    Foundation::TimeInterval timestamp() const { return timestamp_; }
    const UITouchSet& allTouches() const { return touches_; }

private:
    UITouchSet touches_;
    Foundation::TimeInterval timestamp_;
};

} // namespace UIKit
