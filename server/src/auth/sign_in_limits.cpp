/*
 * Decides whether a client address may try a password on an account, and records the outcome.
 * Constructing a SignInGate reads the stored state and settles mustWait(); failed() or succeeded()
 * then writes the result over the same connection. Each pair's own row sets its growing delay,
 * while a rate-limit counter per client address spans all accounts.
 */
#include "auth/sign_in_limits.h"

#include <algorithm>

#include "auth/rate_limit.h"

namespace vts {

// With the default limits the 5th failure gives 2 seconds, the 6th 4 and the 13th 512; the 14th
// would give 1024 and is cut to 900.
long long signInDelaySeconds(int failures, const SignInLimits& limits) {
  if (failures < limits.attempts) return 0;
  const int doublings = failures - limits.attempts;
  // Bounds the shift, so that the doubled delay cannot overflow a long long.
  if (doublings >= 30) return limits.windowSeconds;
  return std::min<long long>(limits.windowSeconds, static_cast<long long>(limits.firstDelaySeconds) << doublings);
}

SignInGate::SignInGate(db::Connection& connection, std::string email, std::string clientAddress,
                       SignInLimits limits)
    : connection_(connection), email_(std::move(email)), clientAddress_(std::move(clientAddress)),
      limits_(limits) {
  // blocked_until may be null, which coalesce turns into "not blocked". A pair without a row has
  // nothing to lock and counts as having no failures.
  auto pair = connection_.exec(
      "select coalesce(blocked_until > now(), false),"
      "       last_failure_at > now() - make_interval(secs => $3::integer)"
      "  from auth.sign_in_failures where email = lower($1) and client_address = $2 for update",
      {email_, clientAddress_, std::to_string(limits_.windowSeconds)});
  const bool blocked = pair.rows() > 0 && pair.flag(0, 0);
  const bool failedRecently = pair.rows() > 0 && pair.flag(0, 1);
  if (blocked) {
    mustWait_ = true;
    return;
  }
  if (!addressOverLimit()) return;
  // An address that failed on many accounts tries no password on another
  // (one try each on many accounts is how common passwords are sprayed),
  // unless that account signed in from it before and has not failed since.
  auto known = connection_.exec(
      "select 1 from auth.sign_in_successes where email = lower($1) and client_address = $2"
      "   and last_success_at > now() - make_interval(secs => $3::integer)",
      {email_, clientAddress_, std::to_string(limits_.knownAddressSeconds)});
  // A recent failure of this pair outweighs an earlier success.
  mustWait_ = failedRecently || known.rows() == 0;
}

bool SignInGate::addressOverLimit() const {
  return overLimit(connection_, "sign-in:address:" + clientAddress_, limits_.addressAttempts, limits_.windowSeconds);
}

void SignInGate::failed() {
  countHit(connection_, "sign-in:address:" + clientAddress_, limits_.windowSeconds);
  auto counted = connection_.exec(
      "insert into auth.sign_in_failures as f (email, client_address, failures, last_failure_at)"
      " values (lower($1), $2, 1, now())"
      " on conflict (email, client_address) do update set"
      "   failures = case when f.last_failure_at > now() - make_interval(secs => $3::integer)"
      "                   then f.failures + 1 else 1 end,"
      "   last_failure_at = now()"
      " returning failures",
      {email_, clientAddress_, std::to_string(limits_.windowSeconds)});
  const int failures = static_cast<int>(counted.number(0, 0));
  // The hit counted above is included here, so the failure that reaches addressAttempts already
  // brings the full window as its delay.
  const long long delay = addressOverLimit() ? limits_.windowSeconds : signInDelaySeconds(failures, limits_);
  if (delay == 0) return;
  connection_.exec(
      "update auth.sign_in_failures set blocked_until = now() + make_interval(secs => $3::integer)"
      " where email = lower($1) and client_address = $2",
      {email_, clientAddress_, std::to_string(delay)});
}

void SignInGate::succeeded() {
  // Removing the row drops the pair's block with its count; the client address's own counter stays
  // as it is.
  connection_.exec("delete from auth.sign_in_failures where email = lower($1) and client_address = $2",
                   {email_, clientAddress_});
  connection_.exec(
      "insert into auth.sign_in_successes (email, client_address, last_success_at) values (lower($1), $2, now())"
      " on conflict (email, client_address) do update set last_success_at = now()",
      {email_, clientAddress_});
}

}  // namespace vts
