/*
 * Checks the rules that turn an editor's form into a stored invoice and back, without a window.
 * build() applies the type's sign, forced VAT rate and landed import prices, and formOf() undoes
 * the sign and the landed prices, so that opening and saving a document again does not change it.
 * Further tests cover switching the type, the threshold for fixed assets, the asset made from a
 * line, and the choice and linking of items.
 */
#include "features/invoices/presentation/editor/invoice_editor_rules.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

namespace rules = editor_rules;

// Lines made here with equal contents are still distinct: the asset test relies on two such lines
// giving different asset ids.
InvoiceLine line(const QString& description, double quantity, double price, const QString& account = "5900",
                 VatRate rate = VatRate::standard) {
  return InvoiceLine{.description = description, .quantity = quantity, .unitPrice = price, .vatRate = rate,
                     .account = account};
}

InvoiceForm form(InvoiceKind kind, DocType type, std::vector<InvoiceLine> lines) {
  InvoiceForm f;
  f.kind = kind;
  f.docType = type;
  f.number = "X-1";
  f.date = QDate(2026, 3, 1);
  f.lines = std::move(lines);
  return f;
}

TEST(InvoiceEditorRulesTest, StoredLinesApplyTheTypesSignAndForcedRate) {
  const InvoiceForm credit =
      form(InvoiceKind::sale, DocType::creditNote, {line("a", 2, 10), line("b", 3, 10), line("c", 0, 10), line(" ", 5, 9)});
  const std::vector<InvoiceLine> stored = rules::storedLines(credit);
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].quantity, -2);
  EXPECT_EQ(stored[1].quantity, -3);
  EXPECT_EQ(stored[2].quantity, 0);
  EXPECT_DOUBLE_EQ(rules::net(credit), -50.0);

  // The line asks for the standard rate, but an export sale is stored at zero whatever the form
  // holds.
  const InvoiceForm exportSale = form(InvoiceKind::sale, DocType::saleExport, {line("a", 1, 10, "7000", VatRate::standard)});
  EXPECT_EQ(rules::storedLines(exportSale).front().vatRate, VatRate::zero);
  EXPECT_DOUBLE_EQ(rules::vat(exportSale), 0.0);

  // Without a description the line is not stored, even though it has a quantity and a price.
  const Invoice blank = rules::build(form(InvoiceKind::sale, DocType::saleLocal, {line("", 1, 5)}), "c1",
                                     InvoiceStatus::draft, "Ana");
  EXPECT_TRUE(blank.lines.empty());
}

TEST(InvoiceEditorRulesTest, BuildAndReopenKeepWhatWasWritten) {
  InvoiceForm written = form(InvoiceKind::sale, DocType::creditNote, {line("a", 2, 10)});
  written.partner = Partner{.id = "p1", .name = "Blerësi"};
  // The due date is the invoice date plus the term: 1 March plus 31 days is 1 April. formOf() gets
  // the 31 back from the two dates.
  written.termDays = 31;
  written.note = "  shënim ";
  const Invoice stored = rules::build(written, "c1", InvoiceStatus::issued, "Ana");
  EXPECT_EQ(stored.dueDate, QDate(2026, 4, 1));
  EXPECT_EQ(stored.note, "shënim");
  EXPECT_EQ(stored.createdBy(), "Ana");
  EXPECT_TRUE(stored.vatDeductible());

  const InvoiceForm reopened = rules::formOf(stored, {Partner{.id = "p1", .name = "Blerësi"}});
  EXPECT_EQ(reopened.termDays, 31);
  // The credit note is stored with -2 and opens again with 2, so the user edits a positive
  // quantity and the next build() applies the sign once.
  EXPECT_EQ(reopened.lines.front().quantity, 2);
  ASSERT_TRUE(reopened.partner);
  EXPECT_EQ(reopened.partner->id, "p1");
  EXPECT_EQ(reopened.docType, DocType::creditNote);
  // The creator stays the first one whoever saves again.
  EXPECT_EQ(rules::build(reopened, "c1", InvoiceStatus::issued, "Besa").createdBy(), "Ana");
}

