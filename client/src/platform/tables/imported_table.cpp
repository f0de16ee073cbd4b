#include "platform/tables/imported_table.h"

#include "platform/tables/table_text.h"
#include "platform/utils/xlsx.h"

namespace vt {
namespace {

bool isBlank(const QStringList& row) {
  for (const QString& cell : row)
    if (!cell.trimmed().isEmpty()) return false;
  return true;
}

QStringList trimmed(const QStringList& row) {
  QStringList out;
  out.reserve(row.size());
  for (const QString& cell : row) out.append(cell.trimmed());
  return out;
}

// The first non-blank row from `header` on as the headers and the
// non-blank rows below it, each with its line: its number in `lines`, or
// its place counting from 1 when there are none.
ImportedTable tableOf(const QList<QStringList>& rows, qsizetype header, const QList<int>& lines = {}) {
  ImportedTable table;
  bool first = true;
  for (qsizetype i = header; i < rows.size(); ++i) {
    const QStringList& row = rows[i];
    if (isBlank(row)) continue;
    if (first) {
      table.headers = trimmed(row);
      first = false;
    } else {
      table.rows.append(row);
      table.lines.append(i < lines.size() ? lines[i] : static_cast<int>(i) + 1);
    }
  }
  return table;
}

bool isFormulaStart(QChar c) {
  return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// Drops the apostrophe an export puts before each line of a text that a
// spreadsheet program would take for a formula, and before a cell that
// would read as a number ("'044 123 456").
void dropProtectiveApostrophes(QString& cell) {
  if (!cell.contains(u'\'')) return;
  bool numberLike = cell.size() > 1 && cell.front() == u'\'';
  bool digit = false;
  for (qsizetype i = 1; i < cell.size() && numberLike; ++i) {
    const QChar c = cell.at(i);
    digit = digit || c.isDigit();
    numberLike = c.isDigit() || QStringView(u" .,/()+-").contains(c);
  }
  if (numberLike && digit) {
    cell.remove(0, 1);
    return;
  }
  for (qsizetype i = 0; i + 1 < cell.size(); ++i) {
    const bool lineStart = i == 0 || cell[i - 1] == u'\n' || (cell[i - 1] == u'\r' && cell[i] != u'\n');
    if (lineStart && cell[i] == u'\'' && isFormulaStart(cell[i + 1])) cell.remove(i, 1);
  }
}

// Blanks before a quote do not keep it from opening a quoted part.
bool isBlankChar(QChar c) { return c == u' ' || c == u'\t'; }

struct CsvScan {
  QList<QStringList> rows;
  // A quoted part still open where the text ends, opened in this record
  // (1-based).
  int openQuoteRow = 0;
};

// The records of `text` under `separator`, as readCsvRows describes them.
// At most `maxRecords` records when above 0; a record that the end of the
// text cuts is kept only when `whole`.
// A full read (`limits` given) holds to their rows and cells and reports
// to `progress`, stopping when it asks.
CsvScan scanCsv(QStringView text, QChar separator, qsizetype maxRecords, bool whole, bool dropApostrophes,
                const XlsxReadLimits* limits = nullptr, XlsxReadProgress* progress = nullptr) {
  CsvScan scan;
  QStringList row;
  QString cell;
  bool quoted = false;
  bool atCellStart = true;
  int quoteRow = 0;
  qint64 cellsLeft = limits ? limits->cells : 0;
  const auto endCell = [&] {
    if (limits && --cellsLeft < 0) throw XlsxLimitError(XlsxLimitError::Limit::cells, limits->cells);
    if (dropApostrophes) dropProtectiveApostrophes(cell);
    row.append(std::exchange(cell, QString()));
    atCellStart = true;
  };
  const auto endRow = [&] {
    if (limits && scan.rows.size() >= limits->rows) throw XlsxLimitError(XlsxLimitError::Limit::rows, limits->rows);
    scan.rows.append(std::exchange(row, QStringList()));
  };
  const qsizetype n = text.size();
  if (progress) progress->expected = n;
  constexpr qsizetype kProgressStep = 1 << 16;
  for (qsizetype i = 0; i < n; ++i) {
    if (progress && i % kProgressStep == 0) {
      if (progress->stop.load(std::memory_order_relaxed)) throw XlsxReadStopped();
      progress->inflated.store(i, std::memory_order_relaxed);
    }
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"') {
        if (i + 1 < n && text[i + 1] == u'"') {
          cell.append(c);
          ++i;
        } else {
          quoted = false;
        }
      } else {
        cell.append(c);
      }
    } else if (c == u'"' && atCellStart) {
      cell.clear();
      quoted = true;
      atCellStart = false;
      quoteRow = static_cast<int>(scan.rows.size()) + 1;
    } else if (c == separator) {
      endCell();
    } else if (c == u'\n' || c == u'\r') {
      if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
      endCell();
      endRow();
      if (maxRecords > 0 && scan.rows.size() >= maxRecords) return scan;
    } else {
      cell.append(c);
      atCellStart = atCellStart && isBlankChar(c);
    }
  }
  if (quoted) {
    scan.openQuoteRow = quoteRow;
    return scan;
  }
  if (whole && (!cell.isEmpty() || !row.isEmpty())) {
    endCell();
    endRow();
  }
  if (progress) progress->inflated = n;
  return scan;
}

// The separator of the first record alone, counted outside quoted parts.
QChar firstRecordSeparator(QStringView text) {
  bool quoted = false;
  bool atCellStart = true;
  bool tab = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"') {
        if (i + 1 < text.size() && text[i + 1] == u'"')
          ++i;
        else
          quoted = false;
      }
    } else if (c == u'"' && atCellStart) {
      quoted = true;
      atCellStart = false;
    } else if (c == u'\n' || c == u'\r') {
      break;
    } else if (c == u';') {
      return QLatin1Char(';');
    } else if (c == u'\t' || c == u',') {
      tab = tab || c == u'\t';
      atCellStart = true;
    } else {
      atCellStart = atCellStart && c == u' ';
    }
  }
  return tab ? QLatin1Char('\t') : QLatin1Char(',');
}

