/*
 * Turns the authentication service's events and the commands' answers into one stream of users. An
 * event with a session or a command that signs in leads to load(), which joins the service's user
 * with his profile row, and then to announce(), the one place that writes the feed. Tickets taken
 * before the waiting decide which result may still be announced. Writes to the profile and firm
 * rows go by the user last announced and are left out while there is none.
 */
#include "features/auth/data/supabase_auth_repository.h"

#include "features/auth/domain/auth_failure.h"
#include "platform/async/async_errors.h"
#include "platform/config/app_config.h"
#include "platform/data/data_log.h"
#include "platform/data/rest_error.h"
#include "platform/data/row_reader.h"

namespace vt {
namespace {

// load() reads these columns by name, so a new field must be added in both places.
const char* const profileColumns = "name, team_id, reminder_email, reminder_days, role, company_id, agent_code";

// The call's failure as the program's own AuthException when it came from the
// authentication service; a request that got no answer is a network failure.
template <class T>
Future<T> asAuthCall(Future<T> call) {
  // Only these two kinds of failure are translated; anything else passes through unchanged.
  try {
    if constexpr (std::is_void_v<T>) {
      co_await call;
      co_return;
    } else {
      co_return co_await call;
    }
  } catch (const AuthError& error) {
    throw AuthException(authFailureOf(error.message()), error.message());
  } catch (const TransportError& error) {
    throw AuthException(AuthFailure::network, QString::fromUtf8(error.what()));
  }
}

// Reads the name that signUp() put into the metadata; empty when it is missing or not a string.
QString metadataName(const AuthUser& user) {
  auto metadata = user.json.find("user_metadata");
  if (metadata == user.json.end() || !metadata->is_object()) return {};
  auto name = metadata->find("name");
  return name != metadata->end() && name->is_string() ? QString::fromStdString(name->get<std::string>()) : QString();
}

// An address that is registered already is answered with a user without
// identities, so that the answer does not tell who has an account.
bool hasNoIdentities(const AuthUser& user) {
  auto identities = user.json.find("identities");
  return identities != user.json.end() && identities->is_array() && identities->empty();
}

RestQuery profileOf(const QString& userId) { return RestQuery(QStringLiteral("profiles")).eq("id", userId); }

}  // namespace

SupabaseAuthRepository::SupabaseAuthRepository(std::shared_ptr<HostedAuth> auth, std::shared_ptr<HostedData> data)
    : auth_(std::move(auth)), data_(std::move(data)) {
  // The callback holds a bare this, so the subscription must end before the object does; the
  // destructor sees to it through dispose().
  events_ = auth_->authStateChanges().listen([this](const AuthState& state) {
    const int ticket = takeTicket();
    // Set before the user is announced, so that whoever reacts to him already sees isRecovering()
    // as true.
    if (state.event == AuthChangeEvent::passwordRecovery) recovering_ = true;
    if (!state.session)
      announce(std::nullopt, ticket);
    else
      follow(state.session->user, ticket);
  });
}

SupabaseAuthRepository::~SupabaseAuthRepository() { dispose(); }

Stream<std::optional<AppUser>> SupabaseAuthRepository::authStateChanges() { return feed_.stream(); }

void SupabaseAuthRepository::announce(std::optional<AppUser> user, int ticket) {
  // Say a sign-in event holds ticket 4 and a sign-out ticket 5: the sign-out announces at once and
  // sets lastAnnounced_ to 5, so when the profile read for 4 ends, 4 <= 5 drops it.
  if (ticket <= lastAnnounced_) return;
  lastAnnounced_ = ticket;
  feed_.set(std::move(user));
}

Future<void> SupabaseAuthRepository::follow(AuthUser authUser, int ticket) {
  try {
    Future<AppUser> loading = load(std::move(authUser));
    AppUser user = co_await loading;
    announce(std::move(user), ticket);
  } catch (const Cancelled&) {
    // A cancelled read must not be logged as a failed one.
    throw;
  } catch (...) {
    // The user stays as last announced; the next event reads again.
    qCWarning(dataLog).noquote() << "Reading the signed-in user's profile failed:"
                                 << errorMessage(std::current_exception());
  }
}

Future<AppUser> SupabaseAuthRepository::load(AuthUser authUser) {
  RestQuery query = profileOf(authUser.id);
  query.select(QString::fromLatin1(profileColumns)).limit(1);
  Future<JsonText> reading = data_->select(query);
  const Json rows = (co_await reading).toJson();
  // A user without a profile row reads as an empty object, so that the fallbacks below apply; they
  // repeat the defaults of AppUser and must stay in step with them.
  const Json row = rows.is_array() && !rows.empty() ? rows.front() : Json::object();
  const RowReader profile(row, "profiles");
  AppUser user{.id = authUser.id, .email = authUser.email};
  user.name = profile.column("name").is_null() ? metadataName(authUser) : profile.textOr("name");
  user.teamId = profile.optionalText("team_id");
  user.reminderEmail = profile.flag("reminder_email", true);
  user.reminderDays = profile.wholeNumber("reminder_days", 3);
  user.role = profile.textOr("role", QStringLiteral("accountant"));
  user.companyId = profile.optionalText("company_id");
  user.agentCode = profile.textOr("agent_code");
  co_return user;
}

Future<AppUser> SupabaseAuthRepository::signedIn(AuthUser authUser) {
  // Taken before the read, so that a sign-out during it wins; the caller still gets the user then,
  // but the stream does not announce him.
  const int ticket = takeTicket();
  Future<AppUser> loading = load(std::move(authUser));
  AppUser user = co_await loading;
  announce(user, ticket);
  co_return user;
}

std::optional<AppUser> SupabaseAuthRepository::announcedUser() const {
  const auto& latest = feed_.latest();
  return latest ? *latest : std::nullopt;
}

Future<AppUser> SupabaseAuthRepository::signIn(QString email, QString password) {
  Future<Session> signing = asAuthCall(auth_->signInWithPassword(email.trimmed(), password));
  const Session session = co_await signing;
  Future<AppUser> user = signedIn(session.user);
  co_return co_await user;
}

Future<std::optional<AppUser>> SupabaseAuthRepository::signUp(QString email, QString name, QString password,
                                                              QString phone) {
  const Json metadata{{"name", name.trimmed().toStdString()}, {"phone", phone.trimmed().toStdString()}};
  Future<AuthAnswer> registering = asAuthCall(auth_->signUp(email.trimmed(), password, metadata));
  const AuthAnswer answer = co_await registering;
  if (!answer.user) throw AuthException(AuthFailure::unknown);
  // Tested before the session: such an answer without a session would otherwise pass for a sign-up
  // that waits for its code.
  if (hasNoIdentities(*answer.user)) throw AuthException(AuthFailure::emailAlreadyUsed);
  if (!answer.session) co_return std::nullopt;
  Future<AppUser> user = signedIn(*answer.user);
  co_return co_await user;
}

Future<AppUser> SupabaseAuthRepository::verifySignUpCode(QString email, QString code) {
  Future<AuthAnswer> verifying = asAuthCall(auth_->verifySignUpCode(email.trimmed(), code.trimmed()));
  const AuthAnswer answer = co_await verifying;
  if (!answer.user) throw AuthException(AuthFailure::invalidCode);
  Future<AppUser> user = signedIn(*answer.user);
  co_return co_await user;
}

Future<void> SupabaseAuthRepository::resendSignUpCode(QString email) {
  return asAuthCall(auth_->resendSignUpCode(email.trimmed()));
}

Future<void> SupabaseAuthRepository::requestPasswordReset(QString email) {
  return asAuthCall(auth_->resetPasswordForEmail(email.trimmed(), AppConfig::authCallbackUrl()));
}

Future<void> SupabaseAuthRepository::updatePassword(QString password) {
  Future<AuthUser> updating = asAuthCall(auth_->updateUser(Json{{"password", password.toStdString()}}));
  co_await updating;
  // Reached only on success, so a refused password leaves the recovery open for another try.
  recovering_ = false;
}

Future<void> SupabaseAuthRepository::signOut() { return auth_->signOut(); }

Future<void> SupabaseAuthRepository::updateCredentials(std::optional<QString> email, std::optional<QString> password) {
  const QString newEmail = email.value_or(QString()).trimmed();
  const QString newPassword = password.value_or(QString());
  // Only filled-in values are sent: an address of blanks with the password "x" gives just the
  // password, and with neither no call is made.
  Json attributes = Json::object();
  if (!newEmail.isEmpty()) attributes["email"] = newEmail.toStdString();
  if (!newPassword.isEmpty()) attributes["password"] = newPassword.toStdString();
  if (attributes.empty()) co_return;
  // The service's user-update event brings the reloaded user.
  Future<AuthUser> updating = auth_->updateUser(attributes);
  co_await updating;
  const std::optional<AppUser> user = announcedUser();
  if (newEmail.isEmpty() || !user) co_return;
  // Keeps the row's copy of the address in line; load() takes the user's address from the service,
  // not from this row.
  Future<void> profile = data_->update(profileOf(user->id), Json{{"email", newEmail.toStdString()}});
  co_await profile;
}

Future<void> SupabaseAuthRepository::updateName(QString name) {
  const std::optional<AppUser> user = announcedUser();
  if (!user) co_return;
  const QString trimmed = name.trimmed();
  // Taken before the write: a sign-out meanwhile gets a later ticket, so the changed copy is
  // dropped rather than announced over it.
  const int ticket = takeTicket();
  Future<void> writing = data_->update(profileOf(user->id), Json{{"name", trimmed.toStdString()}});
  co_await writing;
  announce(user->copyWith(trimmed), ticket);
}

Future<void> SupabaseAuthRepository::updateReminders(bool reminderEmail, int reminderDays) {
  const std::optional<AppUser> user = announcedUser();
  if (!user) co_return;
  // The same order as in updateName(). A row write is no authentication event, so the command
  // announces the change itself.
  const int ticket = takeTicket();
  Future<void> writing = data_->update(profileOf(user->id),
                                       Json{{"reminder_email", reminderEmail}, {"reminder_days", reminderDays}});
  co_await writing;
  announce(user->copyWith(std::nullopt, reminderEmail, reminderDays), ticket);
}

Future<void> SupabaseAuthRepository::updateFirmName(QString name) {
  const std::optional<AppUser> user = announcedUser();
  const QString trimmed = name.trimmed();
  // A blank name or a user without a firm ends in success with nothing written. The firm's name is
  // no part of AppUser, so no announcement follows the write.
  if (!user || !user->teamId || trimmed.isEmpty()) return Future<void>::value();
  return data_->update(RestQuery(QStringLiteral("firms")).eq("id", *user->teamId), Json{{"name", trimmed.toStdString()}});
}

Future<void> SupabaseAuthRepository::sendWelcomeMail() {
  Future<Json> calling = data_->invokeFunction(QStringLiteral("notify-signup"));
  co_await calling;
}

Future<void> SupabaseAuthRepository::deleteOwnAccount() {
  // Runs while the session still exists; if it fails, the sign-out below is not reached and the
  // user stays signed in.
  Future<Json> deleting = data_->invokeFunction(QStringLiteral("delete-account"));
  co_await deleting;
  Future<void> leaving = auth_->signOut();
  co_await leaving;
}

void SupabaseAuthRepository::dispose() {
  // Events stop first, so that no new one finds the feed closed. The destructor calls this again
  // after an explicit dispose, so both steps must bear repeating.
  events_.cancel();
  feed_.close();
}

}  // namespace vt
