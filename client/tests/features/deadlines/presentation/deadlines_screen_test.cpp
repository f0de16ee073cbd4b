/*
 * Drives the deadlines page and the agreement dialog as a user would, by finding widgets by object
 * name and clicking them. The fixture starts a container with two companies, selects c1 and shows
 * the page over an in-memory agreement store that can be made to fail. After each action the tests
 * let events settle, then compare the widgets with what the agreements stream holds. Calendar
 * ticks live in the preferences and agreements in the repository, so the two are checked
 * separately.
 */
#include "features/deadlines/presentation/deadlines_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <stdexcept>

#include "features/deadlines/data/tax_agreement_codec.h"
#include "features/deadlines/data/tax_agreements_repository.h"
#include "features/deadlines/data/tax_agreements_stream.h"
#include "features/deadlines/presentation/agreement_dialog.h"
#include "features/demo/data/demo_rows.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/rent/data/rent_repository.h"
#include "platform/data/local_entity_repository.h"
#include "support/screen_fixture.h"
#include "ui/error_view.h"
#include "ui/month_stepper.h"

namespace vt {
namespace {

// Local agreements whose writes fail while `failing` is set.
class FlakyAgreements : public LocalEntityRepository<TaxAgreement> {
 public:
  FlakyAgreements() : LocalEntityRepository(std::make_shared<TaxAgreementCodec>()) {}
  Future<void> upsert(const TaxAgreement& agreement) override {
    // The failure arrives through the future, as from a real server, and the base is not called,
    // so the stored agreement stays as it was.
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is unreachable")));
    return LocalEntityRepository::upsert(agreement);
  }
  bool failing = false;
};

// Dialogs are windows of their own, so the search covers the visible top-level widgets instead of
// the page alone. It returns null when nothing visible has the name, which lets a test assert that
// a form has closed.
template <class W>
W* shown(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (auto* found = top->findChild<W*>(name); found && found->isVisible()) return found;
  }
  return nullptr;
}

class DeadlinesScreenTest : public test::ScreenTest {
 protected:
  // A test's own overrides come in through extra and must be given before the container starts.
  // The company is selected before the page is built, so the page opens on c1. It can be called
  // again after a reset; agreements_ outlives the container.
  void open(std::vector<Override> extra = {}) {
    extra.push_back(demoDayProvider.overrideWithValue(std::nullopt));
    extra.push_back(taxAgreementsRepositoryProvider.overrideWithValue(
        std::static_pointer_cast<EntityRepository<TaxAgreement>>(agreements_)));
    start({test::company(QStringLiteral("c1"), QStringLiteral("Drita")),
           test::company(QStringLiteral("c2"), QStringLiteral("Besa"))},
          std::move(extra));
    waitFor(container->notifier(selectedCompanyIdProvider).select(QStringLiteral("c1")));
    screen_ = std::make_unique<DeadlinesScreen>(*container);
    screen_->resize(1000, 900);
    screen_->show();
    settleLong();
  }
  // One change can set off another, such as a write, the stream's new value and the rebuilt page,
  // so several rounds are run.
  static void settleLong() {
    for (int i = 0; i < 6; ++i) settle();
  }
  QStringList deadlineKeys() const {
    QStringList keys;
    // Hidden cards are leftovers of an earlier build and are skipped; mid(9) cuts off "deadline:".
    for (QWidget* card : screen_->findChildren<QWidget*>())
      if (card->isVisible() && card->objectName().startsWith(QStringLiteral("deadline:")))
        keys << card->objectName().mid(9);
    return keys;
  }
  // The shown card of `key`: a page rebuilt keeps its former cards, hidden,
  // until they are deleted.
  QWidget* cardOf(const QString& key) const {
    for (QWidget* card : screen_->findChildren<QWidget*>(QStringLiteral("deadline:") + key))
      if (card->isVisible()) return card;
    return nullptr;
  }
  QCheckBox* tickOf(const QString& key) const {
    QWidget* card = cardOf(key);
    return card ? card->findChild<QCheckBox*>(QStringLiteral("deadlineTick")) : nullptr;
  }
  // Reads through the stream, which must already have a value. An unknown id gives a default
  // agreement, so a check on a default field would not notice that it is missing.
  TaxAgreement stored(const QString& id) const {
    for (const TaxAgreement& each : *container->read(taxAgreementsStreamProvider).valueOrNull())
      if (each.id == id) return each;
    return {};
  }
  // Negative goes back, positive forward, one click a month. The page settles only after the last
  // click.
  void step(int months) {
    auto* stepper = screen_->findChild<MonthStepper*>(QStringLiteral("deadlinesMonth"));
    for (int i = 0; i < std::abs(months); ++i) (months < 0 ? stepper->backButton() : stepper->forwardButton())->click();
    settleLong();
  }

