/*
 * Runs the payroll commands against local repositories and checks that a month's payslips and its
 * journal entry agree afterwards. Employees are saved first, a command then computes and stores
 * the payslips and posts one entry for the month, and the test reads both back through the same
 * streams the page listens to. A switch in the payslip repository makes its writes fail, which
 * shows what a broken run leaves behind. The import of employees is checked on its own, without a
 * payroll.
 */
#include "features/payroll/presentation/payroll_controller.h"

#include <stdexcept>

#include "features/demo/data/demo_rows.h"
#include "features/ledger/data/journal_repository.h"
#include "features/payroll/data/payroll_codecs.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/payroll/domain/payroll_month.h"
#include "platform/data/local_entity_repository.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

// Local payslips whose writes fail while `failing` is set.
class FlakyPayslips : public LocalEntityRepository<Payslip> {
 public:
  FlakyPayslips() : LocalEntityRepository(std::make_shared<PayslipCodec>()) {}
  Future<void> upsert(const Payslip& payslip) override {
    // A failed future stands for the unreachable server; nothing is stored, because the base class
    // is not called.
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is unreachable")));
    return LocalEntityRepository::upsert(payslip);
  }
  bool failing = false;
};

// Fields not named here keep the defaults of Employee, so tests change just what matters to them
// on the returned value.
Employee staff(const char* id, const char* name, double gross, const char* personalNumber = "") {
  return Employee{.id = QString::fromUtf8(id),
                  .companyId = QStringLiteral("c1"),
                  .name = QString::fromUtf8(name),
                  .personalNumber = QString::fromUtf8(personalNumber),
                  .grossSalary = gross};
}

class PayrollControllerTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    start({test::company(QStringLiteral("c1"), QStringLiteral("Drita"))},
          {demoDayProvider.overrideWithValue(std::nullopt), payslipsRepositoryProvider.overrideWithValue(payslips_)});
    // As the payroll page does: the lists are live while commands run.
    keep_.push_back(container->listen(payrollControllerProvider, {}));
    keep_.push_back(container->listen(employeesStreamProvider, {}));
    keep_.push_back(container->listen(payslipsStreamProvider, {}));
    keep_.push_back(container->listen(journalStreamProvider, {}));
    settle();
  }

  PayrollController& controller() { return container->notifier(payrollControllerProvider); }

  void save(const QList<Employee>& employees) {
    for (const Employee& e : employees) waitFor(container->read(employeesRepositoryProvider)->upsert(e));
    settle();
  }
  QList<Employee> employees() { return waitFor(container->readFuture(employeesStreamProvider)); }
  // Events are settled first so that the stream has caught up with the writes before its value is
  // read.
  QList<Payslip> stored() {
    settle();
    return waitFor(container->readFuture(payslipsStreamProvider));
  }
  // Year comes before month here, as in payrollEntryId and payslipsOfMonth, while run() takes
  // month before year. All are plain ints, so a swapped pair still compiles.
  std::optional<JournalEntry> entry(int year, int month) {
    settle();
    for (const JournalEntry& e : waitFor(container->readFuture(journalStreamProvider)))
      if (e.id == payrollEntryId(QStringLiteral("c1"), year, month)) return e;
    return std::nullopt;
  }
  // Returns the command's own result; a run that fails gives false and leaves the error in the
  // controller's state.
  bool run(int month, int year) {
    const bool ok = waitFor(controller().runPayroll(QStringLiteral("c1"), month, year));
    settle();
    return ok;
  }

  std::shared_ptr<FlakyPayslips> payslips_ = std::make_shared<FlakyPayslips>();
  std::vector<Subscription> keep_;
};

TEST_F(PayrollControllerTest, ARunTwiceKeepsOnePayslipEachAndOneEntryEqualToThem) {
  // The gross of 850.004 has a fraction of a cent, so the entry equals the payslips only if both
  // sides round alike.
  save({staff("e1", "Ana", 600), staff("e2", "Bardh", 850.004), staff("e3", "Dea", 350)});
  ASSERT_TRUE(run(3, 2025));
  // The same month is run again with nothing changed: the three payslips must be replaced and not
  // doubled.
  ASSERT_TRUE(run(3, 2025));
  QList<Payslip> month = payslipsOfMonth(stored(), 2025, 3);
  EXPECT_EQ(month.size(), 3);
  std::optional<JournalEntry> posted = entry(2025, 3);
  ASSERT_TRUE(posted);
  EXPECT_TRUE(posted->isBalanced());
  EXPECT_TRUE(payrollEntryMatches(posted, month, QStringLiteral("c1")));

  // One employee fewer and a changed salary: the month is replaced as a whole.
  Employee bardh = staff("e2", "Bardh", 850.004);
  bardh.isActive = false;
  // Saving under the same ids overwrites two of the employees; "e3" stays as it was with 350.
  save({bardh, staff("e1", "Ana", 700)});
  ASSERT_TRUE(run(3, 2025));
  month = payslipsOfMonth(stored(), 2025, 3);
  ASSERT_EQ(month.size(), 2);
  posted = entry(2025, 3);
  EXPECT_TRUE(payrollEntryMatches(posted, month, QStringLiteral("c1")));
  // The first line debits the gross salaries of those still active: 700 + 350 = 1050.
  EXPECT_DOUBLE_EQ(posted->lines.at(0).debit, 1050);
}

