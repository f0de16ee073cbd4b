/*
 * Makes and checks password hashes with libsodium; each call runs sodium_init first, which may be
 * repeated without harm.
 */
#include "auth/password.h"

#include <sodium.h>

#include <stdexcept>

namespace vts {

std::string hashPassword(const std::string& password) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("out of memory while hashing a password");
  }
  // libsodium ends the hash with a zero byte, so the returned string stops there and leaves out
  // the buffer's unused tail.
  return hash;
}

bool verifyPassword(const std::string& hash, const std::string& password) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace vts
