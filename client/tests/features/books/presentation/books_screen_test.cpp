#include "features/books/presentation/books_screen.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QToolButton>

#include "features/books/presentation/books_fixture.h"
#include "platform/utils/xlsx.h"

namespace vt::test {
namespace {

AtkBook purchaseBook() {
  return AtkBook{.id = AtkBook::idFor("a", BookKind::purchases, "2025-03"),
                 .companyId = "a",
                 .companyName = "Nova Trade SH.P.K.",
                 .kind = BookKind::purchases,
                 .period = "2025-03",
                 .rows = {{QStringLiteral("Nr.")}, {1.0, QStringLiteral("01.03.2025")}},
                 .rowsCount = 1,
                 .total = 118,
                 .createdAt = QDateTime(QDate(2025, 4, 2), QTime(9, 0))};
}

class BooksScreenTest : public BooksOffice {
 protected:
  void show() {
    screen = new BooksScreen(*container, window.get());
    screen->resize(1280, 800);
    screen->show();
    settle();
  }

  bool shown(const char* name) const {
    QWidget* widget = screen->findChild<QWidget*>(name);
    return widget && widget->isVisibleTo(screen);
  }

  QList<QWidget*> rows() const {
    QList<QWidget*> visible;
    for (QWidget* row : screen->findChildren<QWidget*>("bookRow"))
      if (row->isVisibleTo(screen)) visible << row;
    return visible;
  }

  BooksScreen* screen = nullptr;
};

TEST_F(BooksScreenTest, LoadingThenAFirstFailureShowsTheErrorAndALaterOneKeepsTheList) {
  StreamController<QList<AtkBook>> books{StreamControllerOptions{.broadcast = true}};
  open({}, [&books] { return books.stream(); });
  show();
  EXPECT_TRUE(shown("booksLoading"));
  EXPECT_FALSE(shown("booksEmpty"));

  books.addError(std::make_exception_ptr(std::runtime_error("the server is offline")));
  settle();
  EXPECT_TRUE(shown("booksFailed"));
  EXPECT_FALSE(shown("booksEmpty"));
  EXPECT_FALSE(shown("booksLoading"));

  books.add({purchaseBook()});
  settle();
  books.addError(std::make_exception_ptr(std::runtime_error("the server is offline")));
  settle();
  EXPECT_FALSE(shown("booksFailed"));
  EXPECT_EQ(rows().size(), 1);
}

// The rows arrive after the page is shown, at once and later: each stands
// whole inside the table, which grows with them.
TEST_F(BooksScreenTest, RowsThatArriveAfterTheScreenShowsAreShownWhole) {
  StreamController<QList<AtkBook>> books{StreamControllerOptions{.broadcast = true}};
  open({}, [&books] { return books.stream(); });
  show();
  QList<AtkBook> listed{purchaseBook()};
  for (const QString& period : {QStringLiteral("2025-04"), QStringLiteral("2025-05")}) {
    books.add(listed);
    settle();
    ASSERT_EQ(rows().size(), listed.size());
    for (QWidget* row : rows()) {
      ASSERT_GT(row->height(), 0);
      EXPECT_EQ(row->visibleRegion().boundingRect().height(), row->height()) << "row at " << row->y();
    }
    AtkBook next = purchaseBook();
    next.id = AtkBook::idFor("a", BookKind::purchases, period);
    next.period = period;
    listed << next;
  }
}

TEST_F(BooksScreenTest, AFailedDeletionIsToldAndTheBookStays) {
  open();
  waitFor(stored->upsert(purchaseBook()));
  show();
  ASSERT_EQ(rows().size(), 1);
  stored->failing = true;
  screen->findChild<QToolButton*>("bookDelete")->click();
  settle();
  ASSERT_FALSE(snackBars().isEmpty());
  EXPECT_EQ(snackBars().last(), "The book could not be deleted. the server is offline");
  EXPECT_EQ(books().size(), 1);
  EXPECT_EQ(rows().size(), 1);

  stored->failing = false;
  rows().first()->findChild<QToolButton*>("bookDelete")->click();
  settle();
  EXPECT_TRUE(books().isEmpty());
  EXPECT_TRUE(shown("booksEmpty"));
}

TEST_F(BooksScreenTest, DownloadTellsSavedFailedAndNothingOnCancel) {
  open();
  waitFor(stored->upsert(purchaseBook()));
  show();
  auto* download = screen->findChild<QToolButton*>("bookDownload");
  ASSERT_NE(download, nullptr);

  savePath = std::nullopt;  // the user cancels
  download->click();
  settle();
  EXPECT_TRUE(snackBars().isEmpty());

  QTemporaryDir folder;
  savePath = folder.filePath("missing/book.xlsx");
  download->click();
  settle();
  ASSERT_FALSE(snackBars().isEmpty());
  EXPECT_TRUE(snackBars().last().startsWith("The file could not be saved. ")) << snackBars().last().toStdString();

  savePath = folder.filePath("book.xlsx");
  download->click();
  settle();
  EXPECT_TRUE(snackBars().contains("Downloaded Libri-i-Blerjes-Nova_Trade_SH_P_K_-2025-03.xlsx"))
      << snackBars().join(" | ").toStdString();
}

// The list holds the books without their rows; a download reads the one
// book whole by its id, and a failed read is the download's failure with
// nothing saved.
TEST_F(BooksScreenTest, TheListHoldsNoRowsAndADownloadReadsTheBookById) {
  open();
  waitFor(stored->upsert(purchaseBook()));
  show();
  const QList<AtkBook>* listed = container->read(firmBooksProvider).valueOrNull();
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->size(), 1);
  EXPECT_TRUE(listed->front().rows.isEmpty());
  EXPECT_EQ(listed->front().rowsCount, 1);
  ASSERT_EQ(rows().size(), 1);
  auto* download = rows().first()->findChild<QToolButton*>("bookDownload");

