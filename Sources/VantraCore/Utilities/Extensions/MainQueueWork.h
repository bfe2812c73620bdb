#pragma once
// Screen work posted to the main queue from any thread: it runs on a later turn, in the order
// posted, and only while the screen still exists (the queue holds it weakly).

#include "Foundation/DispatchQueue.h"

#include <functional>
#include <memory>

namespace VantraCore {

template <class Screen>
void onMainQueue(const std::shared_ptr<Screen>& screen, std::function<void(Screen&)> work) {
    std::weak_ptr<Screen> weak = screen;
    Foundation::DispatchQueue::main().async([weak, work = std::move(work)] {
        if (auto self = weak.lock())
            work(*self);
    });
}

} // namespace VantraCore
