#pragma once
// Which sandbox holds which address: each running sandbox records, per address and port it
// listens on, its data folder and process id in the user's runtime folder, so that a second
// sandbox refused the same address can say which one is in the way.

#include <filesystem>
#include <optional>
#include <string>

namespace Sandbox::AddressClaims {

// $XDG_RUNTIME_DIR/vantra-sandbox, else /tmp/vantra-sandbox-<uid>.
std::filesystem::path folder();
void claim(const std::string& address, int port, const std::filesystem::path& dataFolder);
// Removes the record only if this process wrote it for this data folder.
void release(const std::string& address, int port, const std::filesystem::path& dataFolder);
// The data folder of the live sandbox that recorded the address, if any.
std::optional<std::filesystem::path> holder(const std::string& address, int port);

} // namespace Sandbox::AddressClaims
