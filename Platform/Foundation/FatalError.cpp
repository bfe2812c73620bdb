/*
 * Reports a message on stderr and aborts, either directly or when a checked condition is false.
 */
#include "Foundation/FatalError.h"

#include <cstdio>
#include <cstdlib>

namespace Foundation {

void fatalError(std::string_view message) {
    // The precision bounds the read, as a string_view need not end in a null.
    std::fprintf(stderr, "Fatal error: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

void precondition(bool condition, std::string_view message) {
    if (!condition)
        fatalError(message);
}

} // namespace Foundation
