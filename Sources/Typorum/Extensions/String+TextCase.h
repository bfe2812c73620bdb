#pragma once
// Applies a typography's text case to plain text, in the user's current locale.

#include "Typorum/Typography/Typography.h"

#include <string>

namespace Typorum {

std::string textCase(const std::string& text, Typography::TextCase textCase);

} // namespace Typorum
