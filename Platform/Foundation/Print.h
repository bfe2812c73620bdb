#pragma once
// `print` and `debugPrint`: items joined by a separator, written to the log sink as one
// record. `debugPrint` quotes and escapes text so the record stays on one line.

#include "Foundation/Text/FormatArgument.h"

#include <string_view>
#include <vector>

namespace Foundation {

void print(const std::vector<FormatArgument>& items, std::string_view separator = " ");
void debugPrint(const std::vector<FormatArgument>& items, std::string_view separator = " ");

} // namespace Foundation