// A row fits under a header `width` cells wide when it has two cells at
// least and none filled beyond the header's (a row may leave out its last
// blank cells, or end in a separator).
bool fitsUnder(const QStringList& row, qsizetype width) {
  if (row.size() < 2) return false;
  for (qsizetype i = width; i < row.size(); ++i)
    if (!row[i].trimmed().isEmpty()) return false;
  return true;
}

qsizetype filledWidth(const QStringList& row) {
  qsizetype width = row.size();
  while (width > 0 && row[width - 1].trimmed().isEmpty()) --width;
  return width;
}

struct CsvLayout {
  QChar separator;
  // The header's record, counting blank ones; the records above it are
  // titles.
  qsizetype header = 0;
};

// The separator and header row under which the header and the rows below
// it line up: for each separator and each of the first records that fills
// two cells or more, the rows from it down that fit under it less those
// that do not. The best count wins, then the header nearer the top, then
// ";" before a tab before ",". Only the text's start is looked at; when no
// record fills two cells, the first record decides alone.
CsvLayout layoutOf(QStringView text) {
  constexpr qsizetype kSampleChars = qsizetype(1) << 20;
  constexpr qsizetype kSampleRecords = 200;
  constexpr qsizetype kHeaderCandidates = 10;
  const bool whole = text.size() <= kSampleChars;
  const QStringView sample = whole ? text : text.first(kSampleChars);
  std::optional<CsvLayout> best;
  qsizetype bestScore = 0;
  qsizetype bestHeader = 0;
  for (const QChar separator : {QChar(u';'), QChar(u'\t'), QChar(u',')}) {
    const QList<QStringList> records = scanCsv(sample, separator, kSampleRecords, whole, false).rows;
    QList<qsizetype> filled;
    for (qsizetype r = 0; r < records.size(); ++r)
      if (!isBlank(records[r])) filled.append(r);
    for (qsizetype h = 0; h < std::min(kHeaderCandidates, filled.size()); ++h) {
      const qsizetype width = filledWidth(records[filled[h]]);
      if (width < 2) continue;
      qsizetype score = 0;
      for (qsizetype r = h; r < filled.size(); ++r) score += fitsUnder(records[filled[r]], width) ? 1 : -1;
      if (!best || score > bestScore || (score == bestScore && h < bestHeader)) {
        best = CsvLayout{separator, filled[h]};
        bestScore = score;
        bestHeader = h;
      }
    }
  }
  return best ? *best : CsvLayout{firstRecordSeparator(sample), 0};
}

struct CsvRead {
  QList<QStringList> records;
  qsizetype header = 0;
};

// The records and where the table starts: at the header, or at the rows of
// two cells or more right above it (group headings over its columns), so
// that only title lines are left out.
CsvRead readCsv(const QByteArray& bytes, const XlsxReadLimits& limits, XlsxReadProgress* progress) {
  if (bytes.size() > kCsvMaxBytes) throw XlsxLimitError(XlsxLimitError::Limit::fileBytes, kCsvMaxBytes);
  const QString text = decodeTableText(bytes);
  const CsvLayout layout = layoutOf(text);
  CsvScan scan = scanCsv(text, layout.separator, 0, true, true, &limits, progress);
  if (scan.openQuoteRow > 0) throw TableReadError(scan.openQuoteRow);
  qsizetype start = layout.header;
  // Group headings stand right above the header: a blank line ends them,
  // and what stands above it is a title ("IBAN;XK05…").
  for (qsizetype r = start - 1; r >= 0 && r < scan.rows.size(); --r) {
    if (isBlank(scan.rows[r]) || filledWidth(scan.rows[r]) < 2) break;
    start = r;
  }
  return {std::move(scan.rows), start};
}

}  // namespace

