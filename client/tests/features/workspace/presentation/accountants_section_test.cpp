#include "features/workspace/presentation/accountants_section.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "features/companies/data/accountant_invites_repository.h"
#include "features/companies/data/local_accountant_invites_repository.h"
#include "support/screen_fixture.h"
#include "ui/error_view.h"
#include "ui/form_field.h"

namespace vt {
namespace {

// The local invitations, whose list cannot be read while `failing` holds.
class FlakyInvites : public LocalAccountantInvitesRepository {
 public:
  Future<QList<AccountantInvite>> list(QString companyId) override {
    if (failing)
      return Future<QList<AccountantInvite>>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    return LocalAccountantInvitesRepository::list(companyId);
  }
  bool failing = false;
};

class AccountantsSectionTest : public test::ScreenTest {
 protected:
  std::unique_ptr<AccountantsSection> open() {
    start({arta}, {accountantInvitesRepositoryProvider.overrideWithValue(
                       std::static_pointer_cast<AccountantInvitesRepository>(invites))});
    auto section = std::make_unique<AccountantsSection>(*container, arta);
    section->resize(700, 400);
    section->show();
    settle();
    return section;
  }
  static bool shown(QWidget& section, const char* name) {
    QWidget* found = section.findChild<QWidget*>(name);
    return found && found->isVisibleTo(&section);
  }

  Company arta = test::company("c1", "Arta");
  std::shared_ptr<FlakyInvites> invites = std::make_shared<FlakyInvites>();
};

TEST_F(AccountantsSectionTest, InvitesThroughTheDialogAndRemovesTheAccess) {
  auto section = open();
  EXPECT_TRUE(shown(*section, "noOneInvited"));

  QTest::mouseClick(section->findChild<QPushButton*>("inviteAccountant"), Qt::LeftButton);
  settle();
  auto* dialog = section->findChild<QDialog*>("InviteAccountantDialog");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->findChild<QLabel*>("inviteTitle")->text(), "Invite an accountant");
  dialog->findChild<FormField*>("accountantEmail")->setText("libra@example.com");
  QTest::mouseClick(dialog->findChild<QPushButton*>("inviteSend"), Qt::LeftButton);
  settle();
  settle();
  EXPECT_FALSE(shown(*section, "noOneInvited"));
  const QList<QLabel*> states = section->findChildren<QLabel*>("inviteState");
  ASSERT_EQ(states.size(), 1);
  EXPECT_EQ(states.first()->text(), "Pending");

  QTest::mouseClick(section->findChild<QPushButton*>("removeAccess"), Qt::LeftButton);
  settle();
  settle();
  EXPECT_TRUE(section->findChildren<QLabel*>("inviteState").isEmpty());
  EXPECT_TRUE(shown(*section, "noOneInvited"));
}

TEST_F(AccountantsSectionTest, AListThatCannotBeReadIsNotShownAsEmptyAndIsReadAgain) {
  invites->failing = true;
  auto section = open();
  EXPECT_FALSE(shown(*section, "noOneInvited"));
  EXPECT_TRUE(shown(*section, "invitesFailure"));
  EXPECT_TRUE(shown(*section, "inviteAccountant"));

  invites->failing = false;
  waitFor(invites->invite("c1", "libra@example.com"));
  const QList<QPushButton*> buttons = section->findChild<ErrorView*>("invitesFailure")->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1);
  QTest::mouseClick(buttons.first(), Qt::LeftButton);
  settle();
  settle();
  EXPECT_FALSE(shown(*section, "invitesFailure"));
  EXPECT_EQ(section->findChildren<QLabel*>("inviteState").size(), 1);
}

// A company reached through an invitation: its accountants are listed, but
// inviting more and removing any are its own firm's to do.
TEST_F(AccountantsSectionTest, AnAccountantFromAnotherFirmNeitherInvitesNorRemoves) {
  arta.firmId = QStringLiteral("f2");
  auto section = open();
  waitFor(invites->invite("c1", "libra@example.com"));
  container->invalidate(companyInvitesProvider(QStringLiteral("c1")));
  settle();
  settle();
  EXPECT_EQ(section->findChildren<QLabel*>("inviteState").size(), 1);
  EXPECT_FALSE(shown(*section, "inviteAccountant"));
  EXPECT_FALSE(shown(*section, "removeAccess"));
}

}  // namespace
}  // namespace vt
