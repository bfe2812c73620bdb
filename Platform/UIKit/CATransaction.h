#pragma once
// Groups animations so one completion block runs when every animation started between begin and
// commit has ended (also when none was started: then on the next main-queue turn).

#include <functional>

namespace UIKit {

class CATransaction {
public:
    static void begin();
    static void setCompletionBlock(std::function<void()> block);
    static void commit();
};

} // namespace UIKit
