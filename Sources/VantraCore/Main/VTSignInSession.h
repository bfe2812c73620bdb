#pragma once
// The signed-in session as a generation number: each sign-in starts a new generation, and a
// sign-out ends it once. Whoever signs out names the generation it means, so any number of
// sign-out requests for one session (failures that arrive together or apart, the log-out
// button) end it once, and a request for a session that already ended does nothing.
//
// Work that outlives a screen (a load, a token renewal) takes the session's stamp when it starts
// and applies its result only while that stamp is current: every sign-in and every sign-out
// starts a new stamp, so nothing begun for one patient reaches the hub, the keychain or a screen
// after that patient signed out.
//
// Any thread may read it; the root coordinator begins and ends generations on the main thread.

#include "Foundation/Concurrency/Mutex.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace VantraCore {

class VTSignInSession {
public:
    using Generation = std::uint64_t;
    using Stamp = std::uint64_t;

    // A new session starts, with a number no session of this process had before (a previous
    // one, if any, counts as ended).
    Generation begin();
    // The session now signed in; none before the first sign-in and after a sign-out.
    std::optional<Generation> current() const;
    // Ends `generation` if it is the session signed in now; true only for the call that ended it.
    bool end(Generation generation);
    // The sign-out itself: ends the session signed in now, if any, and in any case starts a new
    // stamp, so what began before (also while nobody was signed in) no longer applies.
    void endCurrent();

    // What work starting now belongs to.
    Stamp stamp() const;
    // No sign-in or sign-out happened since `stamp` was taken.
    bool isCurrent(Stamp stamp) const;
    // Runs `apply` only while `stamp` is current, and keeps it current until `apply` returns: a
    // sign-out waits, so it clears what `apply` wrote. For writes from worker threads; `apply`
    // must not call back into the session. True when it ran.
    bool applyIfCurrent(Stamp stamp, const std::function<void()>& apply);

private:
    mutable Foundation::Mutex mutex_;
    std::optional<Generation> current_ VT_GUARDED_BY(mutex_);
    Stamp stamp_ VT_GUARDED_BY(mutex_) = 0;
};

} // namespace VantraCore
