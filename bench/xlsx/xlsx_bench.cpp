// Writes a table of 10 columns (five text columns, five number columns) at
// 100,000 and 1,000,000 rows: XlsxWriter fed row by row as the rows are
// produced; a whole table of variants through buildXlsx into bytes, then
// the file, and through writeXlsx straight into the file; a report table
// (what the screens export) as its sheet copied into bytes, then the file,
// and through ReportTable::writeXlsx straight into the file; and
// libxlsxwriter in its constant-memory mode, fed row by row; and, for the
// exports of a report table held as a screen holds it, ReportTable's XLSX
// and CSV against XlsxWriter fed the same held rows, by the memory each
// takes beyond the table ("rise": the high-water mark once the table is
// made, less the resident size then). Every run is a child process of its
// own, so that its peak memory (VmHWM) is its own; the runs of one round
// alternate between writers and sizes, and the figures are medians over
// the rounds.
//
//   xlsx_bench [rounds] [rows ...]

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_measure.h"
#include "platform/tables/report_table.h"
#include "platform/utils/xlsx.h"
namespace {

using vt::bench::median;
using vt::bench::secondsSince;

constexpr int kColumns = 10;

// Cell (row, column) of the table: even columns are texts (a unique document
// number, a partner, an item, a date, a status), odd columns numbers (a whole
// quantity and four amounts).
bool isText(int column) { return column % 2 == 0; }

std::string textAt(int row, int column) {
  static const char* const statuses[] = {"Paguar", "E papaguar", "Pjesërisht", "Anuluar"};
  char text[64];
  switch (column) {
    case 0:
      std::snprintf(text, sizeof text, "FAT-2024-%06d", row + 1);
      break;
    case 2:
      std::snprintf(text, sizeof text, "Partneri %03d sh.p.k.", row * 7 % 400);
      break;
    case 4:
      std::snprintf(text, sizeof text, "Artikulli %02d – përshkrim", row * 13 % 60);
      break;
    case 6:
      std::snprintf(text, sizeof text, "%02d.%02d.2024", row % 28 + 1, row / 28 % 12 + 1);
      break;
    default:
      return statuses[row % 4];
  }
  return text;
}

double numberAt(int row, int column) {
  const double price = (row * 37 % 10000) / 100.0;
  const int quantity = row % 50 + 1;
  switch (column) {
    case 1:
      return quantity;
    case 3:
      return price;
    case 5:
      return price * quantity;
    case 7:
      return price * quantity * 0.18;
    default:
      return price * quantity * 1.18;
  }
}

QVariantList header() {
  QVariantList cells;
  for (int c = 0; c < kColumns; ++c) cells.append(QStringLiteral("Column %1").arg(c + 1));
  return cells;
}

QVariantList rowAt(int r) {
  QVariantList row;
  row.reserve(kColumns);
  for (int c = 0; c < kColumns; ++c) {
    if (isText(c)) {
      row.append(QString::fromStdString(textAt(r, c)));
    } else if (c == 1) {
      row.append(static_cast<int>(numberAt(r, c)));
    } else {
      row.append(numberAt(r, c));
    }
  }
  return row;
}

const vt::XlsxSheet kLayout{"Bench", {}, 1, {}, {{1, 16.0}, {3, 24.0}}};

void writeStreamed(int rows, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) std::exit(2);
  vt::XlsxWriter writer(file);
  writer.beginSheet(kLayout);
  writer.addRow(header());
  for (int r = 0; r < rows; ++r) writer.addRow(rowAt(r));
  writer.finish();
}

void writeWholeTable(int rows, const QString& path) {
  vt::XlsxSheet sheet = kLayout;
  sheet.rows.reserve(rows + 1);
  sheet.rows.append(header());
  for (int r = 0; r < rows; ++r) sheet.rows.append(rowAt(r));
  const QByteArray bytes = vt::buildXlsx({sheet});
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::exit(2);
}

void writeWholeTableToFile(int rows, const QString& path) {
  vt::XlsxSheet sheet = kLayout;
  sheet.rows.reserve(rows + 1);
  sheet.rows.append(header());
  for (int r = 0; r < rows; ++r) sheet.rows.append(rowAt(r));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) std::exit(2);
  vt::writeXlsx(file, {sheet});
}

vt::ReportTable reportOf(int rows) {
  vt::ReportTable table;
  table.title = QStringLiteral("Bench");
  for (int c = 0; c < kColumns; ++c)
    table.columns.append({QStringLiteral("Column %1").arg(c + 1), isText(c) ? vt::ColumnKind::text : vt::ColumnKind::money, {}});
  table.rows.reserve(rows);
  for (int r = 0; r < rows; ++r) table.rows.append(rowAt(r));
  return table;
}

void writeReportAsBytes(int rows, const QString& path) {
  const vt::ReportTable table = reportOf(rows);
  const QByteArray bytes = vt::buildXlsx({table.toSheet()});
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::exit(2);
}

void writeReportToFile(int rows, const QString& path) {
  const vt::ReportTable table = reportOf(rows);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) std::exit(2);
  table.writeXlsx(file);
}

// The resident size in kB when the data a run holds before writing was
// made; the child's start when it holds none.
long heldKilobytes = 0;

long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// The data a run holds is made: what it takes from here on is its rise.
void holding() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  heldKilobytes = residentKilobytes();
}

void exportHeldReport(int rows, const QString& path) {
  const vt::ReportTable table = reportOf(rows);
  holding();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) std::exit(2);
  table.writeXlsx(file);
}

void exportHeldReportCsv(int rows, const QString& path) {
  const vt::ReportTable table = reportOf(rows);
  holding();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) std::exit(2);
  table.writeCsv(file);
}

