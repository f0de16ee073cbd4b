#include "features/workspace/presentation/client_access_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "features/companies/data/client_access_repository.h"
#include "support/screen_fixture.h"
#include "ui/form_field.h"

namespace vt {
namespace {

TEST(NewOwnerPassword, TwelveUnconfusableCharactersEachTimeNew) {
  const QString alphabet = QString::fromLatin1(kOwnerPasswordAlphabet);
  EXPECT_EQ(alphabet.size(), 55);
  const QString first = newOwnerPassword();
  EXPECT_EQ(first.size(), 12);
  for (QChar c : first) EXPECT_TRUE(alphabet.contains(c)) << first.toStdString();
  EXPECT_NE(newOwnerPassword(), first);
}

class RecordingAccess : public ClientAccessRepository {
 public:
  Future<std::optional<ClientAccess>> current(QString) override {
    if (pendingRead) return readCompleter.future();
    return Future<std::optional<ClientAccess>>::value(login);
  }
  Future<ClientAccess> set(QString companyId, QString email, QString password) override {
    calls << companyId + "|" + email + "|" + password;
    if (fail) return Future<ClientAccess>::error(std::make_exception_ptr(std::runtime_error("HTTP 500")));
    login = ClientAccess{email};
    return Future<ClientAccess>::value(*login);
  }
  Future<void> remove(QString companyId) override {
    calls << "remove|" + companyId;
    login.reset();
    return Future<void>::value();
  }

  std::optional<ClientAccess> login;
  QStringList calls;
  bool fail = false;
  bool pendingRead = false;
  Completer<std::optional<ClientAccess>> readCompleter;
};

class ClientAccessDialogTest : public test::ScreenTest {
 protected:
  std::unique_ptr<ClientAccessDialog> open(const QString& companyEmail = "zyra@arta.com") {
    start({}, {clientAccessRepositoryProvider.overrideWithValue(std::static_pointer_cast<ClientAccessRepository>(access))});
    Company company = test::company("c1", "Arta");
    company.email = companyEmail;
    auto dialog = std::make_unique<ClientAccessDialog>(*container, company);
    dialog->show();
    settle();
    return dialog;
  }
  static QPushButton* button(QWidget& dialog, const char* name) { return dialog.findChild<QPushButton*>(name); }
  static FormField* field(QWidget& dialog, const char* name) { return dialog.findChild<FormField*>(name); }
  std::shared_ptr<RecordingAccess> access = std::make_shared<RecordingAccess>();
};

TEST_F(ClientAccessDialogTest, ANewLoginGetsAGeneratedPasswordThatStaysOnScreenUntilDismissed) {
  auto dialog = open();
  EXPECT_EQ(field(*dialog, "ownerEmail")->text(), "zyra@arta.com");
  EXPECT_FALSE(button(*dialog, "removeAccess")->isVisible());
  field(*dialog, "ownerEmail")->setText("  pronari@arta.com ");
  QTest::mouseClick(button(*dialog, "accessSave"), Qt::LeftButton);
  settle();
  ASSERT_EQ(access->calls.size(), 1);
  const QString password = access->calls.first().section('|', 2);
  EXPECT_EQ(access->calls.first().section('|', 0, 1), "c1|pronari@arta.com");
  EXPECT_EQ(password.size(), 12);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->findChild<QLabel*>("handOverPassword")->text(), password);
  QTest::mouseClick(button(*dialog, "accessDone"), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ClientAccessDialogTest, AnExistingLoginKeepsItsPasswordWhenTheFieldIsLeftBlank) {
  access->login = ClientAccess{"pronari@arta.com"};
  auto dialog = open();
  EXPECT_EQ(field(*dialog, "ownerEmail")->text(), "pronari@arta.com");
  EXPECT_TRUE(button(*dialog, "removeAccess")->isVisible());
  field(*dialog, "ownerPassword")->setText("short");
  QTest::mouseClick(button(*dialog, "accessSave"), Qt::LeftButton);
  settle();
  EXPECT_TRUE(access->calls.isEmpty());
  EXPECT_TRUE(field(*dialog, "ownerPassword")->error().has_value());

  field(*dialog, "ownerPassword")->setText("");
  field(*dialog, "ownerEmail")->setText("tjeter@arta.com");
  QTest::mouseClick(button(*dialog, "accessSave"), Qt::LeftButton);
  settle();
  EXPECT_EQ(access->calls, QStringList({"c1|tjeter@arta.com|"}));
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ClientAccessDialogTest, SaveWaitsForTheLoginAndAFailureKeepsTheForm) {
  access->pendingRead = true;
  auto dialog = open("");
  EXPECT_FALSE(button(*dialog, "accessSave")->isEnabled());
  dialog->save();
  settle();
  EXPECT_TRUE(access->calls.isEmpty());

  access->readCompleter.complete(std::nullopt);
  settle();
  EXPECT_TRUE(button(*dialog, "accessSave")->isEnabled());
  QTest::mouseClick(button(*dialog, "accessSave"), Qt::LeftButton);
  settle();
  EXPECT_TRUE(field(*dialog, "ownerEmail")->error().has_value());

  access->fail = true;
  field(*dialog, "ownerEmail")->setText("pronari@arta.com");
  field(*dialog, "ownerPassword")->setText("12345678");
  QTest::mouseClick(button(*dialog, "accessSave"), Qt::LeftButton);
  settle();
  EXPECT_EQ(dialog->findChild<QLabel*>("accessError")->text(), "HTTP 500");
  EXPECT_EQ(field(*dialog, "ownerPassword")->text(), "12345678");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(button(*dialog, "accessSave")->isEnabled());
}

TEST_F(ClientAccessDialogTest, RemovingAsksNothingAndCloses) {
  access->login = ClientAccess{"pronari@arta.com"};
  auto dialog = open();
  QTest::mouseClick(button(*dialog, "removeAccess"), Qt::LeftButton);
  settle();
  EXPECT_EQ(access->calls, QStringList({"remove|c1"}));
  EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace vt
