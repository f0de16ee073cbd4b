#include "features/onboarding/presentation/applications_admin_tab.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "features/companies/data/accountant_invites_repository.h"
#include "features/companies/data/company_applications_repository.h"
#include "features/companies/invite_accountant_dialog.h"
#include "support/screen_fixture.h"
#include "ui/form_field.h"

namespace vt {
namespace {

// Lets posted work run and the views replaced meanwhile go.
void settleAndSweep() {
  for (int i = 0; i < 5; ++i) drainEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(InvitableEmail, TakesOneAtAndADotAfterItWithoutBlanks) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {{"ana@zyra.com", true},  {"ana@mail.zyra.co.uk", true}, {" ana@zyra.com", false},
                        {"ana@zyra.com ", false}, {"ana@zyra", false},          {"ana@@zyra.com", false},
                        {"@zyra.com", false},     {"ana@zyra.", false},         {"", false}};
  for (const Case& each : cases) EXPECT_EQ(isInvitableEmail(each.text), each.ok) << each.text;
}

class ApplicationsAdminTabTest : public test::ScreenTest {
 protected:
  void file(CompanyApplication application) {
    waitFor(container->read(companyApplicationsRepositoryProvider)->submit(application, std::nullopt, std::nullopt));
  }
  std::unique_ptr<ApplicationsAdminTab> open() {
    auto tab = std::make_unique<ApplicationsAdminTab>(*container);
    tab->resize(900, 800);
    tab->show();
    settleAndSweep();
    return tab;
  }
  static QDialog* dialog(QWidget& tab, const char* name) { return tab.findChild<QDialog*>(name); }
  static QStringList texts(const QWidget& widget) {
    QStringList all;
    for (const QLabel* label : widget.findChildren<QLabel*>()) all << label->text();
    return all;
  }
};

TEST_F(ApplicationsAdminTabTest, ACardShowsTheDraftAndOnlyPendingOnesCanBeReviewed) {
  start({});
  file({.id = "a1", .applicantEmail = "arta@example.com", .kind = "own",
        .company = {{"name", "Arta"}, {"legal_form", "B.I."}, {"nui", "811234567"}, {"is_vat_registered", true},
                    {"modules", Json::array({"accounting", "pos"})},
                    {"units", Json::array({Json{{"name", "Dyqani"}, {"city", "Peja"},
                                                {"activities", Json::array({"retail", "catering"})}}})},
                    {"accountant_email", "libra@example.com"}},
        .note = "Two units soon."});
  file({.id = "a2", .status = "rejected", .company = {{"name", "Beta"}}, .reviewNote = "Wrong NUI"});
  auto tab = open();
  auto* first = tab->findChild<QWidget*>("application:a1");
  ASSERT_TRUE(first);
  const QStringList shown = texts(*first);
  EXPECT_TRUE(shown.contains("Arta · B.I."));
  EXPECT_TRUE(shown.contains("arta@example.com · NUI 811234567 · Registered for VAT"));
  EXPECT_TRUE(shown.contains("Business units: Dyqani · Peja · Retail, Food and drink"));
  EXPECT_TRUE(shown.contains("Accountant: libra@example.com"));
  EXPECT_TRUE(shown.contains("Two units soon."));
  EXPECT_TRUE(shown.contains("No certificate"));
  EXPECT_TRUE(first->findChild<QPushButton*>("approve:a1"));

  auto* second = tab->findChild<QWidget*>("application:a2");
  EXPECT_FALSE(second->findChild<QPushButton*>("approve:a2"));
  EXPECT_FALSE(second->findChild<QPushButton*>("reject:a2"));
  EXPECT_TRUE(texts(*second).contains("Wrong NUI")) << "no reviewer named: the note alone";
  EXPECT_FALSE(texts(*second).contains(": Wrong NUI"));
}

TEST_F(ApplicationsAdminTabTest, ACancelledConfirmationChangesNothing) {
  start({});
  file({.id = "a1", .company = {{"name", "Arta"}}});
  auto tab = open();
  QTest::mouseClick(tab->findChild<QPushButton*>("reject:a1"), Qt::LeftButton);
  settleAndSweep();
  QDialog* asking = dialog(*tab, "reviewDialog");
  ASSERT_TRUE(asking);
  QTest::mouseClick(asking->findChild<QPushButton*>("reviewCancel"), Qt::LeftButton);
  settleAndSweep();
  EXPECT_TRUE(waitFor(container->read(companyApplicationsRepositoryProvider)->all()).first().isPending());
  EXPECT_TRUE(tab->findChild<QPushButton*>("reject:a1")->isEnabled());
}

TEST_F(ApplicationsAdminTabTest, ApprovingInvitesTheNamedAccountantOrAsksForOne) {
  start({});
  file({.id = "a1", .company = {{"name", "Arta"}, {"accountant_email", "libra@example.com"}}});
  file({.id = "a2", .company = {{"name", "Beta"}}});
  auto tab = open();

  QTest::mouseClick(tab->findChild<QPushButton*>("approve:a1"), Qt::LeftButton);
  settleAndSweep();
  QDialog* asking = dialog(*tab, "reviewDialog");
  asking->findChild<QPlainTextEdit*>("reviewNote")->setPlainText("  Welcome  ");
  QTest::mouseClick(asking->findChild<QPushButton*>("reviewConfirm"), Qt::LeftButton);
  settleAndSweep();
  EXPECT_FALSE(dialog(*tab, "InviteAccountantDialog"));
  const QList<CompanyApplication> afterFirst = waitFor(container->read(companyApplicationsRepositoryProvider)->all());
  const auto approved = std::find_if(afterFirst.begin(), afterFirst.end(), [](const auto& a) { return a.id == "a1"; });
  EXPECT_TRUE(approved->isApproved());
  EXPECT_EQ(approved->reviewNote, "Welcome");
  EXPECT_FALSE(tab->findChild<QPushButton*>("approve:a1"));

  QTest::mouseClick(tab->findChild<QPushButton*>("approve:a2"), Qt::LeftButton);
  settleAndSweep();
  QTest::mouseClick(dialog(*tab, "reviewDialog")->findChild<QPushButton*>("reviewConfirm"), Qt::LeftButton);
  settleAndSweep();
  QDialog* invite = dialog(*tab, "InviteAccountantDialog");
  ASSERT_TRUE(invite);
  EXPECT_EQ(invite->findChild<QLabel*>("inviteTitle")->text(), "Who keeps the books of Beta?");
  invite->findChild<FormField*>("accountantEmail")->setText("libra @example.com");
  QTest::mouseClick(invite->findChild<QPushButton*>("inviteSend"), Qt::LeftButton);
  EXPECT_EQ(invite->findChild<FormField*>("accountantEmail")->error(), "Enter a valid email");
  QTest::mouseClick(invite->findChild<QPushButton*>("inviteCancel"), Qt::LeftButton);
  settleAndSweep();
  EXPECT_TRUE(tab->findChild<QPushButton*>("reject:a2") == nullptr);
}

}  // namespace
}  // namespace vt
