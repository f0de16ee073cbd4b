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

ImportedTable tableOf(const QList<QStringList>& rows) {
  ImportedTable table;
  bool first = true;
  for (const QStringList& row : rows) {
    if (isBlank(row)) continue;
    if (first) {
      table.headers = trimmed(row);
      first = false;
    } else {
      table.rows.append(row);
    }
  }
  return table;
}

// The separator of the first record, counted outside quoted parts (which,
// as readCsvRows reads them, open only at a cell's start).
QChar separatorOf(QStringView text) {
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
    } else {
      tab = tab || c == u'\t';
      atCellStart = c == u'\t' || c == u',';
    }
  }
  return tab ? QLatin1Char('\t') : QLatin1Char(',');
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
  for (const QStringList& row : rows) {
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
    }
  }
  out.append(std::move(current));
  return out;
}

TableReadError::TableReadError(int row)
    : std::runtime_error(QStringLiteral("The quote opened in row %1 is never closed").arg(row).toStdString()),
      row_(row) {}

QList<QStringList> readCsvRows(const QByteArray& bytes, const XlsxReadLimits& limits, XlsxReadProgress* progress) {
  if (bytes.size() > kCsvMaxBytes) throw XlsxLimitError(XlsxLimitError::Limit::fileBytes, kCsvMaxBytes);
  const QString text = decodeTableText(bytes);
  const QChar separator = separatorOf(text);

  QList<QStringList> rows;
  QStringList row;
  QString cell;
  bool quoted = false;
  bool atCellStart = true;
  int quoteRow = 0;
  qint64 cellsLeft = limits.cells;
  const auto endCell = [&] {
    if (--cellsLeft < 0) throw XlsxLimitError(XlsxLimitError::Limit::cells, limits.cells);
    dropProtectiveApostrophes(cell);
    row.append(std::exchange(cell, QString()));
    atCellStart = true;
  };
  const auto endRow = [&] {
    if (rows.size() >= limits.rows) throw XlsxLimitError(XlsxLimitError::Limit::rows, limits.rows);
    rows.append(std::exchange(row, QStringList()));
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
      quoted = true;
      atCellStart = false;
      quoteRow = static_cast<int>(rows.size()) + 1;
    } else if (c == separator) {
      endCell();
    } else if (c == u'\n' || c == u'\r') {
      if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
      endCell();
      endRow();
    } else {
      cell.append(c);
      atCellStart = false;
    }
  }
  if (quoted) throw TableReadError(quoteRow);
  if (!cell.isEmpty() || !row.isEmpty()) {
    endCell();
    endRow();
  }
  if (progress) progress->inflated = n;
  return rows;
}

ImportedTable readTable(const QByteArray& bytes, const QString& name, int sheet, XlsxReadProgress* progress) {
  if (name.toLower().endsWith(QLatin1String(".xlsx"))) {
    const QList<XlsxRows> sheets = readXlsxSheets(bytes, {}, progress);
    if (sheet < 0 || sheet >= sheets.size()) return ImportedTable::empty();
    return tableOf(sheets[sheet]);
  }
  return tableOf(readCsvRows(bytes, {}, progress));
}

}  // namespace vt
