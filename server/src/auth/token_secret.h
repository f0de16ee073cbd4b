#pragma once

#include <string>

namespace vts {

// The access-token signing secret kept in `path`. When the file does not
// exist it is created (with its folder) holding a new random secret, readable
// by the owner only.
std::string loadOrCreateTokenSecret(const std::string& path);

}  // namespace vts
