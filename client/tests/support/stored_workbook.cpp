/*
 * Writes a small XLSX file in memory from rows of cells. storedWorkbook goes through the rows
 * once, building the sheet XML while it collects distinct texts and number formats; the cells
 * refer to both by their position in those lists. The styles and shared strings parts are then
 * written from the lists in the same order, which is what keeps the references right. archiveOf
 * packs the finished parts into a ZIP archive.
 */
#include "support/stored_workbook.h"

#include <QBuffer>
#include <QLocale>
#include <QMetaType>

#include "platform/utils/xlsx_zip.h"

namespace vt::test {
namespace {

// Column names have no zero digit, hence the n - 1 at each step. Index 27 starts as n = 28: 27 %
// 26 = 1 gives B, then n = 1 gives A in front, so "AB".
QString columnLetters(qsizetype index) {
  QString letters;
  for (qsizetype n = index + 1; n > 0; n = (n - 1) / 26)
    letters.prepend(QChar(static_cast<char16_t>(u'A' + (n - 1) % 26)));
  return letters;
}

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// Values of other types, such as bool or unsigned integers, are stored as shared texts.
bool isNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Each part is finished before the next one starts, and the archive itself after the last part;
// the bytes are complete only then.
QByteArray archiveOf(const QList<std::pair<QString, QString>>& parts) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ZipWriter zip(buffer);
  for (const auto& [name, text] : parts) {
    ZipPartWriter writer(zip, name);
    writer.append(text.toUtf8());
    writer.finish();
  }
  zip.finish();
  return bytes;
}

QByteArray storedWorkbook(const QList<StoredRow>& rows) {
  QStringList strings;
  // Style 0 is General; each other format gets the next style, a code of
  // the workbook's own the next id from 164.
  QStringList formats{QString()};
  QString sheetData;
  for (const StoredRow& row : rows) {
    sheetData += QStringLiteral("<row r=\"%1\">").arg(row.number);
    for (qsizetype c = 0; c < row.cells.size(); ++c) {
      const StoredCell& cell = row.cells[c];
      // The column index still moves on, so a null between two values in row 1 leaves A1 and C1.
      if (cell.value.isNull()) continue;
      // An empty format equals the entry at index 0, so it adds nothing and the cell gets no style
      // attribute.
      if (!formats.contains(cell.format)) formats.append(cell.format);
      const QString reference = columnLetters(c) + QString::number(row.number);
      const qsizetype style = formats.indexOf(cell.format);
      const QString styled = style > 0 ? QStringLiteral(" s=\"%1\"").arg(style) : QString();
      if (isNumber(cell.value)) {
        // The shortest digits that read back as the same double: 0.1 is written as 0.1, without
        // rounding noise.
        const QString value = QString::number(cell.value.toDouble(), 'g', QLocale::FloatingPointShortest);
        sheetData += QStringLiteral("<c r=\"%1\"%2><v>%3</v></c>").arg(reference, styled, value);
      } else {
        // A text keeps the index of its first appearance: "a", "b", "a" become 0, 1, 0.
        if (!strings.contains(cell.value.toString())) strings.append(cell.value.toString());
        sheetData += QStringLiteral("<c r=\"%1\"%2 t=\"s\"><v>%3</v></c>")
                         .arg(reference, styled)
                         .arg(strings.indexOf(cell.value.toString()));
      }
    }
    sheetData += QStringLiteral("</row>");
  }

  QString numFmts;
  // This entry must stay first: cells without a style attribute use style 0.
  QString cellXfs = QStringLiteral("<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>");
  int ownFormats = 0;
  for (qsizetype i = 1; i < formats.size(); ++i) {
    bool builtIn = false;
    // A format that parses as an integer is taken as a built-in id; anything else is a code. After
    // General, "9", "0.00%" and "#,##0.000" become styles 1 to 3 with ids 9, 164 and 165.
    int id = formats[i].toInt(&builtIn);
    if (!builtIn) {
      id = 164 + ownFormats++;
      // The id goes in before the code, so that a percent sign followed by a digit in the code is
      // not taken for a placeholder. Escaping keeps quotes in a code from ending the attribute.
      numFmts += QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"%2\"/>").arg(id).arg(escaped(formats[i]));
    }
    cellXfs += QStringLiteral(
                   "<xf numFmtId=\"%1\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>")
                   .arg(id);
  }
  QString sst = QStringLiteral("<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"%1\" "
                               "uniqueCount=\"%1\">")
                    .arg(strings.size());
  for (const QString& text : strings) sst += QStringLiteral("<si><t>%1</t></si>").arg(escaped(text));
  sst += QStringLiteral("</sst>");

  const QString main = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
  const QString rel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
  // The relationship ids tie the parts together: the sheet's r:id in the workbook must match rId1
  // in the workbook's relationships, and each target must match a part name below.
  const QList<std::pair<QString, QString>> parts{
      {"[Content_Types].xml",
       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
       "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
       "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"},
      {"_rels/.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml", "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel +
                              "\"><sheets><sheet name=\"Fleta1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId2\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/>"
       "<Relationship Id=\"rId3\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
      {"xl/styles.xml", "<styleSheet xmlns=\"" + main + "\">" +
                            (numFmts.isEmpty() ? QString() : "<numFmts count=\"" + QString::number(ownFormats) +
                                                                 "\">" + numFmts + "</numFmts>") +
                            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
                            "</cellStyleXfs><cellXfs count=\"" + QString::number(formats.size()) + "\">" + cellXfs +
                            "</cellXfs></styleSheet>"},
      {"xl/sharedStrings.xml", sst},
      {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + main + "\"><sheetData>" + sheetData +
                                       "</sheetData></worksheet>"},
  };
  return archiveOf(parts);
}

}  // namespace vt::test
