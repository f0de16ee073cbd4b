/*
 * Checks the till numbering and drives the two request dialogs through their widgets against a
 * local repository. A dialog call hands back a future while the dialog is still open; the test
 * then fills fields found by object name, clicks a button and waits on that future for true
 * (filed) or false (cancelled). The fixture and the container share one repository, so a test can
 * make filing fail and read back what was stored.
 */
#include "features/fiscal/presentation/fiscal_request_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

#include "features/auth/domain/current_user.h"
#include "features/demo/data/demo_rows.h"
#include "features/fiscal/data/fiscal_requests_repository.h"
#include "platform/utils/id.h"
#include "support/open_form_sheet.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

// Searches the descendants of the visible top-level windows, because a dialog may be a window
// apart from the page. Null means missing or hidden, so the tests use the bare pointer to check
// for absence.
template <class W>
W* shown(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (auto* found = top->findChild<W*>(name); found && found->isVisible()) return found;
  }
  return nullptr;
}

// Local requests whose filing fails while `failing` holds.
class FlakyRequests : public LocalFiscalRequestsRepository {
 public:
  // While `failing` holds the base class is not reached, so a failed filing stores nothing.
  Future<void> submit(FiscalRequest request) override {
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is offline")));
    return LocalFiscalRequestsRepository::submit(std::move(request));
  }
  bool failing = false;
};

FiscalRequest request(const char* kind, const char* status) {
  return {.id = newId(), .companyId = "c1", .kind = kind, .status = status};
}

// Pending and approved tills count, rejected ones and unit requests do not: the second list has
// two that count, so the next number is 3.
TEST(NextTillNumber, CountsTheTillRequestsThatWereNotRejected) {
  EXPECT_EQ(nextTillNumber({}), 1);
  EXPECT_EQ(nextTillNumber({request("pos", "pending"), request("pos", "approved"), request("pos", "rejected")}), 3);
  EXPECT_EQ(nextTillNumber({request("unit", "pending"), request("unit", "approved")}), 1);
}

class FiscalRequestDialogsTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    // The cast shares ownership of the same object, so a flag set on requests_ during a test takes
    // effect in the repository the dialogs use.
    start({company_}, {demoDayProvider.overrideWithValue(std::nullopt),
                       fiscalRequestsRepositoryProvider.overrideWithValue(
                           std::static_pointer_cast<FiscalRequestsRepository>(requests_)),
                       currentUserProvider.overrideWithValue(
                           AppUser{.id = "u1", .email = "ana@drita.example", .teamId = QStringLiteral("f1")})});
    keep_ = container->listen(fiscalRequestsProvider, {});
    settle();
  }
  static void settleLong() {
    for (int i = 0; i < 6; ++i) settle();
  }
  QList<FiscalRequest> filed() { return waitFor(requests_->all()); }

  // A lambda called on the spot lets the member be const although its email is set after
  // construction.
  const Company company_ = [] {
    Company c = test::company(QStringLiteral("c1"), QStringLiteral("Drita"));
    c.email = QStringLiteral("info@drita.example");
    return c;
  }();
  std::shared_ptr<FlakyRequests> requests_ = std::make_shared<FlakyRequests>();
  Subscription keep_;
  // Declared last, so it is destroyed first, before the subscription and the repository.
  QWidget page_;
};

TEST_F(FiscalRequestDialogsTest, AFailedFilingKeepsTheUnitDialogOpenWithTheNote) {
  page_.show();
  requests_->failing = true;
  Future<bool> asking = showFiscalUnitRequestDialog(&page_, *container, company_);
  ASSERT_TRUE(test::openFormSheet());
  shown<QPlainTextEdit>("requestNote")->setPlainText(QStringLiteral("  Ju lutem  "));
  shown<QPushButton>("requestSend")->click();
  settleLong();
  ASSERT_TRUE(shown<QWidget>("fiscalUnitRequestForm"));
  ASSERT_TRUE(shown<QLabel>("requestFailure"));
  EXPECT_TRUE(shown<QLabel>("requestFailure")->text().contains(u"the server is offline"));
  // The field keeps the text as typed; the spaces are trimmed only in the filed request, checked
  // below.
  EXPECT_EQ(shown<QPlainTextEdit>("requestNote")->toPlainText(), u"  Ju lutem  ");
  EXPECT_TRUE(filed().isEmpty());

  requests_->failing = false;
  shown<QPushButton>("requestSend")->click();
  EXPECT_TRUE(waitFor(asking));
  settleLong();
  EXPECT_FALSE(shown<QWidget>("fiscalUnitRequestForm"));
  // One request, not two: the failed attempt left nothing behind.
  ASSERT_EQ(filed().size(), 1);
  const FiscalRequest unit = filed()[0];
  EXPECT_EQ(unit.kind, u"unit");
  EXPECT_EQ(unit.status, u"pending");
  EXPECT_EQ(unit.note, u"Ju lutem");
  EXPECT_EQ(unit.details, (Json{{"requested_by_email", "ana@drita.example"}}));
  // The conditional turns a missing message into an empty string, so the check fails instead of
  // dereferencing null.
  EXPECT_EQ(shown<QLabel>("snackBar") ? shown<QLabel>("snackBar")->text() : QString(), u"Request sent");
}

