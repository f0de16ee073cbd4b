#include "features/declarations/presentation/new_declaration_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "features/declarations/presentation/declarations_fixture.h"
#include "features/reports/data/firm_balances.h"
#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_sr.h"

namespace vt::test {
namespace {

class NewDeclarationDialogTest : public ::testing::Test {
 protected:
  // A new dialog over the same office and window.
  void open() {
    if (!container) {
      container = office.container();
      window = std::make_unique<QWidget>();
      window->resize(1280, 800);
      window->show();
    }
    dialog = new NewDeclarationDialog(*container, QDate(2026, 1, 15), window.get());
    dialog->show();
    drainEvents();
  }

  void chooseTv() {
    for (QPushButton* chip : dialog->findChild<QWidget*>("declarationTypes")->findChildren<QPushButton*>()) {
      if (chip->text() == "TV") chip->click();
    }
    dialog->findChild<QPushButton*>("selectAll")->click();
    drainEvents();
  }

  void start() {
    dialog->findChild<QPushButton*>("newDeclarationStart")->click();
    drainEvents();
  }

  std::string message() const { return dialog->findChild<QLabel*>("newDeclarationMessage")->text().toStdString(); }

  static JournalEntry sale(const char* companyId, double amount) {
    return JournalEntry{.companyId = companyId,
                        .date = QDate(2025, 12, 5),
                        .lines = {debitLine("1000", amount), creditLine("7000", amount)}};
  }

