#include <gtest/gtest.h>

#include "features/tools/domain/import_kind.h"

namespace vt {

namespace {

ImportedTable headed(const QStringList& headers) { return ImportedTable{.headers = headers, .rows = {}}; }

}  // namespace

TEST(DetectImportKind, ByNameAndHeaders) {
  const ImportedTable noHeaders{};
  const struct {
    QString name;
    std::optional<ImportedTable> table;
    ImportKind kind;
  } cases[] = {
      // Invoices as documents: nothing else is tested.
      {"Fatura e shitjes 12.pdf", std::nullopt, ImportKind::salesInvoice},
      {"Wholesale.jpg", std::nullopt, ImportKind::salesInvoice},
      {"PRO-FATURA.png", std::nullopt, ImportKind::salesInvoice},
      {"invoice 12.pdf", std::nullopt, ImportKind::purchaseInvoice},
      {"scan.jpeg", std::nullopt, ImportKind::purchaseInvoice},
      // Books by name, with or without a table.
      {"libri-i-shitjes-2025-01.xlsx", std::nullopt, ImportKind::salesBook},
      {"libri-i-shitjes-2025-01.xlsx", headed({"Emri", "Çmimi"}), ImportKind::salesBook},
      {"LBL_2025.csv", std::nullopt, ImportKind::purchaseBook},
      {"LBL_2025.csv", headed({"x"}), ImportKind::purchaseBook},
      // Headers before the name's words.
      {"artikujt.csv", headed({"Data", "IBAN", "Përshkrimi", "Shuma"}), ImportKind::bankStatement},
      {"lista.csv", headed({"Emri", "Paga bruto"}), ImportKind::employees},
      {"lista.csv", headed({"Emri", "Pagesa"}), ImportKind::unknown},
      {"lista.csv", headed({"Data", "Aseti"}), ImportKind::assets},
      {"lista.csv", headed({"Emri", "Çmimi", "Kodi"}), ImportKind::items},
      {"lista.csv", headed({"Emri", "Çmimi", "NUI"}), ImportKind::partners},
      // A cost without an asset's name is no register; the later tests decide.
      // ("Emri" would be one: it is the start of "emri i asetit".)
      {"lista.csv", headed({"Artikulli", "Kosto", "Kodi"}), ImportKind::items},
      // A header under title lines is found among the first rows.
      {"lista.csv",
       ImportedTable{.headers = {"Demo Trade SH.P.K.", "Data: 17.12.2026"},
                     .rows = {{"Emri", "Kodi", "Njësia", "Çmimi", "TVSH"}, {"Kafe", "K1", "copë", "1,20", "18"}}},
       ImportKind::items},
      {"lista.csv",
       ImportedTable{.headers = {"IBAN", "XK051212012345678906"},
                     .rows = {{"Data", "Përshkrimi", "Shuma", "Gjendja"}, {"04.03.2025", "Qira", "-12,50", "100"}}},
       ImportKind::bankStatement},
      // The name's words, for a table only.
      {"pagat_janar.csv", headed({"A", "B"}), ImportKind::employees},
      {"stoku.xlsx", std::nullopt, ImportKind::unknown},
      {"stoku.csv", noHeaders, ImportKind::items},
      {"asetet.csv", noHeaders, ImportKind::assets},
      {"ekstrakti-mars.csv", noHeaders, ImportKind::bankStatement},
      {"diçka.csv", noHeaders, ImportKind::unknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(detectImportKind(c.name, c.table ? &*c.table : nullptr), c.kind)
        << c.name.toStdString() << " " << (c.table ? c.table->headers.join(',').toStdString() : "(no table)");
  }
}

TEST(DetectImportKind, MediaTypesAndTableNames) {
  EXPECT_EQ(invoiceMediaType("A.PNG"), "image/png");
  EXPECT_EQ(invoiceMediaType("a.jpeg"), "image/jpeg");
  EXPECT_EQ(invoiceMediaType("a.JPG"), "image/jpeg");
  EXPECT_EQ(invoiceMediaType("a.heic"), "application/pdf");
  EXPECT_TRUE(isTableFileName("Lista.XLSX"));
  EXPECT_TRUE(isTableFileName("a.txt"));
  EXPECT_FALSE(isTableFileName("a.xls"));
  EXPECT_FALSE(chosenImportKinds().contains(ImportKind::unknown));
}

}  // namespace vt
