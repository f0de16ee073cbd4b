// Writes the same table of 100,000 rows x 10 columns (five text columns, five
// number columns) with buildXlsx and with libxlsxwriter in its default mode,
// each in a child process of its own, and prints wall time, peak memory and
// file size side by side.
//
//   xlsx_bench [rows] [repeats]

#include <sys/resource.h>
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
#include <functional>
#include <string>
#include <vector>

#include "platform/utils/xlsx.h"

namespace {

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

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Outcome {
  double prepareSeconds = 0;
  double writeSeconds = 0;
  long fileBytes = 0;
};

Outcome writeOurs(int rows, const QString& path) {
  auto start = std::chrono::steady_clock::now();
  vt::XlsxSheet sheet{"Bench", {}, 1, {}, {{1, 16.0}, {3, 24.0}}};
  sheet.rows.reserve(rows + 1);
  QVariantList header;
  for (int c = 0; c < kColumns; ++c) header.append(QStringLiteral("Column %1").arg(c + 1));
  sheet.rows.append(header);
  for (int r = 0; r < rows; ++r) {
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
    sheet.rows.append(std::move(row));
  }
  Outcome outcome;
  outcome.prepareSeconds = secondsSince(start);

  start = std::chrono::steady_clock::now();
  const QByteArray bytes = vt::buildXlsx({sheet});
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::exit(2);
  file.close();
  outcome.writeSeconds = secondsSince(start);
  outcome.fileBytes = static_cast<long>(bytes.size());
  return outcome;
}

Outcome writeLibxlsxwriter(int rows, const QString& path) {
  auto start = std::chrono::steady_clock::now();
  struct Cell {
    std::string text;
    double number = 0;
  };
  std::vector<Cell> cells(static_cast<size_t>(rows) * kColumns);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      Cell& cell = cells[static_cast<size_t>(r) * kColumns + c];
      if (isText(c)) {
        cell.text = textAt(r, c);
      } else {
        cell.number = numberAt(r, c);
      }
    }
  }
  Outcome outcome;
  outcome.prepareSeconds = secondsSince(start);

  start = std::chrono::steady_clock::now();
  const QByteArray file = path.toLocal8Bit();
  lxw_workbook* workbook = workbook_new(file.constData());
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
      const Cell& cell = cells[static_cast<size_t>(r) * kColumns + c];
      if (isText(c)) {
        worksheet_write_string(worksheet, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c), cell.text.c_str(),
                               nullptr);
      } else {
        worksheet_write_number(worksheet, static_cast<lxw_row_t>(r + 1), static_cast<lxw_col_t>(c), cell.number,
                               numberFormat);
      }
    }
  }
  if (workbook_close(workbook) != LXW_NO_ERROR) std::exit(2);
  outcome.writeSeconds = secondsSince(start);
  outcome.fileBytes = static_cast<long>(QFile(path).size());
  return outcome;
}

struct Measured {
  Outcome outcome;
  long peakKilobytes = 0;
};

// Runs the writer in a child process, so that its peak memory is its own.
Measured inChild(const std::function<Outcome()>& writer) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::exit(3);
  const pid_t pid = fork();
  if (pid < 0) std::exit(3);
  if (pid == 0) {
    close(pipeEnds[0]);
    const Outcome outcome = writer();
    const ssize_t written = write(pipeEnds[1], &outcome, sizeof outcome);
    _exit(written == sizeof outcome ? 0 : 4);
  }
  close(pipeEnds[1]);
  Measured measured;
  const ssize_t got = read(pipeEnds[0], &measured.outcome, sizeof measured.outcome);
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (got != sizeof measured.outcome || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "a writer failed\n");
    std::exit(1);
  }
  measured.peakKilobytes = usage.ru_maxrss;
  return measured;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 3;
  QTemporaryDir folder;
  if (rows <= 0 || repeats <= 0 || !folder.isValid()) return 2;
  const QString oursPath = folder.filePath("ours.xlsx");
  const QString referencePath = folder.filePath("libxlsxwriter.xlsx");

  const Measured idle = inChild([] { return Outcome{}; });
  std::vector<double> oursTimes, referenceTimes;
  Measured ours, reference;
  for (int i = 0; i < repeats; ++i) {
    ours = inChild([&] { return writeOurs(rows, oursPath); });
    reference = inChild([&] { return writeLibxlsxwriter(rows, referencePath); });
    oursTimes.push_back(ours.outcome.writeSeconds);
    referenceTimes.push_back(reference.outcome.writeSeconds);
  }

  std::printf("%d rows x %d columns (5 text, 5 number), %d runs each, alternating\n", rows, kColumns, repeats);
  std::printf("%-26s %10s %10s %10s %12s %10s\n", "writer", "best s", "median s", "input s", "peak RSS MB", "file MB");
  const auto line = [&](const char* name, const std::vector<double>& times, const Measured& last) {
    std::printf("%-26s %10.3f %10.3f %10.3f %12.1f %10.2f\n", name, *std::min_element(times.begin(), times.end()),
                median(times), last.outcome.prepareSeconds, last.peakKilobytes / 1024.0, last.outcome.fileBytes / 1e6);
  };
  line("buildXlsx", oursTimes, ours);
  line("libxlsxwriter (default)", referenceTimes, reference);
  std::printf("peak RSS of an idle child: %.1f MB (included in both figures)\n", idle.peakKilobytes / 1024.0);
  std::printf("time: writing the finished file from a prepared table; input s: preparing that table\n");
  return 0;
}
