#include "platform/tables/imported_table.h"

#include <QStringDecoder>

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

QChar separatorOf(QStringView text) {
  const qsizetype end = text.indexOf(QLatin1Char('\n'));
  const QStringView firstLine = end < 0 ? text : text.first(end);
  if (firstLine.contains(QLatin1Char(';'))) return QLatin1Char(';');
  if (firstLine.contains(QLatin1Char('\t'))) return QLatin1Char('\t');
  return QLatin1Char(',');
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

QList<QStringList> readCsvRows(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(bytes);
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  const QChar separator = separatorOf(text);

  QList<QStringList> rows;
  QStringList row;
  QString cell;
  bool quoted = false;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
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
    } else if (c == u'"') {
      quoted = true;
    } else if (c == separator) {
      row.append(std::exchange(cell, QString()));
    } else if (c == u'\n' || c == u'\r') {
      if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
      row.append(std::exchange(cell, QString()));
      rows.append(std::exchange(row, QStringList()));
    } else {
      cell.append(c);
    }
  }
  if (!cell.isEmpty() || !row.isEmpty()) {
    row.append(cell);
    rows.append(row);
  }
  return rows;
}

ImportedTable readTable(const QByteArray& bytes, const QString& name, int sheet) {
  if (name.toLower().endsWith(QLatin1String(".xlsx"))) {
    const QList<XlsxRows> sheets = readXlsxSheets(bytes);
    if (sheet < 0 || sheet >= sheets.size()) return ImportedTable::empty();
    return tableOf(sheets[sheet]);
  }
  return tableOf(readCsvRows(bytes));
}

}  // namespace vt
