/*
 * Operates the payroll page, the employee editor and the salary calculator through their widgets
 * and checks what they show. The page tests save employees, open the page on its default month and
 * follow the run button and the "posted" pill, which depend on the stored payslips and on the
 * journal entry together. The editor test makes the employee repository fail and then recover, to
 * see that typed input survives. The calculator is given its date directly and needs no stored
 * data.
 */
#include "features/payroll/presentation/payroll_screen.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <limits>
#include <stdexcept>

#include "features/demo/data/demo_rows.h"
#include "features/demo/domain/demo_seed.h"
#include "features/ledger/data/journal_repository.h"
#include "features/payroll/data/payroll_codecs.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/payroll/domain/payroll_month.h"
#include "features/payroll/presentation/employee_editor.h"
#include "features/payroll/presentation/payroll_controller.h"
#include "features/payroll/presentation/salary_calculator.h"
#include "platform/data/local_entity_repository.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/utils/date_format.h"
#include "support/screen_fixture.h"
#include "ui/app_pill.h"
#include "ui/month_stepper.h"

namespace vt {
namespace {

// Local employees whose writes fail while `failing` is set.
class FlakyEmployees : public LocalEntityRepository<Employee> {
 public:
  FlakyEmployees() : LocalEntityRepository(std::make_shared<EmployeeCodec>()) {}
  Future<void> upsert(const Employee& employee) override {
    // The error travels in the returned future, the way an asynchronous write reports it, and the
    // employee is not stored.
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is unreachable")));
    return LocalEntityRepository::upsert(employee);
  }
  bool failing = false;
};

Employee staff(const char* id, const char* name, double gross) {
  return Employee{.id = QString::fromUtf8(id),
                  .companyId = QStringLiteral("c1"),
                  .name = QString::fromUtf8(name),
                  .grossSalary = gross};
}

class PayrollScreenTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    start({test::company(QStringLiteral("c1"), QStringLiteral("Drita"))},
          {demoDayProvider.overrideWithValue(std::nullopt), employeesRepositoryProvider.overrideWithValue(employees_)});
  }
  void save(const Employee& e) {
    waitFor(employees_->upsert(e));
    settle();
  }
  // The caller owns the page and has to keep it for as long as it uses widgets found in it.
  std::unique_ptr<PayrollScreen> open() {
    auto screen = std::make_unique<PayrollScreen>(*container);
    screen->resize(1280, 900);
    screen->show();
    settle();
    return screen;
  }
  static QPushButton* button(QWidget& screen, const char* name) { return screen.findChild<QPushButton*>(name); }
  static QString cellText(QWidget& screen, int row, int column) {
    auto* table = screen.findChild<QTableWidget*>("payslipTable");
    // A missing table or cell reads as empty text, so a wrong row count shows up as a failed
    // comparison and not as a crash.
    return table && table->item(row, column) ? table->item(row, column)->text() : QString();
  }
  // A button that is missing, hidden or disabled fails the test here. The assertion leaves only
  // this helper, so the test itself goes on with its next line.
  void click(QWidget& screen, const char* name) {
    QPushButton* target = button(screen, name);
    ASSERT_TRUE(target && target->isVisible() && target->isEnabled()) << name;
    target->click();
    // A command writes rows, and the streams then rebuild the page, which takes several rounds of
    // events.
    for (int i = 0; i < 4; ++i) settle();
  }

  std::shared_ptr<FlakyEmployees> employees_ = std::make_shared<FlakyEmployees>();
};

