/*
 * Checks the texts that describe a request to staff, then the tab where staff review requests. The
 * text checks call static functions with hand-built requests and need no screen. The tab checks
 * start a container whose repository can refuse to list and records the reviews it receives, so a
 * test can compare what was clicked with what was sent. Widgets of the tab are found by names that
 * end in the request's id, such as "approve:p1", while the review dialog is looked up among all
 * visible windows.
 */
#include "features/fiscal/presentation/fiscal_requests_admin_tab.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "features/demo/data/demo_rows.h"
#include "features/fiscal/data/fiscal_requests_repository.h"
#include "platform/l10n/app_l10n_en.h"
#include "support/screen_fixture.h"
#include "ui/error_view.h"

namespace vt {
namespace {

// Used for the review dialog, which the test does not hold a pointer to; widgets of the tab are
// looked up on the tab itself.
template <class W>
W* shown(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (auto* found = top->findChild<W*>(name); found && found->isVisible()) return found;
  }
  return nullptr;
}

// Absent details fall back or drop out: without "pos_id" the till is POS 1, without "where" it is
// on a computer, and without "email" that part is skipped together with its separator.
TEST(FiscalRequestLines, SayWhatWasAskedAndByWhom) {
  const AppL10nEn l10n;
  const FiscalRequest bareTill{.id = "p", .companyId = "c1", .kind = "pos", .details = Json{{"name", "Arka 2"}}};
  EXPECT_EQ(FiscalRequestsAdminTab::askedOf(bareTill, l10n),
            u"Arka 2 · POS 1 · On a computer (Mac/Windows) · Till not registered yet");
  FiscalRequest phone = bareTill;
  phone.details = Json{{"name", "Arka 3"}, {"pos_id", 3}, {"where", "phone"}, {"email", "a@b.example"}};
  phone.hasDevice = true;
  EXPECT_EQ(FiscalRequestsAdminTab::askedOf(phone, l10n),
            u"Arka 3 · POS 3 · On a phone or tablet · a@b.example · Till registered");
  FiscalRequest unit{.id = "u", .companyId = "c1", .kind = "unit"};
  // A unit request is described by its fiscalisation number once it has one, and by the waiting
  // text until then.
  EXPECT_EQ(FiscalRequestsAdminTab::askedOf(unit, l10n), u"Vantorel is on it; usually 1–3 working days");
  unit.fiscalizationCode = QStringLiteral("FK-3");
  EXPECT_EQ(FiscalRequestsAdminTab::askedOf(unit, l10n), u"Fiscalisation number (from EDI): FK-3");
  // Without NUI, sender and date just the kind remains; the full line below adds them in that
  // order, with the date as day.month.year.
  EXPECT_EQ(FiscalRequestsAdminTab::subtitleOf(unit, l10n), u"Unit fiscalisation");
  unit.nui = QStringLiteral("811234567");
  unit.requestedByEmail = QStringLiteral("ana@drita.example");
  unit.createdAt = QDateTime(QDate(2026, 3, 4), QTime(10, 0));
  EXPECT_EQ(FiscalRequestsAdminTab::subtitleOf(unit, l10n), u"Unit fiscalisation · NUI 811234567 · ana@drita.example · 04.03.2026");
}

// Requests whose list or review fails while the flag holds, and which
// remember the reviews sent.
class FlakyRequests : public LocalFiscalRequestsRepository {
 public:
  using LocalFiscalRequestsRepository::LocalFiscalRequestsRepository;
  // The flag is read at the moment of the call, so clearing it affects the next read and leaves an
  // earlier failure as it was.
  Future<QList<FiscalRequest>> all() override {
    if (listFails) return Future<QList<FiscalRequest>>::error(std::make_exception_ptr(std::runtime_error("no list")));
    return LocalFiscalRequestsRepository::all();
  }
  // The review is recorded first and then passed on to the local repository, whatever listFails
  // says. An entry has four strings: id, decision, code and note, with an empty string for a part
  // that was not given.
  Future<void> review(QString id, bool approve, QString code, QString note) override {
    reviews << QStringList{id, approve ? "approve" : "reject", code, note};
    return LocalFiscalRequestsRepository::review(id, approve, code, note);
  }
  bool listFails = false;
  QList<QStringList> reviews;
};

class FiscalRequestsAdminTabTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    start({test::company("c1", "Drita")},
          {demoDayProvider.overrideWithValue(std::nullopt),
           fiscalRequestsRepositoryProvider.overrideWithValue(std::static_pointer_cast<FiscalRequestsRepository>(requests_))});
  }
  static void settleLong() {
    for (int i = 0; i < 6; ++i) settle();
  }
  // Must stay above requests_, whose initialiser copies it: members are initialised in the order
  // of their declaration.
  const FiscalRequest till_{.id = "p1", .companyId = "c1", .kind = "pos", .details = Json{{"name", "Arka 1"}},
                            .companyName = "Drita", .fiscalizationCode = "FK-OLD"};
  std::shared_ptr<FlakyRequests> requests_ = std::make_shared<FlakyRequests>(QList<FiscalRequest>{till_});
};

TEST_F(FiscalRequestsAdminTabTest, AFailedListSaysWhyAndReadsAgain) {
  // Set before the tab is built, so that its very first read fails.
  requests_->listFails = true;
  FiscalRequestsAdminTab tab(*container, router.get());
  tab.show();
  settleLong();
  auto* failure = tab.findChild<ErrorView*>("fiscalRequestsFailure");
  ASSERT_TRUE(failure && failure->isVisible());
  // The notice for an empty list exists but stays hidden, so a failed read is not mistaken for
  // having no requests.
  EXPECT_FALSE(tab.findChild<QWidget*>("noFiscalRequests")->isVisible());
  requests_->listFails = false;
  // Clearing the flag changes nothing on screen by itself; the tab has to read again.
  tab.reload();
  settleLong();
  EXPECT_TRUE(tab.findChild<QWidget*>("fiscalRequest:p1")->isVisible());
}

TEST_F(FiscalRequestsAdminTabTest, ATillApprovalAsksOnlyForANoteAndSendsTheRequestsCode) {
  FiscalRequestsAdminTab tab(*container, router.get());
  tab.show();
  settleLong();
  // Dismissed: nothing is sent and the buttons stay on.
  tab.findChild<QPushButton*>("approve:p1")->click();
  settleLong();
  ASSERT_TRUE(shown<QPushButton>("reviewCancel"));
  // A till request offers no number field, unlike a unit request.
  EXPECT_FALSE(shown<QLineEdit>("reviewNumber"));
  shown<QPushButton>("reviewCancel")->click();
  settleLong();
  EXPECT_TRUE(requests_->reviews.isEmpty());
  EXPECT_TRUE(tab.findChild<QPushButton*>("approve:p1")->isEnabled());

  tab.findChild<QPushButton*>("approve:p1")->click();
  settleLong();
  shown<QPushButton>("reviewConfirm")->click();
  settleLong();
  ASSERT_EQ(requests_->reviews.size(), 1);
  // "FK-OLD" was never typed: it is the code the request already carried. The last entry is the
  // note, left blank.
  EXPECT_EQ(requests_->reviews[0], (QStringList{"p1", "approve", "FK-OLD", ""}));
  // Decided: the status stays, the review buttons go, the till's link stays.
  EXPECT_FALSE(tab.findChild<QPushButton*>("approve:p1"));
  EXPECT_TRUE(tab.findChild<QPushButton*>("registerTill:p1"));
}

}  // namespace
}  // namespace vt