  QTemporaryDir folder;
  savePath = folder.filePath("book.xlsx");
  stored->failingReads = true;
  download->click();
  settle();
  ASSERT_FALSE(snackBars().isEmpty());
  EXPECT_EQ(snackBars().last(), "The file could not be saved. the connection was lost");
  EXPECT_FALSE(QFile::exists(*savePath));

  stored->failingReads = false;
  download->click();
  settle();
  EXPECT_EQ(stored->bookReads, QStringList({purchaseBook().id, purchaseBook().id}));
  QFile saved(*savePath);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QList<XlsxRows> opened = readXlsxSheets(saved.readAll());
  ASSERT_EQ(opened.size(), 1);
  ASSERT_EQ(opened[0].size(), 2);
  EXPECT_EQ(opened[0][0].value(0), "Nr.");
  EXPECT_EQ(opened[0][1].mid(0, 2), QStringList({"1", "01.03.2025"}));
}

// On a phone-sized page and on a wide one every text of a book's row shows
// whole and in view: the period, the rows and how and when the book was
// produced (not cut short, nor scrolled sideways out of sight).
TEST_F(BooksScreenTest, EveryTextOfABooksRowShowsWholeOnANarrowPageAndAWideOne) {
  open();
  AtkBook sales = purchaseBook();
  sales.id = AtkBook::idFor("a", BookKind::sales, "2025-11");
  sales.kind = BookKind::sales;
  sales.period = "2025-11";
  sales.rowsCount = 12;
  sales.total = 30570.45;
  sales.source = "upload";
  waitFor(stored->upsert(purchaseBook()));
  waitFor(stored->upsert(sales));
  show();
  for (const int width : {420, 760, 1280}) {
    SCOPED_TRACE(width);
    screen->resize(width, 800);
    settle();
    ASSERT_EQ(rows().size(), 2);
    for (QWidget* row : rows()) {
      const int rowLeft = row->mapTo(screen, QPoint(0, 0)).x();
      EXPECT_GE(rowLeft, 0);
      EXPECT_LE(rowLeft + row->width(), width);
      for (QLabel* label : row->findChildren<QLabel*>()) {
        if (!label->isVisible()) continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        const int left = label->mapTo(row, QPoint(0, 0)).x();
        EXPECT_LE(left + label->width(), row->width()) << label->text().toStdString();
      }
    }
    const QStringList produced = [&] {
      QStringList texts;
      for (QWidget* row : rows()) texts << row->findChild<QLabel*>("bookProduced")->text();
      return texts;
    }();
    EXPECT_TRUE(produced.contains("02.04.2025 · uploaded")) << produced.join(" | ").toStdString();
  }
}

}  // namespace
}  // namespace vt::test
