#pragma once
// The signed-in session as a generation number: each sign-in starts a new generation, and a
// sign-out ends it once. Whoever signs out names the generation it means, so any number of
// sign-out requests for one session (failures that arrive together or apart, the log-out
// button) end it once, and a request for a session that already ended does nothing.
// Any thread may read it; the root coordinator begins and ends generations on the main thread.

#include <cstdint>
#include <mutex>
#include <optional>

namespace VantraCore {

class VTSignInSession {
public:
    using Generation = std::uint64_t;

    // A new session starts, with a number no session of this process had before (a previous
    // one, if any, counts as ended).
    Generation begin();
    // The session now signed in; none before the first sign-in and after a sign-out.
    std::optional<Generation> current() const;
    // Ends `generation` if it is the session signed in now; true only for the call that ended it.
    bool end(Generation generation);

private:
    mutable std::mutex mutex_;
    std::optional<Generation> current_;
};

} // namespace VantraCore
