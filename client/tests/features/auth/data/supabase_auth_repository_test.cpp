/*
 * Checks the hosted sign-in repository against two scripted fakes, one for the auth service and
 * one for the tables and functions. A session event or a command makes the repository read the
 * user's profile row and announce the joined user on authStateChanges(), where a recorder collects
 * it. The tests set the fakes' answers before the step that needs them, let pending events run,
 * and then compare the announced users and the recorded requests. Much of this is about order:
 * which of several reads may still announce its user, and what must not happen after a refusal.
 */
#include "features/auth/data/supabase_auth_repository.h"

#include <gtest/gtest.h>

#include "features/auth/domain/auth_failure.h"
#include "platform/async/wait_for.h"
#include "support/fake_hosted_auth.h"
#include "support/fake_hosted_data.h"

namespace vt {
namespace {

using test::FakeHostedAuth;
using test::FakeHostedData;
using test::serviceRefuses;

AuthUser authUser(const char* id, Json metadata = Json::object()) {
  return AuthUser{QString::fromUtf8(id), QStringLiteral("%1@example.com").arg(id),
                  Json{{"id", id}, {"user_metadata", metadata}}};
}

Session sessionOf(const AuthUser& user) {
  Session session{.accessToken = QStringLiteral("a"), .refreshToken = QStringLiteral("r"), .user = user};
  return session;
}

// One row with the seven columns the repository selects. Name and team vary between tests, the
// rest is fixed.
Json profileRow(const char* name, const char* team) {
  return Json{{"name", name}, {"team_id", team}, {"reminder_email", false}, {"reminder_days", 5},
              {"role", "owner"},  {"company_id", "c-1"}, {"agent_code", "AG7"}};
}

class SupabaseAuthRepositoryTest : public testing::Test {
 protected:
  // Shared with the repository, so a test can change the answers and read the recorded calls while
  // it is in use.
  std::shared_ptr<FakeHostedAuth> auth = std::make_shared<FakeHostedAuth>();
  std::shared_ptr<FakeHostedData> data = std::make_shared<FakeHostedData>();
  std::unique_ptr<SupabaseAuthRepository> repository;
  test::StreamRecorder<std::optional<AppUser>> users;
  // Declared last and so destroyed first: the subscription goes before the recorder it feeds and
  // the repository it listens to.
  Subscription listening;