TEST(InvoiceEditorRulesTest, AnImportStoresLandedPricesAndReopensWithTheSuppliers) {
  InvoiceForm written = form(InvoiceKind::purchase, DocType::purchaseImport, {line("Çaj", 10, 2, "5900")});
  // Transport of 20 is spread over goods worth 10 x 2 = 20, which lifts the stored unit price
  // above the supplier's 2.00. The form's net has to use the same landed price as the stored
  // invoice.
  written.costing = written.costing.copyWith({.rate = 1.0, .transport = 20});
  const Invoice stored = rules::build(written, "c1", InvoiceStatus::issued, "");
  ASSERT_EQ(stored.lines.size(), 1u);
  EXPECT_GT(stored.lines.front().unitPrice, 2.0);
  EXPECT_DOUBLE_EQ(rules::net(written), stored.net());
  const InvoiceForm reopened = rules::formOf(stored, {});
  EXPECT_DOUBLE_EQ(reopened.lines.front().unitPrice, 2.0);
  EXPECT_DOUBLE_EQ(reopened.costing.transport, 20.0);
  // Building again from the reopened form gives the same lines. If the form had kept the landed
  // price, the transport would be added a second time.
  EXPECT_EQ(rules::build(reopened, "c1", InvoiceStatus::issued, "").lines, stored.lines);
}

TEST(InvoiceEditorRulesTest, OnlyNewDocumentsAndDraftsMayBeIssued) {
  InvoiceForm f = form(InvoiceKind::purchase, DocType::purchaseAsset, {});
  EXPECT_TRUE(rules::mayIssue(f));
  for (InvoiceStatus status : allInvoiceStatuses()) {
    // A form with no loaded invoice is a new document. Once one is loaded, its status decides.
    f.loaded = Invoice{.status = status};
    EXPECT_EQ(rules::mayIssue(f), status == InvoiceStatus::draft) << toName(status).toStdString();
  }
}

TEST(InvoiceEditorRulesTest, SwitchingTypeRenumbersAndMovesDefaultAccounts) {
  // The first line carries the default account of a local purchase and the second an account
  // chosen by hand. The switch moves the default to 0300 and leaves 6100 alone.
  InvoiceForm f = form(InvoiceKind::purchase, DocType::purchaseLocal,
                       {rules::newLine(DocType::purchaseLocal, std::nullopt, QStringLiteral("copë")), line("own", 1, 1, "6100")});
  f.lines[0].description = "x";
  rules::setDocType(f, DocType::purchaseAsset, "BI-2026-001");
  EXPECT_EQ(f.number, "BI-2026-001");
  EXPECT_EQ(f.lines[0].account, "0300");
  EXPECT_EQ(f.lines[1].account, "6100");

  InvoiceForm sale = form(InvoiceKind::sale, DocType::saleLocal, {line("a", 1, 1, "7000", VatRate::standard)});
  rules::setDocType(sale, DocType::saleExport, "E-1");
  EXPECT_EQ(sale.lines[0].vatRate, VatRate::zero);
  // Going back to a local sale does not restore the standard rate: the export overwrote it and the
  // earlier rate is not remembered.
  rules::setDocType(sale, DocType::saleLocal, "F-1");
  EXPECT_EQ(sale.lines[0].vatRate, VatRate::zero);
}

TEST(InvoiceEditorRulesTest, AssetRuleKeepsOnlyLinesOfAThousandOrMore) {
  struct Case {
    const char* name;
    std::vector<InvoiceLine> lines;
    DocType type;
    std::vector<QString> accounts;
    size_t assets;
  };
  // A line of 999.99 moves from 0300 to 5900, and one of 1000.00 stays an asset. If no asset line
  // is left, the document becomes an expense, but one without lines keeps its type. An account
  // other than 0300, such as 6100, is not touched.
  const std::vector<Case> cases{
      {"one under, one at the threshold",
       {line("Laptop", 1, 999.99, "0300"), line("Makinë", 1, 1000.00, "0300")},
       DocType::purchaseAsset,
       {"5900", "0300"},
       1},
      {"a single small line", {line("Karrige", 1, 400, "0300")}, DocType::purchaseExpense, {"5900"}, 0},
      {"an expense account stays", {line("Material", 2, 100, "6100")}, DocType::purchaseExpense, {"6100"}, 0},
      {"no lines", {}, DocType::purchaseAsset, {}, 0},
  };
  for (const Case& c : cases) {
    const Invoice invoice{.kind = InvoiceKind::purchase, .lines = c.lines, .docType = DocType::purchaseAsset};
    const rules::AssetRuleResult result = rules::applyAssetRule(invoice);
    EXPECT_EQ(result.invoice.type(), c.type) << c.name;
    EXPECT_EQ(result.converted, c.type != DocType::purchaseAsset) << c.name;
    EXPECT_EQ(result.assetLines.size(), c.assets) << c.name;
    ASSERT_EQ(result.invoice.lines.size(), c.accounts.size()) << c.name;
    for (size_t i = 0; i < c.accounts.size(); ++i) EXPECT_EQ(result.invoice.lines[i].account, c.accounts[i]) << c.name;
  }
  // The rule leaves other document types alone, even with a small line on 0300.
  const Invoice other{.kind = InvoiceKind::purchase, .lines = {line("x", 1, 5, "0300")}, .docType = DocType::purchaseLocal};
  EXPECT_EQ(rules::applyAssetRule(other).invoice, other);
}

