/*
 * Covers the plain rules of the documents domain, with no repository involved: folder keys and
 * their order, cleaned file names and storage paths, types by extension, readable sizes and
 * copying. Most tests walk a table of inputs and expected results and print the input when a case
 * fails.
 */
#include <gtest/gtest.h>

#include "features/documents/domain/document.h"

namespace vt {

// Case and accents are dropped, each run of other characters becomes one hyphen, and hyphens at
// the ends go. Cyrillic letters count as other characters, so "Ёлка 7" leaves "7"; a title that
// leaves nothing gets "dosje".
TEST(DocumentFolder, KeyFromTitle) {
  const struct {
    QString title;
    QString key;
  } cases[] = {
      {QStringLiteral("Kontrata 2024"), QStringLiteral("kontrata-2024")},
      {QStringLiteral("Faturë_çelës"), QStringLiteral("fature-celes")},
      {QStringLiteral("FATURË ÇELËS"), QStringLiteral("fature-celes")},
      {QStringLiteral("  --Bank  statements--  "), QStringLiteral("bank-statements")},
      {QStringLiteral("???"), QStringLiteral("dosje")},
      {QString(), QStringLiteral("dosje")},
      {QStringLiteral("Tjera"), QStringLiteral("tjera")},
      {QStringLiteral("Ёлка 7"), QStringLiteral("7")},
  };
  for (const auto& c : cases) EXPECT_EQ(DocumentFolder::keyFrom(c.title), c.key) << c.title.toStdString();
}

TEST(DocumentFolder, AllPutsTheBuiltInFirstAndOrdersTheRest) {
  const QList<DocumentFolder> builtIn = DocumentFolder::all({});
  QStringList keys;
  for (const DocumentFolder& folder : builtIn) keys << folder.key;
  EXPECT_EQ(keys, (QStringList{"tjera", "blerje", "mjete", "shitje", "shpenzime", "z-raporti"}));
  EXPECT_TRUE(builtIn.front().isDefault());
  EXPECT_EQ(builtIn.front().title, QStringLiteral("Dokumente tjera"));

  // Custom folders go by sort, then alphabetically: A and Z share 106, so A leads, and B with 107
  // comes last. The one with the key "blerje" repeats a built-in key and is left out, even with
  // sort 1.
  const QList<DocumentFolder> custom{
      {.id = "f1", .companyId = "c1", .key = "b", .title = "B", .sort = 107},
      {.id = "f2", .companyId = "c1", .key = "z", .title = "Z", .sort = 106},
      {.id = "f3", .companyId = "c1", .key = "blerje", .title = "Blerje", .sort = 1},
      {.id = "f4", .companyId = "c1", .key = "a", .title = "A", .sort = 106},
  };
  QStringList titles;
  // The six built-in folders come first and are skipped here.
  for (const DocumentFolder& folder : DocumentFolder::all(custom).mid(6)) titles << folder.title;
  EXPECT_EQ(titles, (QStringList{"A", "Z", "B"}));
  EXPECT_FALSE(custom.front().isDefault());
}

TEST(DocumentFileName, CleansAndShortensNames) {
  // Longer than the limit of 120: with ".pdf" 116 letters are kept, as 116 + 4 = 120, and without
  // an extension 120 are.
  const QString letters130(130, QLatin1Char('a'));
  // Whitespace runs become one underscore, other unsupported characters are dropped, and leading
  // dots and underscores go. "../../etc/passwd" thus loses its slashes, then its leading dots, and
  // no part of a name can add a level to the path. If nothing is left, the name is "file".
  const struct {
    QString name;
    QString safe;
  } cases[] = {
      {QStringLiteral("Faturë shitje 01.pdf"), QStringLiteral("Fature_shitje_01.pdf")},
      {QStringLiteral("ÇELËS.pdf"), QStringLiteral("CELES.pdf")},
      {QStringLiteral("__.hidden"), QStringLiteral("hidden")},
      {QStringLiteral("Ёлка.pdf"), QStringLiteral("pdf")},
      {QStringLiteral("€€€"), QStringLiteral("file")},
      {QStringLiteral("../../etc/passwd"), QStringLiteral("etcpasswd")},
      {QStringLiteral("a   b"), QStringLiteral("a_b")},
      {letters130 + QStringLiteral(".pdf"), letters130.left(116) + QStringLiteral(".pdf")},
      {letters130, letters130.left(120)},
  };
  for (const auto& c : cases) EXPECT_EQ(documentFileName(c.name), c.safe) << c.name.toStdString();
  // An extension that alone exceeds the limit is refused, not cut, since a cut one would no longer
  // tell the type.
  EXPECT_THROW(documentFileName(QStringLiteral("a.") + QString(121, QLatin1Char('x'))), DocumentNameTooLong);
  EXPECT_EQ(documentPath("c1", "blerje", "d1", QStringLiteral("Faturë 1.pdf")), QStringLiteral("c1/blerje/d1-Fature_1.pdf"));
}

TEST(DocumentFileName, MimeTypesAndExtensions) {
  // The extension is matched without regard to case; unknown or absent ones give the general
  // binary type.
  EXPECT_EQ(mimeOfName("SCAN.JPG"), "image/jpeg");
  EXPECT_EQ(mimeOfName("list.xlsx"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
  EXPECT_EQ(mimeOfName("archive.tar.gz"), "application/octet-stream");
  EXPECT_EQ(mimeOfName("README"), "application/octet-stream");

  // The extension is what follows the last dot, in lower case. A leading dot counts as well, so
  // ".pdf" gives "pdf".
  const struct {
    QString name;
    QString extension;
  } cases[] = {{"report.final.XLSX", "xlsx"}, {"notes.", ""}, {"notes", ""}, {".pdf", "pdf"}};
  for (const auto& c : cases) EXPECT_EQ(BusinessDocument{.name = c.name}.extension(), c.extension) << c.name.toStdString();
}

TEST(FormatFileSize, StepsThroughTheUnits) {
  constexpr qint64 mb = 1024 * 1024;
  // The unit is chosen from the bytes before rounding, so one byte under a megabyte reads "1024
  // KB". Kilobytes are whole: 1535 / 1024 is just under 1.5 and gives 1, while 1536 gives 2.
  // Megabytes show one decimal below 10, which is why one byte less than 10 MB reads "10.0 MB" and
  // 10 MB itself "10 MB".
  const struct {
    qint64 bytes;
    const char* text;
  } cases[] = {
      {0, "0 B"},         {1023, "1023 B"},           {1024, "1 KB"},   {1535, "1 KB"},
      {1536, "2 KB"},     {mb - 1, "1024 KB"},        {mb + mb / 2, "1.5 MB"}, {5 * mb, "5.0 MB"},
      {10 * mb - 1, "10.0 MB"}, {10 * mb, "10 MB"}, {250 * mb, "250 MB"}, {1024 * mb, "1.0 GB"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatFileSize(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

TEST(BusinessDocument, CopyWithKeepsThePath) {
  const BusinessDocument document{.id = "d1", .companyId = "c1", .name = "a.pdf", .path = "c1/tjera/d1-a.pdf"};
  const BusinessDocument moved = document.copyWith(QStringLiteral("blerje"), QStringLiteral("b.pdf"), QString());
  EXPECT_EQ(moved.folder, "blerje");
  EXPECT_EQ(moved.name, "b.pdf");
  // The path isn't rebuilt from the new folder and name, because the bytes stay where they were
  // first stored.
  EXPECT_EQ(moved.path, document.path);
  // An argument of std::nullopt leaves its field as it was.
  EXPECT_EQ(document.copyWith(std::nullopt, std::nullopt, QStringLiteral("shënim")).name, "a.pdf");
}

}  // namespace vt
