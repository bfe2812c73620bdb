#pragma once
// Unrecoverable programmer errors: print the message and stop, as the platform does.

#include <string_view>

namespace Foundation {

[[noreturn]] void fatalError(std::string_view message);
// Stops with `message` when `condition` is false (in every build type).
void precondition(bool condition, std::string_view message);

} // namespace Foundation
