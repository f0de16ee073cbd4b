#include "features/books/presentation/produce_book_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>

#include "features/books/presentation/books_fixture.h"

namespace vt::test {
namespace {

Invoice purchase(const QDate& date, double net, const QString& companyId = "a") {
  return Invoice{.companyId = companyId,
                 .kind = InvoiceKind::purchase,
                 .number = "B-7",
                 .supplierNumber = "15",
                 .partnerName = "Furnitori SH.P.K.",
                 .date = date,
                 .status = InvoiceStatus::issued,
                 .lines = {InvoiceLine{.quantity = 1, .unitPrice = net}}};
}

class ProduceBookDialogTest : public BooksOffice {
 protected:
  void show() {
    dialog = new ProduceBookDialog(*container, QDate(2025, 4, 10), window.get());
    dialog->show();
    settle();
  }

  void produce() {
    dialog->findChild<QPushButton*>("produceStart")->click();
    settle();
  }

  QString message() const { return dialog->findChild<QLabel*>("produceMessage")->text(); }
  bool canProduce() const { return dialog->findChild<QPushButton*>("produceStart")->isEnabled(); }

  QPointer<ProduceBookDialog> dialog;
};

TEST_F(ProduceBookDialogTest, ProducingWhileTheInvoicesLoadWaitsAndNeverStoresAnEmptyBook) {
  StreamController<QList<Invoice>> invoices{StreamControllerOptions{.broadcast = true}};
  open([&invoices] { return invoices.stream(); });
  AtkBook earlier{.id = AtkBook::idFor("a", BookKind::purchases, "2025-03"),
                  .companyId = "a",
                  .kind = BookKind::purchases,
                  .period = "2025-03",
                  .rowsCount = 4,
                  .total = 472};
  waitFor(stored->upsert(earlier));
  show();
  dialog->chooseCompany("a");
  ASSERT_EQ(dialog->months(), QList<int>{3});  // the month being closed
  produce();
  EXPECT_EQ(books().first().rowsCount, 4);
  EXPECT_FALSE(canProduce());

  invoices.add({purchase(QDate(2025, 3, 31), 100), purchase(QDate(2025, 4, 1), 50), purchase(QDate(2025, 3, 5), 9, "b")});
  settle();
  ASSERT_EQ(books().size(), 1);
  EXPECT_EQ(books().first().rowsCount, 1);
  EXPECT_DOUBLE_EQ(books().first().total, 18);  // the deductible VAT
  EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
  EXPECT_TRUE(snackBars().contains("1 book produced"));
}

TEST_F(ProduceBookDialogTest, AFailedReadOrStoreIsShownAndTheDialogKeepsItsChoices) {
  StreamController<QList<Invoice>> invoices{StreamControllerOptions{.broadcast = true}};
  open([&invoices] { return invoices.stream(); });
  show();
  dialog->chooseCompany("b");
  EXPECT_TRUE(dialog->quarterly());  // outside VAT
  dialog->chooseCompany("a");
  EXPECT_FALSE(dialog->quarterly());
  auto* kind = dialog->findChild<QComboBox*>("produceKind");
  kind->setCurrentIndex(2);
  emit kind->activated(2);  // both books
  produce();
  invoices.addError(std::make_exception_ptr(std::runtime_error("the server is offline")));
  settle();
  ASSERT_FALSE(dialog.isNull());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(message(), "The client's data could not be read. the server is offline");
  EXPECT_TRUE(canProduce());
  EXPECT_EQ(dialog->companyId(), "a");
  EXPECT_TRUE(dialog->both());
  EXPECT_TRUE(books().isEmpty());

  // The dialog keeps following the invoices: the list that arrives later is
  // the one the next run uses.
  invoices.add({purchase(QDate(2025, 3, 10), 100)});
  settle();
  stored->failing = true;
  produce();
  EXPECT_EQ(message(), "The book could not be stored. the server is offline (0 books produced)");
  EXPECT_TRUE(canProduce());
  EXPECT_TRUE(dialog->both());

  stored->failing = false;
  produce();
  EXPECT_EQ(books().size(), 2);
  EXPECT_TRUE(snackBars().contains("2 books produced"));
}

TEST_F(ProduceBookDialogTest, AnUploadFilesEachRowInItsOwnMonthAndCountsThoseOutside) {
  open();
  show();
  dialog->chooseCompany("a");
  dialog->findChild<QPushButton*>("produceFromUpload")->click();
  settle();
  EXPECT_FALSE(canProduce());  // no list yet
  // A list holds one book.
  const auto* kinds = qobject_cast<QStandardItemModel*>(dialog->findChild<QComboBox*>("produceKind")->model());
  EXPECT_FALSE(kinds->item(2)->isEnabled());
  ImportedTable table{.headers = {"Data", "Numri", "Partneri", "NUI", "Baza 18"},
                      .rows = {{"10.03.2025", "1", "Drini", "811000001", "100"},
                               {"15.04.2025", "2", "Drini", "811000001", "200"},
                               {"20.06.2025", "3", "Drini", "811000001", "300"},
                               {"", "4", "Drini", "811000001", "400"}}};
  dialog->setUploadedTable(table);
  for (QPushButton* chip : dialog->findChildren<QPushButton*>("produceMonth")) {
    if (chip->property("month").toInt() == 4 || chip->property("month").toInt() == 5) chip->click();
  }
  settle();
  EXPECT_EQ(dialog->months(), (QList<int>{3, 4, 5}));
  produce();

  QMap<QString, AtkBook> byPeriod;
  for (const AtkBook& book : books()) byPeriod.insert(book.period, book);
  ASSERT_EQ(byPeriod.keys(), (QStringList{"2025-03", "2025-04", "2025-05"}));
  EXPECT_EQ(byPeriod["2025-03"].rowsCount, 1);
  EXPECT_DOUBLE_EQ(byPeriod["2025-03"].total, 18);
  EXPECT_EQ(byPeriod["2025-04"].rowsCount, 1);
  EXPECT_EQ(byPeriod["2025-05"].rowsCount, 0);
  for (const AtkBook& book : books()) {
    EXPECT_EQ(book.kind, BookKind::purchases);
    EXPECT_EQ(book.source, "upload");
  }
  ASSERT_FALSE(snackBars().isEmpty());
  // The row without a date is named once, whatever the periods.
  EXPECT_EQ(snackBars().last(),
            "3 books produced. Rows dated outside the chosen periods, left out: 1. Row 5: \"Data\" is empty");
}

}  // namespace
}  // namespace vt::test
