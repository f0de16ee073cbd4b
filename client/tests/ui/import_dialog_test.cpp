/*
 * Walks the import dialogs from explanation to result, clicking real buttons while the file
 * chooser is replaced by one that returns given bytes. The path is the explanation, the reading
 * and parsing of the file, a confirmation with a preview, then either the items handed back or,
 * with a write callback, row after row written under a progress dialog. A file that cannot be read
 * leaves the explanation open with a snack bar on the window; a file with nothing to import ends
 * with a snack bar and no result. Items here are plain names.
 */
#include "ui/import_dialog.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/utils/xlsx_zip.h"
#include "ui/file_choosers.h"
#include "ui/snack_bar.h"

namespace vt {
namespace {

// Returns null after two seconds without a visible window of that name; the cast relies on the
// name belonging to a dialog.
QDialog* shownDialog(const QString& name) {
  QDialog* found = nullptr;
  runEventsUntil([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == name && w->isVisible()) found = static_cast<QDialog*>(w);
    return found != nullptr;
  }, std::chrono::seconds(2));
  return found;
}

QStringList labelTexts(const QWidget* in, const QString& name) {
  QStringList texts;
  for (QLabel* label : in->findChildren<QLabel*>(name)) texts << label->text();
  return texts;
}

// Clicks once the button takes clicks: the dialog keeps its buttons off
// while a file is being read, a moment past the reading's snack bar.
void click(QWidget* in, const QString& button) {
  QPushButton* found = in->findChild<QPushButton*>(button);
  ASSERT_NE(found, nullptr) << button.toStdString();
  runEventsUntil([&] { return found->isEnabled(); }, std::chrono::seconds(10));
  ASSERT_TRUE(found->isEnabled()) << button.toStdString();
  QTest::mouseClick(found, Qt::LeftButton);
}

// One CSV of names, one a line; rows without a name are skipped.
QByteArray names(int count, int blanks = 0) {
  QByteArray csv = "Emri;Qyteti\n";
  for (int i = 1; i <= count; ++i) csv += "Klienti " + QByteArray::number(i) + ";Prishtinë\n";
  // Only the name is empty: the row has a city, so it is a real row that parse skips, not an empty
  // line.
  for (int i = 0; i < blanks; ++i) csv += ";Pejë\n";
  return csv;
}

class ImportDialogTest : public testing::Test {
 protected:
  // The file "chosen" in the open dialog is `file`.
  void open(QByteArray file, QString fileName = QStringLiteral("klientet.csv"),
            std::function<Future<void>(const QString&)> write = {}, QStringList onFile = {}) {
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        appL10nProvider.overrideWithValue(std::make_shared<const AppL10nEn>()),
        openFileChooserProvider.overrideWithValue(OpenFileChooser(
            [file, fileName](QWidget*, const QString&) {
              // Completes at once, so no file dialog appears; the name's ending still decides how
              // the bytes are read.
              return Future<std::optional<ChosenFile>>::value(ChosenFile{.name = fileName, .bytes = file});
            })),
    });
    window.resize(900, 700);
    window.show();
    result = showImportDialog<QString>(
        &window, *container,
        ImportRequest<QString>{
            .title = QStringLiteral("Import clients"),
            .explanation = QStringLiteral("One client a row."),
            .templateSheet = XlsxSheet{.name = "Klientet", .rows = {{"Emri", "Qyteti"}}},
            .templateFileName = QStringLiteral("klientet"),
            .parse =
                [onFile, known = this->known](const ImportedTable& table) {
                  // Without the column this is -1, and each row then falls through to skipped:
                  // that is how a file with other headers yields no items.
                  const int name = table.column({"emri"}).value_or(-1);
                  QList<QString> items;
                  int skipped = 0;
                  *known = 0;
                  for (const QStringList& row : table.rows) {
                    if (name >= 0 && name < row.size() && !row[name].trimmed().isEmpty()) {
                      if (!onFile.contains(row[name].trimmed())) {
                        items.append(row[name].trimmed());
                        continue;
                      }
                      // A row on file counts twice, here and in skipped: three names with Klienti
                      // 2 on file give two items, one known and one skipped. The shared pointer
                      // lets the onFile callback read this count after the parse.
                      ++*known;
                    }
                    ++skipped;
                  }
                  return std::pair(items, skipped);
                },
            .describe = [](const QString& item) { return item; },
            .write = std::move(write),
            .matchNote = onFile.isEmpty() ? QString() : QStringLiteral("Rows on file are left as they are."),
            .onFile = [known = this->known] { return *known; },
        });
  }

  // Snack bars are labels in the page's window, not in the dialogs, so they can still be read once
  // a dialog has closed.
  QStringList snackBars() const { return labelTexts(&window, QStringLiteral("snackBar")); }

  std::unique_ptr<ProviderContainer> container;
  // How many rows of the file parsed last name a client on file.
  std::shared_ptr<int> known = std::make_shared<int>(0);
  QWidget window;
  Future<std::optional<QList<QString>>> result;
};

