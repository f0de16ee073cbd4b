/*
 * Feeds the workbook reader small archives that inflate to very large contents, and checks that it
 * stops at the expected limit with bounded memory. The archives are built in memory by archiveOf,
 * mostly through workbook, and peakRiseMiB measures a read by the peak that the Linux kernel keeps
 * for the process. That peak covers the whole process, so memory taken by another thread meanwhile
 * would count too. Further tests check that shared texts and shared parts are held once, and that
 * progress and a stop request work.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <QBuffer>
#include <QFile>
#include <functional>

#include "platform/utils/xlsx.h"
#include "platform/utils/xlsx_zip.h"

namespace vt {
namespace {

// A part written as a head, a unit repeated `times` and a tail: a few
// kilobytes of archive that inflate to as much as the test asks.
struct Part {
  QString name;
  QByteArray head;
  QByteArray unit;
  qint64 times = 0;
  QByteArray tail;
};

QByteArray archiveOf(const QList<Part>& parts) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ZipWriter zip(buffer);
  for (const Part& part : parts) {
    ZipPartWriter writer(zip, part.name, 1);
    writer.append(part.head);
    // Blocks of up to 64 KB save millions of single appends: a unit of 32 bytes gives 2048 per
    // block. An empty unit counts as one byte so that nothing divides by zero, and a unit longer
    // than 64 KB still gives 1.
    const qint64 perBlock = std::max<qint64>(1, 65536 / std::max<qsizetype>(1, part.unit.size()));
    const QByteArray block = part.unit.repeated(perBlock);
    qint64 left = part.times;
    for (; left >= perBlock; left -= perBlock) writer.append(block);
    // Writes what does not fill a block: of 5000 units at 2048 per block, two blocks take 4096 and
    // 904 are appended singly.
    for (; left > 0; --left) writer.append(part.unit);
    writer.append(part.tail);
    writer.finish();
  }
  zip.finish();
  return bytes;
}

// A workbook of `sheets` sheets that all name the one sheet part, and the
// shared strings when given.
QByteArray workbook(const Part& sheet, int sheets = 1, std::optional<Part> strings = std::nullopt) {
  QByteArray entries;
  QByteArray rels = "<Relationships>";
  for (int i = 1; i <= sheets; ++i) {
    // One arg call replaces every %1, so the third sheet is S3 with the id rId3. Its relationship
    // below points at the same sheet1.xml as all the others.
    entries += QStringLiteral(R"(<sheet name="S%1" sheetId="%1" r:id="rId%1"/>)").arg(i).toUtf8();
    rels += QStringLiteral(R"(<Relationship Id="rId%1" Target="worksheets/sheet1.xml"/>)").arg(i).toUtf8();
  }
  rels += "</Relationships>";
  QList<Part> parts{
      {"xl/workbook.xml",
       R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)" +
           entries + "</sheets></workbook>",
       {}, 0, {}},
      {"xl/_rels/workbook.xml.rels", rels, {}, 0, {}},
  };
  Part part = sheet;
  // Overwrites the name the caller gave, which is why rows can leave it empty.
  part.name = "xl/worksheets/sheet1.xml";
  parts.append(part);
  if (strings) {
    strings->name = "xl/sharedStrings.xml";
    parts.append(*strings);
  }
  return archiveOf(parts);
}

Part rows(const QByteArray& row, qint64 times) {
  return {{}, "<worksheet><sheetData>", row, times, "</sheetData></worksheet>"};
}

// The process's peak resident memory in MiB since the last reset.
qint64 peakMiB() {
  QFile status("/proc/self/status");
  // Without a readable status file, or without the line looked for, the result is 0, and the rise
  // computed from it is 0 as well.
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    // The value is in kB behind the six characters of the label: "VmHWM: 204800 kB" gives 200.
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
  }
  return 0;
}

// Hands freed memory back first, so that the peak starts from what is in use.
void resetPeak() {
  malloc_trim(0);
  QFile clear("/proc/self/clear_refs");
  // Writing 5 makes the kernel set the recorded peak back to the memory resident now.
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// How far the peak memory rose while `read` ran.
qint64 peakRiseMiB(const std::function<void()>& read) {
  resetPeak();
  // Taken after the reset, so an earlier, higher peak cannot hide the rise.
  const qint64 before = peakMiB();
  read();
  return peakMiB() - before;
}

TEST(XlsxBombs, FailWithTheLimitTheyReachAndBoundedMemory) {
  const QByteArray inlineRow = R"(<row><c t="inlineStr"><is><t>x</t></is></c></row>)";
  // One cell at XFD1 makes its row 16384 cells wide, so the rows of the second case pass 2000000
  // cells at the 123rd row, long before the limit on rows.
  const struct {
    const char* what;
    QByteArray file;
    XlsxLimitError::Limit limit;
    const char* message;
    // Empty braces keep the reader's default limits; only the last case lowers one, to 16 MB.
    XlsxReadLimits limits = {};
  } cases[] = {
      {"millions of rows", workbook(rows(inlineRow, 2'000'000)), XlsxLimitError::Limit::rows,
       "The file has more than 200000 rows"},
      {"rows as wide as a sheet", workbook(rows(R"(<row><c r="XFD1"><v>1</v></c></row>)", 1000)),
       XlsxLimitError::Limit::cells, "The file has more than 2000000 cells"},
      {"millions of shared strings",
       workbook(rows({}, 0), 1, Part{{}, "<sst>", "<si><t>x</t></si>", 2'000'000, "</sst>"}),
       XlsxLimitError::Limit::sharedStrings, "The file has more than 1000000 shared texts"},
      {"long shared strings",
       workbook(rows({}, 0), 1,
                Part{{}, "<sst>", "<si><t>" + QByteArray(1'000'000, 'a') + "</t></si>", 100, "</sst>"}),
       XlsxLimitError::Limit::sharedStringBytes, "The file's shared texts take more than 64 MB"},
      {"cells of long inline texts",
       workbook(rows(R"(<row><c t="inlineStr"><is><t>)" + QByteArray(1'000'000, 'a') + "</t></is></c></row>", 150)),
       XlsxLimitError::Limit::textBytes, "The file holds more than 128 MB of text"},
      {"millions of sheets",
       archiveOf({{"xl/workbook.xml",
                   R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)",
                   R"(<sheet name="S" r:id="rId1"/>)", 5'000'000, "</sheets></workbook>"}}),
       XlsxLimitError::Limit::textBytes, "The file holds more than 128 MB of text"},
      {"one endless value", workbook(Part{{}, "<worksheet><sheetData><row><c><v>", "1", 20'000'000, "</v></c>"}),
       XlsxLimitError::Limit::textRun, "The file holds a text or tag longer than 4 MB"},
      {"a part of filler", workbook(rows("<x/>", 10'000'000)), XlsxLimitError::Limit::inflatedBytes,
       "The file unpacks to more than 16 MB", XlsxReadLimits{.inflatedBytes = qint64(16) << 20}},
  };
  for (const auto& c : cases) {
    // The archive has to stay below 1 MiB, or the case no longer shows a small file growing large.
    EXPECT_LT(c.file.size(), 1 << 20) << c.what;
    const qint64 rise = peakRiseMiB([&] {
      try {
        readXlsxSheets(c.file, c.limits);
        ADD_FAILURE() << c.what << ": read without error";
      } catch (const XlsxLimitError& error) {
        EXPECT_EQ(error.limit(), c.limit) << c.what;
        EXPECT_STREQ(error.what(), c.message) << c.what;
      }
    });
    EXPECT_LT(rise, 200) << c.what;
  }
}

TEST(XlsxBombs, ACellShowingASharedTextSharesItsOneCopy) {
  // One shared text of 62 MB (as UTF-16) behind a blank, in runs short
  // enough for the XML reader, and 200 cells showing it.
  const QByteArray run = QByteArray(3'875'000, 'a');
  // Eight runs of 3875000 letters make 31000000 characters, 62 MB at two bytes each, while every
  // single run stays below the 4 MB allowed for one text.
  const QByteArray text = "<si><t xml:space=\"preserve\"> </t>" + ("<r><t>" + run + "</t></r>").repeated(8) + "</si>";
  const QByteArray file =
      workbook(Part{{}, "<worksheet><sheetData><row>", R"(<c t="s"><v>0</v></c>)", 200, "</row></sheetData></worksheet>"},
               1, Part{{}, "<sst>", text, 1, "</sst>"});
  EXPECT_LT(file.size(), 200 << 10);
  QList<XlsxRows> sheets;
  const qint64 rise = peakRiseMiB([&] { sheets = readXlsxSheets(file); });
  // ASSERT ends the test on a mismatch, so the indexing below cannot run past a list.
  ASSERT_EQ(sheets.size(), 1);
  ASSERT_EQ(sheets[0].size(), 1);
  const QStringList& cells = sheets[0][0];
  ASSERT_EQ(cells.size(), 200);
  EXPECT_EQ(cells[0].size(), 31'000'000) << "trimmed";
  EXPECT_EQ(cells[0].front(), u'a');
  // The addresses are compared, not the contents: 200 separate copies would be equal too, but
  // would take about 12 GB.
  for (const QString& cell : cells) EXPECT_EQ(cell.constData(), cells[0].constData());
  EXPECT_LT(rise, 200);
}

TEST(XlsxBombs, APartNamedByManySheetsIsReadOnce) {
  // Eight sheets of 150000 rows would make 1.2 million rows if the part were read for each of
  // them.
  const QByteArray file = workbook(rows(R"(<row><c t="inlineStr"><is><t>x</t></is></c></row>)", 150'000), 8);
  QList<XlsxRows> sheets;
  const qint64 rise = peakRiseMiB([&] { sheets = readXlsxSheets(file); });
  ASSERT_EQ(sheets.size(), 8);
  EXPECT_EQ(sheets[0].size(), 150'000);
  for (const XlsxRows& sheet : sheets) EXPECT_EQ(sheet, sheets[0]);
  EXPECT_LT(rise, 100);
}

TEST(XlsxBombs, ReportsProgressAndStopsWhenAsked) {
  const QByteArray file = workbook(rows(R"(<row><c><v>1</v></c></row>)", 1000));
  XlsxReadProgress progress;
  EXPECT_EQ(readXlsxSheets(file, {}, &progress).at(0).size(), 1000);
  // One row is 26 bytes of XML, so 1000 rows make 26000, and the tags around them and the other
  // parts come on top.
  EXPECT_GT(progress.inflated.load(), 26'000);
  EXPECT_EQ(progress.inflated.load(), progress.expected.load());

  XlsxReadProgress stopped;
  // Set before the read begins, so this shows that the request is noticed, not how soon.
  stopped.stop = true;
  EXPECT_THROW(readXlsxSheets(file, {}, &stopped), XlsxReadStopped);
}

}  // namespace
}  // namespace vt