TEST_F(PayrollScreenTest, RunAddAndPostFollowTheStoredPayslipsAndTheEntry) {
  save(staff("e2", "ana", 600));
  save(staff("e1", "Zana", 850));
  auto screen = open();
  // The expected texts use the month the page opened on, so they do not depend on the day the test
  // runs.
  const QString month = formatMonth(screen->month(), QStringLiteral("en"));
  EXPECT_EQ(button(*screen, "payrollRun")->text(), QStringLiteral("Run payroll for ") + month);
  // Plain character order: a capital Z before a small a.
  EXPECT_EQ(cellText(*screen, 0, 0), QStringLiteral("Zana"));
  // Before the first run both employees already have rows, 0 and 1, with the total below them.
  EXPECT_EQ(cellText(*screen, 2, 0), QStringLiteral("Total"));
  click(*screen, "payrollRun");
  EXPECT_FALSE(button(*screen, "payrollRun")->isVisible());
  EXPECT_TRUE(screen->findChild<AppPill*>("payrollPosted")->isVisible());

  // An employee saved after the run has no payslip yet, so the button returns and offers to add
  // exactly this one.
  save(staff("e3", "Dea", 400));
  EXPECT_EQ(button(*screen, "payrollRun")->text(), QStringLiteral("Add 1 to the payroll of ") + month);
  EXPECT_EQ(cellText(*screen, 2, 0), QStringLiteral("Dea · not in this month's payroll"));
  click(*screen, "payrollRun");
  EXPECT_TRUE(screen->findChild<AppPill*>("payrollPosted")->isVisible());

  // Payslips whose entry is missing are not "posted": the page offers to post.
  const QString entryId = payrollEntryId(QStringLiteral("c1"), screen->month().year(), screen->month().month());
  // Removes the entry behind the page's back while the payslips stay, which leaves the month half
  // done.
  waitFor(container->read(journalRepositoryProvider)->remove(entryId));
  for (int i = 0; i < 4; ++i) settle();
  EXPECT_FALSE(screen->findChild<AppPill*>("payrollPosted")->isVisible());
  EXPECT_EQ(button(*screen, "payrollRun")->text(), QStringLiteral("Post the payroll of ") + month);
  click(*screen, "payrollRun");
  EXPECT_TRUE(screen->findChild<AppPill*>("payrollPosted")->isVisible());
}

// The demonstration months come with their payslips and entries: posted.
TEST_F(PayrollScreenTest, TheDemonstrationMonthsShowAsPosted) {
  // Starts again with the demonstration companies and without the overrides of SetUp, so neither
  // the empty demonstration day nor the test's employee repository applies here.
  start(DemoSeed::companies(QDate::currentDate()));
  waitFor(container->notifier(selectedCompanyIdProvider).select(demoTradeId));
  auto screen = open();
  for (int back = 1; back <= 2; ++back) {
    // The page is not reset between the passes, so each click goes one month further back: first
    // the previous month, then the one before it.
    screen->findChild<MonthStepper*>("payrollMonth")->backButton()->click();
    for (int i = 0; i < 4; ++i) settle();
    EXPECT_TRUE(screen->findChild<AppPill*>("payrollPosted")->isVisible()) << back;
    EXPECT_FALSE(button(*screen, "payrollRun")->isVisible()) << back;
  }
}

TEST_F(PayrollScreenTest, AnUnpayableSalaryIsNamedAndLeftOutOfTheTotals) {
  save(staff("e1", "Ana", 600));
  // NaN cannot be turned into a payslip, and a single one added to a sum would make the whole
  // total NaN.
  save(staff("e2", "Bardh", std::numeric_limits<double>::quiet_NaN()));
  auto screen = open();
  auto* warning = screen->findChild<QLabel*>("payrollUnpayable");
  ASSERT_TRUE(warning->isVisible());
  EXPECT_TRUE(warning->text().contains(QStringLiteral("Bardh")));
  // The total follows directly after the first employee, so the unpayable one has no row, and the
  // total of column 1 equals the figure of that one employee.
  EXPECT_EQ(cellText(*screen, 1, 0), QStringLiteral("Total"));
  EXPECT_EQ(cellText(*screen, 1, 1), cellText(*screen, 0, 1));
}

// The totals are the widest figures of their columns: they set the width and
// still keep clear of the next column, as the figures above them do.
TEST_F(PayrollScreenTest, EveryTotalKeepsItsCellPadding) {
  save(staff("e1", "Ana", 850));
  save(staff("e2", "Bardh", 480));
  save(staff("e3", "Dea", 400));
  auto screen = open();
  auto* table = screen->findChild<QTableWidget*>("payslipTable");
  // The total is the last row; column 0 holds its label, so the figures start at column 1.
  const int totals = table->rowCount() - 1;
  ASSERT_EQ(table->item(totals, 0)->text(), QStringLiteral("Total"));
  for (int c = 1; c < table->columnCount(); ++c) {
    const QTableWidgetItem* item = table->item(totals, c);
    const int text = QFontMetrics(item->font()).horizontalAdvance(item->text());
    // The text is measured in the cell's own font, and 16 more pixels must remain for the padding.
    // A total cut short or touching its neighbour would fail here.
    EXPECT_GE(table->columnWidth(c), text + 16) << item->text().toStdString();
  }
}

