// The parts of AuthService that mail a code or a link and take it back:
// sign-up with its confirmation code, password recovery, e-mail change.

#include "auth/accounts.h"
#include "auth/auth_service.h"
#include "auth/password.h"
#include "auth/rate_limit.h"
#include "auth/request_fields.h"
#include "auth/sessions.h"
#include "db/transaction.h"
#include "api/api_error.h"
#include "mail/mail_texts.h"
#include "util/crypto.h"
#include "util/url.h"

namespace vts {

namespace {

// Used for an unknown account as well as a wrong code, so the two cannot be told apart by the
// answer.
ApiError wrongCode() { return ApiError(403, "otp_invalid", "Invalid token: the code is not right"); }
ApiError expiredCode() { return ApiError(403, "otp_expired", "Token has expired. Request a new code."); }
// Shares its error code with expiredCode: a client reacts to both by asking for a new code, and
// just the message differs.
ApiError lockedCode() {
  return ApiError(403, "otp_expired", "Token has expired after too many wrong attempts. Request a new code.");
}
// One answer for a token that is unknown, already spent or too old, and for an address change with
// nothing pending.
ApiError badLink() { return ApiError(403, "otp_expired", "Email link is invalid or has expired"); }
ApiError unsupportedType() { return ApiError(400, "validation_failed", "Unsupported verification type"); }

ApiError sentRecently(int seconds) {
  return ApiError(429, "over_email_send_rate_limit",
                  "For security purposes, you can only request this once every " + std::to_string(seconds) +
                      " seconds.");
}

ApiError tooManyMails() {
  return ApiError(429, "over_email_send_rate_limit", "Too many mails were sent to this address. Try again later.");
}

ApiError tooManyRequests(const std::string& what) {
  return ApiError(429, "over_request_rate_limit", "Too many " + what + " from this address. Try again later.");
}

// Window in seconds for the hourly limits passed to takeHit.
constexpr int kHour = 3600;

// "email_change_undo": mailed to the old address when the address changes.
bool isLinkType(const std::string& type) {
  // The first two kinds are kept by OneTimeTokens, the undo kind in a table of its own, which is
  // why spendLink branches on it.
  return type == "recovery" || type == "email_change" || type == "email_change_undo";
}

// Typed codes, link tokens and undo tokens count their failures under this one key, so a client
// cannot gain extra guesses by switching between them.
std::string verifyKey(const std::string& clientAddress) { return "verify:address:" + clientAddress; }

// Compares byte by byte without regard to case, so updateUser does not treat a mere change of case
// as a new address. The cast to unsigned char is needed because std::tolower is undefined for
// negative values other than EOF.
bool sameAddress(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

// Runs on the caller's connection, so the code is stored within the caller's transaction. Issuing
// replaces the account's earlier sign-up code; callers check the mail limits first.
void AuthService::sendSignupCode(db::Connection& connection, const std::string& userId, const std::string& email) {
  const std::string code = tokens_.issueCode(connection, userId, "signup");
  queueMail(connection, signupCodeMail(email, code, userId));
}

std::string AuthService::allowedRedirect(const std::string& requested) const {
  // The session goes into the fragment: an address with one of its own, or
  // with characters that would end it early, is not taken.
  const bool plain = requested.find_first_of("# \t\r\n\"<>\\") == std::string::npos;
  for (const std::string& target : settings_.linkTargets) {
    // A request shorter than the target already fails the compare, and equal length is tested
    // before the next character is read, so the index stays within the string.
    const bool inside = requested.compare(0, target.size(), target) == 0 &&
                        (requested.size() == target.size() || requested[target.size()] == '/' ||
                         requested[target.size()] == '?');
    if (plain && inside) return requested;
  }
  return settings_.linkTarget;
}

// Builds the address that openLink later answers. Only the redirect is percent-encoded: the type
// is a fixed word and the token comes from base64UrlEncode, whose alphabet needs no escaping.
std::string AuthService::linkTo(const std::string& type, const std::string& token,
                                const std::string& redirectTo) const {
  return settings_.publicUrl + "/auth/v1/verify?type=" + type + "&token=" + token +
         "&redirect_to=" + percentEncode(redirectTo);
}

AuthService::MailAllowance AuthService::allowMail(db::Connection& connection, const std::string& purpose,
                                                  const std::string& email) {
  // Counted by address, whether or not an account has it, so that the
  // answers tell nothing about accounts.
  if (!takeHit(connection, addressKey(connection, "mail:" + purpose + ":", email), 1, settings_.resendSeconds)) {
    // Returns before the hourly counter is touched, so impatient repeats within the resend
    // interval do not use up the hourly allowance.
    return MailAllowance::tooSoon;
  }
  // This key leaves out the purpose, so sign-up codes and recovery links to one address draw on
  // the same hourly allowance, whereas the interval above runs separately for each purpose.
  if (!takeHit(connection, addressKey(connection, "mail:hour:", email), settings_.mailsPerRecipient, kHour)) {
    return MailAllowance::tooMany;
  }
  return MailAllowance::allowed;
}

// The throwing form of allowMail, for resend and recover. signUp calls allowMail itself, because
// there a refused mail must not fail the sign-up.
void AuthService::requireMailAllowed(db::Connection& connection, const std::string& purpose,
                                     const std::string& email) {
  switch (allowMail(connection, purpose, email)) {
    case MailAllowance::tooSoon:
      throw sentRecently(settings_.resendSeconds);
    case MailAllowance::tooMany:
      throw tooManyMails();
    case MailAllowance::allowed:
      break;
  }
}

Json AuthService::signUp(const Json& body, const std::string& clientAddress) {
  const std::string email = trimmed(textField(body, "email"));
  const std::string password = textField(body, "password");
  const Json metadata = body.contains("data") && body["data"].is_object() ? body["data"] : Json::object();
  // Checked before the account is looked up, so a refused password says nothing about whether the
  // address is registered.
  checkPasswordStrength(password, settings_.passwordMinLength);

  auto connection = pool_.acquire();
  db::Transaction transaction(*connection);
  if (!takeHit(*connection, "sign-up:address:" + clientAddress, settings_.signUpsPerAddress, kHour)) {
    throw tooManyRequests("sign-ups");
  }
  // The row lock makes a parallel sign-up or verification of the same account wait, so the
  // confirmed flag read here still holds when the code is replaced below.
  auto existing = connection->exec(
      "select id, email_confirmed_at is not null from auth.users where lower(email) = lower($1) for update", {email});
  if (existing.rows() > 0 && existing.flag(0, 1)) {
    // A registered address: the answer tells no more than that, with a user
    // that has no identities.
    auto stand_in = connection->exec("select gen_random_uuid()::text, to_json(now()) #>> '{}'");
    // Nothing was changed for the account, but the commit keeps the hit counted against the client
    // address.
    transaction.commit();
    return Json{{"user",
                 {{"id", stand_in.text(0, 0)},
                  {"email", email},
                  {"created_at", stand_in.text(0, 1)},
                  {"email_confirmed_at", nullptr},
                  {"user_metadata", Json::object()},
                  {"identities", Json::array()}}},
                {"session", nullptr}};
  }
  std::string userId;
  if (existing.rows() > 0) {
    // Not confirmed yet: signing up again only mails the code again. The
    // password and details of the first sign-up hold, so that nobody can
    // replace them before the owner of the address confirms it.
    userId = existing.text(0, 0);
  } else {
    // Created unconfirmed; email_confirmed_at is filled in later by verifyCode or by a followed
    // link.
    userId = createAccount(*connection, {.email = email, .password = password, .metadata = metadata, .confirmed = false},
                           settings_.passwordMinLength);
    // A new user starts with a firm of his own, named later.
    connection->exec("insert into public.firms (id) values ($1)", {userId});
    // The firm was inserted under the user's own id, so team_id and the profile's id are equal at
    // the start.
    connection->exec("update public.profiles set team_id = $1 where id = $1", {userId});
  }
  // Within the mail limits only; past them the earlier code stays valid.
  if (allowMail(*connection, "signup", email) == MailAllowance::allowed) sendSignupCode(*connection, userId, email);
  Json out = Json{{"user", userRecord(*connection, userId)}, {"session", nullptr}};
  // Account, firm, profile and code take effect together, so a failure before this point leaves no
  // half-made user.
  transaction.commit();
  return out;
}

Json AuthService::verify(const Json& body, const std::string& clientAddress) {
  const std::string type = textField(body, "type");
  if (type == "signup") {
    // Codes are typed by hand, so stray blanks around them are dropped; a link's token is taken
    // exactly as sent.
    return verifyCode(trimmed(textField(body, "email")), trimmed(textField(body, "token")), clientAddress);
  }
  // Despite the field's name, the value is the token from the link itself: spendLink hashes it
  // before the lookup, so a hash sent here would match nothing.
  if (isLinkType(type)) return spendLink(type, textField(body, "token_hash"), clientAddress);
  throw unsupportedType();
}

// Exchanges a sign-up code for a session. The client address is checked first, so one that has
// failed too often does not reach the code comparison.
Json AuthService::verifyCode(const std::string& email, const std::string& code, const std::string& clientAddress) {
  auto connection = pool_.acquire();
  db::Transaction transaction(*connection);
  checkAddress(*connection, verifyKey(clientAddress));
  auto account = connection->exec("select id from auth.users where lower(email) = lower($1) for update", {email});
  // An address without an account is handled as a wrong code, down to the hit counted against the
  // client.
  const auto outcome = account.rows() == 0
                           ? OneTimeTokens::Outcome::wrong
                           : tokens_.checkCode(*connection, account.text(0, 0), "signup", code, settings_.codeAttempts);
  switch (outcome) {
    case OneTimeTokens::Outcome::wrong:
      countHit(*connection, verifyKey(clientAddress), settings_.signIn.windowSeconds);
      // Must come before the throw: it keeps both the hit on the client address and the failed
      // attempt that checkCode added to the entry.
      transaction.commit();
      throw wrongCode();
    case OneTimeTokens::Outcome::expired:
      // Expired and locked leave without a commit, since checkCode changes nothing in these two
      // cases.
      throw expiredCode();
    case OneTimeTokens::Outcome::locked:
      throw lockedCode();
    case OneTimeTokens::Outcome::accepted:
      break;
  }
  const std::string userId = account.text(0, 0);
  // coalesce keeps the first confirmation time if the address was already confirmed.
  connection->exec("update auth.users set email_confirmed_at = coalesce(email_confirmed_at, now()) where id = $1",
                   {userId});
  Json out = newSession(*connection, userId);
  // Spending the code, confirming the address and opening the session are committed as one, so a
  // code is not used up without a session to show for it.
  transaction.commit();
  return out;
}

// Spends a mailed link and answers with a new session. Both verify and openLink end here, one with
// the token from a request body, the other with the token from the opened address.
Json AuthService::spendLink(const std::string& type, const std::string& token, const std::string& clientAddress) {
  // verify has already tested the type, but openLink passes on whatever the query held.
  if (!isLinkType(type)) throw unsupportedType();
  auto connection = pool_.acquire();
  db::Transaction transaction(*connection);
  checkAddress(*connection, verifyKey(clientAddress));
  if (type == "email_change_undo") {
    // The transaction is handed over because undoEmailChange has to commit its failure count or
    // its deletion before it throws; on success it leaves the commit to the line below.
    Json out = undoEmailChange(*connection, transaction, clientAddress, token);
    transaction.commit();
    return out;
  }
  const auto use = tokens_.spendLinkToken(*connection, type, token);
  if (!use) {
    countHit(*connection, verifyKey(clientAddress), settings_.signIn.windowSeconds);
    // Committed before the throw, or the counted failure would be lost.
    transaction.commit();
    throw badLink();
  }
  if (use->expired) {
    transaction.commit();  // spent all the same
    throw badLink();
  }
  if (type == "recovery") {
    // Following the link proves the mailbox, as a sign-up code does.
    connection->exec("update auth.users set email_confirmed_at = coalesce(email_confirmed_at, now()) where id = $1",
                     {use->userId});
  } else {
    // The token does not carry the new address; that waits in pending_email. updateUser sets it
    // and replaces the token in one transaction, so a live token belongs to the latest address
    // asked for.
    auto pending = connection->exec("select pending_email from auth.users where id = $1 for update", {use->userId});
    if (pending.rows() == 0 || pending.isNull(0, 0)) throw badLink();
    const std::string email = pending.text(0, 0);
    // Checked again although updateUser did so: another account may have taken the address between
    // the request and the click. The throw comes before the commit, so the link's deletion is not
    // kept.
    const auto holder = accountIdByEmail(*connection, email);
    if (holder && *holder != use->userId) {
      throw ApiError(422, "email_exists", "This email address is already registered");
    }
    connection->exec("update auth.users set email = $2, pending_email = null,"
                     " email_confirmed_at = coalesce(email_confirmed_at, now()) where id = $1",
                     {use->userId, email});
    // The profile holds a copy of the address, which has to change in the same transaction as
    // auth.users.
    connection->exec("update public.profiles set email = $2 where id = $1", {use->userId, email});
  }
  Json out = newSession(*connection, use->userId);
  transaction.commit();
  return out;
}

// Kept apart from OneTimeTokens, which holds one entry per account and purpose: several undo links
// may be live at once, each with the address it restores. Changing from a to b and then to c
// leaves one row for a and one for b.
std::string AuthService::issueEmailChangeUndo(db::Connection& connection, const std::string& userId,
                                             const std::string& oldEmail) {
  const std::string token = base64UrlEncode(randomBytes(32));
  connection.exec(
      "insert into auth.email_change_undos (token_hash, user_id, old_email, expires_at)"
      " values ($1, $2, $3, now() + make_interval(secs => $4::integer))",
      {undoHash(token), userId, oldEmail, std::to_string(settings_.emailChangeUndoSeconds)});
  // The table holds just the hash, so the mail is the one place this token can be read from
  // afterwards.
  return token;
}

// The prefix keeps these hashes distinct from others made with the same secret. The user id is not
// part of it, because undoEmailChange has nothing but the token to search by.
std::string AuthService::undoHash(const std::string& token) const {
  return hexEncode(hmacSha256(secret_, "email-change-undo:" + token));
}

// Restores the old address, drops outstanding links, ends the sessions and returns a new one. It
// also works before the new address was confirmed: the address then stays as it was, and the
// pending change is cancelled.
Json AuthService::undoEmailChange(db::Connection& connection, db::Transaction& transaction,
                                  const std::string& clientAddress, const std::string& token) {
  // The link spent goes with every link mailed after it: a thief who changed
  // the address again holds those, and must not be able to take it back.
  auto spent = connection.exec(
      "select id, user_id, old_email, expires_at <= now() from auth.email_change_undos"
      " where token_hash = $1 for update",
      {undoHash(token)});
  if (spent.rows() == 0) {
    countHit(connection, verifyKey(clientAddress), settings_.signIn.windowSeconds);
    transaction.commit();
    throw badLink();
  }
  // With undo rows 7 (a to b) and 8 (b to c), opening 7 deletes both and restores a, while opening
  // 8 deletes just 8, restores b and leaves 7 usable.
  connection.exec("delete from auth.email_change_undos where user_id = $1 and id >= $2::bigint",
                  {spent.text(0, 1), spent.text(0, 0)});
  if (spent.flag(0, 3)) {
    transaction.commit();  // spent all the same
    throw badLink();
  }
  const std::string userId = spent.text(0, 1);
  const std::string email = spent.text(0, 2);
  const auto holder = accountIdByEmail(connection, email);
  // Thrown before any commit, so the deletion of the undo rows is not kept.
  if (holder && *holder != userId) throw ApiError(422, "email_exists", "This email address is already registered");
  connection.exec("update auth.users set email = $2, pending_email = null,"
                  " email_confirmed_at = coalesce(email_confirmed_at, now()) where id = $1",
                  {userId, email});
  connection.exec("update public.profiles set email = $2 where id = $1", {userId, email});
  // Links mailed to the other address stop working, and whoever is signed in
  // is signed out; the owner gets a new session to choose a password with.
  connection.exec("delete from auth.one_time_tokens where user_id = $1", {userId});
  // Must run before newSession, so that the owner's new session is not among those ended.
  endOtherSessions(connection, userId, "");
  return newSession(connection, userId);
}

// Answers with a redirect whether the link works or not: an ApiError from spendLink becomes an
// error fragment, while other exceptions pass through to the caller.
LinkOutcome AuthService::openLink(const std::string& type, const std::string& token, const std::string& redirectTo,
                                  const std::string& clientAddress) {
  if (type == "invite") {
    // The token goes into the address as it is: only its own alphabet is taken.
    const bool plain = !token.empty() && token.size() <= 128 &&
                       token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_") ==
                           std::string::npos;
    // An invitation token that fails the test falls through to spendLink, which refuses the type,
    // so the browser lands on the callback with an error.
    if (plain) return {settings_.invitationTarget + "/" + token};
  }
  // Tested here as well as in recover, because the address comes back through the link's query,
  // which its holder can edit.
  const std::string target = allowedRedirect(redirectTo);
  std::string fragment;
  try {
    const Json session = spendLink(type, token, clientAddress);
    fragment = "access_token=" + session["access_token"].get<std::string>() +
               "&expires_at=" + std::to_string(session["expires_at"].get<long long>()) +
               "&expires_in=" + std::to_string(session["expires_in"].get<long long>()) +
               "&refresh_token=" + session["refresh_token"].get<std::string>() + "&token_type=bearer&type=" +
               // Undone, the account is the owner's again: the program asks him for a new password.
               (type == "email_change_undo" ? std::string("recovery") : type);
  } catch (const ApiError& error) {
    // The message contains spaces and punctuation and so is percent-encoded; the codes used in
    // these flows are plain words.
    fragment = "error=access_denied&error_code=" + error.code + "&error_description=" + percentEncode(error.message);
  }
  // Browsers do not send the fragment with a request, so the session's tokens reach the page or
  // program at the target without appearing in its request line.
  return {target + "#" + fragment};
}

void AuthService::resend(const Json& body, const std::string& clientAddress) {
  if (textField(body, "type") != "signup") throw unsupportedType();
  const std::string email = trimmed(textField(body, "email"));
  auto connection = pool_.acquire();
  db::Transaction transaction(*connection);
  // recover uses the same key, so both kinds of request share one hourly allowance per client
  // address.
  if (!takeHit(*connection, "mail-request:address:" + clientAddress, settings_.mailRequestsPerAddress, kHour)) {
    throw tooManyRequests("requests");
  }
  // Comes before the account lookup, so the limit answers alike for known and unknown addresses.
  requireMailAllowed(*connection, "signup", email);
  auto account = connection->exec(
      "select id, email from auth.users where lower(email) = lower($1) and email_confirmed_at is null for update",
      {email});
  // Unknown or already confirmed: nothing to send, and the answer is the same.
  if (account.rows() > 0) sendSignupCode(*connection, account.text(0, 0), account.text(0, 1));
  transaction.commit();
}

// Mails a recovery link if the address has an account. Unconfirmed accounts are included, since
// following the link confirms the mailbox.
void AuthService::recover(const Json& body, const std::string& clientAddress) {
  const std::string email = trimmed(textField(body, "email"));
  const std::string redirectTo =
      allowedRedirect(body.contains("redirect_to") && body["redirect_to"].is_string() ? body["redirect_to"].get<std::string>()
                                                                                     : std::string());
  auto connection = pool_.acquire();
  db::Transaction transaction(*connection);
  if (!takeHit(*connection, "mail-request:address:" + clientAddress, settings_.mailRequestsPerAddress, kHour)) {
    throw tooManyRequests("requests");
  }
  requireMailAllowed(*connection, "recovery", email);
  auto account =
      connection->exec("select id, email from auth.users where lower(email) = lower($1) for update", {email});
  // The answer does not tell whether the address has an account.
  if (account.rows() > 0) {
    const std::string userId = account.text(0, 0);
    // Replaces an earlier recovery token of this account, so just the newest mailed link works.
    const std::string token = tokens_.issueLinkToken(*connection, userId, "recovery");
    queueMail(*connection, recoveryMail(account.text(0, 1), linkTo("recovery", token, redirectTo), userId));
  }
  // Reached without an account too, which keeps the hits counted for unknown addresses.
  transaction.commit();
}

// Applies the password, metadata and address parts of one request in a single transaction: if a
// later part is refused, the earlier ones are not committed.
Json AuthService::updateUser(const AccessClaims& claims, const Json& body) {
  if (!body.is_object()) throw ApiError(400, "validation_failed", "The body must be a JSON object");
  // A missing or non-string field reads as empty, which below means that no change was asked for.
  auto text = [&](const char* key) {
    return body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
  };
  const std::string password = text("password");
  const std::string email = trimmed(text("email"));
  auto connection = pool_.acquire();
  db::Transaction transaction(*connection);
  auto account = connection->exec("select email from auth.users where id = $1 for update", {claims.userId});
  if (account.rows() == 0) throw ApiError(404, "user_not_found", "User not found");
  const std::string oldEmail = account.text(0, 0);
  const bool newEmail = !email.empty() && !sameAddress(email, oldEmail);
  // Whoever holds a forgotten or stolen token must not be able to lock the
  // owner out: a new password or address needs a recent sign-in or mailed link.
  if ((!password.empty() || newEmail) &&
      !authenticatedWithin(*connection, claims.sessionId, settings_.reauthenticationSeconds)) {
    throw ApiError(401, "reauthentication_needed", "For security purposes, sign in again before making this change.");
  }
  if (!password.empty()) {
    setAccountPassword(*connection, claims.userId, password, settings_.passwordMinLength, claims.sessionId);
  }
  if (body.contains("data") && body["data"].is_object()) {
    // The jsonb || operator merges top-level keys: {"a":1,"b":2} updated with {"b":3} gives
    // {"a":1,"b":3}. A nested object is replaced as a whole.
    connection->exec("update auth.users set user_metadata = (user_metadata::jsonb || $2::jsonb)::json where id = $1",
                     {claims.userId, body["data"].dump()});
  }
  if (newEmail) {
    // The new address holds only once it is confirmed from the mail it gets.
    const auto holder = accountIdByEmail(*connection, email);
    if (holder && *holder != claims.userId) {
      throw ApiError(422, "email_exists", "This email address is already registered");
    }
    // Has to precede issueLinkToken, which resets the creation time this test reads. The interval
    // is counted per account, whatever address is asked for.
    if (OneTimeTokens::issuedWithin(*connection, claims.userId, "email_change", settings_.resendSeconds)) {
      throw sentRecently(settings_.resendSeconds);
    }
    connection->exec("update auth.users set pending_email = $2 where id = $1", {claims.userId, email});
    const std::string token = tokens_.issueLinkToken(*connection, claims.userId, "email_change");
    queueMail(*connection, emailChangeMail(email, linkTo("email_change", token, settings_.linkTarget), claims.userId));
    // The owner hears of it at the address he has, with a way back.
    const std::string undo = issueEmailChangeUndo(*connection, claims.userId, oldEmail);
    // Goes to the address read at the start, which stays in auth.users until the link in the other
    // mail is followed.
    queueMail(*connection, emailChangeNoticeMail(oldEmail, email, linkTo("email_change_undo", undo, settings_.linkTarget),
                                                 claims.userId));
  }
  Json out = userRecord(*connection, claims.userId);
  transaction.commit();
  return out;
}

}  // namespace vts
