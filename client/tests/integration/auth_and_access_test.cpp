#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>

#include "db/connection.h"
#include "features/auth/data/supabase_auth_repository.h"
#include "features/auth/domain/auth_failure.h"
#include "features/auth/domain/current_user.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/companies/data/supabase_accountant_invites_repository.h"
#include "features/companies/data/supabase_client_access_repository.h"
#include "features/companies/data/supabase_company_applications_repository.h"
#include "hosted_accounts.h"
#include "platform/async/wait_for.h"
#include "platform/data/backend.h"
#include "platform/state/state.h"
#include "platform/utils/id.h"
#include "support/fake_hosted_data.h"

namespace vt::test {
namespace {

std::atomic<int> addresses{0};

QString newAddress() { return QStringLiteral("client%1@test.vantorel").arg(++addresses); }

// A client of the test server that nobody has signed in to yet.
std::shared_ptr<HostedClient> anonymousClient() {
  static QTemporaryDir sessions;
  return std::make_shared<HostedClient>(serverUrl(), serverKey(),
                                        sessions.filePath(QStringLiteral("anonymous-%1.json").arg(++addresses)));
}

// The part of the last mail of `kind` to `address` that `pattern` captures.
QString fromLastMail(const QString& address, const char* kind, const char* pattern) {
  vts::db::Connection owner(TestBackend::get().conninfo());
  auto mail = owner.exec("select body from public.mail_outbox where lower(recipient) = lower($1) and kind = $2 order by id desc limit 1",
                         {address.toStdString(), std::string(kind)});
  if (mail.rows() == 0) return {};
  const auto match = QRegularExpression(QString::fromLatin1(pattern)).match(q(mail.text(0, 0)));
  return match.hasMatch() ? match.captured(1) : QString();
}

int mailCount(const QString& address, const char* kind) {
  vts::db::Connection owner(TestBackend::get().conninfo());
  return owner.exec("select 1 from public.mail_outbox where lower(recipient) = lower($1) and kind = $2",
                    {address.toStdString(), std::string(kind)})
      .rows();
}

std::optional<AuthFailure> failureOf(const AsyncValue<void>& state) {
  try {
    if (state.hasError()) std::rethrow_exception(state.error());
  } catch (const AuthException& error) {
    return error.failure();
  } catch (...) {
  }
  return std::nullopt;
}

// The program's providers over a client of the test server.
class HostedApp {
 public:
  explicit HostedApp(std::shared_ptr<HostedClient> client)
      : client(std::move(client)),
        container({backendProvider.overrideWithValue(Backend::supabase),
                   supabaseClientProvider.overrideWithValue(this->client)}),
        following(container.listen(currentUserProvider, [](const auto*, const auto&) {})),
        watching(container.listen(authControllerProvider, [](const auto*, const auto&) {})) {}

  AuthController& auth() { return container.notifier(authControllerProvider); }
  const AsyncValue<void>& authState() { return container.read(authControllerProvider); }
  std::optional<AppUser> user() { return container.read(currentUserProvider); }
  // Waits until the signed-in user is the one `test` accepts.
  bool userBecomes(const std::function<bool(const std::optional<AppUser>&)>& test) {
    return runEventsUntil([&] { return test(user()); });
  }

