#pragma once
// File names that come from content or from the player's store are kept
// inside the folder they are meant for: a plain name, nothing that climbs
// out of the folder or names another one.
#include <optional>
#include <string>

namespace platform {

// folder/name when `name` is a plain file name: not empty, not "." or "..",
// no slash or backslash, no control characters, at most 200 bytes. Nothing
// otherwise.
std::optional<std::string> ConfinedPath(const std::string& folder, const std::string& name);

}  // namespace platform