  DeclarationsOffice office;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  QPointer<NewDeclarationDialog> dialog;
};

TEST_F(NewDeclarationDialogTest, StartPressedWhileTheJournalLoadsWaitsForIt) {
  open();
  EXPECT_EQ(dialog->year(), 2025);
  EXPECT_EQ(dialog->month(), 12);
  chooseTv();
  EXPECT_EQ(dialog->selection().size(), 3);
  start();
  EXPECT_TRUE(office.declarations().isEmpty());
  EXPECT_EQ(message(), "Waiting for the clients' data…");

  office.journal.add({sale("a", 100)});
  drainEvents();
  const QList<Declaration> stored = office.declarations();
  ASSERT_EQ(stored.size(), 3);
  for (const Declaration& declaration : stored) {
    EXPECT_EQ(declaration.period, "2025-12");
    EXPECT_EQ(declaration.type, DeclarationType::tv);
  }
  EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
  EXPECT_TRUE(DeclarationsOffice::snackBars(window.get()).contains("3 declarations prepared"));
}

TEST_F(NewDeclarationDialogTest, AFailedReadOrWriteStopsWithItsTextAndStartWorksAgain) {
  open();
  chooseTv();
  start();
  office.journal.addError(std::make_exception_ptr(std::runtime_error("journal offline")));
  drainEvents();
  EXPECT_EQ(message(), "The clients' data could not be read. journal offline");
  EXPECT_TRUE(office.declarations().isEmpty());
  auto* startButton = dialog->findChild<QPushButton*>("newDeclarationStart");
  EXPECT_TRUE(startButton->isEnabled());

  // The journal arrives; the first write fails: the run stops there.
  office.journal.add({});
  runEventsUntil([&] { return container->read(firmBalancesProvider).hasValue(); }, std::chrono::seconds(10));
  office.stored->failing = true;
  start();
  EXPECT_EQ(message(), "Stopped: the server is offline (0 declarations prepared)");
  EXPECT_TRUE(startButton->isEnabled());
  office.stored->failing = false;
  start();
  EXPECT_EQ(office.declarations().size(), 3);
}

TEST_F(NewDeclarationDialogTest, ReplacingSubmittedDeclarationsIsAskedOnceAndKeepsTheNote) {
  Declaration filed{.id = Declaration::idFor("a", DeclarationType::tv, "2025-12"),
                    .companyId = "a",
                    .companyName = "Klienti A",
                    .type = DeclarationType::tv,
                    .period = "2025-12",
                    .status = DeclarationStatus::submitted,
                    .note = "filed on paper",
                    .submittedAt = QDateTime(QDate(2026, 1, 10), QTime(10, 0))};
  waitFor(office.stored->upsert(filed));
  open();
  chooseTv();
  start();
  office.journal.add({});
  drainEvents();
  QDialog* ask = DeclarationsOffice::openDialog("replaceSubmittedDialog");
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(ask->findChild<QLabel*>("replaceSubmittedNames")->text().contains("Klienti A"));
  ask->findChild<QPushButton*>("keepSubmitted")->click();
  drainEvents();
  QList<Declaration> stored = office.declarations();
  ASSERT_EQ(stored.size(), 3);
  const auto find = [&stored](const char* id) {
    return *std::find_if(stored.begin(), stored.end(), [id](const Declaration& d) { return d.companyId == id; });
  };
  EXPECT_EQ(find("a"), filed);

  open();
  chooseTv();
  start();
  ask = DeclarationsOffice::openDialog("replaceSubmittedDialog");
  ASSERT_NE(ask, nullptr);
  ask->findChild<QPushButton*>("replaceSubmitted")->click();
  drainEvents();
  stored = office.declarations();
  EXPECT_EQ(find("a").status, DeclarationStatus::draft);
  EXPECT_EQ(find("a").note, "filed on paper");
  EXPECT_FALSE(find("a").submittedAt.has_value());
}

// Another month chosen while the run writes brings in other declarations:
// those marked submitted are named and asked about before any is replaced.
TEST_F(NewDeclarationDialogTest, AMonthChosenDuringTheRunIsAskedAboutAgain) {
  const Declaration filed{.id = Declaration::idFor("b", DeclarationType::tv, "2025-11"),
                          .companyId = "b",
                          .companyName = "Klienti B",
                          .type = DeclarationType::tv,
                          .period = "2025-11",
                          .status = DeclarationStatus::submitted,
                          .note = "filed in December",
                          .submittedAt = QDateTime(QDate(2025, 12, 12), QTime(9, 0))};
  waitFor(office.stored->upsert(filed));
  open();
  chooseTv();
  office.stored->gate = Completer<void>();
  start();
  office.journal.add({});
  drainEvents();
  // Client A's December return is being written; December has nothing
  // submitted, so nothing was asked.
  EXPECT_EQ(DeclarationsOffice::openDialog("replaceSubmittedDialog"), nullptr);
  auto* months = dialog->findChild<QComboBox*>("declarationMonth");
  months->setCurrentIndex(10);
  emit months->activated(10);
  EXPECT_EQ(dialog->month(), 11);
  const Completer<void> held = *office.stored->gate;
  office.stored->gate.reset();
  held.complete();
  drainEvents();

  QDialog* ask = DeclarationsOffice::openDialog("replaceSubmittedDialog");
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->findChild<QLabel*>("replaceSubmittedNames")->text(), "Klienti B · TV 2025-11");
  ask->findChild<QPushButton*>("keepSubmitted")->click();
  drainEvents();
  QStringList periods;
  for (const Declaration& declaration : office.declarations()) {
    periods << declaration.companyId + u' ' + declaration.period + u' ' + toName(declaration.status);
    if (declaration.companyId == "b") {
      EXPECT_EQ(declaration, filed);
    }
  }
  periods.sort();
  EXPECT_EQ(periods, (QStringList{"a 2025-12 draft", "b 2025-11 submitted", "c 2025-11 draft"}));
}

// The settings stand clear of their panel's edges, beside the clients on a
// wide dialog and above them on a narrow one.
TEST_F(NewDeclarationDialogTest, TheTypeCaptionStandsClearOfItsPanelsEdges) {
  open();
  for (const QSize size : {QSize(1100, 720), QSize(600, 900)}) {
    dialog->resize(size);
    drainEvents();
    auto* caption = dialog->findChild<QLabel*>("declarationTypeCaption");
    ASSERT_TRUE(caption);
    QWidget* panel = caption->parentWidget()->parentWidget();  // the settings' scrolling viewport
    const QPoint at = caption->mapTo(panel, QPoint(0, 0));
    EXPECT_GE(at.y(), 8) << size.width();
    EXPECT_GE(at.x(), 8) << size.width();
  }
}

TEST(NewDeclarationCountTest, SerbianPlurals) {
  const AppL10nSr sr;
  EXPECT_EQ(preparedText(sr, 1), "1 prijava pripremljena");
  EXPECT_EQ(preparedText(sr, 21), "21 prijava pripremljeno");
  EXPECT_EQ(preparedText(sr, 22), "22 prijave pripremljene");
  EXPECT_EQ(preparedText(sr, 12), "12 prijava pripremljeno");
  EXPECT_EQ(preparedText(AppL10nEn(), 0), "0 declarations prepared");
}

}  // namespace
}  // namespace vt::test
