/*
 * Feeds readTable generated CSV files to check how it refuses oversized input and how it reports
 * progress. Each oversized file must raise the error for its own limit, and the memory helpers
 * compare the process's peak before and after that read. The last test counts bytes through a
 * progress object shared with the reader, then stops a read through the same kind of object.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <QFile>
#include <functional>

#include "platform/tables/imported_table.h"
#include "platform/utils/xlsx.h"

namespace vt {
namespace {

// The process's peak resident memory in MiB since the last reset.
qint64 peakMiB() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    // The kernel gives the figure in kB after padding, so a line ending in "204800 kB" becomes
    // 200.
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
  }
  return 0;
}

// How far the peak memory rose while `read` ran, from what was in use.
qint64 peakRiseMiB(const std::function<void()>& read) {
  malloc_trim(0);
  QFile clear("/proc/self/clear_refs");
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  const qint64 before = peakMiB();
  read();
  return peakMiB() - before;
}

TEST(CsvLimits, AFileBeyondALimitIsRefusedNamingItWithinBoundedMemory) {
  // Each file breaks one limit and stays under those checked before it: 100 rows of 30,000
  // separators make 30,001 cells each, about 3 million in all, in only 3 MB.
  const struct {
    const char* what;
    QByteArray file;
    XlsxLimitError::Limit limit;
    const char* message;
  } cases[] = {
      // 2.4 million rows in 200 MB: refused before a byte is decoded.
      {"a 200 MB file", QByteArray("Nr;Emri;Shuma\n") + QByteArray("123456;Artikulli 123456;1234,56;;;;;;;;;;;;\n").repeated(4'700'000),
       XlsxLimitError::Limit::fileBytes, "The file is larger than 64 MB"},
      {"short rows", QByteArray("1\n").repeated(300'000), XlsxLimitError::Limit::rows,
       "The file has more than 200000 rows"},
      {"wide rows", QByteArray(";").repeated(30'000).append('\n').repeated(100), XlsxLimitError::Limit::cells,
       "The file has more than 2000000 cells"},
  };
  for (const auto& c : cases) {
    const qint64 rise = peakRiseMiB([&] {
      try {
        readTable(c.file, "a.csv");
        ADD_FAILURE() << c.what << ": read without error";
      } catch (const XlsxLimitError& error) {
        EXPECT_EQ(error.limit(), c.limit) << c.what;
        EXPECT_STREQ(error.what(), c.message) << c.what;
      }
    });
    EXPECT_LT(rise, 200) << c.what;
  }
}

TEST(CsvLimits, ReportsProgressAndStopsWhenAsked) {
  const QByteArray file = QByteArray("Nr;Emri\n") + QByteArray("1;Drita\n").repeated(100'000);
  XlsxReadProgress progress;
  EXPECT_EQ(readTable(file, "a.csv", 0, &progress).rows.size(), 100'000);
  EXPECT_EQ(progress.inflated.load(), file.size());
  EXPECT_EQ(progress.expected.load(), file.size());

  XlsxReadProgress stopped;
  // Set before the read begins, so the call must throw instead of returning a partial table.
  stopped.stop = true;
  EXPECT_THROW(readTable(file, "a.csv", 0, &stopped), XlsxReadStopped);
}

}  // namespace
}  // namespace vt
