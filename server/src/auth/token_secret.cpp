/*
 * Loads the token signing secret from a file, or makes the file on first use. Both ways return the
 * secret without its line end, so a later start gets the same text as the one that created it.
 */
#include "auth/token_secret.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "util/crypto.h"

namespace vts {

namespace {

std::string readSecret(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string secret = text.str();
  while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r' || secret.back() == ' '))
    secret.pop_back();
  if (secret.size() < 32) throw std::runtime_error("the token secret in " + path + " is shorter than 32 characters");
  return secret;
}

}  // namespace

std::string loadOrCreateTokenSecret(const std::string& path) {
  namespace fs = std::filesystem;
  if (fs::exists(path)) return readSecret(path);
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty() && !fs::exists(folder)) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
  }
  // 48 random bytes become 64 characters, well over the 32 that readSecret demands.
  const std::string secret = base64UrlEncode(randomBytes(48));
  // O_EXCL lets only one of several instances starting together create the file, and the mode
  // keeps other users out from the moment it exists.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return readSecret(path);  // another instance made it first
    throw std::runtime_error("cannot create the token secret " + path + ": " + std::strerror(errno));
  }
  const std::string line = secret + "\n";
  // A partial write counts as a failure too.
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  ::close(fd);
  if (!written) throw std::runtime_error("cannot write the token secret " + path);
  return secret;
}

}  // namespace vts