TEST_F(PayrollScreenTest, AFailedSaveKeepsTheEditorOpenWithWhatWasTyped) {
  auto screen = open();
  // Keeps the controller listened to during the editor's saves, as no payroll page test fixture
  // does it here.
  Subscription keep = container->listen(payrollControllerProvider, {});
  // The callback may also deliver no employee, so a separate flag records that it was called at
  // all. Both variables are declared before the editor because its callback refers to them.
  std::optional<SavedEmployee> closedWith;
  bool closed = false;
  EmployeeEditor editor(*container, std::nullopt, QStringLiteral("c1"), QStringLiteral("Pejë"),
                        [&](std::optional<SavedEmployee> saved) {
                          closed = true;
                          closedWith = saved;
                        });
  editor.show();
  editor.findChild<QLineEdit*>("employeeName")->setText(QStringLiteral("Drita Krasniqi"));
  // A negative gross is stopped at the field, with its own message, before the repository is
  // asked.
  editor.findChild<QLineEdit*>("employeeGross")->setText(QStringLiteral("-5"));
  editor.findChild<QPushButton*>("employeeSave")->click();
  settle();
  EXPECT_FALSE(closed);
  EXPECT_TRUE(editor.findChild<QLabel*>("employeeGrossError")->isVisible());

  // The dot groups thousands, the comma marks the decimals and the euro sign is ignored, so the
  // text is read as 1250.5.
  editor.findChild<QLineEdit*>("employeeGross")->setText(QStringLiteral("1.250,50 €"));
  employees_->failing = true;
  editor.findChild<QPushButton*>("employeeSave")->click();
  for (int i = 0; i < 4; ++i) settle();
  EXPECT_FALSE(closed);
  EXPECT_TRUE(editor.findChild<QLabel*>("employeeSaveFailure")->isVisible());
  // After a failed save the fields still hold the input, so the second click below saves without
  // typing again.
  EXPECT_EQ(editor.findChild<QLineEdit*>("employeeName")->text(), QStringLiteral("Drita Krasniqi"));

  employees_->failing = false;
  editor.findChild<QPushButton*>("employeeSave")->click();
  for (int i = 0; i < 4; ++i) settle();
  ASSERT_TRUE(closedWith);
  EXPECT_DOUBLE_EQ(closedWith->employee.grossSalary, 1250.5);
  // The place given to the editor's constructor is used for the contract, though the test does not
  // type it.
  EXPECT_EQ(closedWith->employee.contractPlace, QStringLiteral("Pejë"));
  // The signing date was not entered either and equals the start date.
  EXPECT_EQ(closedWith->employee.contractSignedOn, closedWith->employee.startDate);
  EXPECT_TRUE(closedWith->employee.isActive);
}

TEST_F(PayrollScreenTest, TheCalculatorStatesAndAppliesTheBandsOfTheDay) {
  auto l10n = container->read(appL10nProvider);
  struct Case {
    QDate on;
    const char* rule;
    const char* net;
  };
  // For 850 the taxable part is 807.50 in both cases. The later bands drop the 4 % on the 170
  // between 80 and 250, so tax falls by 6.80 from 58.55 to 51.75 and the net rises from 748.95 to
  // 755.75.
  const Case cases[] = {
      {QDate(2024, 7, 31), "0 % up to 80 €, 4 % to 250 €, 8 % to 450 €, 10 % above (Law 05/L-028)", "748,95"},
      {QDate(2025, 1, 31), "0 % up to 250 €, 8 % to 450 €, 10 % above (Law 08/L-142)", "755,75"},
  };
  for (const Case& c : cases) {
    SalaryCalculatorForm form(l10n, c.on);
    form.findChild<QLineEdit*>("calcAmount")->setText(QStringLiteral("850"));
    EXPECT_TRUE(form.findChild<QLabel*>("calcRule")->text().contains(QString::fromUtf8(c.rule)))
        << form.findChild<QLabel*>("calcRule")->text().toStdString();
    // Only the beginning is compared, so the field may show more after the amount.
    EXPECT_TRUE(form.findChild<QLabel*>("calcValue4")->text().startsWith(QString::fromUtf8(c.net)));
    form.findChild<QLineEdit*>("calcAmount")->setText(QStringLiteral("abc"));
    // Text that is no amount shows a dash in place of a figure, and the result of 850 does not
    // linger.
    EXPECT_EQ(form.findChild<QLabel*>("calcValue0")->text(), QStringLiteral("—"));
  }
}

}  // namespace
}  // namespace vt
