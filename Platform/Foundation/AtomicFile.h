#pragma once
// Replacing a file so that a crash or power loss leaves either the old or the new contents,
// never a mix: write a temporary file beside it, flush it to disk, then rename it over the old.

#include "Foundation/Data.h"

#include <filesystem>
#include <sys/types.h>

namespace Foundation {

// Writes `data` to `file` atomically with permissions `mode` (the temporary file has them from the
// start, so the contents are never readable by others). The folder must exist. Throws
// std::system_error naming the file; on failure the old file is untouched and no temporary is left.
void writeFileAtomically(const Data& data, const std::filesystem::path& file, mode_t mode = 0600);

} // namespace Foundation
