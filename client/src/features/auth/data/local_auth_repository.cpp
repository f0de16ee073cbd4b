/*
 * Keeps accounts and open sign-ups in memory and answers the commands at once with finished
 * futures. A sign-up first waits in the pending table under its trimmed, lower-cased address; only
 * the right code turns it into an account and signs the user in. Changes of the signed-in user go
 * through setCurrent(), which keeps the stored user and the announced one the same. Addresses in
 * the accounts must already have the form of that key, as lookups compare them with it directly.
 */
#include "features/auth/data/local_auth_repository.h"

#include "features/auth/data/demo_user.h"
#include "features/auth/domain/auth_failure.h"
#include "platform/config/app_config.h"
#include "platform/utils/id.h"

namespace vt {
namespace {

QString addressKey(const QString& email) { return email.trimmed().toLower(); }

}  // namespace

LocalAuthRepository::LocalAuthRepository() : accounts_{Account{demoUser(), AppConfig::demoPassword()}} {
  // Announces nobody at once, so that a listener gets a first value instead of waiting for a
  // sign-in.
  feed_.set(std::nullopt);
}

Stream<std::optional<AppUser>> LocalAuthRepository::authStateChanges() { return feed_.stream(); }

void LocalAuthRepository::setCurrent(std::optional<AppUser> user) {
  current_ = user;
  feed_.set(std::move(user));
}

void LocalAuthRepository::replaceCurrent(const AppUser& user) {
  // Both copies must change: without the account's, the next sign-in would bring back the old name
  // or reminders.
  for (Account& account : accounts_)
    if (account.user.id == user.id) account.user = user;
  setCurrent(user);
}

Future<AppUser> LocalAuthRepository::signIn(QString email, QString password) {
  const QString key = addressKey(email);
  for (const Account& account : accounts_) {
    if (account.user.email != key) continue;
    // Only the first account of the address counts.
    if (account.password != password) break;
    setCurrent(account.user);
    return Future<AppUser>::value(account.user);
  }
  // An unknown address and a wrong password end in the same failure.
  return Future<AppUser>::error(std::make_exception_ptr(AuthException(AuthFailure::invalidCredentials)));
}

Future<std::optional<AppUser>> LocalAuthRepository::signUp(QString email, QString name, QString password, QString) {
  const QString key = addressKey(email);
  for (const Account& account : accounts_) {
    if (account.user.email == key)
      return Future<std::optional<AppUser>>::error(
          std::make_exception_ptr(AuthException(AuthFailure::emailAlreadyUsed)));
  }
  // A second sign-up for the address before its code is given replaces the first, name and
  // password included.
  pending_.insert(key, PendingSignUp{name.trimmed(), password});
  return Future<std::optional<AppUser>>::value(std::nullopt);
}

Future<AppUser> LocalAuthRepository::verifySignUpCode(QString email, QString code) {
  const QString key = addressKey(email);
  auto pending = pending_.find(key);
  if (pending == pending_.end() || code.trimmed() != AppConfig::demoSignUpCode())
    return Future<AppUser>::error(std::make_exception_ptr(AuthException(AuthFailure::invalidCode)));
  // The id is also the team id, so each new user starts in a firm of his own.
  const QString id = newId();
  const AppUser user{.id = id, .name = pending->name, .email = key, .teamId = id};
  accounts_.append(Account{user, pending->password});
  // Erased only now, since the lines above read the name and password through this iterator.
  pending_.erase(pending);
  setCurrent(user);
  return Future<AppUser>::value(user);
}

Future<void> LocalAuthRepository::resendSignUpCode(QString) { return Future<void>::value(); }

Future<void> LocalAuthRepository::requestPasswordReset(QString) { return Future<void>::value(); }

Future<void> LocalAuthRepository::updatePassword(QString) { return Future<void>::value(); }

Future<void> LocalAuthRepository::signOut() {
  setCurrent(std::nullopt);
  return Future<void>::value();
}

Future<void> LocalAuthRepository::updateCredentials(std::optional<QString>, std::optional<QString>) {
  return Future<void>::value();
}

Future<void> LocalAuthRepository::updateName(QString name) {
  if (current_) replaceCurrent(current_->copyWith(name.trimmed()));
  return Future<void>::value();
}

Future<void> LocalAuthRepository::updateReminders(bool reminderEmail, int reminderDays) {
  if (current_) replaceCurrent(current_->copyWith(std::nullopt, reminderEmail, reminderDays));
  return Future<void>::value();
}

Future<void> LocalAuthRepository::updateFirmName(QString) { return Future<void>::value(); }

Future<void> LocalAuthRepository::sendWelcomeMail() { return Future<void>::value(); }

Future<void> LocalAuthRepository::deleteOwnAccount() {
  // Without a signed-in user no account is removed, and nobody is simply announced again.
  if (current_) {
    const QString id = current_->id;
    accounts_.removeIf([&id](const Account& account) { return account.user.id == id; });
  }
  setCurrent(std::nullopt);
  return Future<void>::value();
}

void LocalAuthRepository::dispose() { feed_.close(); }

}  // namespace vt
