// Hostile book files on the way into the import: the reading fails with a
// reason in the user's language before anything could be parsed, or the
// rows that make no invoice are counted and create nothing.

#include <gtest/gtest.h>

#include <QBuffer>
#include <array>

#include "features/books/domain/book_import.h"
#include "features/vat/domain/atk_books.h"
#include "platform/l10n/app_l10n_en.h"
#include "platform/l10n/app_l10n_sq.h"
#include "platform/l10n/app_l10n_sr.h"
#include "platform/tables/imported_table.h"
#include "platform/utils/xlsx.h"
#include "platform/utils/xlsx_zip.h"
#include "ui/pick_table.h"

namespace vt {
namespace {

// The bytes of an empty purchase book whose sheet part claims, in the
// archive's directory, to unpack to 3.75 GiB.
QByteArray overstatedBook() {
  QByteArray bytes = buildXlsx({AtkBooks::purchaseBook({}, {})});
  const qsizetype field = bytes.lastIndexOf("xl/worksheets/sheet1.xml") - 46 + 24;
  bytes.replace(field, 4, QByteArray("\0\0\0\xF0", 4));
  return bytes;
}

// A workbook of a few hundred kilobytes whose sheet unpacks to 280 MB of
// markup that holds nothing.
QByteArray inflatingBook() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ZipWriter zip(buffer);
  const auto part = [&](const QString& name, const QByteArray& head, const QByteArray& unit, qint64 times,
                        const QByteArray& tail) {
    ZipPartWriter writer(zip, name, 1);
    writer.append(head);
    const QByteArray block = unit.repeated(16384);
    for (qint64 left = times; left > 0; left -= 16384) writer.append(block);
    writer.append(tail);
    writer.finish();
  };
  part("xl/workbook.xml",
       R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
       R"(<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)",
       {}, 0, {});
  part("xl/_rels/workbook.xml.rels",
       R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)", {}, 0, {});
  part("xl/worksheets/sheet1.xml", "<worksheet><sheetData>", "<x/>", qint64(70) << 20, "</sheetData></worksheet>");
  zip.finish();
  return bytes;
}

TEST(BookImportFiles, AnUnreadableFileNamesWhyInTheUsersLanguage) {
  const AppL10nEn en;
  const AppL10nSq sq;
  const AppL10nSr sr;
  const struct {
    const char* what;
    QByteArray bytes;
    std::array<QString, 3> messages;  // English, Albanian, Serbian
  } cases[] = {
      {"not a workbook",
       "Nr.;Data;Numri i faturës\n",
       {"The file is not an XLSX workbook, or it is damaged: ", "Skedari nuk është libër pune XLSX ose është i dëmtuar: ",
        "Datoteka nije XLSX radna sveska ili je oštećena: "}},
      {"a part claiming more than the part bound", overstatedBook(),
       {"A part of the file (xl/worksheets/sheet1.xml) unpacks to more than 1024 MB.",
        "Një pjesë e skedarit (xl/worksheets/sheet1.xml) e shpaketuar ka më shumë se 1024 MB.",
        "Deo datoteke (xl/worksheets/sheet1.xml) raspakovan ima više od 1024 MB."}},
      {"a file unpacking beyond the file bound", inflatingBook(),
       {"The file unpacks to more than 256 MB.", "Skedari i shpaketuar ka më shumë se 256 MB.",
        "Raspakovana datoteka ima više od 256 MB."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(c.bytes.size(), 2 << 20);
    std::exception_ptr failure;
    try {
      readTable(c.bytes, QStringLiteral("libri-i-blerjes.xlsx"));
      ADD_FAILURE() << "read without an error";
      continue;
    } catch (const XlsxFormatError&) {
      failure = std::current_exception();
    }
    const QString texts[] = {tableErrorText(failure, en), tableErrorText(failure, sq), tableErrorText(failure, sr)};
    for (int language = 0; language < 3; ++language) {
      EXPECT_TRUE(texts[language].startsWith(c.messages[language])) << texts[language].toStdString();
      EXPECT_GE(texts[language].size(), c.messages[language].size());
    }
  }
}

// A hand-kept book as semicolon CSV: an impossible date and a word for an
// amount make no invoice and no partner, and are counted; a formula is read
// as the text it is, never evaluated.
TEST(BookImportFiles, RowsThatMakeNoInvoiceAreCountedAndCreateNothing) {
  const QByteArray csv =
      "Data;Numri i faturës;Emri i blerësit;NUI;Shitjet e tatueshme me 18%\n"
      "31.02.2025;1;Drita;810000111;100,00\n"
      "05.03.2025;2;Arta;;abc\n"
      "06.03.2025;3;\"=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\";;50,00\n";
  const ImportedTable table = readTable(csv, QStringLiteral("lista.csv"));
  const BookImportResult result = BookImport::parse(table, "c1", {}, {}, BookKind::sales, true);
  EXPECT_EQ(result.leftOut.size(), 2);
  ASSERT_EQ(result.invoices.size(), 1);
  EXPECT_EQ(result.invoices[0].number, "3");
  EXPECT_EQ(result.invoices[0].partnerName, "=HYPERLINK(\"http://x\";\"y\")");
  // Arta's row had no amount and Drita's no date: neither makes a partner.
  QStringList made;
  for (const Partner& partner : result.partners) made << partner.name;
  EXPECT_EQ(made, QStringList({"=HYPERLINK(\"http://x\";\"y\")"}));
}

}  // namespace
}  // namespace vt
