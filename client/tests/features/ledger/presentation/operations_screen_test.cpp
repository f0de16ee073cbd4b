/*
 * Checks the operations screen, where a tap on a card opens a sheet that turns a few typed figures
 * into a journal entry. open starts the container with a local journal and shows the screen, tap
 * remembers the opened sheet, and post presses the button and waits for an outcome on that sheet.
 * Results are read from the journal's stream, oldest first, and from labels on the screen. The
 * tests cover how lines are computed, how a repeated operation replaces its earlier entry, and
 * what remains after a failure.
 */
#include "features/ledger/presentation/operations_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QStringListModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "features/ledger/data/journal_entry_codec.h"
#include "features/ledger/data/journal_repository.h"
#include "features/ledger/presentation/operation_form.h"
#include "features/partners/data/partners_codec.h"
#include "features/partners/data/partners_repository.h"
#include "platform/data/local_entity_repository.h"
#include "support/failing_repository.h"
#include "support/journal_lines.h"
#include "support/open_form_sheet.h"
#include "support/screen_fixture.h"
#include "ui/app_card.h"
#include "ui/error_view.h"
#include "ui/form_sheet.h"

namespace vt {
namespace {

using test::company;

// The local journal, whose writes fail while `failing` holds.
using Journal = test::FailingLocalRepository<JournalEntry, JournalEntryCodec>;

// The fields on one side share an object name, so the "account" property tells them apart. Returns
// null when the side has no field for that account.
QLineEdit* openingField(QWidget& form, const char* side, const char* account) {
  for (QLineEdit* field : form.findChildren<QLineEdit*>(QString::fromUtf8(side)))
    if (field->property("account").toString() == QString::fromUtf8(account)) return field;
  return nullptr;
}

// Gathers the texts of the preview labels, leaving out empty and hidden ones. Visibility is judged
// relative to the form, so a hidden window around it makes no difference.
QStringList previewOf(QWidget& form) {
  QStringList figures;
  for (QLabel* label : form.findChildren<QLabel*>())
    if (label->objectName().startsWith(QStringLiteral("preview")) && !label->text().isEmpty() &&
        label->isVisibleTo(&form))
      figures << label->text();
  return figures;
}

class OperationsScreenTest : public test::ScreenTest {
 protected:
  // Adds the journal to the test's own overrides, starts with one company and shows the screen.
  // Set `journal->failing` before or after this; the container holds the same object.
  void open(std::vector<Override> extra = {}) {
    extra.push_back(
        journalRepositoryProvider.overrideWithValue(std::static_pointer_cast<EntityRepository<JournalEntry>>(journal)));
    start({company("c1", "Alfa")}, std::move(extra));
    screen = std::make_unique<OperationsScreen>(*container);
    screen->resize(1200, 900);
    screen->show();
    settle();
  }
  // Settles after the write so that the stream and the open screen have taken up the entry before
  // the next tap.
  void write(JournalEntry entry) {
    waitFor(journal->upsert(entry));
    settle();
  }
  // Opens the operation whose card has this name. It also sets `sheet`, which post needs, and
  // returns null when no sheet opened.
  OperationForm* tap(const char* operation) {
    QTest::mouseClick(screen->findChild<AppCard*>(QStringLiteral("operation:") + operation), Qt::LeftButton);
    sheet = test::openFormSheet();
    settle();
    return sheet ? sheet->findChild<OperationForm*>() : nullptr;
  }
  void post(OperationForm& form) {
    QTest::mouseClick(form.findChild<QPushButton*>("operationPost"), Qt::LeftButton);
    runEventsUntil(
        [&] { return !sheet || !sheet->isVisible() || form.findChild<QLabel*>("operationFailure")->isVisible(); },
        std::chrono::seconds(2));
    settle();
  }
  // Dereferences the provider's value, so the stream must already have delivered a list.
  QList<JournalEntry> entries() { return *container->read(journalStreamProvider).valueOrNull(); }
  QStringList postedRows() {
    QStringList rows;
    for (QLabel* label : screen->findChildren<QLabel*>("postedDescription"))
      if (label->isVisible()) rows << label->text();
    return rows;
  }

  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::unique_ptr<OperationsScreen> screen;
  // Turns null by itself when the sheet is deleted, so "closed" is tested as null or not visible.
  QPointer<FormSheet> sheet;
};

TEST_F(OperationsScreenTest, AnOpeningPostedTwiceReplacesItselfUnderItsNumber) {
  open();
  write({.id = "m1",
         .companyId = "c1",
         .date = {2024, 5, 1},
         .description = "Manual",
         .lines = {line("1000", 10, 0), line("3000", 0, 10)},
         .number = 1});
  const int year = QDate::currentDate().year();
  // The id is made from the company and the year. The second opening therefore has the same id as
  // the first, and writing it replaces that entry.
  const QString id = QStringLiteral("opening-c1-%1").arg(year);

  // Posts the opening twice, with the credit on 2400 corrected from 3000 to 6000 the second time.
  for (const char* credit : {"3000", "6000"}) {
    OperationForm* form = tap("opening");
    ASSERT_TRUE(form);
    openingField(*form, "openingDebit", "1100")->setText("5000");
    openingField(*form, "openingCredit", "2400")->setText(credit);
    ASSERT_TRUE(form->findChild<QPushButton*>("operationPost")->isEnabled());
    post(*form);
    EXPECT_FALSE(sheet && sheet->isVisible()) << "closed once posted";
    EXPECT_EQ(screen->findChild<QLabel*>("snackBar")->text(), "Entry posted");
  }
  const QList<JournalEntry> journal = entries();
  ASSERT_EQ(journal.size(), 2);
  // Dated 1 January of this year, so it comes after the manual entry of 2024.
  const JournalEntry& opening = journal.last();
  EXPECT_EQ(opening.id, id);
  EXPECT_EQ(opening.number, 2) << "keeps the number of the entry it replaced";
  EXPECT_EQ(opening.date, QDate(year, 1, 1));
  EXPECT_EQ(opening.source, JournalSource::opening);
  // Debits of 5000 against credits of 6000 leave 1000 open, which goes to 3100 on the debit side
  // so that the entry balances. Nothing of the first attempt's 3000 remains.
  EXPECT_EQ(opening.lines, (QList<JournalLine>{line("1100", 5000, 0), line("2400", 0, 6000), line("3100", 1000, 0)}));
  EXPECT_EQ(postedRows(), QStringList({"Opening balances"})) << "the manual entry is not listed";
}

TEST_F(OperationsScreenTest, ThePartnerFieldOffersTheCompanysPartnersAndPutsTheIdOnTheLines) {
  auto partners = std::make_shared<LocalEntityRepository<Partner>>(
      std::make_shared<PartnerCodec>(),
      QList<Partner>{{.id = "p1", .companyId = "c1", .name = "Drita SH.P.K."},
                     {.id = "p2", .companyId = "c1", .name = "Old Partner", .isArchived = true},
                     {.id = "p3", .companyId = "c9", .name = "Elsewhere"}});
  open({partnersRepositoryProvider.overrideWithValue(std::static_pointer_cast<EntityRepository<Partner>>(partners))});
  OperationForm* form = tap("compensation");
  ASSERT_TRUE(form);
  auto* partner = form->findChild<QLineEdit*>("operationPartner");
  ASSERT_TRUE(partner && partner->completer());
  EXPECT_EQ(static_cast<QStringListModel*>(partner->completer()->model())->stringList(), QStringList{"Drita SH.P.K."});

  // Lower case and a trailing space still have to find the partner.
  partner->setText("drita sh.p.k. ");
  form->findChild<QLineEdit*>("operationAmount")->setText("100");
  settle();
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(form->lines().isEmpty());
  for (const JournalLine& line : form->lines()) EXPECT_EQ(line.partnerId, QStringLiteral("p1"));
  partner->setText("Someone new");
  settle();
  // A name that matches no partner is allowed, but the lines must then lose the id set before.
  for (const JournalLine& line : form->lines()) EXPECT_FALSE(line.partnerId.has_value());
}

TEST_F(OperationsScreenTest, AYearCloseClosesTheChosenYearOnItsLastDayAndWarnsWhenClosedBefore) {
  open();
  // Last year, so that its final day has passed whenever the test runs.
  const int year = QDate::currentDate().year() - 1;
  write({.id = "s1",
         .companyId = "c1",
         .date = {year, 3, 1},
         .lines = {line("1200", 1000, 0), line("7000", 0, 1000)},
         .number = 1});
  write({.id = "p1",
         .companyId = "c1",
         .date = {year, 6, 1},
         .lines = {line("5000", 600, 0), line("1000", 0, 600)},
         .number = 2});
  // Dated in the following year, so its 50 must stay out of the closing.
  write({.id = "s2",
         .companyId = "c1",
         .date = {year + 1, 1, 5},
         .lines = {line("1200", 50, 0), line("7000", 0, 50)},
         .number = 3});

  OperationForm* form = tap("yearClose");
  ASSERT_TRUE(form);
  auto* years = form->findChild<QComboBox*>("operationYear");
  EXPECT_EQ(years->count(), 7);
  years->setCurrentIndex(years->findData(year));
  settle();
  // Expenses, revenue and the result between them: 1000 - 600 = 400.
  EXPECT_EQ(previewOf(*form), QStringList({"600,00\u00A0€", "1.000,00\u00A0€", "400,00\u00A0€"}));
  EXPECT_FALSE(form->findChild<QLabel*>("operationMessage")->isVisible());
  post(*form);

  const QList<JournalEntry> journal = entries();
  ASSERT_EQ(journal.size(), 4);
  // The closing is dated 31 December, after the entries of March and June and before the one of 5
  // January, so it sits at index 2 although its number is 4.
  const JournalEntry close = journal[2];  // oldest first
  EXPECT_EQ(close.id, QStringLiteral("close-c1-%1").arg(year));
  EXPECT_EQ(close.date, QDate(year, 12, 31));
  EXPECT_EQ(close.description, QStringLiteral("Year-end closing %1").arg(year));
  EXPECT_EQ(close.number, 4);
  // Each account is closed from its opposite side: 5000 gets a credit of 600 and 7000 a debit of
  // 1000. The remaining 400 is credited to 3200, so both sides total 1000.
  EXPECT_EQ(close.lines, (QList<JournalLine>{line("5000", 0, 600), line("7000", 1000, 0), line("3200", 0, 400)}));

  // The first sheet closed with the post, so the form and its year field have to be fetched again.
  form = tap("yearClose");
  ASSERT_TRUE(form);
  years = form->findChild<QComboBox*>("operationYear");
  years->setCurrentIndex(years->findData(year));
  EXPECT_EQ(form->findChild<QLabel*>("operationMessage")->text(),
            "This year was closed before; the new entry replaces the old one.");
  // No entry was written for that year, so there is nothing to close and the button stays off.
  years->setCurrentIndex(years->findData(year - 3));
  EXPECT_EQ(form->findChild<QLabel*>("operationMessage")->text(), "This year has no revenue or expenses to close.");
  EXPECT_FALSE(form->findChild<QPushButton*>("operationPost")->isEnabled());
}

TEST_F(OperationsScreenTest, AFailedPostKeepsWhatWasTypedAndSaysWhy) {
  journal->failing = true;
  open();
  OperationForm* form = tap("compensation");
  ASSERT_TRUE(form);
  auto* post_ = form->findChild<QPushButton*>("operationPost");
  form->findChild<QLineEdit*>("operationPartner")->setText("Drini");
  EXPECT_FALSE(post_->isEnabled()) << "no amount yet";
  form->findChild<QLineEdit*>("operationAmount")->setText("150");
  ASSERT_TRUE(post_->isEnabled());
  post(*form);

  EXPECT_TRUE(sheet->isVisible());
  auto* failure = form->findChild<QLabel*>("operationFailure");
  EXPECT_TRUE(failure->isVisible());
  // The reason after the colon comes from the failing repository.
  EXPECT_EQ(failure->text(), "The entry was not posted: the server is offline");
  EXPECT_EQ(form->findChild<QLineEdit*>("operationPartner")->text(), "Drini");
  EXPECT_EQ(form->findChild<QLineEdit*>("operationAmount")->text(), "150");
  EXPECT_TRUE(entries().isEmpty());

  journal->failing = false;
  // Posts the same form again with the figures it kept.
  post(*form);
  EXPECT_FALSE(sheet && sheet->isVisible());
  ASSERT_EQ(entries().size(), 1);
  EXPECT_EQ(entries().first().description, "Offset · Drini");
  // The payable on 2000 is debited and the receivable on 1200 credited with the same 150. The
  // typed name goes on both lines, though no partner with an id exists here.
  EXPECT_EQ(entries().first().lines,
            (QList<JournalLine>{line("2000", 150, 0, "Drini"), line("1200", 0, 150, "Drini")}));
}

TEST_F(OperationsScreenTest, AFailedJournalReadShowsItsErrorAndReadsAgain) {
  // The first read fails and the second delivers an empty journal, which counts as success.
  auto attempts = std::make_shared<int>(0);
  open({journalStreamProvider.overrideWith([attempts](Ref&) {
    if (++*attempts == 1)
      return Stream<QList<JournalEntry>>::error(std::make_exception_ptr(std::runtime_error("offline")));
    return Stream<QList<JournalEntry>>::value({});
  })});
  auto* failed = screen->findChild<ErrorView*>("operationsFailed");
  ASSERT_TRUE(failed->isVisible());
  QTest::mouseClick(failed->findChild<QPushButton*>("errorRetry"), Qt::LeftButton);
  settle();
  // The same widget is asked again, so the error view has to be hidden after a good read and not
  // deleted.
  EXPECT_FALSE(failed->isVisible());
}

}  // namespace
}  // namespace vt