  // Not done in the constructor, because some tests have to prepare a session or a profile before
  // the repository exists.
  void start() {
    repository = std::make_unique<SupabaseAuthRepository>(auth, data);
    listening = users.listenTo(repository->authStateChanges());
  }
  // Profiles answer with `row` for every user.
  void profilesAre(const Json& row) {
    // The row is captured by value, since the handler runs long after this call has returned. A
    // select answers with a list, even for one row.
    data->onSelect = [row](const RestQuery&) { return Future<Json>::value(Json::array({row})); };
  }
  // Lets pending events run first, so callers need not. It gives nullopt both when nothing was
  // announced and when "nobody" was; a test that must tell these apart checks the number of values
  // as well.
  std::optional<AppUser> lastUser() {
    drainEvents();
    return users.values.empty() ? std::nullopt : users.values.back();
  }
};

TEST_F(SupabaseAuthRepositoryTest, AnnouncesTheSessionsUserWithHisProfileAndNoneAfterSignOut) {
  profilesAre(profileRow("Drita Krasniqi", "firm-1"));
  // Sent before start(), so the repository has to pick up a session that was there before it.
  auth->send(AuthChangeEvent::initialSession, sessionOf(authUser("u-1")));
  start();
  EXPECT_EQ(lastUser(), (AppUser{.id = "u-1", .name = "Drita Krasniqi", .email = "u-1@example.com",
                                 .teamId = QStringLiteral("firm-1"), .reminderEmail = false, .reminderDays = 5,
                                 .role = "owner", .companyId = QStringLiteral("c-1"), .agentCode = "AG7"}));
  // One announcement costs one read, limited to the user's own row.
  ASSERT_EQ(data->selects.size(), 1u);
  EXPECT_EQ(RestQuery::encode(data->selects[0].readItems()),
            "select=name,team_id,reminder_email,reminder_days,role,company_id,agent_code&id=eq.u-1&limit=1");

  // A listener that comes later starts from the user announced last.
  test::StreamRecorder<std::optional<AppUser>> later;
  auto laterListening = later.listenTo(repository->authStateChanges());
  waitFor(repository->signOut());
  drainEvents();
  ASSERT_EQ(later.values.size(), 2u);
  EXPECT_EQ(later.values[0]->id, "u-1");
  EXPECT_EQ(later.values[1], std::nullopt);
  EXPECT_EQ(lastUser(), std::nullopt);
}

TEST_F(SupabaseAuthRepositoryTest, AUserWithoutAProfileReadsWithTheDefaultsAndHisSignUpName) {
  start();
  // No profile answer was set here, so the name comes from the sign-up metadata. The second user
  // has none there either and gets an empty name instead of an error.
  auth->send(AuthChangeEvent::signedIn, sessionOf(authUser("u-2", Json{{"name", "Arben"}})));
  EXPECT_EQ(lastUser(), (AppUser{.id = "u-2", .name = "Arben", .email = "u-2@example.com"}));
  auth->send(AuthChangeEvent::tokenRefreshed, sessionOf(authUser("u-3")));
  EXPECT_EQ(lastUser(), (AppUser{.id = "u-3", .name = "", .email = "u-3@example.com"}));
}

TEST_F(SupabaseAuthRepositoryTest, AFailedProfileReadKeepsThePreviousUser) {
  profilesAre(profileRow("Drita", "firm-1"));
  start();
  auth->send(AuthChangeEvent::signedIn, sessionOf(authUser("u-1")));
  ASSERT_TRUE(lastUser());
  // From here on each profile read fails with a server error, while the session itself stays
  // valid.
  data->onSelect = [](const RestQuery&) {
    return Future<Json>::error(std::make_exception_ptr(RestError(500, "XX000", "down")));
  };
  auth->send(AuthChangeEvent::tokenRefreshed, sessionOf(authUser("u-1")));
  EXPECT_EQ(lastUser()->name, "Drita");
  // The count matters as much as the name: the failed read neither announces the user again nor
  // sends an error to the listeners.
  EXPECT_EQ(users.values.size(), 1u);
  EXPECT_TRUE(users.errors.empty());
}

// A slow profile read must not announce its user after a later event has
// been announced: signing out while the sign-in's read is under way leaves
// the user signed out.
TEST_F(SupabaseAuthRepositoryTest, AReadOvertakenByALaterEventIsDropped) {
  // Each profile read leaves an open completer here, in the order of asking, so the test decides
  // when and in which order the reads end.
  std::vector<Completer<Json>> reads;
  data->onSelect = [&reads](const RestQuery&) {
    reads.emplace_back();
    return reads.back().future();
  };
  start();
  auth->send(AuthChangeEvent::signedIn, sessionOf(authUser("u-1")));
  drainEvents();
  ASSERT_EQ(reads.size(), 1u);
  auth->send(AuthChangeEvent::signedOut, std::nullopt);
  drainEvents();
  // The read of the sign-in ends only now, after the sign-out. The one value recorded is the
  // "nobody" of the sign-out.
  reads[0].complete(Json::array({profileRow("Drita", "firm-1")}));
  EXPECT_EQ(lastUser(), std::nullopt);
  EXPECT_EQ(users.values.size(), 1u);

  // Two reads in flight: the later event's result stands, whichever ends first.
  auth->send(AuthChangeEvent::signedIn, sessionOf(authUser("u-1")));
  // These two events start reads 1 and 2; read 0 has already ended.
  auth->send(AuthChangeEvent::userUpdated, sessionOf(authUser("u-1")));
  drainEvents();
  ASSERT_EQ(reads.size(), 3u);
  // The newer read ends first and is announced. The older one ends afterwards and must not put
  // "Old name" back.
  reads[2].complete(Json::array({profileRow("New name", "firm-1")}));
  drainEvents();
  reads[1].complete(Json::array({profileRow("Old name", "firm-1")}));
  EXPECT_EQ(lastUser()->name, "New name");

  // A command's own read is overtaken the same way.
  auth->onSignIn = [](const QString&, const QString&) { return Future<Session>::value(sessionOf(authUser("u-9"))); };
  Future<AppUser> signingIn = repository->signIn(" u-9@example.com ", "secret");
  // Lets the sign-in get as far as its profile read before the sign-out overtakes it.
  drainEvents();
  auth->send(AuthChangeEvent::signedOut, std::nullopt);
  drainEvents();
  // Ends whatever is still open, without relying on how many reads the sign-in started.
  for (auto& read : reads)
    if (!read.isCompleted()) read.complete(Json::array({profileRow("Nine", "firm-9")}));
  // The caller still gets the user he signed in, although the listeners are not told of him.
  EXPECT_EQ(waitFor(signingIn).id, "u-9");
  EXPECT_EQ(lastUser(), std::nullopt);
  EXPECT_EQ(auth->calls[0].args["email"], "u-9@example.com");
}

TEST_F(SupabaseAuthRepositoryTest, ServiceMessagesBecomeAuthFailures) {
  start();
  struct Case {
    const char* message;
    AuthFailure failure;
  };
  // Some messages fit more than one failure, so the order of the tests in the repository counts.
  // "Invalid login credentials: password" must not become a weak password, and "Token has expired
  // or is invalid" is an expired code, not an invalid one. Text that fits nothing becomes unknown.
  for (const Case& c : {Case{"Email not confirmed", AuthFailure::emailNotConfirmed},
                        Case{"Invalid login credentials: password", AuthFailure::invalidCredentials},
                        Case{"User already registered", AuthFailure::emailAlreadyUsed},
                        Case{"Token has expired or is invalid", AuthFailure::expiredCode},
                        Case{"Invalid token", AuthFailure::invalidCode},
                        Case{"Invalid OTP", AuthFailure::invalidCode},
                        Case{"Password should be at least 8 characters", AuthFailure::weakPassword},
                        Case{"Network unreachable", AuthFailure::network},
                        Case{"Too many sign-in attempts", AuthFailure::unknown}}) {
    // Capturing the case by reference is enough, as the handler is replaced in the next round and
    // again after the loop.
    auth->onSignIn = [&c](const QString&, const QString&) { return serviceRefuses<Session>(c.message); };
    try {
      waitFor(repository->signIn("a@b.c", "x"));
      ADD_FAILURE() << c.message;
    } catch (const AuthException& error) {
      EXPECT_EQ(error.failure(), c.failure) << c.message;
      // The service's own words are kept beside the failure.
      EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
    }
  }
  // No answer at all is a network failure; other failures stay as they are.
  auth->onSignIn = [](const QString&, const QString&) {
    return Future<Session>::error(std::make_exception_ptr(TransportError("Network error: Connection refused")));
  };
  try {
    waitFor(repository->signIn("a@b.c", "x"));
    ADD_FAILURE();
  } catch (const AuthException& error) {
    EXPECT_EQ(error.failure(), AuthFailure::network);
  }
  // The server function that deletes the account fails. Its error must reach the caller unchanged,
  // and no sign-out may follow, since the account still exists.
  data->onFunction = [](const QString&, const Json&) {
    return Future<Json>::error(std::make_exception_ptr(FunctionError(500, "HTTP 500", nullptr)));
  };
  EXPECT_THROW(waitFor(repository->deleteOwnAccount()), FunctionError);
  EXPECT_TRUE(std::none_of(auth->calls.begin(), auth->calls.end(), [](const auto& call) { return call.what == "signOut"; }));
}

TEST_F(SupabaseAuthRepositoryTest, SignUpTellsARegisteredAddressAndAPendingCodeApart) {
  start();
  auth->onSignUp = [](const QString&, const QString&, const Json&) {
    // For an address that is already registered the service reports no error: it answers with a
    // user whose list of identities is empty, and that list is the sign to go by.
    AuthUser known = authUser("u-1");
    known.json["identities"] = Json::array();
    return Future<AuthAnswer>::value(AuthAnswer{known, std::nullopt});
  };
  try {
    waitFor(repository->signUp("u-1@example.com", "Drita", "secret12", ""));
    ADD_FAILURE();
  } catch (const AuthException& error) {
    EXPECT_EQ(error.failure(), AuthFailure::emailAlreadyUsed);
  }

  auth->onSignUp = [](const QString&, const QString&, const Json&) {
    // A user with an identity but no session is new and has yet to confirm the address. The result
    // is then empty, meaning that a code is awaited.
    AuthUser fresh = authUser("u-2");
    fresh.json["identities"] = Json::array({Json{{"id", "i"}}});
    return Future<AuthAnswer>::value(AuthAnswer{fresh, std::nullopt});
  };
  EXPECT_EQ(waitFor(repository->signUp(" new@example.com ", " Arben ", "secret12", " 044 ")), std::nullopt);
  // Address, name and phone are sent trimmed; name and phone go along as metadata, because no
  // profile is written here.
  EXPECT_EQ(auth->calls.back().args,
            (Json{{"email", "new@example.com"}, {"password", "secret12"}, {"data", {{"name", "Arben"}, {"phone", "044"}}}}));

  auth->onSignUp = [](const QString&, const QString&, const Json&) {
    // A session in the answer means that no code is needed, so the user is returned and announced
    // at once.
    return Future<AuthAnswer>::value(AuthAnswer{authUser("u-3"), sessionOf(authUser("u-3"))});
  };
  EXPECT_EQ(waitFor(repository->signUp("u-3@example.com", "N", "secret12", ""))->id, "u-3");
  EXPECT_EQ(lastUser()->id, "u-3");

  // An answer with neither user nor session says nothing usable and is reported as unknown.
  auth->onSignUp = [](const QString&, const QString&, const Json&) { return Future<AuthAnswer>::value(AuthAnswer{}); };
  try {
    waitFor(repository->signUp("x@example.com", "N", "secret12", ""));
    ADD_FAILURE();
  } catch (const AuthException& error) {
    EXPECT_EQ(error.failure(), AuthFailure::unknown);
  }
}

TEST_F(SupabaseAuthRepositoryTest, ProfileCommandsNeedAnAnnouncedUser) {
  start();
  // With nobody announced the commands end quietly: they do not throw, and no update is sent.
  waitFor(repository->updateName("Nobody"));
  waitFor(repository->updateReminders(false, 9));
  waitFor(repository->updateFirmName("Firm"));
  EXPECT_TRUE(data->updates.empty());

  profilesAre(profileRow("Drita", "firm-1"));
  auth->send(AuthChangeEvent::signedIn, sessionOf(authUser("u-1")));
  drainEvents();
  // The fake's row still says "Drita" and 5 days, so the values seen below come from the commands
  // themselves and not from a new read of the profile.
  waitFor(repository->updateName("  Drita K.  "));
  EXPECT_EQ(lastUser()->name, "Drita K.");
  waitFor(repository->updateReminders(true, 7));
  EXPECT_TRUE(lastUser()->reminderEmail);
  EXPECT_EQ(lastUser()->reminderDays, 7);
  // A blank firm name is ignored, which is why the four commands leave three updates.
  waitFor(repository->updateFirmName("   "));
  waitFor(repository->updateFirmName(" Zyra Krasniqi "));
  ASSERT_EQ(data->updates.size(), 3u);
  EXPECT_EQ(RestQuery::encode(data->updates[0].filters.filterItems()), "id=eq.u-1");
  EXPECT_EQ(data->updates[0].values, (Json{{"name", "Drita K."}}));
  EXPECT_EQ(data->updates[1].values, (Json{{"reminder_email", true}, {"reminder_days", 7}}));
  EXPECT_EQ(data->updates[2].filters.table(), "firms");
  // The firm's row is found by the user's team id, not by his own id.
  EXPECT_EQ(RestQuery::encode(data->updates[2].filters.filterItems()), "id=eq.firm-1");
  EXPECT_EQ(data->updates[2].values, (Json{{"name", "Zyra Krasniqi"}}));
}

TEST_F(SupabaseAuthRepositoryTest, CredentialsChangeTheServiceFirstAndTheProfilesAddress) {
  profilesAre(profileRow("Drita", "firm-1"));
  start();
  auth->send(AuthChangeEvent::signedIn, sessionOf(authUser("u-1")));
  drainEvents();
  // An empty address means "leave it as it is": the password goes to the service alone, and the
  // profile is not touched.
  waitFor(repository->updateCredentials(QStringLiteral(""), QStringLiteral("newpass1")));
  waitFor(repository->updateCredentials(QStringLiteral(" new@example.com "), std::nullopt));
  ASSERT_EQ(auth->calls.size(), 2u);
  EXPECT_EQ(auth->calls[0].args, (Json{{"password", "newpass1"}}));
  EXPECT_EQ(auth->calls[1].args, (Json{{"email", "new@example.com"}}));
  // Of the two changes, the one with an address also writes to the profile, trimmed in the same
  // way.
  ASSERT_EQ(data->updates.size(), 1u);
  EXPECT_EQ(data->updates[0].values, (Json{{"email", "new@example.com"}}));

  // The service is asked first. When it refuses the address, the profile must keep the old one, or
  // the two would differ; the count therefore stays at 1.
  auth->onUpdateUser = [](const Json&) { return serviceRefuses<AuthUser>("Email address is invalid"); };
  EXPECT_ANY_THROW(waitFor(repository->updateCredentials(QStringLiteral("bad@"), std::nullopt)));
  EXPECT_EQ(data->updates.size(), 1u);
}

TEST_F(SupabaseAuthRepositoryTest, RecoveryHoldsUntilANewPasswordIsSet) {
  profilesAre(profileRow("Drita", "firm-1"));
  start();
  EXPECT_FALSE(repository->isRecovering());
  auth->send(AuthChangeEvent::passwordRecovery, sessionOf(authUser("u-1")));
  drainEvents();
  EXPECT_TRUE(repository->isRecovering());
  // A refused password leaves the recovery open, so the user can try another.
  auth->onUpdateUser = [](const Json&) { return serviceRefuses<AuthUser>("Password should be at least 8 characters"); };
  EXPECT_THROW(waitFor(repository->updatePassword("short")), AuthException);
  EXPECT_TRUE(repository->isRecovering());
  auth->onUpdateUser = [](const Json&) { return Future<AuthUser>::value(authUser("u-1")); };
  // The accepted password is what ends the recovery.
  waitFor(repository->updatePassword("longer-password"));
  EXPECT_FALSE(repository->isRecovering());

  waitFor(repository->requestPasswordReset(" u-1@example.com "));
  EXPECT_EQ(auth->calls.back().args["email"], "u-1@example.com");
}

}  // namespace
}  // namespace vt
