/*
 * Drives the closing sheet through its widgets and then reads back what reached the repository.
 * The fixture puts one FlakyClosings behind the closings provider, so the sheet writes to the same
 * object the test can switch to failing and watch. Each test opens the sheet on row_, finds
 * controls by object name, clicks save and lets the event loop settle before it looks at the
 * result.
 */
#include "features/firm/presentation/closing_sheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <stdexcept>

#include "features/firm/data/firm_codecs.h"
#include "features/firm/data/firm_repository.h"
#include "platform/data/local_entity_repository.h"
#include "support/screen_fixture.h"
#include "ui/filter_chips.h"

namespace vt {
namespace {

// Local closings whose writes fail while `failing` is set.
class FlakyClosings : public LocalEntityRepository<PeriodClosing> {
 public:
  FlakyClosings() : LocalEntityRepository(std::make_shared<PeriodClosingCodec>()) {}
  // The failure comes back as a failed future, not as a throw from the call, and nothing is
  // written in that case.
  Future<void> upsert(const PeriodClosing& closing) override {
    if (failing) return Future<void>::error(std::make_exception_ptr(std::runtime_error("the server is unreachable")));
    return LocalEntityRepository::upsert(closing);
  }
  bool failing = false;
};

// Looks through the visible top-level windows, so the sheet is found wherever it is parented. A
// hidden widget counts as absent: nullptr is how the tests see that the sheet has closed.
template <class W>
W* shown(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (auto* found = top->findChild<W*>(name); found && found->isVisible()) return found;
  }
  return nullptr;
}

class ClosingSheetTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    start({test::company(QStringLiteral("c1"), QStringLiteral("Drita"))},
          {closingsRepositoryProvider.overrideWithValue(
              std::static_pointer_cast<EntityRepository<PeriodClosing>>(closings_))});
    host_.resize(1000, 800);
    host_.show();
  }
  static void settleLong() {
    for (int i = 0; i < 6; ++i) settle();
  }
  void open(const CompanyClosing& row) {
    std::ignore = showClosingSheet(&host_, *container, *router, row);
    settleLong();
  }
  int selectedChip() const { return shown<ChoiceChipRow>("closingColumn")->selectedIndex(); }
  // Keeps the last list the watch delivers while the loop settles. If none arrives the result is
  // empty, just as for a repository with no rows.
  QList<PeriodClosing> stored() const {
    std::optional<QList<PeriodClosing>> rows;
    Subscription listening = closings_->watch(QStringLiteral("c1")).listen([&rows](const QList<PeriodClosing>& list) {
      rows = list;
    });
    settleLong();
    return rows.value_or(QList<PeriodClosing>{});
  }

  std::shared_ptr<FlakyClosings> closings_ = std::make_shared<FlakyClosings>();
  QWidget host_;
  // Not registered for VAT, no staff; its VAT return is on file anyway.
  const CompanyClosing row_{.company = Company{.id = "c1", .name = "Drita", .isVatRegistered = false},
                            .period = "2026-02",
                            .vatDone = true};
};

TEST_F(ClosingSheetTest, SubmittingPicksTheSubmittedColumnAndUnneededStepsKeepTheirValues) {
  open(row_);
  ASSERT_TRUE(shown<QCheckBox>("closingSubmitted"));
  EXPECT_EQ(selectedChip(), 0);  // Automatic
  EXPECT_FALSE(shown<QCheckBox>("closingVat")->isEnabled());
  EXPECT_TRUE(shown<QLabel>("closingVatNotNeeded"));
  // Ticking moves the column choice to Submitted, but unticking does not move it back. The save
  // below therefore stores the submitted stage together with a false submittedDone.
  shown<QCheckBox>("closingSubmitted")->setChecked(true);
  EXPECT_EQ(selectedChip(), 4);
  shown<QCheckBox>("closingSubmitted")->setChecked(false);
  EXPECT_EQ(selectedChip(), 4);
  shown<QPlainTextEdit>("closingNote")->setPlainText(QStringLiteral("   "));
  shown<QPushButton>("closingSave")->click();
  settleLong();
  EXPECT_FALSE(shown<QWidget>("closingForm"));
  const QList<PeriodClosing> rows = stored();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].id, QStringLiteral("c1:2026-02"));
  EXPECT_EQ(rows[0].stage, ClosingStage::submitted);
  // The disabled VAT box still saves the true it was opened with, and the note of spaces is saved
  // as empty.
  EXPECT_TRUE(rows[0].vatDone);
  EXPECT_FALSE(rows[0].submittedDone);
  EXPECT_EQ(rows[0].note, QString());
}

TEST_F(ClosingSheetTest, AFailedSaveSaysSoAndTakesClicksAgainAsTicked) {
  closings_->failing = true;
  open(row_);
  shown<QCheckBox>("closingBooks")->setChecked(true);
  shown<QPushButton>("closingSave")->click();
  settleLong();
  // After the failure the form stays open with its tick and a working save button, so the second
  // click below needs no new input.
  ASSERT_TRUE(shown<QWidget>("closingForm"));
  EXPECT_TRUE(shown<QLabel>("closingFailure"));
  EXPECT_TRUE(shown<QPushButton>("closingSave")->isEnabled());
  EXPECT_TRUE(shown<QCheckBox>("closingBooks")->isChecked());
  EXPECT_TRUE(stored().isEmpty());

  closings_->failing = false;
  shown<QPushButton>("closingSave")->click();
  settleLong();
  EXPECT_FALSE(shown<QWidget>("closingForm"));
  ASSERT_EQ(stored().size(), 1);
  EXPECT_TRUE(stored()[0].booksDone);
  EXPECT_FALSE(stored()[0].stage);  // Automatic
}

}  // namespace
}  // namespace vt