  std::shared_ptr<HostedClient> client;
  ProviderContainer container;
  Subscription following;
  Subscription watching;
};

TEST(HostedAuth, SignUpIsConfirmedWithTheMailedCodeAndSignsIn) {
  HostedApp app(anonymousClient());
  const QString address = newAddress();
  EXPECT_EQ(waitFor(app.auth().signUp(" " + address.toUpper() + " ", " Drita Krasniqi ", "secret-12", "044 111 222")),
            SignUpOutcome::needsCode);
  EXPECT_TRUE(app.container.read(freshSignUpProvider));
  EXPECT_EQ(app.user(), std::nullopt);

  // A wrong code and a sign-in before confirming fail with their own kinds.
  EXPECT_FALSE(waitFor(app.auth().verifySignUpCode(address, "000000")));
  EXPECT_EQ(failureOf(app.authState()), AuthFailure::invalidCode);
  EXPECT_FALSE(app.container.read(freshSignUpProvider));
  EXPECT_FALSE(waitFor(app.auth().signIn(address, "secret-12")));
  EXPECT_EQ(failureOf(app.authState()), AuthFailure::emailNotConfirmed);

  const QString code = fromLastMail(address, "signup_code", "(\\d{6})");
  ASSERT_EQ(code.size(), 6);
  EXPECT_TRUE(waitFor(app.auth().verifySignUpCode(address, " " + code + " ")));
  EXPECT_TRUE(app.container.read(freshSignUpProvider));
  ASSERT_TRUE(app.userBecomes([](const auto& user) { return user.has_value(); }));
  const AppUser user = *app.user();
  EXPECT_EQ(user.email.toLower(), address);
  EXPECT_EQ(user.name, "Drita Krasniqi");
  EXPECT_EQ(user.teamId, user.id);  // a firm of his own
  EXPECT_EQ(user.role, "accountant");
  EXPECT_EQ(mailCount(address, "welcome"), 1);

  // The same address cannot register twice; a wrong password is refused.
  HostedApp other(anonymousClient());
  EXPECT_EQ(waitFor(other.auth().signUp(address, "X", "secret-12", "")), SignUpOutcome::failed);
  EXPECT_EQ(failureOf(other.authState()), AuthFailure::emailAlreadyUsed);
  EXPECT_FALSE(waitFor(other.auth().signIn(address, "wrong-password")));
  EXPECT_EQ(failureOf(other.authState()), AuthFailure::invalidCredentials);
  EXPECT_TRUE(waitFor(other.auth().signIn(address, "secret-12")));
  ASSERT_TRUE(other.userBecomes([&](const auto& signedIn) { return signedIn && signedIn->id == user.id; }));

  // Profile changes reach the user stream; signing out empties it.
  EXPECT_TRUE(waitFor(other.auth().updateName("  Drita K. ")));
  EXPECT_TRUE(waitFor(other.auth().updateReminders(false, 5)));
  EXPECT_TRUE(other.userBecomes([](const auto& signedIn) { return signedIn && signedIn->reminderDays == 5; }));
  EXPECT_EQ(other.user()->name, "Drita K.");
  EXPECT_TRUE(waitFor(other.auth().signOut()));
  EXPECT_TRUE(other.userBecomes([](const auto& signedIn) { return !signedIn.has_value(); }));

  // Deleting the account signs its user out for good.
  EXPECT_TRUE(waitFor(app.auth().deleteOwnAccount()));
  EXPECT_TRUE(app.userBecomes([](const auto& signedIn) { return !signedIn.has_value(); }));
  EXPECT_FALSE(waitFor(other.auth().signIn(address, "secret-12")));
  EXPECT_EQ(failureOf(other.authState()), AuthFailure::invalidCredentials);
}

TEST(HostedApplications, AnApplicationWithItsCertificateIsApprovedByStaff) {
  const Member& applicant = accounts().ownerC;
  auto client = signedIn(applicant);
  SupabaseCompanyApplicationsRepository applications(client);
  StreamRecorder<QList<CompanyApplication>> mine;
  const Subscription listening = mine.listenTo(applications.watchMine(q(applicant.firmId)));
  ASSERT_TRUE(runEventsUntil([&] { return !mine.values.empty(); }));

  Company draft;
  draft.name = QStringLiteral(" Dardania SH.P.K. ");
  draft.city = QStringLiteral("Prizren");
  const CompanyApplication application{.id = newId(),
                                       .firmId = q(applicant.firmId),
                                       .applicantId = q(applicant.userId),
                                       .applicantEmail = q(applicant.email),
                                       .kind = QStringLiteral("own"),
                                       .company = CompanyApplication::draftOf(draft),
                                       .note = QStringLiteral("Please")};
  const QByteArray certificate("%PDF-1.7 certificate");
  waitFor(applications.submit(application, certificate, QStringLiteral("Certifikata (ARBK).pdf")));
  ASSERT_TRUE(runEventsUntil([&] {
    return !mine.values.empty() && !mine.values.back().isEmpty() && mine.values.back()[0].id == application.id;
  }));
  const CompanyApplication filed = mine.values.back()[0];
  EXPECT_TRUE(filed.isPending());
  EXPECT_EQ(filed.name(), "Dardania SH.P.K.");
  EXPECT_EQ(filed.certificatePath, q(applicant.firmId) + "/" + application.id + "/Certifikata_ARBK_.pdf");
  EXPECT_TRUE(filed.createdAt.has_value());

  // Staff read the certificate through a signed link and approve.
  Member staff = TestBackend::get().newMember(0);
  vts::db::Connection(TestBackend::get().conninfo())
      .exec("update public.profiles set is_staff = true where id = $1", {staff.userId});
  SupabaseCompanyApplicationsRepository review(signedIn(staff));
  const QList<CompanyApplication> everything = waitFor(review.all());
  EXPECT_TRUE(std::any_of(everything.begin(), everything.end(),
                          [&](const CompanyApplication& each) { return each.id == application.id; }));
  const std::optional<QString> link = waitFor(review.certificateUrl(filed));
  ASSERT_TRUE(link);
  QNetworkAccessManager network;
  QNetworkReply* download = network.get(QNetworkRequest(QUrl(*link)));
  ASSERT_TRUE(runEventsUntil([&] { return download->isFinished(); }));
  EXPECT_EQ(download->readAll(), certificate);
  download->deleteLater();

  const std::optional<QString> companyId = waitFor(review.review(application.id, true, QStringLiteral("Mirë se erdhët")));
  ASSERT_TRUE(companyId);
  ASSERT_TRUE(runEventsUntil([&] { return !mine.values.back().isEmpty() && mine.values.back()[0].isApproved(); }));
  EXPECT_EQ(mine.values.back()[0].companyId, companyId);
  EXPECT_EQ(mine.values.back()[0].reviewNote, "Mirë se erdhët");
  RestQuery company("companies");
  company.eq("id", *companyId);
  EXPECT_EQ(waitFor(client->select(company)).toJson().at(0).at("name"), "Dardania SH.P.K.");

  // Only the firm's own folder takes uploads.
  CompanyApplication elsewhere = application;
  elsewhere.id = newId();
  elsewhere.firmId = q(accounts().ownerB.firmId);
  EXPECT_ANY_THROW(waitFor(applications.submit(elsewhere, certificate, QStringLiteral("x.pdf"))));
}

TEST(HostedAccess, AnInvitedAccountantRegistersSignsInAndAccepts) {
  const Member& office = accounts().ownerA;
  const QString company = q(office.companies.at(0));
  SupabaseAccountantInvitesRepository invites(signedIn(office));
  const QString address = newAddress();
  waitFor(invites.invite(company, address));
  const QString token = fromLastMail(address, "invitation", "verify\\?type=invite&(?:amp;)?token=([A-Za-z0-9_-]+)");
  ASSERT_FALSE(token.isEmpty());

  HostedApp accountant(anonymousClient());
  SupabaseAccountantInvitesRepository visitor(accountant.client);
  const std::optional<InviteInfo> info = waitFor(visitor.info(token));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->email, address);
  EXPECT_EQ(info->status, "pending");
  EXPECT_FALSE(info->hasAccount);
  EXPECT_EQ(waitFor(visitor.info(token + "x")), std::nullopt);

