/*
 * Checks the client page's lists and counts: the figures on the preset cards, the declaration
 * history, the books tab and the employee import. The tests prepare data or provider overrides,
 * call open(), and then read labels and rows by object name. The order matters: the data has to be
 * in place before open(), and an action needs settle() or a bounded wait before its effect is
 * checked. The import test also leans on two helpers here that find a dialog and press its
 * buttons.
 */
#include <gtest/gtest.h>

#include "features/workspace/presentation/client_page_fixture.h"

namespace vt {
namespace {

// The number 21 ends in one, so Serbian takes the singular form, which a plain one-or-many rule
// would miss. The list holds 23 employees; the inactive one and the one of c2 are left out, which
// gives 21. Zero has a sentence of its own instead of a number.
TEST_F(ClientPageTest, InSerbianTheCountsFollowTheLanguagesRule) {
  for (int i = 0; i < 21; ++i) employees << Employee{.id = QString::number(i), .companyId = "c1", .name = "E"};
  employees << Employee{.id = "gone", .companyId = "c1", .name = "Left", .isActive = false}
            << Employee{.id = "other", .companyId = "c2", .name = "Other"};
  rents << RentContract{.id = "r", .companyId = "c1"};
  const auto serbian = [] { return appL10nProvider.overrideWithValue(std::make_shared<const AppL10nSr>()); };
  open({test::company("c1", "Arta"), test::company("c2", "Blerta")}, "c1", false, {serbian()});
  EXPECT_EQ(find<QLabel>("presetCount:WM")->text(), "21 zaposleni");
  EXPECT_EQ(find<QLabel>("presetCount:WR")->text(), "1 ugovor o zakupu");
  employees.clear();
  rents.clear();
  open({test::company("c1", "Arta")}, "c1", false, {serbian()});
  EXPECT_EQ(find<QLabel>("presetCount:WM")->text(), "Nema zaposlenih");
  EXPECT_EQ(find<QLabel>("presetCount:WR")->text(), "Nema ugovora o zakupu");
}

TEST_F(ClientPageTest, TheHistoryWaitsShowsAFirstFailureWithARetryAndKeepsItsListThroughALaterOne) {
  // The retry builds the provider again, so stream() is taken more than once from this one
  // controller, and later events reach whoever listens by then.
  StreamController<QList<Declaration>> declarations{StreamControllerOptions{.broadcast = true}};
  int reads = 0;
  open({test::company("c1", "Arta")}, "c1", false,
       {firmDeclarationsProvider.overrideWith([&](Ref&) {
         ++reads;
         return declarations.stream();
       })});
  EXPECT_TRUE(shown("declarationHistoryLoading"));
  EXPECT_FALSE(shown("declarationHistoryEmpty"));
  declarations.addError(std::make_exception_ptr(std::runtime_error("no network")));
  settle();
  ASSERT_TRUE(shown("declarationHistoryError"));
  EXPECT_FALSE(shown("declarationHistoryEmpty"));
  // Taken just before the click, so the check holds however many reads the opening and the failure
  // needed.
  const int before = reads;
  find<QWidget>("declarationHistoryError")->findChild<QPushButton*>("errorRetry")->click();
  settle();
  EXPECT_GT(reads, before);
  declarations.add({declaration("c1", DeclarationType::wm, "2025-01")});
  settle();
  EXPECT_EQ(rows(), QStringList{"WM 2025-01"});
  // The same error as before, but now a list has been received: the rows stay and the error panel
  // does not come back.
  declarations.addError(std::make_exception_ptr(std::runtime_error("no network")));
  settle();
  EXPECT_EQ(rows(), QStringList{"WM 2025-01"});
  EXPECT_FALSE(shown("declarationHistoryError"));
}

// Rows and total are the same in every book, so the subtitles expected below differ only by the
// date. The id is derived from company, kind and period, the three values a caller varies.
AtkBook book(const char* company, BookKind kind, const char* period, bool vat = true) {
  AtkBook made{.id = AtkBook::idFor(company, kind, period), .companyId = company, .kind = kind, .period = period};
  made.rowsCount = 12;
  made.total = 1234.5;
  made.vat = vat;
  return made;
}

// The books go in out of order: 2025-T1 has to come before 2025-01, and that before 2024-12. The
// book of c2 would show up as a fourth row if the client were not checked.
TEST_F(ClientPageTest, TheBooksTabListsTheLatestPeriodFirstAndCountsIssuedInvoices) {
  booksList = {book("c1", BookKind::sales, "2024-12"), book("c1", BookKind::sales, "2025-01"),
               book("c1", BookKind::purchases, "2025-T1", false), book("c2", BookKind::sales, "2025-02")};
  // Only this book gets a creation date, so only its subtitle, the middle one after sorting, ends
  // with 03.02.2025.
  booksList[1].createdAt = QDateTime(QDate(2025, 2, 3), QTime(10, 0));
  // One invoice per status makes three, and the label has to say 2, so one of the statuses does
  // not count as issued.
  for (InvoiceStatus status : {InvoiceStatus::draft, InvoiceStatus::cancelled, InvoiceStatus::issued}) {
    Invoice invoice;
    invoice.companyId = "c1";
    invoice.status = status;
    invoices << invoice;
  }
  open({test::company("c1", "Arta", {CompanyModule::sef}), test::company("c2", "Blerta")}, "c1", true);
  EXPECT_EQ(rows(), (QStringList{"LB Purchase book · 2025-T1", "LSH Sales book · 2025-01",
                                 "LSH Sales book · 2024-12"}));
  EXPECT_EQ(find<QLabel>("clientIssuedInvoices")->text(), "Issued invoices: 2");
  QStringList subtitles;
  QStringList pills;
  for (QWidget* row : screen->findChildren<QWidget*>("historyRow")) {
    subtitles << row->findChild<QLabel*>("historySubtitle")->text();
    pills << row->findChild<AppPill*>()->text();
  }
  const QString plain = QString::fromUtf8("12 rows · ") + formatMoney(1234.5);
  EXPECT_EQ(subtitles, (QStringList{plain, plain + QString::fromUtf8(" · 03.02.2025"), plain}));
  // The expected subtitles are built with formatMoney and would follow it into a wrong format.
  // This line pins the text itself: a dot for thousands, a comma for decimals.
  EXPECT_TRUE(plain.contains(QString::fromUtf8("1.234,50"))) << plain.toStdString();
  EXPECT_EQ(pills, (QStringList{"no VAT", "TVSH", "TVSH"}));
  EXPECT_FALSE(shown("clientBooksEmpty"));

  // With nothing to list, the empty panel does not replace the invoice count, which is still shown
  // as 0.
  booksList.clear();
  invoices.clear();
  open({test::company("c1", "Arta")}, "c1", true);
  EXPECT_TRUE(shown("clientBooksEmpty"));
  EXPECT_EQ(find<QLabel>("clientIssuedInvoices")->text(), "Issued invoices: 0");
}

// Books not yet known must not look like no books. Until the stream sends something the loading
// panel is shown without an invoice count, and an error as the first event leads to the error
// panel.
TEST_F(ClientPageTest, TheBooksWaitAndAFirstFailureIsAnErrorNeverNoBooks) {
  StreamController<QList<AtkBook>> books{StreamControllerOptions{.broadcast = true}};
  open({test::company("c1", "Arta")}, "c1", true,
       {firmBooksProvider.overrideWith([&books](Ref&) { return books.stream(); })});
  EXPECT_TRUE(shown("clientBooksLoading"));
  EXPECT_FALSE(shown("clientBooksEmpty"));
  EXPECT_FALSE(shown("clientIssuedInvoices"));
  books.addError(std::make_exception_ptr(std::runtime_error("no network")));
  settle();
  ASSERT_TRUE(shown("clientBooksError"));
  EXPECT_FALSE(shown("clientBooksEmpty"));
  EXPECT_TRUE(find<QWidget>("clientBooksError")->findChild<QPushButton*>("errorRetry"));
}

// Polls the top-level windows for up to two seconds, since a dialog may open some event rounds
// after the click. The result is null when none turned up in time. The cast is unchecked, so the
// name has to belong to a QDialog.
QDialog* shownDialog(const QString& name) {
  QDialog* found = nullptr;
  runEventsUntil([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == name && w->isVisible()) found = static_cast<QDialog*>(w);
    return found != nullptr;
  }, std::chrono::seconds(2));
  return found;
}

// Waits up to ten seconds for the button to become enabled before clicking it. A failed ASSERT_NE
// leaves just this helper; the calling test runs on.
void clickWhenEnabled(QWidget* in, const QString& button) {
  QPushButton* found = in->findChild<QPushButton*>(button);
  ASSERT_NE(found, nullptr) << button.toStdString();
  runEventsUntil([&] { return found->isEnabled(); }, std::chrono::seconds(10));
  QTest::mouseClick(found, Qt::LeftButton);
}

// The WM card's upload box runs the employee import for the page's client:
// a damaged workbook is named and stores nothing; a list is merged into the
// client's staff and counted.
TEST_F(ClientPageTest, TheEmployeeImportNamesADamagedFileAndStoresAReadOneForTheClient) {
  // The chooser below captures both variables by reference, so new values change the file the next
  // upload gets without reopening the page.
  QByteArray chosen = "not a workbook";
  QString chosenName = "Punetoret.xlsx";
  open({test::company("c1", "Arta")}, "c1", false,
       {openFileChooserProvider.overrideWithValue(OpenFileChooser([&](QWidget*, const QString&) {
         return Future<std::optional<ChosenFile>>::value(ChosenFile{.name = chosenName, .bytes = chosen});
       }))});
  // Asks the repository anew at each call, so the checks see what was stored and not what the page
  // shows.
  const auto staff = [this] {
    return waitFor(firstValue(container->read(employeesRepositoryProvider)->watch("c1")));
  };
  const qsizetype before = staff().size();
  find<QToolButton>("presetsHeader")->click();

  find<QPushButton>("presetUpload:WM")->click();
  QDialog* explanation = shownDialog("importExplanation");
  ASSERT_NE(explanation, nullptr);
  clickWhenEnabled(explanation, "importChooseFile");
  runEventsUntil([&] { return snack().startsWith("The file could not be read. "); }, std::chrono::seconds(5));
  EXPECT_TRUE(snack().startsWith("The file could not be read. ")) << snack().toStdString();
  // The failed read leaves this dialog open, so it has to be cancelled before the second upload
  // looks for a dialog of the same name.
  EXPECT_TRUE(explanation->isVisible());
  clickWhenEnabled(explanation, "importCancel");
  settle();
  EXPECT_EQ(staff().size(), before);

  // A header and two rows, separated by semicolons. The second wage has a decimal comma: 920,50
  // has to arrive as 920.5.
  chosen = QString::fromUtf8("Emri dhe mbiemri;Numri personal;Paga bruto\nArta Krasniqi;1234567890;850\n"
                             "Besa Gashi;1234567891;920,50\n").toUtf8();
  chosenName = "Punetoret.csv";
  find<QPushButton>("presetUpload:WM")->click();
  clickWhenEnabled(shownDialog("importExplanation"), "importChooseFile");
  // A readable file leads on to a second dialog, and its button has to be pressed before the
  // import is reported.
  QDialog* confirmation = shownDialog("importConfirmation");
  ASSERT_NE(confirmation, nullptr);
  clickWhenEnabled(confirmation, "importConfirm");
  runEventsUntil([&] { return snack().contains("rows imported"); }, std::chrono::seconds(5));
  EXPECT_EQ(snack(), "2 rows imported");
  const QList<Employee> after = staff();
  EXPECT_EQ(after.size(), before + 2);
  EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const Employee& e) {
    return e.name == "Besa Gashi" && e.companyId == "c1" && e.grossSalary == 920.5;
  }));
}

}  // namespace
}  // namespace vt
