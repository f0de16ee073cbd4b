/*
 * Checks that lists written by the program can be read by its own imports without losing or moving
 * a value. A sheet is built into a workbook, read back as a table by `asWritten` and handed to the
 * import of its kind, whose results are compared with the rows written. The last test stores its
 * cells directly instead, with number formats of its own, to pin how a value with surplus decimals
 * is rounded.
 */
#include <gtest/gtest.h>

#include "features/assets/domain/asset_import.h"
#include "features/companies/domain/company_import.h"
#include "features/items/domain/item_import.h"
#include "features/items/domain/stock_list.h"
#include "features/partners/domain/partner_import.h"
#include "features/payroll/domain/employee_import.h"
#include "features/payroll/domain/payroll_sheets.h"
#include "support/stored_workbook.h"

namespace vt {
namespace {

// The table an import reads from the workbook this program writes of `sheet`.
ImportedTable asWritten(const XlsxSheet& sheet) { return readTable(buildXlsx({sheet}), "list.xlsx"); }

// The name serves as the id too, and the barcode is the code with 0001 after it, so A1 carries
// A10001 and the two can't be mistaken for each other when read back.
Item good(const char* code, const char* name, VatRate rate, double stock, double purchase, double sale) {
  return Item{.id = QString::fromUtf8(name),
              .companyId = "c1",
              .name = QString::fromUtf8(name),
              .code = QString::fromUtf8(code),
              .unit = "copë",
              .salePrice = sale,
              .purchasePrice = purchase,
              .vatRate = rate,
              .tracksStock = true,
              .stock = stock,
              .category = "Pije",
              .barcodes = {{.code = QString::fromUtf8(code) + "0001"}}};
}

// The stock list reads back through the item import as the goods it lists,
// its total row no item: every price as it is kept (four decimals at most),
// the tariff as the rate, the barcode beside the code.
TEST(WrittenListsReadBack, TheStockListReadsBackAsItsItems) {
  // The prices use up to four decimals and the stock up to three, so rounding to cents anywhere on
  // the way would show. Each item has another VAT rate, and the last one has a stock of 0, which
  // must still read as tracked.
  const QList<Item> written{good("A1", "Kafe", VatRate::standard, 12, 0.0675, 1.1017),
                            good("A2", "Ujë 0,5 l", VatRate::reduced, 2.125, 12.5, 0.85),
                            good("A3", "Libër", VatRate::exempt, 0, 4, 1234.5678)};
  const XlsxSheet sheet = StockList::sheet(Company{.isVatRegistered = true}, {}, written);
  QSet<QString> guessed;
  const auto [read, leftOut] = ItemImport::parse(asWritten(sheet), "c1", &guessed);
  // Nothing may be left out, not even the total row, and the set handed to the parse must come
  // back empty.
  EXPECT_TRUE(leftOut.isEmpty());
  EXPECT_TRUE(guessed.isEmpty());
  // The loop below reads both lists by the same index, so a total row taken as a fourth item has
  // to end the test here.
  ASSERT_EQ(read.size(), written.size());
  for (qsizetype i = 0; i < written.size(); ++i) {
    const Item& item = read[i];
    const Item& was = written[i];
    EXPECT_EQ(item.code, was.code);
    EXPECT_EQ(item.name, was.name);
    EXPECT_EQ(item.unit, was.unit);
    EXPECT_EQ(item.category, was.category);
    EXPECT_EQ(item.vatRate, was.vatRate) << was.name.toStdString();
    // Prices are compared exactly, without a tolerance: 0.0675 must come back as the same number.
    EXPECT_EQ(item.salePrice, was.salePrice) << was.name.toStdString();
    EXPECT_EQ(item.purchasePrice, was.purchasePrice) << was.name.toStdString();
    EXPECT_EQ(item.stock, was.stock);
    EXPECT_TRUE(item.tracksStock);
    EXPECT_FALSE(item.isService);
    ASSERT_EQ(item.barcodes.size(), 1);
    EXPECT_EQ(item.barcodes[0].code, was.barcodes[0].code);
  }
}

// Every list offered for download, filled as the program writes a table
// (texts, whole numbers and amounts in cents), reads back through its own
// import with each cell in its field.
TEST(WrittenListsReadBack, EveryImportTemplateReadsBackThroughItsImport) {
  XlsxSheet items = ItemImport::templateSheet();
  // The second row leaves purchase price and stock empty and is counted in hours of work; it must
  // read as a service, and its rate of 0 as exempt.
  items.rows << QVariantList{"Kafe", "A1", "copë", 1.1017, 0.0675, 18, 12, "Pije"}
             << QVariantList{"Pastrim", "S1", "orë pune", 25.0, QVariant(), 0, QVariant(), "Shërbime"};
  const auto [readItems, itemsLeftOut] = ItemImport::parse(asWritten(items), "c1");
  EXPECT_TRUE(itemsLeftOut.isEmpty());
  // Only the two rows added come back, so the template itself brings no items besides its
  // headings.
  ASSERT_EQ(readItems.size(), 2);
  EXPECT_EQ(readItems[0].name, "Kafe");
  EXPECT_EQ(readItems[0].code, "A1");
  EXPECT_EQ(readItems[0].salePrice, 1.1017);
  EXPECT_EQ(readItems[0].purchasePrice, 0.0675);
  EXPECT_EQ(readItems[0].vatRate, VatRate::standard);
  EXPECT_EQ(readItems[0].stock, 12);
  EXPECT_EQ(readItems[0].category, "Pije");
  EXPECT_TRUE(readItems[1].isService);
  EXPECT_EQ(readItems[1].salePrice, 25);
  EXPECT_EQ(readItems[1].vatRate, VatRate::exempt);

  XlsxSheet partners = PartnerImport::templateSheet();
  partners.rows << QVariantList{"Drita Sh.p.k.", "810000001", "600000001", "330000001", "Rr. Agim Ramadani 12",
                                "Prishtinë", "info@drita.example", "+383 44 000 001", "Blerës"}
                << QVariantList{"Vera B.I.", QVariant(), QVariant(), QVariant(), QVariant(), "Pejë", QVariant(),
                                QVariant(), "Furnitor"};
  const auto [readPartners, partnersLeftOut] = PartnerImport::parse(asWritten(partners), "c1");
  EXPECT_TRUE(partnersLeftOut.isEmpty());
  ASSERT_EQ(readPartners.size(), 2);
  const Partner& drita = readPartners[0];
  EXPECT_EQ(drita.name, "Drita Sh.p.k.");
  EXPECT_EQ(drita.nui, "810000001");
  EXPECT_EQ(drita.fiscalNumber, "600000001");
  EXPECT_EQ(drita.vatNumber, "330000001");
  EXPECT_EQ(drita.address, "Rr. Agim Ramadani 12");
  EXPECT_EQ(drita.city, "Prishtinë");
  EXPECT_EQ(drita.email, "info@drita.example");
  EXPECT_EQ(drita.phone, "+383 44 000 001");
  EXPECT_EQ(drita.kind, PartnerKind::customer);
  EXPECT_EQ(readPartners[1].kind, PartnerKind::supplier);
  EXPECT_TRUE(readPartners[1].isIndividual);

  XlsxSheet assets = AssetImport::templateSheet();
  // The list gives depreciation as a yearly percentage while the asset keeps years: 20 % becomes
  // 100 / 20 = 5. The account is text, so that 0500 keeps its leading zero.
  assets.rows << QVariantList{"Server", "01.06.2025", 847.45, "Pajisje", 20, "0500", 100.5};
  const auto [readAssets, assetsLeftOut] = AssetImport::parse(asWritten(assets), "c1");
  EXPECT_TRUE(assetsLeftOut.isEmpty());
  // One row is the heading. The rows the template already holds are checked along with the one
  // added, by taking the expected values from the sheet itself.
  ASSERT_EQ(readAssets.size(), assets.rows.size() - 1);
  for (qsizetype i = 0; i < readAssets.size(); ++i) {
    const QVariantList& row = assets.rows[i + 1];
    EXPECT_EQ(readAssets[i].name, row[0].toString());
    EXPECT_EQ(readAssets[i].purchaseDate, QDate::fromString(row[1].toString(), "dd.MM.yyyy"));
    EXPECT_EQ(readAssets[i].cost, row[2].toDouble());
    EXPECT_EQ(readAssets[i].usefulLifeYears, qRound(100 / row[4].toDouble()));
    EXPECT_EQ(readAssets[i].account, row[5].toString());
    EXPECT_EQ(readAssets[i].residualValue, row[6].toDouble());
  }

  XlsxSheet staff = employeeImportTemplate();
  // Bank account and personal number are written as text and must come back digit for digit; the
  // date is text as well, day first.
  staff.rows << QVariantList{"Besa Demo", "1234567891", "Kontabiliste", 952.38, "XK051212012345678907", "15.01.2025"};
  const EmployeeImport readStaff = EmployeeImport::parse(asWritten(staff), "c1");
  EXPECT_TRUE(readStaff.leftOut.isEmpty());
  ASSERT_EQ(readStaff.items.size(), staff.rows.size() - 1);
  for (qsizetype i = 0; i < readStaff.items.size(); ++i) {
    const QVariantList& row = staff.rows[i + 1];
    const Employee& employee = readStaff.items[i];
    EXPECT_EQ(employee.name, row[0].toString());
    EXPECT_EQ(employee.personalNumber, row[1].toString());
    EXPECT_EQ(employee.position, row[2].toString());
    EXPECT_EQ(employee.grossSalary, row[3].toDouble());
    EXPECT_EQ(employee.iban, row[4].toString());
    EXPECT_EQ(employee.startDate, QDate::fromString(row[5].toString(), "dd.MM.yyyy"));
  }

  // No row is added here: the client list is read back with the rows its template holds.
  const XlsxSheet clients = CompanyImport::templateSheet();
  const auto [readClients, clientsLeftOut] = CompanyImport::parse(asWritten(clients));
  EXPECT_TRUE(clientsLeftOut.isEmpty());
  ASSERT_EQ(readClients.size(), clients.rows.size() - 1);
  for (qsizetype i = 0; i < readClients.size(); ++i) {
    const QVariantList& row = clients.rows[i + 1];
    const Company& client = readClients[i];
    EXPECT_EQ(client.name, row[0].toString());
    EXPECT_EQ(client.nui, row[1].toString());
    EXPECT_EQ(client.fiscalNumber, row[2].toString());
    EXPECT_EQ(client.vatNumber, row[3].toString());
    EXPECT_EQ(client.legalForm, row[4].toString());
    EXPECT_EQ(client.address, row[5].toString());
    EXPECT_EQ(client.city, row[6].toString());
    EXPECT_EQ(client.email, row[7].toString());
    EXPECT_EQ(client.phone, row[8].toString());
    EXPECT_EQ(client.bankName, row[9].toString());
    // The import keeps the bank account without the spaces it may be written with, so they are
    // taken out of the expected text.
    EXPECT_EQ(client.iban, row[10].toString().remove(u' '));
  }
}

// A number that holds more decimals than its cell shows (a quotient such as
// 1.3 / 1.18) reads as shown, within what its field keeps; under General,
// rounded to what the field keeps.
TEST(WrittenListsReadBack, ANumberHoldingMoreDecimalsThanItShowsReadsAsShown) {
  // The quotient is 1.10169…: the cell formatted with two decimals reads as 1.10, the unformatted
  // one is rounded to the four decimals a price keeps, 1.1017.
  const double net = 1.3 / 1.18;
  const auto [items, itemsLeftOut] =
      ItemImport::parse(readTable(test::storedWorkbook({
                                      {1, {{"Artikulli"}, {"Çmimi"}, {"Çmimi i blerjes"}}},
                                      {2, {{"Kafe"}, {net, "#,##0.00"}, {net}}},
                                  }),
                                  "artikujt.xlsx"),
                        "c1");
  EXPECT_TRUE(itemsLeftOut.isEmpty());
  ASSERT_EQ(items.size(), 1);
  EXPECT_EQ(items[0].salePrice, 1.10);
  EXPECT_EQ(items[0].purchasePrice, 1.1017);

  const auto [assets, assetsLeftOut] =
      AssetImport::parse(readTable(test::storedWorkbook({
                                       {1, {{"Emri i asetit"}, {"Data e blerjes"}, {"Kosto"}, {"Vlera e mbetur"}}},
                                       {2, {{"Server"}, {"01.06.2025"}, {847.4512, "#,##0.00"}, {1000 / 1.18}}},
                                   }),
                                   "asetet.xlsx"),
                         "c1");
  EXPECT_TRUE(assetsLeftOut.isEmpty());
  ASSERT_EQ(assets.size(), 1);
  // The cost, 847.4512, is shown with two decimals and reads as 847.45. The residual value,
  // 847.4576…, has no format and still ends in cents, as 847.46, because an asset's amounts keep
  // no more.
  EXPECT_EQ(assets[0].cost, 847.45);
  EXPECT_EQ(assets[0].residualValue, 847.46);

  // 1000 / 1.05 is 952.38095…, and a salary keeps cents, so both cells must give 952.38 whether
  // the format or the field does the rounding.
  for (const test::StoredCell& gross : {test::StoredCell{1000 / 1.05, "0.00"}, test::StoredCell{1000 / 1.05}}) {
    const EmployeeImport staff =
        EmployeeImport::parse(readTable(test::storedWorkbook({
                                            {1, {{"Emri dhe mbiemri"}, {"Paga bruto"}}},
                                            {2, {{"Arta Demo"}, gross}},
                                        }),
                                        "punetoret.xlsx"),
                              "c1");
    EXPECT_TRUE(staff.leftOut.isEmpty()) << gross.format.toStdString();
    ASSERT_EQ(staff.items.size(), 1);
    EXPECT_EQ(staff.items[0].grossSalary, 952.38) << gross.format.toStdString();
  }
}

}  // namespace
}  // namespace vt
