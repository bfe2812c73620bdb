#include "TestSupport/LeakCheck.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace TestSupport {

namespace {

bool& checkingAtTestEnd() {
    static bool installed = false;
    return installed;
}

// What the leak checks of the running test left for its end.
LeakCheck& pending() {
    static LeakCheck* check = new LeakCheck; // never destroyed: it outlives every test
    return *check;
}

class EndOfTestCheck : public ::testing::EmptyTestEventListener {
    // Runs after the fixture and the test body's locals are gone, and (listeners end in
    // reverse order) before the result printer reports the test.
    void OnTestEnd(const ::testing::TestInfo&) override { LeakCheck::verifyLeftToTestEnd(); }
};

} // namespace

LeakCheck::~LeakCheck() {
    if (watched_.empty())
        return;
    if (checkingAtTestEnd() && this != &pending() &&
        ::testing::UnitTest::GetInstance()->current_test_info()) {
        for (auto& [object, name] : watched_)
            pending().add(std::move(object), std::move(name));
        return;
    }
    verify();
}

void LeakCheck::checkAtTestEnd() {
    if (std::exchange(checkingAtTestEnd(), true))
        return;
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndOfTestCheck);
}

void LeakCheck::verifyLeftToTestEnd(double timeout) {
    pending().verify(timeout);
}

void LeakCheck::add(std::weak_ptr<const void> object, std::string name) {
    const bool known = std::any_of(watched_.begin(), watched_.end(), [&](const Entry& entry) {
        return !entry.first.owner_before(object) && !object.owner_before(entry.first);
    });
    if (!known && !object.expired())
        watched_.emplace_back(std::move(object), std::move(name));
}

void LeakCheck::verify(double timeout) {
    auto allFreed = [this] {
        return std::all_of(watched_.begin(), watched_.end(),
                           [](const Entry& e) { return e.first.expired(); });
    };
    // Work posted to the main queue may hold the last references (a pending reload, a
    // completion on its way back); off the main thread there is no queue to run.
    if (!allFreed() && Foundation::Thread::isMainThread())
        Foundation::RunLoop::main().runUntil(allFreed, timeout);
    for (const auto& name : survivors())
        ADD_FAILURE() << name << " is still alive after the test let go of it (an ownership cycle?)";
    watched_.clear();
}

std::vector<std::string> LeakCheck::survivors() const {
    std::vector<std::string> names;
    for (const auto& [object, name] : watched_)
        if (!object.expired())
            names.push_back(name);
    return names;
}

} // namespace TestSupport
