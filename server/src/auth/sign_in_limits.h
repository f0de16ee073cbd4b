#pragma once

#include <string>

#include "db/connection.h"

namespace vts {

struct SignInLimits {
  int attempts = 5;          // failures of one client address on one account before it has to wait
  int firstDelaySeconds = 2;  // that first wait, doubled with every further failure
  int windowSeconds = 900;    // the longest wait; failures this old are forgotten
  int addressAttempts = 100;  // failures of one client address, on any accounts, per window
  int knownAddressSeconds = 90 * 24 * 3600;  // how long a successful sign-in vouches for its client address
};

// How long a pair waits after its `failures`th failure, in seconds (0: not at all).
long long signInDelaySeconds(int failures, const SignInLimits& limits);

// Failed sign-ins counted per pair of account address (in lower case, whether
// or not an account has it) and client address. Past `attempts` failures the
// pair waits before its next try, longer after each failure. A client address
// past `addressAttempts` failures in a window, on any accounts, is refused
// for the rest of the window on every account without its password being
// looked at, except on accounts that signed in from it before (within
// `knownAddressSeconds`) and have not failed from it since. Nothing is
// counted per account alone: an owner signing in from anywhere else is
// never refused for what another address did.
class SignInGate {
 public:
  // Reads the pair's failures, locking them for the transaction.
  SignInGate(db::Connection& connection, std::string email, std::string clientAddress, SignInLimits limits);

  // The pair is refused without its password being looked at.
  bool mustWait() const { return mustWait_; }
  // Counts a failure for the pair and the client address.
  void failed();
  // The pair starts afresh.
  void succeeded();

 private:
  bool addressOverLimit() const;

  db::Connection& connection_;
  std::string email_;
  std::string clientAddress_;
  SignInLimits limits_;
  bool mustWait_ = false;
};

}  // namespace vts
