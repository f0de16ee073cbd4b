/*
 * Runs the audit screen as a user would and checks what it shows and what it asks of its
 * repository. The fixture starts a container with one company, puts a fake repository in it where
 * the test needs one, and opens the screen, which reads the log at once. Clicks and typed text
 * then change the filters, and the tests compare the visible cards with the calls the fake
 * recorded. The fake must be filled before open(), because the first read happens there.
 */
#include "features/audit/presentation/audit_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "features/audit/data/audit_repository.h"
#include "support/screen_fixture.h"
#include "ui/app_card.h"
#include "ui/error_view.h"
#include "ui/page_header.h"

namespace vt {
namespace {

using test::company;

// The arguments of one read. A missing start means no lower limit in time, and a missing table
// means all tables.
struct ListCall {
  QString companyId;
  std::optional<QDateTime> from;
  std::optional<QString> table;
};

// A log that answers what the test gives it and remembers what it was asked.
class FakeAuditRepository : public AuditRepository {
 public:
  // Records the call before it decides on the answer, so failed reads are counted too. The entries
  // come back whatever was asked, which means a test sees the effect of the period or table in the
  // calls and not in the rows.
  Future<QList<AuditEntry>> list(QString companyId, std::optional<QDateTime> from, std::optional<QString> table,
                                 int) override {
    calls.append({companyId, from, table});
    if (failures > 0) {
      --failures;
      return Future<QList<AuditEntry>>::error(std::make_exception_ptr(std::runtime_error("offline")));
    }
    return Future<QList<AuditEntry>>::value(entries);
  }
  Future<AuditVerification> verify(QString) override { return Future<AuditVerification>::value(verification); }

  QList<AuditEntry> entries;
  // Reads that are still to fail. Each failure uses one up, so 1 makes the first read fail and the
  // next succeed.
  int failures = 0;
  AuditVerification verification;
  QList<ListCall> calls;
};

// Builds an entry without going through JSON. A null side becomes a missing one, so an insert or
// delete can leave both out.
AuditEntry entry(qint64 id, const char* action, const char* table, const char* label, const char* actor,
                 Json before = nullptr, Json after = nullptr) {
  return {.id = id,
          .tableName = table,
          .rowId = QStringLiteral("r%1").arg(id),
          .action = action,
          .label = label,
          .actorEmail = actor,
          .at = QDateTime(QDate(2025, 3, 1), QTime(9, 30)),
          .before = before.is_null() ? std::nullopt : std::optional(before),
          .after = after.is_null() ? std::nullopt : std::optional(after)};
}

class AuditScreenTest : public test::ScreenTest {
 protected:
  // The override has to be handed to start(), before the screen is built on the container. Without
  // a repository the container keeps its own.
  void open(std::shared_ptr<AuditRepository> repository = nullptr) {
    std::vector<Override> extra;
    if (repository) extra.push_back(auditRepositoryProvider.overrideWithValue(repository));
    start({company("c1", "Alfa")}, std::move(extra));
    screen = std::make_unique<AuditScreen>(*container, *router);
    screen->resize(1300, 900);
    screen->show();
    settle();
  }
  // Ids of the cards in view, in the order of the widgets. Cards that a filter has hidden still
  // exist as children, hence the visibility check. The prefix "auditRow:" has nine characters, so
  // "auditRow:3" gives "3".
  QStringList rows() {
    QStringList shown;
    for (AppCard* card : screen->findChildren<AppCard*>())
      if (card->objectName().startsWith("auditRow:") && card->isVisible()) shown << card->objectName().mid(9);
    return shown;
  }
  QString title() { return screen->findChild<PageHeader*>("auditHeader")->titleLabel()->text(); }
  void click(const char* name) {
    QTest::mouseClick(screen->findChild<QPushButton*>(QString::fromUtf8(name)), Qt::LeftButton);
    settle();
  }

