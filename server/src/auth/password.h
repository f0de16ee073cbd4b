#pragma once

#include <string>

namespace vts {

// argon2id hashes in libsodium's self-describing string form.
std::string hashPassword(const std::string& password);
bool verifyPassword(const std::string& hash, const std::string& password);

}  // namespace vts
