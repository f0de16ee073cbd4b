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
  saved.close();

  // A sheet the workbook cannot hold fails after the file was chosen; the
  // file there keeps what it held.
  const XlsxSheet tooLong{.name = "S", .rows = {{QString(kXlsxMaxCellText + 1, u'x')}}};
  EXPECT_THROW(waitFor(downloadXlsx(&screen, container, {tooLong}, QStringLiteral("libri"))), XlsxWriteError);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(readXlsxSheets(saved.readAll()), sheets);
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
