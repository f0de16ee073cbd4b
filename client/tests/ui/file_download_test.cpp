/*
 * Drives the download functions with the save dialog replaced by a chooser that answers at once,
 * with a path in a temporary folder or with none, then looks at what is on disk. Tables are
 * written either whole or from rows produced by a walk, and both ways must give the same content.
 * A failed write must leave an earlier file as it was, and a cancelled choice must leave no file.
 */
#include "ui/file_download.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/async/wait_for.h"
#include "ui/file_choosers.h"

namespace vt {
namespace {

TEST(FileDownload, AWorkbookIsStreamedIntoTheChosenFileAndOneThatFailsReplacesNothing) {
  QTemporaryDir folder;
  // The path is the suggested name inside the folder, so a second download as libri meets the file
  // of the first.
  ProviderContainer container({saveFileChooserProvider.overrideWithValue(SaveFileChooser(
      [&](QWidget*, const QString& fileName, DownloadKind) {
        return Future<std::optional<QString>>::value(folder.filePath(fileName));
      }))});
  QWidget screen;
  const ReportTable table{.title = "Libri",
                          .subtitle = {},
                          .columns = {{"Data", ColumnKind::date, {}}, {"Shuma", ColumnKind::money, {}}},
                          .rows = {{QDate(2024, 3, 5), 12.5}},
                          .totals = QVariantList{"Gjithsej", 12.5}};
  EXPECT_TRUE(waitFor(downloadTable(&screen, container, table, QStringLiteral("libri"), DownloadKind::xlsx)));
  QFile saved(folder.filePath("libri.xlsx"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QList<XlsxRows> sheets = readXlsxSheets(saved.readAll());
  ASSERT_EQ(sheets.size(), 1);
  EXPECT_EQ(sheets[0], (XlsxRows{{"Libri"}, {"Data", "Shuma"}, {"05.03.2024", "12.5"}, {"Gjithsej", "12.5"}}));
  // An open QFile cannot be opened again, so it is closed here for the second reading below.
  saved.close();

  // A row the workbook cannot hold fails the file halfway, after the file
  // was chosen; the file there keeps what it held.
  const auto tooLong = [](XlsxSheetSink& out) {
    out.beginSheet({.name = "S"});
    out.addRow({"fits"});
    // One character past the limit, after a row that fits, so the failure comes with writing under
    // way.
    out.addRow({QString(kXlsxMaxCellText + 1, u'x')});
  };
  EXPECT_THROW(waitFor(downloadXlsx(&screen, container, tooLong, QStringLiteral("libri"))), XlsxWriteError);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(readXlsxSheets(saved.readAll()), sheets);
}

TEST(FileDownload, RowsMadeAsTheyAreWrittenGiveTheFilesOfTheirTable) {
  QTemporaryDir folder;
  ProviderContainer container({saveFileChooserProvider.overrideWithValue(SaveFileChooser(
      [&](QWidget*, const QString& fileName, DownloadKind) {
        return Future<std::optional<QString>>::value(folder.filePath(fileName));
      }))});
  QWidget screen;
  ReportTable table{.title = "Libri",
                    .subtitle = "Drini",
                    .columns = {{"Data", ColumnKind::date, {}}, {"Përshkrimi", ColumnKind::text, {}},
                                {"Shuma", ColumnKind::money, {}}},
                    .rows = {},
                    .totals = QVariantList{"Gjithsej", QVariant(), 3000.0}};
  // Makes 5000 rows one at a time and keeps none. The text starts with an equals sign and contains
  // a semicolon, so both ways of writing must treat such cells alike.
  const ReportRowWalk walk = [](const std::function<void(const QVariantList&)>& row) {
    for (int i = 1; i <= 5000; ++i) row({QDate(2024, 3, 5).addDays(i % 30), QStringLiteral("=rresht; %1").arg(i), 1.5});
  };
  // Copied before the rows are added, so head has the title, columns and totals but no rows; its
  // rows come from walk alone.
  const ReportTable head = table;
  walk([&table](const QVariantList& row) { table.rows.append(row); });
  for (const DownloadKind kind : {DownloadKind::csv, DownloadKind::xlsx}) {
    SCOPED_TRACE(extensionOf(kind).toStdString());
    EXPECT_TRUE(waitFor(downloadTable(&screen, container, head, walk, QStringLiteral("rrjedhur"), kind)));
    EXPECT_TRUE(waitFor(downloadTable(&screen, container, table, QStringLiteral("mbajtur"), kind)));
    QFile streamed(folder.filePath("rrjedhur." + extensionOf(kind)));
    QFile held(folder.filePath("mbajtur." + extensionOf(kind)));
    ASSERT_TRUE(streamed.open(QIODevice::ReadOnly));
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    const QByteArray bytes = streamed.readAll();
    // CSV is compared byte for byte; workbooks are compared by the cells read back, so a
    // difference in packing alone does not matter.
    if (kind == DownloadKind::csv) {
      EXPECT_EQ(bytes, table.toCsv());
    } else {
      EXPECT_EQ(readXlsxSheets(bytes), readXlsxSheets(held.readAll()));
    }
  }
}

TEST(FileDownload, ACancelledSaveAnswersFalseAndWritesNothing) {
  QTemporaryDir folder;
  ProviderContainer container({saveFileChooserProvider.overrideWithValue(
      SaveFileChooser([](QWidget*, const QString&, DownloadKind) {
        return Future<std::optional<QString>>::value(std::nullopt);
      }))});
  QWidget screen;
  EXPECT_FALSE(waitFor(downloadFile(&screen, container, QByteArray("x"), DownloadKind::csv, QStringLiteral("a"))));
  EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

}  // namespace
}  // namespace vt