  waitFor(visitor.registerAccount(QStringLiteral("Vjosa Berisha"), QStringLiteral("secret-34"), token));
  EXPECT_TRUE(waitFor(accountant.auth().signIn(address, "secret-34")));
  EXPECT_EQ(waitFor(visitor.accept(token)), company);
  EXPECT_TRUE(accountant.userBecomes([](const auto& user) { return user && user->name == "Vjosa Berisha"; }));

  const QList<AccountantInvite> listed = waitFor(invites.list(company));
  ASSERT_FALSE(listed.isEmpty());
  EXPECT_EQ(listed[0].email, address);
  EXPECT_EQ(listed[0].status, "accepted");
  waitFor(invites.revoke(listed[0].id));
  EXPECT_TRUE(waitFor(invites.list(company)).isEmpty());
}

TEST(HostedAccess, TheOwnersLoginMakesHimAnOwnerOfHisCompany) {
  const Member& office = accounts().ownerB;
  const QString company = q(office.companies.at(0));
  SupabaseClientAccessRepository access(signedIn(office));
  EXPECT_EQ(waitFor(access.current(company)), std::nullopt);
  const QString address = newAddress();
  EXPECT_EQ(waitFor(access.set(company, " " + address.toUpper(), QStringLiteral("owner-pass-1"))), ClientAccess{address});
  EXPECT_EQ(waitFor(access.current(company)), ClientAccess{address});

  HostedApp owner(anonymousClient());
  EXPECT_TRUE(waitFor(owner.auth().signIn(address, "owner-pass-1")));
  ASSERT_TRUE(owner.userBecomes([](const auto& user) { return user.has_value(); }));
  EXPECT_TRUE(owner.user()->isOwner());
  EXPECT_EQ(owner.user()->companyId, company);

  waitFor(access.remove(company));
  EXPECT_EQ(waitFor(access.current(company)), std::nullopt);
  HostedApp later(anonymousClient());
  EXPECT_FALSE(waitFor(later.auth().signIn(address, "owner-pass-1")));
  EXPECT_EQ(failureOf(later.authState()), AuthFailure::invalidCredentials);
}

}  // namespace
}  // namespace vt::test
