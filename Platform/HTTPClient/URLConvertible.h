#pragma once
// The client's conversion of text into a URL: the text read as it stands, nothing added or
// encoded. Text that is no URL throws Error (invalidURL) before anything is sent.

#include "Foundation/URL.h"

#include <string_view>

namespace HTTPClient {

Foundation::URL asURL(std::string_view text);

} // namespace HTTPClient
