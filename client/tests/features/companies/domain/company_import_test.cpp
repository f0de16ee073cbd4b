/*
 * Tests CompanyImport, which turns a table read from a workbook or CSV into companies and a list
 * of rows left out, each with its row number and reason. The parser first finds the row that names
 * the columns, passing over titles above it, then cleans each cell and works out the legal form
 * and sector. Small tables are built directly with the helpers, while the title and language tests
 * go through readTable, so file reading and parsing are checked together.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "features/companies/domain/company_import.h"
#include "support/stored_workbook.h"

namespace vt {
namespace {

QStringList row(std::initializer_list<const char*> cells) {
  QStringList out;
  for (const char* cell : cells) out << QString::fromUtf8(cell);
  return out;
}

// Gives no row numbers, so a left-out row is counted with the header as row 1.
ImportedTable table(std::initializer_list<const char*> headers, std::initializer_list<QStringList> rows) {
  return {.headers = row(headers), .rows = QList<QStringList>(rows)};
}

TEST(CompanyImportTest, ReadsColumnsByAliasInAnyLanguage) {
  const auto [companies, leftOut] = CompanyImport::parse(
      table({"Nr.", "Emri i biznesit", "NUI", "Nr. fiskal", "Regjistruar në TVSH", "Numri TVSH", "Forma ligjore",
             "Qyteti", "IBAN", "Lloji i biznesit", "Emri tregtar", "Pronari"},
            {row({"1", "  Alfa Sh.p.k ", "81-000-0001", "60000 0001", "po", "330000001", "", "Prishtinë",
                  "xk05 1212 0123 4567 8906", "Barnatore", "ALFA shpk", "Arben"}),
             row({"2", "", "810000002"}),
             row({"3", "Beta", "8100003", "123", "", "", "Sh.A."})}));
  // The second data row is row 3 with the header counted. It has a valid NUI, but without a name
  // it is left out and reported.
  EXPECT_EQ(leftOut, (QList<LeftOutRow>{{3, LeftOutRow::Reason::missing, "Emri i biznesit", ""}}));
  ASSERT_EQ(companies.size(), 2);
  const Company& alfa = companies[0];
  EXPECT_TRUE(alfa.id.isEmpty());
  EXPECT_EQ(alfa.name, "Alfa Sh.p.k");
  // Separators are removed before the digits are counted: "81-000-0001" leaves nine digits and is
  // kept, and so is "60000 0001" below.
  EXPECT_EQ(alfa.nui, "810000001");
  EXPECT_EQ(alfa.fiscalNumber, "600000001");
  // The first header mentioning TVSH wins, even when it is a yes/no column.
  EXPECT_EQ(alfa.vatNumber, "");
  EXPECT_FALSE(alfa.isVatRegistered);
  // The form cell is empty, so the form comes from the end of the name.
  EXPECT_EQ(alfa.legalForm, "SH.P.K.");
  EXPECT_EQ(alfa.city, "Prishtinë");
  // An IBAN is stored without spaces and in capitals.
  EXPECT_EQ(alfa.iban, "XK051212012345678906");
  EXPECT_EQ(alfa.sector, "pharmacy");
  EXPECT_EQ(alfa.tradeName, "") << "a trade name equal to the name once folded is dropped";
  EXPECT_EQ(alfa.representative, "Arben");
  // The pharmacy sector adds no module; an imported company starts with accounting alone.
  EXPECT_EQ(alfa.modules, CompanyModuleSet{CompanyModule::accounting});
  // Beta's row stops after seven of the twelve columns, and the missing cells read as empty.
  const Company& beta = companies[1];
  EXPECT_EQ(beta.nui, "") << "seven digits are not a NUI";
  EXPECT_EQ(beta.fiscalNumber, "");
  EXPECT_EQ(beta.legalForm, "SH.A.");
}

TEST(CompanyImportTest, FindsTheNameColumnThroughFallbacks) {
  struct Case {
    ImportedTable input;
    const char* name;
  };
  // The name column need not come first, and neither a NUI column nor the full "Emri i biznesit"
  // header is required.
  for (const Case& c : {
           Case{table({"NUI", "Emri"}, {row({"810000001", "Gama"})}), "Gama"},
           Case{table({"Klienti", "NUI"}, {row({"Delta", "810000001"})}), "Delta"},
           Case{table({"Company name", "VAT"}, {row({"Epsilon", "330000001"})}), "Epsilon"},
       }) {
    const auto [companies, leftOut] = CompanyImport::parse(c.input);
    ASSERT_EQ(companies.size(), 1);
    EXPECT_EQ(companies[0].name, c.name);
  }
}

// Title lines above the header (the list's name, the office and the date)
// are left out: every client is read under the row that names the columns.
TEST(CompanyImportTest, ReadsTheListUnderItsTitleRows) {
  // The numbers are sheet rows. Rows 3, 7 and 8 are absent on purpose, to leave gaps between the
  // titles, the header and the clients.
  const ImportedTable file = readTable(test::storedWorkbook({
                                           {1, {{"Lista e klientëve"}}},
                                           {2, {{"Zyra Demo SH.P.K. | Data: 17.12.2026"}}},
                                           {4, {{"Emri i biznesit"}, {"NUI"}, {"Qyteti"}}},
                                           {5, {{"Drita Sh.p.k."}, {810000001}, {"Prishtinë"}}},
                                           {6, {{"Vera B.I."}, {810000002}, {"Pejë"}}},
                                           {9, {{QVariant()}, {810000003}, {"Gjakovë"}}},
                                       }),
                                       "klientet.xlsx");
  const auto [companies, leftOut] = CompanyImport::parse(file);
  ASSERT_EQ(companies.size(), 2);
  EXPECT_EQ(companies[0].name, "Drita Sh.p.k.");
  // The workbook holds a number here, and it must come through as plain digits with no decimals or
  // exponent.
  EXPECT_EQ(companies[0].nui, "810000001");
  EXPECT_EQ(companies[0].city, "Prishtinë");
  EXPECT_EQ(companies[1].name, "Vera B.I.");
  EXPECT_EQ(companies[1].nui, "810000002");
  // Row 9 is the number in the sheet itself, so titles and blank rows are counted and the user can
  // find the row.
  EXPECT_EQ(leftOut, (QList<LeftOutRow>{{9, LeftOutRow::Reason::missing, "Emri i biznesit", ""}}));
}

// A letterhead of "label: value" cells above the header is a title: every
// client under the header is read, in either language's form.
TEST(CompanyImportTest, ReadsEveryClientUnderALetterheadOfTwoCells) {
  // The trap is the first cell: "Kompania:" or "Company:" resembles a name header, and a second
  // cell beside it makes the line look like a table. Taking it for the header would turn the real
  // header and the date into clients.
  for (const auto& [company, phone, date, name, city] :
       {std::tuple{"Kompania: Zyra Demo SH.P.K.", "Tel: 044 000 000", "Data: 17.12.2026", "Emri i biznesit", "Qyteti"},
        std::tuple{"Company: Demo Office LLC", "Phone: 044 000 000", "Date: 17.12.2026", "Business name", "City"}}) {
    const ImportedTable file = readTable(test::storedWorkbook({
                                             {1, {{QString::fromUtf8(company)}, {QString::fromUtf8(phone)}}},
                                             {2, {{QString::fromUtf8(date)}}},
                                             {4, {{QString::fromUtf8(name)}, {"NUI"}, {QString::fromUtf8(city)}}},
                                             {5, {{"Drita Sh.p.k."}, {810000001}, {"Prishtinë"}}},
                                             {6, {{"Vera B.I."}, {810000002}, {"Pejë"}}},
                                             {7, {{"Arta SH.A."}, {810000003}, {"Gjakovë"}}},
                                         }),
                                         "klientet.xlsx");
    const auto [companies, leftOut] = CompanyImport::parse(file);
    ASSERT_EQ(companies.size(), 3) << company;
    EXPECT_TRUE(leftOut.isEmpty()) << company;
    const std::tuple<const char*, const char*, const char*> expected[] = {
        {"Drita Sh.p.k.", "810000001", "Prishtinë"}, {"Vera B.I.", "810000002", "Pejë"},
        {"Arta SH.A.", "810000003", "Gjakovë"}};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(companies[i].name, QString::fromUtf8(std::get<0>(expected[i]))) << company;
      EXPECT_EQ(companies[i].nui, std::get<1>(expected[i])) << company;
      EXPECT_EQ(companies[i].city, QString::fromUtf8(std::get<2>(expected[i]))) << company;
      // Nothing from the letterhead or the neighbouring columns may end up as a trade name.
      EXPECT_EQ(companies[i].tradeName, "") << company;
    }
  }
}

// Every header the import dialog promises, in Albanian, English or
// Serbian, names the client's name column.
TEST(CompanyImportTest, KnowsTheNameHeadersOfEachLanguage) {
  // Accented letters are written as UTF-8 byte escapes. A hex escape takes in every hex digit that
  // follows it, so a new entry must not put a letter from a to f or a digit straight after one.
  for (const char* csv : {"Naziv firme;NUI;Grad\nDrita;810000001;Pri\xC5\xA1tina\n",
                          "Firma;NUI;Grad\nDrita;810000001;Pri\xC5\xA1tina\n",
                          "Naziv;NUI;Mesto\nDrita;810000001;Pri\xC5\xA1tina\n",
                          "Em\xC3\xABrtimi;NUI;Qyteti\nDrita;810000001;Prishtin\xC3\xAB\n",
                          "Emri i kompanis\xC3\xAB;NUI;Qyteti\nDrita;810000001;Prishtin\xC3\xAB\n",
                          "Emri i biznesit;NUI;Qyteti\nDrita;810000001;Prishtin\xC3\xAB\n",
                          "Company name;Registration number;City\nDrita;810000001;Prishtina\n",
                          "Business;NUI;Town\nDrita;810000001;Prishtina\n"}) {
    const auto [companies, leftOut] = CompanyImport::parse(readTable(csv, "klientet.csv"));
    ASSERT_EQ(companies.size(), 1) << csv;
    EXPECT_TRUE(leftOut.isEmpty()) << csv;
    EXPECT_EQ(companies[0].name, "Drita") << csv;
    EXPECT_EQ(companies[0].nui, "810000001") << csv;
  }
}

// A list whose header names no name column is refused whole, never read
// from its first column.
TEST(CompanyImportTest, RefusesAListWithoutANameColumn) {
  // In the second list neither the header nor the rows below it name a column, so looking further
  // down does not help either.
  for (const ImportedTable& file : {table({"Qyteti", "NUI"}, {row({"Prishtinë", "810000001"})}),
                                    table({"Lista e klientëve"}, {row({"Zyra Demo SH.P.K."}), row({"Prishtinë"})})}) {
    const auto [companies, leftOut] = CompanyImport::parse(file);
    EXPECT_TRUE(companies.isEmpty());
    // One entry stands for the whole file, whatever its number of rows, and it carries example
    // headers for the user in place of a single missing one.
    EXPECT_EQ(leftOut, (QList<LeftOutRow>{
                           {1, LeftOutRow::Reason::noColumns, "Emri i biznesit / Company name / Naziv firme", ""}}));
  }
}

TEST(CompanyImportTest, MergesTwoBlocksByNameThenByPosition) {
  ImportedTable input = table({"Emri i biznesit", "NUI"}, {row({"Alfa", "810000001"}), row({"Beta", ""}),
                                                          row({"Gama", ""}), row({"Delta", ""})});
  // A row made of header texts starts a second block, whose rows add details to the companies
  // above instead of becoming companies. Here "Beta Trade" is at position 0 and "alfa" at position
  // 1. Alfa finds its partner by name, so nobody takes "Beta Trade", and the count stays at four.
  input.rows << row({"Emri tregtar", "Numri TVSH", "Qyteti"}) << row({"Beta Trade", "330000002", "Pejë"})
             << row({"alfa", "330000001", "Prizren"});
  const auto [companies, leftOut] = CompanyImport::parse(input);
  ASSERT_EQ(companies.size(), 4);
  // "alfa" matches by name; "Beta" has none, so takes position 1, which is alfa too.
  EXPECT_EQ(companies[0].vatNumber, "330000001");
  EXPECT_TRUE(companies[0].isVatRegistered);
  EXPECT_EQ(companies[0].city, "Prizren");
  EXPECT_EQ(companies[0].tradeName, "") << "the partner's name folds to the same text";
  EXPECT_EQ(companies[1].tradeName, "alfa");
  EXPECT_EQ(companies[2].city, "") << "no partner at position 2";
  // Delta is at position 3, past the end of a block with two rows.
  EXPECT_EQ(companies[3].vatNumber, "");
}

TEST(CompanyImportTest, RecognisesLegalForms) {
  struct Case {
    const char* text;
    const char* name;
    const char* form;
  };
  // The form cell is tried before the name, and SH.P.K. is the answer when neither gives a known
  // form. The spelled-out "Biznes individual" counts in the form cell but not inside a name, as
  // Epsilon and Theta show. "Shaq" must not be read as SH.A. merely because it starts with the
  // same letters.
  for (const Case& c : {
           Case{"Sh.p.k", "Alfa", "SH.P.K."},
           Case{"", "Beta Sh.A.", "SH.A."},
           Case{"", "Gama B.I.", "B.I."},
           Case{"", "Delta ortakeri", "O.P."},
           Case{"", "Epsilon Biznes Individual", "SH.P.K."},
           Case{"", "Zeta Shaq", "SH.P.K."},
           Case{"OP", "Eta", "O.P."},
           Case{"Biznes individual", "Theta", "B.I."},
           Case{"NGO", "Iota", "OJQ"},
           Case{"", "Kappa", "SH.P.K."},
           Case{"e panjohur", "Lambda L.L.C.", "SH.P.K."},
       }) {
    EXPECT_EQ(CompanyImport::legalForm(QString::fromUtf8(c.text), QString::fromUtf8(c.name)), c.form)
        << c.text << " / " << c.name;
  }
}

TEST(CompanyImportTest, RecognisesLinesOfBusiness) {
  struct Case {
    const char* text;
    const char* sector;
  };
  // Words are recognised in several languages and inside longer text. An unknown line of business
  // gives an empty sector rather than a guess, and "Farmaci me qira" stays a pharmacy although it
  // also mentions hire.
  for (const Case& c : {Case{"Barnatore", "pharmacy"}, Case{"Apoteka", "pharmacy"}, Case{"Rent a car", "rentacar"},
                        Case{"Armëri", "weapons"}, Case{"Farmaceutike", "pharmacy"}, Case{"Oružje", "weapons"},
                        Case{"Tregti e përgjithshme", ""}, Case{"Farmaci me qira", "pharmacy"}}) {
    EXPECT_EQ(CompanyImport::sector(QString::fromUtf8(c.text)), c.sector) << c.text;
  }
}

TEST(CompanyImportTest, TheTemplateReadsBackAsItsTwoSampleBusinesses) {
  const XlsxSheet sheet = CompanyImport::templateSheet();
  ImportedTable asRead;
  // Turning the cells into text imitates what a reader would hand to the parser, without writing a
  // real file.
  for (const QVariant& header : sheet.rows[0]) asRead.headers << header.toString();
  // Row 0 holds the headers, so the sample businesses start at 1.
  for (qsizetype i = 1; i < sheet.rows.size(); ++i) {
    QStringList cells;
    for (const QVariant& cell : sheet.rows[i]) cells << cell.toString();
    asRead.rows << cells;
  }
  const auto [companies, leftOut] = CompanyImport::parse(asRead);
  ASSERT_EQ(companies.size(), 2);
  // The samples must satisfy the parser's own rules, so a change to the headers or aliases that
  // breaks the template fails here.
  EXPECT_TRUE(leftOut.isEmpty());
  EXPECT_EQ(companies[0].legalForm, "SH.P.K.");
  EXPECT_TRUE(companies[0].isVatRegistered);
  EXPECT_EQ(companies[1].legalForm, "B.I.");
  EXPECT_EQ(companies[1].sector, "pharmacy");
  EXPECT_FALSE(companies[1].isVatRegistered);
  EXPECT_EQ(sheet.colWidths.size(), 12);
}

}  // namespace
}  // namespace vt