void writerFedHeldRows(int rows, const QString& path) {
  const vt::ReportTable table = reportOf(rows);
  holding();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) std::exit(2);
  vt::XlsxWriter writer(file);
  writer.beginSheet(kLayout);
  writer.addRow(header());
  for (const QVariantList& row : table.rows) writer.addRow(row);
  writer.finish();
}

void writeLibxlsxwriter(int rows, const QString& path) {
  const QByteArray file = path.toLocal8Bit();
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(file.constData(), &options);
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, "Bench");
  lxw_format* headerFormat = workbook_add_format(workbook);
  format_set_bold(headerFormat);
  format_set_align(headerFormat, LXW_ALIGN_CENTER);
  format_set_align(headerFormat, LXW_ALIGN_VERTICAL_CENTER);
  format_set_text_wrap(headerFormat);
  lxw_format* numberFormat = workbook_add_format(workbook);
  format_set_num_format_index(numberFormat, 2);
  worksheet_set_column(worksheet, 0, 0, 16, nullptr);
  worksheet_set_column(worksheet, 2, 2, 24, nullptr);
  for (int c = 0; c < kColumns; ++c) {
    worksheet_write_string(worksheet, 0, static_cast<lxw_col_t>(c), ("Column " + std::to_string(c + 1)).c_str(),
                           headerFormat);
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const auto row = static_cast<lxw_row_t>(r + 1);
      const auto column = static_cast<lxw_col_t>(c);
      if (isText(c)) {
        worksheet_write_string(worksheet, row, column, textAt(r, c).c_str(), nullptr);
      } else {
        worksheet_write_number(worksheet, row, column, numberAt(r, c), numberFormat);
      }
    }
  }
  if (workbook_close(workbook) != LXW_NO_ERROR) std::exit(2);
}

// The process's peak resident memory so far in kB.
long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

struct Measured {
  double seconds = 0;
  long peakKilobytes = 0;
  long riseKilobytes = 0;
  long fileBytes = 0;
};

// Runs the writer in a child process, so that its peak memory is its own.
Measured inChild(const std::function<void()>& writer, const QString& path) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::exit(3);
  const pid_t pid = fork();
  if (pid < 0) std::exit(3);
  if (pid == 0) {
    close(pipeEnds[0]);
    heldKilobytes = residentKilobytes();
    const auto start = std::chrono::steady_clock::now();
    writer();
    const long peak = peakKilobytes();
    Measured measured{secondsSince(start), peak, peak - heldKilobytes, static_cast<long>(QFile(path).size())};
    const ssize_t written = write(pipeEnds[1], &measured, sizeof measured);
    _exit(written == sizeof measured ? 0 : 4);
  }
  close(pipeEnds[1]);
  Measured measured;
  const ssize_t got = read(pipeEnds[0], &measured, sizeof measured);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (got != sizeof measured || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "a writer failed\n");
    std::exit(1);
  }
  return measured;
}

struct Writer {
  const char* name;
  std::function<void(int, const QString&)> write;
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {100000, 1000000};
  QTemporaryDir folder;
  if (rounds <= 0 || !folder.isValid() || std::any_of(sizes.begin(), sizes.end(), [](int rows) { return rows <= 0; })) {
    return 2;
  }
  const std::vector<Writer> writers{{"XlsxWriter, row by row", writeStreamed},
                                    {"buildXlsx, whole table", writeWholeTable},
                                    {"writeXlsx, whole table", writeWholeTableToFile},
                                    {"report, sheet copy + bytes", writeReportAsBytes},
                                    {"report, writeXlsx to file", writeReportToFile},
                                    {"held report, XLSX export", exportHeldReport},
                                    {"held report, CSV export", exportHeldReportCsv},
                                    {"held rows, XlsxWriter", writerFedHeldRows},
                                    {"libxlsxwriter const. mem.", writeLibxlsxwriter}};
  const QString path = folder.filePath("bench.xlsx");

  const Measured idle = inChild([] {}, path);
  // results[size][writer][round]
  std::vector<std::vector<std::vector<Measured>>> results(sizes.size(),
                                                          std::vector<std::vector<Measured>>(writers.size()));
  for (int round = 0; round < rounds; ++round) {
    for (size_t s = 0; s < sizes.size(); ++s) {
      for (size_t w = 0; w < writers.size(); ++w) {
        const size_t pick = (w + static_cast<size_t>(round)) % writers.size();  // vary who goes first
        results[s][pick].push_back(inChild([&] { writers[pick].write(sizes[s], path); }, path));
      }
    }
  }

  std::printf("10 columns (5 text, 5 number), %d rounds, medians; time includes producing the rows\n", rounds);
  std::printf("%9s  %-27s %9s %9s %12s %9s %9s\n", "rows", "writer", "s", "vs lib", "peak MB", "rise MB", "file MB");
  for (size_t s = 0; s < sizes.size(); ++s) {
    std::vector<double> reference;
    for (const Measured& m : results[s].back()) reference.push_back(m.seconds);
    for (size_t w = 0; w < writers.size(); ++w) {
      std::vector<double> seconds, peaks, rises;
      for (const Measured& m : results[s][w]) {
        seconds.push_back(m.seconds);
        peaks.push_back(static_cast<double>(m.peakKilobytes));
        rises.push_back(static_cast<double>(m.riseKilobytes));
      }
      std::printf("%9d  %-27s %9.3f %9.2f %12.1f %9.1f %9.2f\n", sizes[s], writers[w].name, median(seconds),
                  median(seconds) / median(reference), median(peaks) / 1024.0, median(rises) / 1024.0,
                  static_cast<double>(results[s][w].back().fileBytes) / 1e6);
    }
  }
  std::printf("peak of an idle child: %.1f MB (included in every figure)\n", idle.peakKilobytes / 1024.0);
  return 0;
}
