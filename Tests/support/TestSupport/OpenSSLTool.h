#pragma once
// Checks signatures with the openssl command-line tool, an implementation independent of ours.

#include "Foundation/Data.h"

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

// Runs `openssl` with these arguments (spawned directly, no shell; output discarded) and
// returns its exit status, or -1 when it could not run.
int runOpenSSL(std::vector<std::string> arguments);

// The dot-separated parts of a compact JWT.
std::vector<std::string> splitJWT(const std::string& token);

void writeBytes(const std::filesystem::path& path, const Foundation::Data& data);

} // namespace TestSupport