  std::shared_ptr<FlakyAgreements> agreements_ = std::make_shared<FlakyAgreements>();
  // Destroyed before the base's container, to which the page was given a reference.
  std::unique_ptr<DeadlinesScreen> screen_;
};

// A failed leases read is the page's error with a retry, never a month
// without the rent withholding.
TEST_F(DeadlinesScreenTest, AFailedLeasesReadShowsItsErrorNotAMonthWithoutIt) {
  open({rentsStreamProvider.overrideWith([](Ref&) {
    return Stream<QList<RentContract>>::error(std::make_exception_ptr(std::runtime_error("leases unreachable")));
  })});
  auto* failed = screen_->findChild<ErrorView*>(QStringLiteral("deadlinesFailed"));
  ASSERT_TRUE(failed);
  EXPECT_TRUE(failed->isVisible());
  EXPECT_TRUE(deadlineKeys().isEmpty());
  // The message for an empty month may be absent or merely hidden; either will do.
  EXPECT_FALSE(screen_->findChild<QWidget*>(QStringLiteral("nothingDue")) &&
               screen_->findChild<QWidget*>(QStringLiteral("nothingDue"))->isVisible());
}

// Ticks belong to a company and this device: kept across months and a
// restart, and another company's list untouched.
TEST_F(DeadlinesScreenTest, TicksAreKeptAcrossMonthsAndARestartPerCompany) {
  open();
  ASSERT_FALSE(deadlineKeys().isEmpty());
  // The key names the deadline, not the company: the same key is looked up again under c2 below.
  const QString key = deadlineKeys().front();
  tickOf(key)->setChecked(true);
  settleLong();
  ASSERT_TRUE(cardOf(key));
  EXPECT_EQ(cardOf(key)->findChild<QLabel*>(QStringLiteral("deadlineStatus"))->text(), QStringLiteral("✓"));
  step(1);
  step(-1);
  EXPECT_TRUE(tickOf(key)->isChecked());

  waitFor(container->notifier(selectedCompanyIdProvider).select(QStringLiteral("c2")));
  settleLong();
  ASSERT_TRUE(tickOf(key));
  EXPECT_FALSE(tickOf(key)->isChecked());

  // A new run over the same preferences file.
  screen_.reset();
  container.reset();
  open();
  EXPECT_TRUE(tickOf(key)->isChecked());
}

TEST_F(DeadlinesScreenTest, AnAgreementIsCreatedSettledVoidedAndDeleted) {
  open();
  showAgreementDialog(screen_.get(), *container);
  settleLong();
  ASSERT_TRUE(shown<QLineEdit>("agreementTotal"));
  shown<QLineEdit>("agreementTotal")->setText(QStringLiteral("300"));
  // Without a down payment the plan holds just the two monthly parts, numbered 1 and 2.
  shown<QLineEdit>("agreementPercent")->setText(QStringLiteral("0"));
  shown<QLineEdit>("agreementMonths")->setText(QStringLiteral("601"));
  shown<QPushButton>("agreementSave")->click();
  settleLong();
  // Out of bounds: the sheet stays open and says why.
  ASSERT_TRUE(shown<QLabel>("agreementMonthsError"));
  shown<QLineEdit>("agreementMonths")->setText(QStringLiteral("2"));
  shown<QPushButton>("agreementSave")->click();
  settleLong();
  EXPECT_FALSE(shown<QWidget>("agreementForm"));
  const QList<TaxAgreement> all = *container->read(taxAgreementsStreamProvider).valueOrNull();
  ASSERT_EQ(all.size(), 1);
  // The dialog gives a new agreement its id, so the test has to read it back to find the rows.
  const QString id = all[0].id;
  EXPECT_EQ(all[0].instalments.size(), 2);

  for (int n : {1, 2}) {
    auto* row = screen_->findChild<QWidget*>(QStringLiteral("instalment:%1:%2").arg(id).arg(n));
    ASSERT_TRUE(row);
    row->findChild<QCheckBox*>(QStringLiteral("instalmentPaid"))->setChecked(true);
    settleLong();
  }
  // Settled by the second tick; there is no separate step for it.
  EXPECT_EQ(stored(id).status, AgreementStatus::done);

  // A failed tick says so and shows the box as stored.
  agreements_->failing = true;
  auto* first = screen_->findChild<QWidget*>(QStringLiteral("instalment:%1:1").arg(id));
  first->findChild<QCheckBox*>(QStringLiteral("instalmentPaid"))->setChecked(false);
  settleLong();
  // The same row is read after the failed write: its box must return to ticked and the message
  // appear in place.
  EXPECT_TRUE(first->findChild<QCheckBox*>(QStringLiteral("instalmentPaid"))->isChecked());
  EXPECT_TRUE(first->findChild<QLabel*>(QStringLiteral("instalmentFailure"))->isVisible());
  EXPECT_EQ(stored(id).status, AgreementStatus::done);
  // Voiding and deleting below need writes that succeed.
  agreements_->failing = false;

  // The action is triggered directly, without opening its menu. Voiding works on a settled
  // agreement too, and its boxes are then locked.
  screen_->findChild<QAction*>(QStringLiteral("agreementSwitch"))->trigger();
  settleLong();
  EXPECT_EQ(stored(id).status, AgreementStatus::broken);
  EXPECT_FALSE(screen_->findChild<QWidget*>(QStringLiteral("instalment:%1:1").arg(id))
                   ->findChild<QCheckBox*>(QStringLiteral("instalmentPaid"))
                   ->isEnabled());

  // Deleting waits for a second window's confirmation.
  screen_->findChild<QAction*>(QStringLiteral("agreementDelete"))->trigger();
  settleLong();
  ASSERT_TRUE(shown<QPushButton>("deleteAgreementConfirm"));
  shown<QPushButton>("deleteAgreementConfirm")->click();
  settleLong();
  EXPECT_TRUE(container->read(taxAgreementsStreamProvider).valueOrNull()->isEmpty());
}

// Editing only the note keeps a percentage with decimals and the plan; a
// shorter plan names the payments it unticks before saving.
TEST_F(DeadlinesScreenTest, EditingKeepsTheStoredPercentageAndNamesWhatItUnticks) {
  TaxAgreement agreement{.id = "a1", .companyId = "c1", .signedOn = QDate(2026, 1, 10), .total = 1000,
                         .downPercent = 12.5, .months = 4, .firstDue = QDate(2026, 2, 10)};
  // The down payment is 125, and the remaining 875 makes four parts of 218.75. The first two
  // entries are then marked as paid.
  agreement.instalments = TaxAgreement::schedule(1000, 12.5, 4, agreement.firstDue, agreement.signedOn);
  agreement = agreement.markPaid(0, QDate(2026, 1, 10)).markPaid(1, QDate(2026, 2, 9));
  // Stored before the page opens, so the agreement is there from the start.
  waitFor(agreements_->upsert(agreement));
  open();

  showAgreementDialog(screen_.get(), *container, agreement);
  settleLong();
  ASSERT_TRUE(shown<QLineEdit>("agreementPercent"));
  EXPECT_EQ(shown<QLineEdit>("agreementPercent")->text(), QStringLiteral("12.5"));
  shown<QLineEdit>("agreementNote")->setText(QStringLiteral("called the office"));
  shown<QPushButton>("agreementSave")->click();
  settleLong();
  EXPECT_FALSE(shown<QWidget>("agreementForm"));
  TaxAgreement kept = agreement;
  kept.note = QStringLiteral("called the office");
  // The whole agreement is compared, so a percentage cut to 12 or a plan rebuilt without its
  // payments would fail here.
  EXPECT_EQ(stored("a1"), kept);

  showAgreementDialog(screen_.get(), *container, kept);
  settleLong();
  shown<QLineEdit>("agreementMonths")->setText(QStringLiteral("2"));
  shown<QPushButton>("agreementSave")->click();
  settleLong();
  // The down payment keeps its amount; instalment 1 doubles and is named.
  ASSERT_TRUE(shown<QLabel>("untickText"));
  EXPECT_TRUE(shown<QLabel>("untickText")->text().contains(QStringLiteral("Instalment 1")));
  EXPECT_FALSE(shown<QLabel>("untickText")->text().contains(QStringLiteral("Down payment")));
  // Saving stops at the question: until it is confirmed the old plan stays stored.
  EXPECT_EQ(stored("a1").months, 4);
  shown<QPushButton>("untickConfirm")->click();
  settleLong();
  const TaxAgreement shorter = stored("a1");
  EXPECT_EQ(shorter.months, 2);
  ASSERT_EQ(shorter.instalments.size(), 3);
  EXPECT_TRUE(shorter.instalments[0].paidOn);
  EXPECT_FALSE(shorter.instalments[1].paidOn);
  // Only the down payment is left: 875 over two months is 437.50 a part, which no longer matches
  // the 218.75 paid.
  EXPECT_EQ(shorter.paid(), 125);
}

TEST(AgreementDialog, ProposesTheSameDayNextMonthRunningOver) {
  // February has no 31st, so the three extra days run on into 3 March, or 2 March in a leap year.
  // The schedule differs: it stops at the month's last day.
  EXPECT_EQ(proposedFirstDue(QDate(2025, 1, 31)), QDate(2025, 3, 3));
  EXPECT_EQ(proposedFirstDue(QDate(2024, 1, 31)), QDate(2024, 3, 2));
  EXPECT_EQ(proposedFirstDue(QDate(2025, 3, 31)), QDate(2025, 5, 1));
  EXPECT_EQ(proposedFirstDue(QDate(2025, 2, 10)), QDate(2025, 3, 10));
}

}  // namespace
}  // namespace vt
