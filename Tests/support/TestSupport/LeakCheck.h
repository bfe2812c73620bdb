#pragma once
// Finds ownership cycles in tests: a test hands it weak pointers to what it made (window,
// screens, coordinators, view models). When the test has let go of them (its locals and its
// fixture are gone), the check runs the main queue until they are all freed and fails the
// test once per object still alive, naming its type. A LeakCheck that goes out of scope
// inside a test leaves its objects to that check, at the test's end; `verify()` checks at once.

#include "Foundation/TypeName.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

class LeakCheck {
public:
    LeakCheck() = default;
    ~LeakCheck();
    LeakCheck(const LeakCheck&) = delete;
    LeakCheck& operator=(const LeakCheck&) = delete;

    // Watches an object under its dynamic type's name (or `name`); null and repeats are ignored.
    template <class T> void watch(const std::shared_ptr<T>& object, std::string name = {}) {
        if (!object)
            return;
        add(std::weak_ptr<const void>(std::shared_ptr<const void>(object)),
            name.empty() ? Foundation::qualifiedTypeName(typeid(*object)) : std::move(name));
    }

    // Runs the main queue until every watched object is freed (at most `timeout` real seconds,
    // for work still under way on other threads), then fails the test for each survivor.
    void verify(double timeout = 5);
    // The names of the watched objects still alive, oldest first.
    std::vector<std::string> survivors() const;

    // Makes the end of every test check what the test's leak checks left to it (the test main
    // installs this; without it a LeakCheck verifies when it goes out of scope).
    static void checkAtTestEnd();
    // That end-of-test check, now.
    static void verifyLeftToTestEnd(double timeout = 5);

private:
    using Entry = std::pair<std::weak_ptr<const void>, std::string>;
    void add(std::weak_ptr<const void> object, std::string name);

    std::vector<Entry> watched_;
};

} // namespace TestSupport
