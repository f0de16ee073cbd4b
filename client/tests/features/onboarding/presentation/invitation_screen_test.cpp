#include "features/onboarding/presentation/invitation_screen.h"

#include <QLabel>
#include <QTest>
#include <memory>

#include "features/companies/data/accountant_invites_repository.h"
#include "support/screen_fixture.h"
#include "ui/form_field.h"
#include "ui/raised_button.h"

namespace vt {
namespace {

const InviteInfo kInvite{.companyName = "Arta SH.P.K.", .email = "Libra@Example.com", .status = "pending",
                         .inviter = "Arta Krasniqi", .hasAccount = false};

TEST(InvitationEnding, FollowsTheLookUpAndWhoIsSignedIn) {
  InviteInfo revoked = kInvite;
  revoked.status = "revoked";
  InviteInfo existing = kInvite;
  existing.hasAccount = true;
  using E = InvitationEnding;
  EXPECT_EQ(invitationEnding(std::nullopt, std::nullopt), E::loading);
  EXPECT_EQ(invitationEnding(std::optional<InviteInfo>(), std::nullopt), E::invalid);
  EXPECT_EQ(invitationEnding(revoked, std::nullopt), E::invalid);
  EXPECT_EQ(invitationEnding(kInvite, std::nullopt), E::newAccount);
  EXPECT_EQ(invitationEnding(existing, std::nullopt), E::signIn);
  EXPECT_EQ(invitationEnding(kInvite, QString("libra@example.com")), E::invitedUser);
  EXPECT_EQ(invitationEnding(kInvite, QString("ana@example.com")), E::otherAccount);
}

class FakeInvites : public AccountantInvitesRepository {
 public:
  Future<void> invite(QString, QString) override { return Future<void>::value(); }
  Future<void> registerAccount(QString, QString, QString) override { return Future<void>::value(); }
  Future<QString> accept(QString token) override {
    accepted << token;
    if (failAccept) return Future<QString>::error(std::make_exception_ptr(std::runtime_error("Exception: Used already")));
    return Future<QString>::value("c7");
  }
  Future<std::optional<InviteInfo>> info(QString token) override {
    return Future<std::optional<InviteInfo>>::value(token == "good" ? std::optional<InviteInfo>(kInvite) : std::nullopt);
  }
  Future<QList<AccountantInvite>> list(QString) override { return Future<QList<AccountantInvite>>::value({}); }
  Future<void> revoke(QString) override { return Future<void>::value(); }

  QStringList accepted;
  bool failAccept = false;
};

class InvitationScreenTest : public test::ScreenTest {
 protected:
  std::unique_ptr<InvitationScreen> open(const QString& token, const QString& signedInAs) {
    start({}, {accountantInvitesRepositoryProvider.overrideWithValue(
                   std::static_pointer_cast<AccountantInvitesRepository>(invites)),
               currentUserProvider.overrideWithValue(AppUser{.id = "u9", .email = signedInAs, .teamId = "f9"})});
    auto screen = std::make_unique<InvitationScreen>(*container, *router, token);
    screen->resize(700, 900);
    screen->show();
    settle();
    return screen;
  }
  std::shared_ptr<FakeInvites> invites = std::make_shared<FakeInvites>();
};

TEST_F(InvitationScreenTest, AnUnknownTokenIsNoLongerValid) {
  auto screen = open("nope", "libra@example.com");
  EXPECT_TRUE(screen->findChild<QLabel*>("invitationInvalid")->isVisible());
  EXPECT_FALSE(screen->findChild<RaisedButton3D*>("acceptInvitation")->isVisible());
}

TEST_F(InvitationScreenTest, TheInvitedUserAcceptsAndOpensTheCompany) {
  auto screen = open("good", "LIBRA@example.com");
  EXPECT_EQ(screen->findChild<QLabel*>("invitationCompany")->text(), "Arta SH.P.K.");
  EXPECT_EQ(screen->findChild<QLabel*>("invitationSentence")->text(),
            "Arta Krasniqi has invited you (Libra@Example.com) to work as the accountant of Arta SH.P.K.");
  EXPECT_FALSE(screen->findChild<FormField*>("password")->isVisible());

  invites->failAccept = true;
  screen->accept();
  settle();
  EXPECT_EQ(screen->findChild<QLabel*>("invitationError")->text(), "Used already");
  EXPECT_TRUE(screen->findChild<RaisedButton3D*>("acceptInvitation")->isEnabled());

  invites->failAccept = false;
  screen->accept();
  settle();
  EXPECT_EQ(invites->accepted, QStringList({"good", "good"}));
  EXPECT_EQ(router->location(), "/klientet/c7");
}

TEST_F(InvitationScreenTest, AnotherAccountIsAskedToSignOutAndCannotAccept) {
  auto screen = open("good", "ana@example.com");
  EXPECT_EQ(screen->findChild<QLabel*>("otherAccount")->text(),
            "You are signed in as ana@example.com, but the invitation is for Libra@Example.com. Sign out and use "
            "that account.");
  EXPECT_FALSE(screen->findChild<RaisedButton3D*>("acceptInvitation")->isVisible());
  screen->accept();
  settle();
  EXPECT_TRUE(invites->accepted.isEmpty());
}

}  // namespace
}  // namespace vt
