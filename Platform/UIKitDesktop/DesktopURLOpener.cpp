/*
 * Checks a link, starts the configured program with it and returns without waiting, so a true
 * result means the program was started, not that a page appeared.
 */
#include "UIKitDesktop/DesktopURLOpener.h"

#include "OSLog/Logger.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace UIKitDesktop {

namespace {
const OSLog::Logger openerLog("UIKitDesktop", "open");
}

bool DesktopURLOpener::isOpenable(const Foundation::URL& url) {
    const auto& scheme = url.scheme();
    if (!scheme || (*scheme != "http" && *scheme != "https") || !url.host())
        return false;
    // One control byte refuses the whole URL, for example a newline (0x0A). Reading as unsigned
    // char keeps bytes from 0x80 up from comparing as negative and being refused too.
    for (unsigned char c : url.absoluteString())
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool DesktopURLOpener::open(const Foundation::URL& url) {
    if (!isOpenable(url)) {
        openerLog.info("Not opening a %{public}s link outside the app", {url.scheme().value_or("")});
        return false;
    }
    // argv needs writable char pointers, so both strings are local copies that outlive the spawn
    // call.
    std::string program = program_, argument = url.absoluteString();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        openerLog.error("Could not start %{public}s", {program});
        return false;
    }
    // Reap the child so it does not linger as a zombie.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace UIKitDesktop