TEST(InvoiceEditorRulesTest, AssetOfALineTakesItsCategoryAndIsFoundAgain) {
  Invoice invoice{.id = "inv1",
                  .companyId = "c1",
                  .kind = InvoiceKind::purchase,
                  .number = "BI-2026-001",
                  .supplierNumber = "S-77",
                  .partnerName = "Furnitori",
                  .date = QDate(2026, 3, 2)};
  const InvoiceLine machine = line("Torno", 1, 1000, "0300");
  const FixedAsset asset = rules::assetOf(invoice, machine, "PURCHASE INVOICE");
  EXPECT_EQ(asset.category, AssetCategory::machinery);
  EXPECT_EQ(asset.account, "0300");
  EXPECT_DOUBLE_EQ(asset.cost, 1000.0);
  EXPECT_EQ(asset.note, "PURCHASE INVOICE S-77");
  EXPECT_EQ(asset.purchaseDate, QDate(2026, 3, 2));
  // The asset's id comes from the invoice and the line, not from the note, so the same line yields
  // the same asset again. An equal but separate line yields another one.
  EXPECT_EQ(asset.id, rules::assetOf(invoice, machine, "x").id);
  EXPECT_NE(asset.id, rules::assetOf(invoice, line("Torno", 1, 1000, "0300"), "x").id);

  // Account 5900 is not taken over: the asset goes to 0300 with the category other. With no
  // description, the partner's name serves as the asset's name.
  const FixedAsset unknown = rules::assetOf(invoice, line("", 1, 2000, "5900"), "N");
  EXPECT_EQ(unknown.category, AssetCategory::other);
  EXPECT_EQ(unknown.account, "0300");
  EXPECT_EQ(unknown.name, "Furnitori");

  // VAT that may not be deducted is part of what the asset cost.
  invoice.extra = Json::object({{"vat_deductible", false}});
  // 1000 plus 18% VAT is 1180. With deductible VAT the same line cost 1000.
  EXPECT_DOUBLE_EQ(rules::assetOf(invoice, machine, "N").cost, 1180.0);
}

TEST(InvoiceEditorRulesTest, ItemOptionsAndTheCreateEntry) {
  QList<Item> items;
  for (int i = 0; i < 15; ++i) items.append(Item{.id = QString::number(i), .name = QStringLiteral("Kafe %1").arg(i)});
  items.append(Item{.id = "m", .name = "Miell", .code = "KA-9"});
  // Sixteen items are available and an empty search returns at most twelve of them.
  EXPECT_EQ(rules::itemOptions(items, "").size(), 12);
  // The search ignores case and covers code as well as name: "ka" finds Miell by its code KA-9 and
  // the other item by its name.
  const QList<Item> byCode = rules::itemOptions({items.last(), items.first()}, "ka");
  EXPECT_EQ(byCode.size(), 2);
  EXPECT_TRUE(rules::offersCreate(items, "Sheqer", false));
  // A name that already exists in other capitals is not offered for creation, nor is a blank one.
  EXPECT_FALSE(rules::offersCreate(items, "MIELL", false));
  EXPECT_FALSE(rules::offersCreate(items, "Sheqer", true));
  EXPECT_FALSE(rules::offersCreate(items, "  ", false));

  const Item coffee{.id = "k", .name = "Kafe", .unit = "kg", .salePrice = 9, .purchasePrice = 6,
                    .vatRate = VatRate::reduced, .revenueAccount = "7010", .expenseAccount = "5010"};
  const InvoiceLine base = line("k", 3, 1, "x");
  // Linking replaces the price and the account with the item's, from its sales side or its
  // purchase side by the third argument, and keeps the typed quantity. With the last argument
  // false the item's reduced rate gives way to exempt.
  const InvoiceLine sold = rules::link(base, coffee, true, true);
  EXPECT_EQ(sold.unitPrice, 9);
  EXPECT_EQ(sold.account, "7010");
  EXPECT_EQ(sold.quantity, 3);
  const InvoiceLine bought = rules::link(base, coffee, false, false);
  EXPECT_EQ(bought.unitPrice, 6);
  EXPECT_EQ(bought.account, "5010");
  EXPECT_EQ(bought.vatRate, VatRate::exempt);
}

}  // namespace
}  // namespace vt