TEST_F(PayrollControllerTest, AddingEmployeesPostsTheWholeMonthAgain) {
  save({staff("e1", "Ana", 600)});
  ASSERT_TRUE(run(3, 2025));
  const Employee late1 = staff("e2", "Bardh", 480);
  const Employee late2 = staff("e3", "Dea", 400);
  save({late1, late2});
  // Only the two late employees are passed in, but the entry afterwards has to cover all three
  // payslips of the month.
  ASSERT_TRUE(waitFor(controller().addToPayroll(QStringLiteral("c1"), {late1, late2}, 3, 2025)));
  const QList<Payslip> month = payslipsOfMonth(stored(), 2025, 3);
  EXPECT_EQ(month.size(), 3);
  EXPECT_TRUE(payrollEntryMatches(entry(2025, 3), month, QStringLiteral("c1")));
}

TEST_F(PayrollControllerTest, AFailedPostingLeavesTheMonthUnpostedUntilPostedAgain) {
  save({staff("e1", "Ana", 600), staff("e2", "Bardh", 480)});
  payslips_->failing = true;
  EXPECT_FALSE(run(3, 2025));
  // The caller gets false, and the cause stays readable in the controller's state.
  EXPECT_TRUE(container->read(payrollControllerProvider).hasError());
  // Payslips that could not be stored must not leave an entry in the journal.
  EXPECT_FALSE(entry(2025, 3));
  payslips_->failing = false;
  ASSERT_TRUE(run(3, 2025));
  EXPECT_TRUE(payrollEntryMatches(entry(2025, 3), payslipsOfMonth(stored(), 2025, 3), QStringLiteral("c1")));
}

TEST_F(PayrollControllerTest, AnUnpayableSalaryFailsTheRunBeforeAnythingIsWritten) {
  // The first employee could be paid, but the negative gross of the second stops the whole run, so
  // not even the first payslip is stored.
  save({staff("e1", "Ana", 600), staff("e2", "Bardh", -1)});
  EXPECT_FALSE(run(3, 2025));
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_FALSE(entry(2025, 3));
}

TEST_F(PayrollControllerTest, NoActiveEmployeeStoresAndPostsNothing) {
  Employee gone = staff("e1", "Ana", 600);
  gone.isActive = false;
  save({gone});
  // A month with nobody to pay counts as a success, though it leaves neither payslips nor an
  // entry.
  EXPECT_TRUE(run(3, 2025));
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_FALSE(entry(2025, 3));
}

TEST_F(PayrollControllerTest, AnImportMergesByPersonalNumberThenByName) {
  // The stored employee gets values that differ from those of a plain staff() row, so that the
  // test can tell which fields a merge keeps.
  Employee ana = staff("e1", "Ana Krasniqi", 600, "111");
  ana.isActive = false;
  ana.isPrimaryEmployer = false;
  ana.contractKind = ContractKind::fixed;
  ana.weeklyHours = 20;
  save({ana, staff("e2", "Bardh Berisha", 480)});
  // "n1" meets "e1" by personal number despite the other name. "n2" meets "e2" by name, ignoring
  // case and outer spaces. "n3" has two spaces inside the name and stays a new employee. "n4" and
  // "n5" share a name but are not merged with each other, so 2 stored + 3 new = 5.
  const QList<Employee> imported{
      staff("n1", "Ana K.", 700, "111"),
      staff("n2", "  bardh berisha ", 500),
      staff("n3", "Bardh  Berisha", 510),
      staff("n4", "Dea", 400),
      staff("n5", "Dea", 410),
  };
  ASSERT_TRUE(waitFor(controller().importEmployees(imported)));
  settle();
  QList<Employee> all = employees();
  ASSERT_EQ(all.size(), 5);
  const auto byId = [&all](const char* id) {
    for (const Employee& e : all)
      if (e.id == QString::fromUtf8(id)) return e;
    // An unknown id gives an employee with an empty id, which is what the last two checks look
    // for.
    return Employee{};
  };
  const Employee merged = byId("e1");
  EXPECT_EQ(merged.name, QStringLiteral("Ana K."));
  EXPECT_DOUBLE_EQ(merged.grossSalary, 700);
  // Being in the import makes an inactive employee active again; the secondary employer, the
  // contract kind and the weekly hours stay as stored.
  EXPECT_TRUE(merged.isActive);
  EXPECT_FALSE(merged.isPrimaryEmployer);
  EXPECT_EQ(merged.contractKind, ContractKind::fixed);
  EXPECT_EQ(merged.weeklyHours, 20);
  EXPECT_DOUBLE_EQ(byId("e2").grossSalary, 500);
  EXPECT_EQ(byId("n3").name, QStringLiteral("Bardh  Berisha"));
  EXPECT_FALSE(byId("n4").id.isEmpty());
  EXPECT_FALSE(byId("n5").id.isEmpty());
}

}  // namespace
}  // namespace vt
