/*
 * Drives the leave section and its two dialogs through their widgets, from a new request to its
 * decision and to a delete that the repository refuses. The fixture puts a local repository with a
 * switchable failure behind the leaves provider, so the dialogs and the section work on the same
 * rows as the test. The dialogs are found by object name among the visible windows, and events
 * have to be settled after each action before the result is read.
 */
#include "features/payroll/presentation/leaves_section.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <stdexcept>

#include "features/demo/data/demo_rows.h"
#include "features/payroll/data/payroll_codecs.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/payroll/presentation/payroll_controller.h"
#include "platform/data/local_entity_repository.h"
#include "support/screen_fixture.h"
#include "ui/app_card.h"
#include "ui/stat_tile.h"

namespace vt {
namespace {

// Local leave requests whose deletes fail while `failing` is set.
class FlakyLeaves : public LocalEntityRepository<LeaveRequest> {
 public:
  FlakyLeaves() : LocalEntityRepository(std::make_shared<LeaveCodec>()) {}
  Future<void> remove(const QString& id) override {
    // The failure comes back as a failed future, not as a throw, and the row stays in the
    // repository because the base class is not called.
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is unreachable")));
    return LocalEntityRepository::remove(id);
  }
  bool failing = false;
};

// The dialogs are looked for in all top-level windows, not below the section. Hidden widgets are
// skipped, so a null result means that nothing of that name and type is on screen; assert on it
// before using a widget whose presence is in question.
template <class W>
W* shown(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (auto* found = top->findChild<W*>(name); found && found->isVisible()) return found;
  }
  return nullptr;
}

class LeavesSectionTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    start({test::company(QStringLiteral("c1"), QStringLiteral("Drita"))},
          {demoDayProvider.overrideWithValue(std::nullopt), leavesRepositoryProvider.overrideWithValue(leaves_)});
    // The subscriptions are held in the fixture, so the controller and both lists stay listened to
    // for the whole test.
    keep_.push_back(container->listen(payrollControllerProvider, {}));
    keep_.push_back(container->listen(employeesStreamProvider, {}));
    keep_.push_back(container->listen(leavesStreamProvider, {}));
    waitFor(container->read(employeesRepositoryProvider)->upsert(ana_));
    // A second, inactive employee is stored so that the request dialog has someone to leave out of
    // its list.
    Employee gone = ana_;
    gone.id = QStringLiteral("e2");
    gone.name = QStringLiteral("Bardh");
    gone.isActive = false;
    waitFor(container->read(employeesRepositoryProvider)->upsert(gone));
    settle();
  }
  // Opening a dialog, saving and closing take more than one round of events, so several are run in
  // a row.
  static void settleLong() {
    for (int i = 0; i < 6; ++i) settle();
  }

  // Created with the fixture, before SetUp hands it to the provider; each test therefore starts
  // with an empty repository that does not fail.
  std::shared_ptr<FlakyLeaves> leaves_ = std::make_shared<FlakyLeaves>();
  std::vector<Subscription> keep_;
  const Employee ana_{.id = "e1", .companyId = "c1", .name = "Ana", .startDate = QDate(2010, 1, 4),
                      .annualLeaveDays = 20};
};

TEST_F(LeavesSectionTest, ARequestIsSavedPendingAndItsDecisionStartsApproved) {
  LeavesSection section(*container);
  section.resize(900, 700);
  section.show();
  settle();
  EXPECT_TRUE(section.findChild<QWidget*>("noLeaveRequests")->isVisible());

  showLeaveRequestDialog(&section, *container);
  settleLong();
  auto* from = shown<QDateEdit>("leaveFrom");
  ASSERT_TRUE(from);
  // Monday 2 to Sunday 15 March 2026: ten working days; the kinds' list
  // offers only active employees.
  from->setDate(QDate(2026, 3, 2));
  shown<QDateEdit>("leaveTo")->setDate(QDate(2026, 3, 15));
  EXPECT_EQ(shown<QComboBox>("leaveEmployee")->count(), 1);
  EXPECT_TRUE(shown<QLabel>("leaveInfo")->text().startsWith(QStringLiteral("10 working days · ")))
      << shown<QLabel>("leaveInfo")->text().toStdString();
  // An end before the start is not accepted: 1 March is moved up to the start, 2 March, which
  // leaves a request of one day.
  shown<QDateEdit>("leaveTo")->setDate(QDate(2026, 3, 1));
  EXPECT_EQ(shown<QDateEdit>("leaveTo")->date(), QDate(2026, 3, 2));
  shown<QPushButton>("leaveSave")->click();
  settleLong();
  EXPECT_FALSE(shown<QWidget>("leaveRequestForm"));

  const QList<LeaveRequest> stored = container->read(leavesStreamProvider).valueOrNull()
                                         ? *container->read(leavesStreamProvider).valueOrNull()
                                         : QList<LeaveRequest>{};
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored[0].status, LeaveStatus::requested);
  // Monday 2 March alone is one working day; the ten days shown earlier must not be what is
  // stored.
  EXPECT_EQ(stored[0].days, 1);
  EXPECT_TRUE(section.findChild<AppCard*>("leave:" + stored[0].id));

  showLeaveDecisionDialog(&section, *container, stored[0]);
  settleLong();
  ASSERT_TRUE(shown<QRadioButton>("decision:approved"));
  EXPECT_TRUE(shown<QRadioButton>("decision:approved")->isChecked());
  // With approval chosen, the decision's own date field stays hidden.
  EXPECT_FALSE(shown<QDateEdit>("decisionFrom"));
}

TEST_F(LeavesSectionTest, ARefusedDeleteKeepsTheDecisionSheetOpenAndSaysSo) {
  const LeaveRequest request = LeaveRequest::create("l1", "c1", ana_, QDate(2026, 3, 2), QDate(2026, 3, 6),
                                                    LeaveKind::medical, {}, QDateTime::currentDateTime());
  waitFor(leaves_->upsert(request));
  LeavesSection section(*container);
  section.show();
  settle();
  // Set only after the request has been stored and shown, so the delete is the step that meets the
  // failure.
  leaves_->failing = true;
  showLeaveDecisionDialog(&section, *container, request);
  settleLong();
  shown<QToolButton>("decisionDelete")->click();
  settleLong();
  ASSERT_TRUE(shown<QPushButton>("deleteLeaveConfirm"));
  shown<QPushButton>("deleteLeaveConfirm")->click();
  settleLong();
  // The confirmation is gone through, yet the sheet must still be there, with the failure on it
  // and the request's card still in the section.
  ASSERT_TRUE(shown<QWidget>("leaveDecisionForm"));
  EXPECT_TRUE(shown<QLabel>("decisionFailure"));
  EXPECT_TRUE(section.findChild<AppCard*>("leave:l1"));
  // The sheet is still open at this point, so it is closed before the section it was opened from
  // is destroyed.
  shown<QWidget>("leaveDecisionForm")->window()->close();
  settleLong();
}

}  // namespace
}  // namespace vt