TEST_F(ImportDialogTest, PreviewsEightItemsWithTheCountsAndImportsThemAll) {
  // Nine named rows and two without a name give nine items and two skipped; eight are previewed
  // and the ellipsis stands for the ninth.
  open(names(9, 2));
  QDialog* explanation = shownDialog(QStringLiteral("importExplanation"));
  ASSERT_NE(explanation, nullptr);
  click(explanation, QStringLiteral("importChooseFile"));

  QDialog* confirmation = shownDialog(QStringLiteral("importConfirmation"));
  ASSERT_NE(confirmation, nullptr);
  EXPECT_EQ(labelTexts(confirmation, QStringLiteral("importConfirmationTitle")),
            QStringList{"9 rows recognised, 2 skipped"});
  const QStringList preview = labelTexts(confirmation, QStringLiteral("importPreviewLine"));
  EXPECT_EQ(preview.size(), 8);
  EXPECT_EQ(preview.first(), "Klienti 1");
  EXPECT_EQ(labelTexts(confirmation, QStringLiteral("importPreviewMore")), QStringList{"…"});
  click(confirmation, QStringLiteral("importConfirm"));

  const std::optional<QList<QString>> items = waitFor(result);
  ASSERT_TRUE(items);
  // The limit of eight applies to the preview alone; all nine items come back.
  EXPECT_EQ(items->size(), 9);
  EXPECT_EQ(items->last(), "Klienti 9");
}

TEST_F(ImportDialogTest, ExactlyEightItemsShowNoEllipsisAndCancelImportsNothing) {
  open(names(8));
  click(shownDialog(QStringLiteral("importExplanation")), QStringLiteral("importChooseFile"));
  QDialog* confirmation = shownDialog(QStringLiteral("importConfirmation"));
  ASSERT_NE(confirmation, nullptr);
  EXPECT_EQ(labelTexts(confirmation, QStringLiteral("importPreviewLine")).size(), 8);
  EXPECT_TRUE(labelTexts(confirmation, QStringLiteral("importPreviewMore")).isEmpty());
  click(confirmation, QStringLiteral("importCancel"));
  EXPECT_EQ(waitFor(result), std::nullopt);
}

TEST_F(ImportDialogTest, AnUnreadableFileKeepsTheDialogOpenAndNamesTheError) {
  // The name ends in xlsx, so the bytes are read as a workbook and fail; under a csv name they
  // would be plain text.
  open("not a workbook", QStringLiteral("klientet.xlsx"));
  QDialog* explanation = shownDialog(QStringLiteral("importExplanation"));
  ASSERT_NE(explanation, nullptr);
  click(explanation, QStringLiteral("importChooseFile"));
  runEventsUntil([&] { return !snackBars().isEmpty(); }, std::chrono::seconds(2));
  ASSERT_EQ(snackBars().size(), 1);
  EXPECT_TRUE(snackBars().first().startsWith("The file could not be read. ")) << snackBars().first().toStdString();
  EXPECT_TRUE(explanation->isVisible());
  // The user can still choose another file, so the future must stay open until Cancel answers it.
  EXPECT_FALSE(result.isCompleted());
  click(explanation, QStringLiteral("importCancel"));
  EXPECT_EQ(waitFor(result), std::nullopt);
}

// A workbook of `rows` rows each reaching column XFD: a few kilobytes that
// stand for millions of cells.
QByteArray wideRows(int rows) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ZipWriter zip(buffer);
  // Three parts lead to the cells: the workbook names its sheet by rId1, the relationships turn
  // rId1 into a path, and the sheet holds the rows.
  const QList<std::pair<QString, QByteArray>> parts{
      {"xl/workbook.xml",
       R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
       R"(<sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/_rels/workbook.xml.rels",
       R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
      {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" +
                                       QByteArray(R"(<row><c r="XFD1"><v>1</v></c></row>)").repeated(rows) +
                                       "</sheetData></worksheet>"},
  };
  for (const auto& [name, text] : parts) {
    ZipPartWriter writer(zip, name);
    writer.append(text);
    // Each part is finished before the next begins, and the archive itself last, as its directory
    // lists them all.
    writer.finish();
  }
  zip.finish();
  return bytes;
}

TEST_F(ImportDialogTest, AFileBeyondTheLimitsOrWithAnOpenQuoteNamesWhyInTheUsersLanguage) {
  // 200 rows reaching column 16,384 make 3,276,800 cells, past the limit of 2,000,000. In the CSV
  // the header is row 1, so the quote before Prishtinë opens in row 2; each ë is spelled as its
  // two UTF-8 bytes.
  const struct {
    QByteArray file;
    QString name;
    QString message;
  } cases[] = {
      {wideRows(200), "klientet.xlsx", "The file could not be read. The file has more than 2,000,000 cells."},
      {"Emri;Qyteti\nA;\"Prishtin\xC3\xAB\nB;Pej\xC3\xAB\n", "klientet.csv",
       "The file could not be read. The quote opened in row 2 is never closed."},
  };
  for (const auto& c : cases) {
    open(c.file, c.name);
    QDialog* explanation = shownDialog(QStringLiteral("importExplanation"));
    ASSERT_NE(explanation, nullptr);
    click(explanation, QStringLiteral("importChooseFile"));
    runEventsUntil([&] { return !snackBars().isEmpty(); }, std::chrono::seconds(30));
    EXPECT_EQ(snackBars(), QStringList{c.message}) << c.name.toStdString();
    EXPECT_TRUE(explanation->isVisible());
    click(explanation, QStringLiteral("importCancel"));
    EXPECT_EQ(waitFor(result), std::nullopt);
    // The next round waits for a snack bar and compares the whole list, so an old message would
    // end its wait at once.
    hideSnackBars(&window);
  }
}