TEST_F(FiscalRequestDialogsTest, TheTillDialogChecksItsFieldsAndFilesTheTill) {
  waitFor(requests_->submit(request("pos", "pending")));
  waitFor(requests_->submit(request("pos", "rejected")));
  waitFor(requests_->submit(request("unit", "pending")));
  settle();
  page_.show();
  Future<bool> asking = showFiscalPosRequestDialog(&page_, *container, company_);
  ASSERT_TRUE(test::openFormSheet());
  // Of the three requests filed above, one is a till that was not rejected, so the suggestion is 1
  // + 1 = 2, in both the name and the number.
  EXPECT_EQ(shown<QLineEdit>("tillName")->text(), u"Arka 2");
  EXPECT_EQ(shown<QLineEdit>("tillNumber")->text(), u"2");
  // This is the signed-in user's address; the company's differs, so the check tells the two apart.
  EXPECT_EQ(shown<QLineEdit>("tillEmail")->text(), u"ana@drita.example");
  EXPECT_TRUE(shown<QRadioButton>("where:desktop")->isChecked());

  shown<QLineEdit>("tillNumber")->clear();
  // An address whose domain has no dot is refused. The name is left alone and must show no error.
  shown<QLineEdit>("tillEmail")->setText(QStringLiteral("arka@drita"));
  shown<QPushButton>("requestSend")->click();
  settleLong();
  ASSERT_TRUE(shown<QWidget>("fiscalPosRequestForm"));
  EXPECT_EQ(shown<QLabel>("tillNumberError")->text(), u"Required");
  EXPECT_EQ(shown<QLabel>("tillEmailError")->text(), u"Enter a valid email");
  EXPECT_FALSE(shown<QLabel>("tillNameError"));

  shown<QLineEdit>("tillNumber")->setText(QStringLiteral("5"));
  shown<QLineEdit>("tillEmail")->setText(QStringLiteral(" arka@drita.example "));
  shown<QLineEdit>("tillName")->setText(QStringLiteral(" Arka e barit "));
  shown<QRadioButton>("where:phone")->click();
  shown<QPushButton>("requestSend")->click();
  EXPECT_TRUE(waitFor(asking));
  const QList<FiscalRequest> all = filed();
  // Three requests filed at the start plus this one; the new one is expected at the end of the
  // list.
  ASSERT_EQ(all.size(), 4);
  const FiscalRequest till = all.last();
  EXPECT_EQ(till.kind, u"pos");
  EXPECT_EQ(till.note, u"");
  // The typed "5" must be stored as a number, and the name and address without their outer spaces.
  EXPECT_EQ(till.details.dump(), Json({{"name", "Arka e barit"},
                                       {"pos_id", 5},
                                       {"where", "phone"},
                                       {"email", "arka@drita.example"},
                                       {"requested_by_email", "ana@drita.example"}})
                                     .dump());
}

TEST_F(FiscalRequestDialogsTest, ClosingFilesNothing) {
  page_.show();
  Future<bool> asking = showFiscalPosRequestDialog(&page_, *container, company_);
  ASSERT_TRUE(test::openFormSheet());
  shown<QPushButton>("requestCancel")->click();
  // Cancelling still completes the future, with false, so a caller waiting on it is released.
  EXPECT_FALSE(waitFor(asking));
  EXPECT_TRUE(filed().isEmpty());
  EXPECT_FALSE(shown<QLabel>("snackBar"));
}

}  // namespace
}  // namespace vt