  // A member of the derived fixture is destroyed before those of its base, so the screen goes
  // first.
  std::unique_ptr<AuditScreen> screen;
};

TEST_F(AuditScreenTest, PeriodAndTableReadAgainWhileActionAndSearchFilterWhatWasRead) {
  auto log = std::make_shared<FakeAuditRepository>();
  // The three differ in action, table and actor, so each filter below can pick out a single row.
  // Entry 2 has no actor.
  log->entries = {entry(3, "update", "invoices", "F-7", "ana@firm.ks", {{"total", 100}}, {{"total", 120}}),
                  entry(2, "insert", "partners", "Drini", ""), entry(1, "delete", "items", "Kafe", "ben@firm.ks")};
  open(log);
  ASSERT_EQ(log->calls.size(), 1);
  EXPECT_EQ(log->calls[0].companyId, "c1");
  ASSERT_TRUE(log->calls[0].from);
  // The screen opens on the last 30 days, not on the whole log.
  EXPECT_EQ(log->calls[0].from->date(), QDate::currentDate().addDays(-30));
  EXPECT_EQ(log->calls[0].table, std::nullopt);
  EXPECT_EQ(rows(), QStringList({"3", "2", "1"}));
  EXPECT_EQ(title(), "Audit log · 3 changes");
  EXPECT_EQ(screen->findChild<AppCard*>("auditRow:3")->findChild<QLabel*>("auditWhat")->text(), "total: 100 → 120");
  // An insert has no changes to list, so a sentence takes the place of the summary.
  EXPECT_EQ(screen->findChild<AppCard*>("auditRow:2")->findChild<QLabel*>("auditWhat")->text(),
            "Customers & suppliers Drini was created");

  click("action:delete");
  EXPECT_EQ(rows(), QStringList({"1"}));
  // Both filters apply together: with "delete" still chosen, the search for entry 3, an update,
  // would find nothing.
  click("action:all");
  screen->findChild<QLineEdit*>("auditSearch")->setText(" ANA@ ");
  settle();
  EXPECT_EQ(rows(), QStringList({"3"}));
  screen->findChild<QLineEdit*>("auditSearch")->setText("120");
  settle();
  EXPECT_EQ(rows(), QStringList({"3"})) << "the summary is searched too";
  EXPECT_EQ(title(), "Audit log · 3 changes") << "counts what was read";
  EXPECT_EQ(log->calls.size(), 1) << "action and search never read again";

  click("span:all");
  ASSERT_EQ(log->calls.size(), 2);
  // The whole log is asked for by leaving the start out, not by sending a very early date.
  EXPECT_EQ(log->calls[1].from, std::nullopt);
  click("span:year");
  EXPECT_EQ(log->calls[2].from, QDateTime(QDate(QDate::currentDate().year(), 1, 1), QTime(0, 0)));
  auto* tables = screen->findChild<QComboBox*>("auditTable");
  EXPECT_EQ(tables->count(), 11);
  tables->setCurrentIndex(tables->findData("journal_entries"));
  // Qt sends activated() for a user's choice but not for setCurrentIndex(), so the test has to
  // emit it.
  emit tables->activated(tables->currentIndex());
  settle();
  ASSERT_EQ(log->calls.size(), 4);
  EXPECT_EQ(log->calls[3].table, "journal_entries");
  EXPECT_EQ(tables->currentText(), "Ledger");

  // The search for "120" still hides entry 2, which has to be visible before it can be clicked.
  screen->findChild<QLineEdit*>("auditSearch")->clear();
  settle();
  QTest::mouseClick(screen->findChild<AppCard*>("auditRow:2"), Qt::LeftButton);
  EXPECT_EQ(router->location(), "/partners");
}

TEST_F(AuditScreenTest, TheVerifyCardSaysWhetherTheChainHolds) {
  open();  // the local backend: nothing logged, an intact chain
  EXPECT_TRUE(screen->findChild<QWidget*>("auditEmpty")->isVisible());
  // With no rows there is nothing to export, and the result card stays hidden until a check has
  // been asked for.
  EXPECT_FALSE(screen->findChild<QPushButton*>("auditCsv")->isEnabled());
  EXPECT_FALSE(screen->findChild<QWidget*>("auditVerification")->isVisible());
  click("auditVerify");
  EXPECT_TRUE(screen->findChild<QWidget*>("auditVerification")->isVisible());
  EXPECT_EQ(screen->findChild<QLabel*>("auditVerificationText")->text(),
            "0 entries checked: the chain is intact, nothing was altered.");

  auto log = std::make_shared<FakeAuditRepository>();
  // When the chain is broken the text names the entry where it breaks, 7, and leaves out the 12
  // that were checked.
  log->verification = {.ok = false, .checkedCount = 12, .brokenId = 7};
  open(log);
  click("auditVerify");
  EXPECT_EQ(screen->findChild<QLabel*>("auditVerificationText")->text(),
            "The chain is broken at entry #7: a row was altered outside the application.");
}

TEST_F(AuditScreenTest, AFailedReadShowsItsErrorWithRetryNotAnEmptyPeriod) {
  auto log = std::make_shared<FakeAuditRepository>();
  log->failures = 1;
  log->entries = {entry(5, "insert", "items", "Kafe", "ana@firm.ks")};
  open(log);
  auto* failed = screen->findChild<ErrorView*>("auditFailed");
  EXPECT_TRUE(failed->isVisible());
  EXPECT_FALSE(screen->findChild<QWidget*>("auditEmpty")->isVisible());
  // The count is missing because nothing was read; "0 changes" would claim an empty period.
  EXPECT_EQ(title(), "Audit log");

  // The fake's one failure is used up, so this second read brings the entry and the error gives
  // way to it.
  QTest::mouseClick(failed->findChild<QPushButton*>("errorRetry"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(failed->isVisible());
  EXPECT_EQ(rows(), QStringList({"5"}));
}

}  // namespace
}  // namespace vt