TEST_F(ImportDialogTest, NothingRecognisedEndsWithTheHint) {
  // There is no Emri column, so parse skips the row and counts none as on file; the message is
  // then the hint about headers.
  open("Adresa;Qyteti\nRr. 1;Pejë\n");
  click(shownDialog(QStringLiteral("importExplanation")), QStringLiteral("importChooseFile"));
  EXPECT_EQ(waitFor(result), std::nullopt);
  EXPECT_EQ(snackBars(), QStringList{"No rows recognised. Check the headers against the template."});
}

// Rows on file are left alone: the preview says so in the register's own
// words, and a file of nothing but such rows is told as that, not as a file
// whose headers went unrecognised.
TEST_F(ImportDialogTest, RowsAlreadyOnFileAreCountedAsLeftAlone) {
  const struct {
    int onFile;
    const char* told;
  } cases[] = {
      {1, "1 row is already on file and was left as it is; nothing to import."},
      {3, "3 rows are already on file and were left as they are; nothing to import."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.onFile);
    QStringList onFile;
    for (int i = 1; i <= c.onFile; ++i) onFile << QStringLiteral("Klienti %1").arg(i);
    // One blank row is added each time: skipped is one more than the rows on file, yet the message
    // counts only those on file.
    open(names(c.onFile, 1), QStringLiteral("klientet.csv"), {}, onFile);
    click(shownDialog(QStringLiteral("importExplanation")), QStringLiteral("importChooseFile"));
    EXPECT_EQ(waitFor(result), std::nullopt);
    EXPECT_EQ(snackBars(), QStringList{c.told});
    hideSnackBars(&window);
  }

  open(names(3), QStringLiteral("klientet.csv"), {}, {"Klienti 2"});
  click(shownDialog(QStringLiteral("importExplanation")), QStringLiteral("importChooseFile"));
  QDialog* confirmation = shownDialog(QStringLiteral("importConfirmation"));
  ASSERT_NE(confirmation, nullptr);
  EXPECT_EQ(labelTexts(confirmation, QStringLiteral("importConfirmationTitle")),
            QStringList{"2 rows recognised, 1 skipped"});
  EXPECT_EQ(labelTexts(confirmation, QStringLiteral("importMatchNote")),
            QStringList{"Rows on file are left as they are."});
  click(confirmation, QStringLiteral("importConfirm"));
  EXPECT_EQ(waitFor(result), (std::optional<QList<QString>>{{"Klienti 1", "Klienti 3"}}));
}

TEST_F(ImportDialogTest, StoppingAWriteOfManyRowsEndsBetweenTwoRows) {
  QStringList written;
  // Belongs to the row now being written; each write puts a new completer here, so the test
  // decides when a row ends.
  std::optional<Completer<void>> pending;
  open(names(5), QStringLiteral("klientet.csv"), [&](const QString& item) {
    pending.emplace();
    written << item;
    return pending->future();
  });
  click(shownDialog(QStringLiteral("importExplanation")), QStringLiteral("importChooseFile"));
  click(shownDialog(QStringLiteral("importConfirmation")), QStringLiteral("importConfirm"));
  QDialog* progress = shownDialog(QStringLiteral("importProgress"));
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(labelTexts(progress, QStringLiteral("importRowsRead")), QStringList{"Rows read: 5"});

  pending->complete();
  // Ending the first row starts the second, which replaces pending; completing again before that
  // would reach the finished first row.
  runEventsUntil([&] { return written.size() == 2; }, std::chrono::seconds(2));
  // One of the five rows has ended; the second is begun but not yet counted.
  EXPECT_EQ(labelTexts(progress, QStringLiteral("importRowsWritten")), QStringList{"Rows written: 1 of 5"});
  // Stopped while the second row is being written: that row ends, no third starts.
  click(progress, QStringLiteral("importStop"));
  // Stop does not cut off a write under way, so the second row still has to be completed before
  // the result comes.
  pending->complete();
  const std::optional<QList<QString>> items = waitFor(result);
  EXPECT_EQ(written, (QStringList{"Klienti 1", "Klienti 2"}));
  // The result holds the rows written, not the five confirmed.
  EXPECT_EQ(items, (std::optional<QList<QString>>{{"Klienti 1", "Klienti 2"}}));
}

}  // namespace
}  // namespace vt