const ImportedTable& ImportedTable::empty() {
  static const ImportedTable table;
  return table;
}

QString ImportedTable::fold(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text.toLower()) {
    switch (c.unicode()) {
      case u'ë':
        out.append(QLatin1Char('e'));
        continue;
      case u'ç':
      case u'č':
      case u'ć':
        out.append(QLatin1Char('c'));
        continue;
      case u'š':
        out.append(QLatin1Char('s'));
        continue;
      case u'ž':
        out.append(QLatin1Char('z'));
        continue;
      case u'đ':
        out.append(QLatin1String("dj"));
        continue;
      default:
        break;
    }
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'%') out.append(c);
  }
  return out;
}

std::optional<int> ImportedTable::column(const QStringList& aliases) const {
  QStringList folded;
  for (const QString& alias : aliases) {
    const QString f = fold(alias);
    if (!f.isEmpty()) folded.append(f);
  }
  for (int i = 0; i < headers.size(); ++i) {
    const QString header = fold(headers[i]);
    if (header.isEmpty()) continue;
    for (const QString& alias : folded) {
      if (header == alias || header.startsWith(alias) || (header.size() >= 4 && alias.startsWith(header))) return i;
    }
  }
  return std::nullopt;
}

QList<std::optional<int>> ImportedTable::columns(const QList<QStringList>& fields) const {
  QStringList folded;
  folded.reserve(headers.size());
  for (const QString& header : headers) folded.append(fold(header));
  QList<QStringList> aliases;
  for (const QStringList& field : fields) {
    QStringList foldedAliases;
    for (const QString& alias : field)
      if (const QString f = fold(alias); !f.isEmpty()) foldedAliases.append(f);
    aliases.append(foldedAliases);
  }
  QList<std::optional<int>> found(fields.size());
  QList<bool> taken(headers.size(), false);
  for (const bool exact : {true, false}) {
    for (qsizetype f = 0; f < fields.size(); ++f) {
      for (qsizetype i = 0; i < folded.size() && !found[f]; ++i) {
        const QString& header = folded[i];
        if (taken[i] || header.isEmpty()) continue;
        for (const QString& alias : aliases[f]) {
          if (exact ? header == alias
                    : header.startsWith(alias) || (header.size() >= 4 && alias.startsWith(header))) {
            found[f] = static_cast<int>(i);
            taken[i] = true;
            break;
          }
        }
      }
    }
  }
  return found;
}

QList<ImportedTable> ImportedTable::blocks() const {
  static const QStringList companyCaptions = [] {
    QStringList out;
    for (const char* caption :
         {"Emri i biznesit", "Emri tregtar", "Numri fiskal", "Nr. fiskal", "Numri TVSH", "Nr. TVSH", "NUI"})
      out.append(fold(QString::fromUtf8(caption)));
    return out;
  }();
  QList<ImportedTable> out;
  ImportedTable current{.headers = headers, .rows = {}};
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const QStringList& row = rows[i];
    bool repeatsHeader = false;
    for (const QString& cell : row) {
      if (companyCaptions.contains(fold(cell))) {
        repeatsHeader = true;
        break;
      }
    }
    if (repeatsHeader) {
      out.append(std::move(current));
      current = ImportedTable{.headers = trimmed(row), .rows = {}};
    } else {
      current.rows.append(row);
      if (!lines.isEmpty()) current.lines.append(lineOf(i));
    }
  }
  out.append(std::move(current));
  return out;
}

TableReadError::TableReadError(int row)
    : std::runtime_error(QStringLiteral("The quote opened in row %1 is never closed").arg(row).toStdString()),
      row_(row) {}

QList<QStringList> readCsvRows(const QByteArray& bytes, const XlsxReadLimits& limits, XlsxReadProgress* progress) {
  return readCsv(bytes, limits, progress).records;
}

ImportedTable readTable(const QByteArray& bytes, const QString& name, int sheet, XlsxReadProgress* progress) {
  if (name.toLower().endsWith(QLatin1String(".xlsx"))) {
    const QList<XlsxValueSheet> sheets = readXlsxValues(bytes, {}, progress);
    if (sheet < 0 || sheet >= sheets.size()) return ImportedTable::empty();
    return tableOf(sheets[sheet].rows, 0, sheets[sheet].rowNumbers);
  }
  const CsvRead csv = readCsv(bytes, {}, progress);
  return tableOf(csv.records, csv.header);
}

}  // namespace vt
