/*
 * Drives the PDF share window as a user would, with clicks on its buttons, and tests printing to a
 * file directly. The fixture replaces the save chooser and the printer through provider overrides,
 * records what they are given and can make either fail. A PdfShareScope ties its container to
 * sharePdf and has to be alive when a document is shared. The window is then looked up by object
 * name among the application's top-level widgets, after the events have been drained.
 */
#include "ui/pdf_share.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/state.h"
#include "ui/file_choosers.h"

namespace vt {
namespace {

// Builds a real PDF in memory. The writer starts with a page already open, so newPage comes only
// between pages: two pages take one call.
QByteArray pdfOfPages(int pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  QPainter painter(&writer);
  for (int page = 0; page < pages; ++page) {
    if (page > 0) writer.newPage();
    painter.drawText(100, 100, QStringLiteral("Page %1").arg(page + 1));
  }
  // Ending the painter finishes the document; bytes copied out before this would be an incomplete
  // PDF.
  painter.end();
  return bytes;
}

// Reads the PDF back with Qt's own parser. The buffer is declared before the document, so it
// outlives the document that reads from it.
int pageCountOf(const QByteArray& pdf) {
  QByteArray bytes = pdf;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QPdfDocument document;
  document.load(&buffer);
  return document.pageCount();
}

// Skips hidden windows, because a closed one can still be listed among the top-level widgets.
QWidget* shareWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QStringLiteral("pdfShareWindow") && widget->isVisible()) return widget;
  return nullptr;
}

// The window is top-level and not owned by a test's screen widget, so tests that open one close it
// here, before their fixture goes.
void closeShareWindows() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QStringLiteral("pdfShareWindow")) widget->close();
  drainEvents();
}

// The overrides capture this, so a fixture must stay where it was built. The container is the last
// member and is destroyed first, while the fields its callbacks use still exist.
struct ShareFixture {
  QTemporaryDir folder;
  QString chosen;  // the file the save chooser answers, relative to the folder
  QList<QByteArray> printed;
  bool printFails = false;
  ProviderContainer container{{
      appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
      saveFileChooserProvider.overrideWithValue(SaveFileChooser([this](QWidget*, const QString& fileName, DownloadKind) {
        chosen = fileName;
        // Answers a path in a subfolder that the fixture does not create, so saving fails until
        // the test makes the folder.
        return Future<std::optional<QString>>::value(folder.filePath(QStringLiteral("missing/") + fileName));
      })),
      pdfPrinterProvider.overrideWithValue(PdfPrinter([this](QWidget*, const QByteArray& pdf, const QString&) {
        // Read at each call, so a test can switch from a working to a failing printer while the
        // window is open.
        if (printFails) return Future<bool>::error(std::make_exception_ptr(std::runtime_error("no printer")));
        printed.append(pdf);
        return Future<bool>::value(true);
      })),
  }};
};

TEST(PdfShare, ThePreviewShowsThePagesAndSavesAndPrintsTheSameBytesAndAFailureKeepsItOpen) {
  ShareFixture fixture;
  PdfShareScope scope(fixture.container);
  const QByteArray pdf = pdfOfPages(2);
  QWidget screen;
  // The slash in the name cannot stand in a file name; the chooser is offered t_Bilanci_2024.pdf.
  sharePdf(&screen, pdf, QStringLiteral("t_Bilanci/2024"));
  drainEvents();
  QWidget* window = shareWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("pdfSharePages"))->text(), QStringLiteral("2 pages"));

  // The chooser points into a folder that does not exist: the failure shows
  // and the window stays.
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pdfShareSave")), Qt::LeftButton);
  drainEvents();
  EXPECT_EQ(fixture.chosen, QStringLiteral("t_Bilanci_2024.pdf"));
  auto* message = window->findChild<QLabel*>(QStringLiteral("pdfShareMessage"));
  EXPECT_FALSE(message->isHidden());
  EXPECT_TRUE(message->text().startsWith(QStringLiteral("The file could not be saved.")));
  EXPECT_EQ(shareWindow(), window);

  // With the folder in place, the same button in the same window now succeeds, which shows that a
  // failed save can be tried again.
  ASSERT_TRUE(QDir(fixture.folder.path()).mkdir(QStringLiteral("missing")));
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pdfShareSave")), Qt::LeftButton);
  drainEvents();
  QFile saved(fixture.folder.filePath(QStringLiteral("missing/t_Bilanci_2024.pdf")));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), pdf);

  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pdfSharePrint")), Qt::LeftButton);
  drainEvents();
  // One entry, equal to the input: the failed and the successful save printed nothing, and the
  // bytes were handed on unchanged.
  EXPECT_EQ(fixture.printed, QList<QByteArray>{pdf});
  fixture.printFails = true;
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pdfSharePrint")), Qt::LeftButton);
  drainEvents();
  // The message is a fixed sentence followed by the text of the exception that the printer's
  // future carried.
  EXPECT_EQ(message->text(), QStringLiteral("The document could not be printed. no printer"));
  EXPECT_EQ(shareWindow(), window);
  closeShareWindows();
}

TEST(PdfShare, BytesThatAreNoPdfSayItInTheWindowAndPrintNothing) {
  ShareFixture fixture;
  PdfShareScope scope(fixture.container);
  QWidget screen;
  sharePdf(&screen, QByteArray("not a pdf"), QStringLiteral("x"));
  drainEvents();
  QWidget* window = shareWindow();
  ASSERT_NE(window, nullptr);
  auto* message = window->findChild<QLabel*>(QStringLiteral("pdfShareMessage"));
  EXPECT_FALSE(message->isHidden());
  EXPECT_EQ(message->text(), QStringLiteral("The document cannot be shown."));
  closeShareWindows();

  QTemporaryDir folder;
  QPrinter printer(QPrinter::HighResolution);
  // Printing to a PDF file needs no printer on the machine that runs the tests.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder.filePath(QStringLiteral("out.pdf")));
  // Called directly, printPdf reports unreadable bytes by throwing, where the window shows a
  // message instead.
  EXPECT_THROW(printPdf(QByteArray("not a pdf"), printer), std::runtime_error);
}

TEST(PdfShare, PrintingPutsEveryPageOnThePrinter) {
  QTemporaryDir folder;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder.filePath(QStringLiteral("out.pdf")));
  printPdf(pdfOfPages(3), printer);
  QFile out(folder.filePath(QStringLiteral("out.pdf")));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  // The output is parsed again after printPdf returns, so a page that was skipped or added shows
  // up in the count.
  EXPECT_EQ(pageCountOf(out.readAll()), 3);
}

TEST(PdfShare, WithoutAScopeNothingIsShown) {
  QWidget screen;
  sharePdf(&screen, pdfOfPages(1), QStringLiteral("x"));
  drainEvents();
  // This also relies on the earlier tests having closed their windows, since the search covers the
  // whole application.
  EXPECT_EQ(shareWindow(), nullptr);
}

}  // namespace
}  // namespace vt
