/*
 * Checks the double-entry bookkeeping that posting::forInvoice and posting::forPayment derive from
 * an invoice or a payment. Small builders make a sale, purchase or import with fixed identifiers,
 * and helpers such as reverseCharged and withDeductible vary one property of it. The invoice tests
 * mostly put these into tables of InvoiceCase, which expectPosts runs through the posting code and
 * compares with the expected lines, description and balance. Payments have a table of their own,
 * because forPayment returns an entry directly where forInvoice returns an optional. No state is
 * changed between tests, so they can run in any order.
 */
#include "features/invoices/domain/invoice_posting.h"

#include <gtest/gtest.h>

#include "support/journal_lines.h"

namespace vt {

namespace {

// Serves both as the invoice's partnerId and as the partner on the expected receivable or payable
// line, so the comparison shows that the partner is carried from the invoice into the entry.
const QString kPartner = QStringLiteral("p1");

// The empty default account leaves the choice to the document type and the mapping; a non-empty
// one is expected to win over both. Lines that share an invoice are given different ids, and the
// default "l1" is also the key under which import() stores the supplier's price.
InvoiceLine item(double quantity, double unitPrice, VatRate vatRate, const char* account = "", const char* id = "l1") {
  return InvoiceLine{.id = QString::fromUtf8(id),
                     .description = QStringLiteral("Artikull"),
                     .quantity = quantity,
                     .unitPrice = unitPrice,
                     .vatRate = vatRate,
                     .account = QString::fromUtf8(account)};
}

// The status is issued, since a draft gives no entry. The id, number, partner name and date come
// back in the expected entries: "i1" in "je-inv-i1", and "F-7" with the partner name in each
// description, so changing one here breaks many tables.
Invoice invoice(InvoiceKind kind, std::optional<DocType> type, std::vector<InvoiceLine> lines) {
  return Invoice{.id = QStringLiteral("i1"),
                 .companyId = QStringLiteral("c1"),
                 .kind = kind,
                 .number = QStringLiteral("F-7"),
                 .partnerId = kPartner,
                 .partnerName = QStringLiteral("Arbëri SH.P.K."),
                 .date = QDate(2025, 3, 14),
                 .status = InvoiceStatus::issued,
                 .lines = std::move(lines),
                 .docType = type};
}

Invoice sale(std::optional<DocType> type, std::vector<InvoiceLine> lines) {
  return invoice(InvoiceKind::sale, type, std::move(lines));
}

Invoice purchase(std::optional<DocType> type, std::vector<InvoiceLine> lines) {
  return invoice(InvoiceKind::purchase, type, std::move(lines));
}

// Takes the invoice by value, so it flags a copy. The flag is separate from
// DocType::reverseCharge, and a purchase of another type can carry it too.
Invoice reverseCharged(Invoice invoice) {
  invoice.reverseCharge = true;
  return invoice;
}

// An import whose line, at landed cost, is `landed`; the supplier billed 800,
// with 10 % duty on a customs base of 850, excise 20 and 80 of costs.
Invoice import(double landed) {
  // One unit priced at `landed` makes the line's net equal the landed cost, so a case can move it
  // a few cents away from the sum of the credits and force a rounding line.
  Invoice result = purchase(DocType::purchaseImport, {item(1, landed, VatRate::standard)});
  // The key "l1" has to match the id that item() gives the line. Customs base: 800 + transport 50
  // = 850, so duty is 85. The costs credited are 50 + 30 = 80, which makes 800 + 85 + 20 + 80 =
  // 985 before VAT.
  result.extra = Json{{"supplierPrices", Json{{"l1", 800}}},
                      {"transport", 50},
                      {"afterCosts", 30},
                      {"dutyPercent", 10},
                      {"excise", 20}};
  return result;
}

// Replaces the whole extra object, so it suits invoices that keep nothing else there; on an import
// it would drop the costing. The value is a Json and not a bool, so that a case can pass the
// string "false".
Invoice withDeductible(Invoice invoice, Json deductible) {
  invoice.extra = Json{{"vat_deductible", std::move(deductible)}};
  return invoice;
}

// Filled by position in the tables, so the order of the fields matters. The map comes last and
// defaults to empty, which lets a case that expects the standard accounts leave it out.
struct InvoiceCase {
  const char* name;
  Invoice invoice;
  QList<JournalLine> lines;
  const char* description;
  AccountMapping map = AccountMapping::empty();
};

// Lists are compared element by element, so the order of the journal lines is part of what is
// tested, along with accounts and amounts. The case name goes into each message because all cases
// of a table share these few assertions.
void expectPosts(const InvoiceCase& c) {
  const std::optional<JournalEntry> entry = posting::forInvoice(c.invoice, c.map);
  // Stops before the optional is dereferenced below. ASSERT returns from this helper alone, so the
  // caller's loop still goes on to the next case.
  ASSERT_TRUE(entry) << c.name;
  EXPECT_EQ(entry->lines, c.lines) << c.name;
  EXPECT_EQ(entry->description, QString::fromUtf8(c.description)) << c.name;
  EXPECT_TRUE(entry->isBalanced()) << c.name;
}

}  // namespace

// An entry can be withheld for two separate reasons. Draft and cancelled are ordinary sales held
// back by their status, while the delivery note and the summary invoice are issued and held back
// by their type.
TEST(PostingInvoice, DraftsCancelledAndNonPostingTypesGiveNoEntry) {
  Invoice draft = sale(std::nullopt, {item(1, 10, VatRate::standard)});
  draft.status = InvoiceStatus::draft;
  // Copied from the draft and then given its own status, so the two cases differ in nothing else.
  Invoice cancelled = draft;
  cancelled.status = InvoiceStatus::cancelled;
  const struct {
    const char* name;
    Invoice invoice;
  } cases[] = {
      {"draft", draft},
      {"cancelled", cancelled},
      {"delivery note", sale(DocType::deliveryNote, {item(1, 10, VatRate::standard)})},
      {"summary invoice", sale(DocType::summaryInvoice, {item(1, 10, VatRate::standard)})},
  };
  for (const auto& c : cases) EXPECT_EQ(posting::forInvoice(c.invoice), std::nullopt) << c.name;
}

// The entry's id is "je-inv-" followed by the invoice's id, and sourceId is the plain id. The
// number is 0 straight after posting, so this step hands out no journal number. The source follows
// the kind of invoice, which the purchase at the end shows.
TEST(PostingInvoice, EntryCarriesTheInvoicesFixedIdentifierDateAndSource) {
  const JournalEntry saleEntry = *posting::forInvoice(sale(std::nullopt, {item(1, 10, VatRate::standard)}));
  EXPECT_EQ(saleEntry.id, QStringLiteral("je-inv-i1"));
  EXPECT_EQ(saleEntry.companyId, QStringLiteral("c1"));
  EXPECT_EQ(saleEntry.date, QDate(2025, 3, 14));
  EXPECT_EQ(saleEntry.source, JournalSource::saleInvoice);
  EXPECT_EQ(saleEntry.sourceId, QStringLiteral("i1"));
  EXPECT_EQ(saleEntry.number, 0);
  EXPECT_EQ(posting::forInvoice(purchase(std::nullopt, {item(1, 10, VatRate::standard)}))->source,
            JournalSource::purchaseInvoice);
}

// Expected order: the receivable with the gross, one revenue line per invoice line, then one VAT
// line for the whole invoice. In the first case 2 × 50 gives 100 with VAT 18, and 10 at 8 % gives
// 0.80, so 2100 gets 18.80 and 1200 gets 128.80. The two 7000 lines are not merged. For the credit
// note, quantity −1 makes net −100 and VAT −18; they appear as positive amounts on the opposite
// sides, not as negative ones.
TEST(PostingInvoice, SalesCreditRevenueAndVatAgainstTheReceivable) {
  const InvoiceCase cases[] = {
      {"local sale without line accounts",
       sale(DocType::saleLocal, {item(2, 50, VatRate::standard), item(1, 10, VatRate::reduced, "", "l2")}),
       {line("1200", 128.8, 0, "Arbëri SH.P.K.", kPartner), line("7000", 0, 100, "Artikull"),
        line("7000", 0, 10, "Artikull"), line("2100", 0, 18.8)},
       "Faturë F-7 · Arbëri SH.P.K."},
      {"no type is a local sale",
       sale(std::nullopt, {item(1, 10, VatRate::standard)}),
       {line("1200", 11.8, 0, "Arbëri SH.P.K.", kPartner), line("7000", 0, 10, "Artikull"), line("2100", 0, 1.8)},
       "Faturë F-7 · Arbëri SH.P.K."},
      {"credit note swaps every side",
       sale(DocType::creditNote, {item(-1, 100, VatRate::standard)}),
       {line("1200", 0, 118, "Arbëri SH.P.K.", kPartner), line("7000", 100, 0, "Artikull"), line("2100", 18, 0)},
       "Notë krediti F-7 · Arbëri SH.P.K."},
      {"a line's own account wins",
       sale(DocType::saleLocal, {item(1, 40, VatRate::standard, "7100")}),
       {line("1200", 47.2, 0, "Arbëri SH.P.K.", kPartner), line("7100", 0, 40, "Artikull"), line("2100", 0, 7.2)},
       "Faturë F-7 · Arbëri SH.P.K."},
      {"service type posts to its own revenue account",
       sale(DocType::saleService, {item(1, 40, VatRate::standard)}),
       {line("1200", 47.2, 0, "Arbëri SH.P.K.", kPartner), line("7100", 0, 40, "Artikull"), line("2100", 0, 7.2)},
       "Shitja e shërbimeve F-7 · Arbëri SH.P.K."},
      {"export without VAT has no VAT line",
       sale(DocType::saleExport, {item(3, 20, VatRate::zero)}),
       {line("1200", 60, 0, "Arbëri SH.P.K.", kPartner), line("7000", 0, 60, "Artikull")},
       "Shitje export F-7 · Arbëri SH.P.K."},
      {"mapped accounts",
       sale(DocType::saleCash, {item(1, 10, VatRate::standard)}),
       {line("1210", 11.8, 0, "Arbëri SH.P.K.", kPartner), line("7010", 0, 10, "Artikull"), line("2110", 0, 1.8)},
       "Shitja me të gatshme F-7 · Arbëri SH.P.K.",
       AccountMapping()
           .set(AccountPurpose::receivables, QStringLiteral("1210"))
           .set(AccountPurpose::revenueGoods, QStringLiteral("7010"))
           .set(AccountPurpose::salesVat, QStringLiteral("2110"))},
  };
  for (const InvoiceCase& c : cases) expectPosts(c);
}

// Expected order: one cost line per invoice line, then VAT or withheld tax, then the supplier. The
// cost account follows the type unless the line names its own: 5300 for rent, 0300 for assets,
// 5900 for a plain purchase. Rent of 500 withholds 500 × 9 % = 45, so the supplier is owed 455 and
// the entry still balances. Under reverse charge the lines keep the standard rate, yet neither a
// VAT line nor the supplier's amount includes it.
TEST(PostingInvoice, PurchasesDebitCostsAndVatAgainstTheSupplier) {
  const InvoiceCase cases[] = {
      {"local purchase",
       purchase(std::nullopt, {item(1, 100, VatRate::standard)}),
       {line("5900", 100, 0, "Artikull"), line("1400", 18, 0), line("2000", 0, 118, "Arbëri SH.P.K.", kPartner)},
       "Blerje F-7 · Arbëri SH.P.K."},
      {"return swaps every side",
       purchase(DocType::purchaseReturn, {item(-1, 100, VatRate::standard)}),
       {line("5900", 0, 100, "Artikull"), line("1400", 0, 18), line("2000", 118, 0, "Arbëri SH.P.K.", kPartner)},
       "Kthimi i blerjeve F-7 · Arbëri SH.P.K."},
      {"rent withholds 9 % of net",
       purchase(DocType::purchaseRent, {item(1, 500, VatRate::zero)}),
       {line("5300", 500, 0, "Artikull"), line("2500", 0, 45, "Tatimi në burim 9 %"),
        line("2000", 0, 455, "Arbëri SH.P.K.", kPartner)},
       "Blerja e qerasë F-7 · Arbëri SH.P.K."},
      {"reverse charge posts no VAT and owes the net",
       reverseCharged(purchase(DocType::reverseCharge, {item(4, 250, VatRate::standard)})),
       {line("5700", 1000, 0, "Artikull"), line("2000", 0, 1000, "Arbëri SH.P.K.", kPartner)},
       "Ngarkesa e kundërt F-7 · Arbëri SH.P.K."},
      {"the reverse-charge flag decides, not the type",
       reverseCharged(purchase(DocType::purchaseExpense, {item(1, 100, VatRate::standard)})),
       {line("5900", 100, 0, "Artikull"), line("2000", 0, 100, "Arbëri SH.P.K.", kPartner)},
       "Blerja e shpenzimeve F-7 · Arbëri SH.P.K."},
      {"asset purchase and a line's own account",
       purchase(DocType::purchaseAsset, {item(1, 100, VatRate::standard), item(1, 10, VatRate::zero, "5600", "l2")}),
       {line("0300", 100, 0, "Artikull"), line("5600", 10, 0, "Artikull"), line("1400", 18, 0),
        line("2000", 0, 128, "Arbëri SH.P.K.", kPartner)},
       "Blerja investive F-7 · Arbëri SH.P.K."},
      {"mapped accounts",
       purchase(DocType::debitNote, {item(1, 100, VatRate::standard)}),
       {line("5010", 100, 0, "Artikull"), line("1410", 18, 0), line("2010", 0, 118, "Arbëri SH.P.K.", kPartner)},
       "Notë debiti F-7 · Arbëri SH.P.K.",
       AccountMapping()
           .set(AccountPurpose::purchases, QStringLiteral("5010"))
           .set(AccountPurpose::purchaseVat, QStringLiteral("1410"))
           .set(AccountPurpose::payables, QStringLiteral("2010"))},
  };
  for (const InvoiceCase& c : cases) expectPosts(c);
}

// Each line's VAT is rounded on its own: 1.81 + 0.91 + 0.37 = 3.09, where 18 %
// of the 17.09 net would be 3.08; the supplier is owed the lines' sum.
TEST(PostingInvoice, NonDeductibleVatIsPartOfEachLinesCost) {
  // The prices are picked so that each VAT amount rounds up: 1.8054 to 1.81, 0.9054 to 0.91 and
  // 0.3654 to 0.37. Rounding only the sum would be one cent off and the test would notice.
  const std::vector<InvoiceLine> three = {item(1, 10.03, VatRate::standard, "", "l1"),
                                          item(1, 5.03, VatRate::standard, "", "l2"),
                                          item(1, 2.03, VatRate::standard, "", "l3")};
  // Without deduction each cost is net plus its own rounded VAT: 10.03 + 1.81 = 11.84, 5.03 + 0.91
  // = 5.94 and 2.03 + 0.37 = 2.40, together 20.18. With deduction the same 20.18 is owed, but 3.09
  // of it stands on 1400. In the asset case the 8 % line costs 10.05 + 0.80 = 10.85 on its own
  // account 5600. The string "false" counts as deductible, as does a missing key, which the other
  // purchase tests rely on.
  const InvoiceCase cases[] = {
      {"three lines at 18 %, no input VAT",
       withDeductible(purchase(std::nullopt, three), false),
       {line("5900", 11.84, 0, "Artikull"), line("5900", 5.94, 0, "Artikull"), line("5900", 2.40, 0, "Artikull"),
        line("2000", 0, 20.18, "Arbëri SH.P.K.", kPartner)},
       "Blerje F-7 · Arbëri SH.P.K."},
      {"an asset costs its net and VAT, a line's own account takes its own VAT",
       withDeductible(purchase(DocType::purchaseAsset,
                               {item(1, 1000, VatRate::standard), item(1, 10.05, VatRate::reduced, "5600", "l2")}),
                      false),
       {line("0300", 1180, 0, "Artikull"), line("5600", 10.85, 0, "Artikull"),
        line("2000", 0, 1190.85, "Arbëri SH.P.K.", kPartner)},
       "Blerja investive F-7 · Arbëri SH.P.K."},
      {"a return takes the VAT back from the line",
       withDeductible(purchase(DocType::purchaseReturn, {item(-1, 100, VatRate::standard)}), false),
       {line("5900", 0, 118, "Artikull"), line("2000", 118, 0, "Arbëri SH.P.K.", kPartner)},
       "Kthimi i blerjeve F-7 · Arbëri SH.P.K."},
      {"reverse charge has no VAT to add",
       withDeductible(reverseCharged(purchase(DocType::reverseCharge, {item(4, 250, VatRate::standard)})), false),
       {line("5700", 1000, 0, "Artikull"), line("2000", 0, 1000, "Arbëri SH.P.K.", kPartner)},
       "Ngarkesa e kundërt F-7 · Arbëri SH.P.K."},
      {"deductible claims input VAT",
       withDeductible(purchase(std::nullopt, three), true),
       {line("5900", 10.03, 0, "Artikull"), line("5900", 5.03, 0, "Artikull"), line("5900", 2.03, 0, "Artikull"),
        line("1400", 3.09, 0), line("2000", 0, 20.18, "Arbëri SH.P.K.", kPartner)},
       "Blerje F-7 · Arbëri SH.P.K."},
      {"only the value false is not deductible",
       withDeductible(purchase(std::nullopt, {item(1, 100, VatRate::standard)}), "false"),
       {line("5900", 100, 0, "Artikull"), line("1400", 18, 0), line("2000", 0, 118, "Arbëri SH.P.K.", kPartner)},
       "Blerje F-7 · Arbëri SH.P.K."},
  };
  for (const InvoiceCase& c : cases) expectPosts(c);
}

// With a landed line of 985.03 the VAT is 177.3054, rounded to 177.31, and customs gets 85 +
// 177.31 = 262.31. Debits are 1162.34 and credits 1162.31, so 0.03 is credited to 5900. With
// 984.98 the VAT is 177.30, debits are 1162.28 against credits of 1162.30, and 0.02 is debited.
// The VAT stands on both sides, so the difference comes from the landed line alone.
TEST(PostingInvoice, ImportCreditsSupplierCustomsAndCostsAndRoundsTheRest) {
  // Credits without rounding: supplier 800, customs 85 + VAT, excise 20,
  // costs 80; the debits are the landed line and the same VAT.
  const InvoiceCase cases[] = {
      {"lines exceed the credits by 0.03",
       import(985.03),
       {line("5900", 985.03, 0, "Artikull"), line("1450", 177.31, 0), line("2000", 0, 800, "Arbëri SH.P.K.", kPartner),
        line("2600", 0, 262.31, "Dogana dhe TVSH në import"), line("2610", 0, 20, "Akciza"),
        line("2000", 0, 80, "Transporti dhe shpenzimet e importit"), line("5900", 0, 0.03, "Rrumbullakim")},
       "Blerja import F-7 · Arbëri SH.P.K."},
      {"lines short of the credits by 0.02",
       import(984.98),
       {line("5900", 984.98, 0, "Artikull"), line("1450", 177.3, 0), line("2000", 0, 800, "Arbëri SH.P.K.", kPartner),
        line("2600", 0, 262.3, "Dogana dhe TVSH në import"), line("2610", 0, 20, "Akciza"),
        line("2000", 0, 80, "Transporti dhe shpenzimet e importit"), line("5900", 0.02, 0, "Rrumbullakim")},
       "Blerja import F-7 · Arbëri SH.P.K."},
      {"even: no rounding line",
       import(985),
       {line("5900", 985, 0, "Artikull"), line("1450", 177.3, 0), line("2000", 0, 800, "Arbëri SH.P.K.", kPartner),
        line("2600", 0, 262.3, "Dogana dhe TVSH në import"), line("2610", 0, 20, "Akciza"),
        line("2000", 0, 80, "Transporti dhe shpenzimet e importit")},
       "Blerja import F-7 · Arbëri SH.P.K."},
      {"VAT not deductible: in the landed cost, nothing on 1450, customs still owed it",
       [] {
         // Built on import() and extended by one key, because withDeductible would overwrite the
         // costing. The cost becomes 985 + 177.30 = 1162.30, while customs is still credited 85 +
         // 177.30 = 262.30; taking the VAT out of that credit as well would unbalance the entry.
         Invoice blocked = import(985);
         blocked.extra["vat_deductible"] = false;
         return blocked;
       }(),
       {line("5900", 1162.3, 0, "Artikull"), line("2000", 0, 800, "Arbëri SH.P.K.", kPartner),
        line("2600", 0, 262.3, "Dogana dhe TVSH në import"), line("2610", 0, 20, "Akciza"),
        line("2000", 0, 80, "Transporti dhe shpenzimet e importit")},
       "Blerja import F-7 · Arbëri SH.P.K."},
      {"no costing: supplier at the line prices, no customs, excise or costs lines",
       purchase(DocType::purchaseImport, {item(2, 50, VatRate::zero)}),
       {line("5900", 100, 0, "Artikull"), line("2000", 0, 100, "Arbëri SH.P.K.", kPartner)},
       "Blerja import F-7 · Arbëri SH.P.K."},
  };
  for (const InvoiceCase& c : cases) expectPosts(c);
}

// On a sale the money account comes first and the receivable second; on a purchase the payable
// comes first and the money account last. That order follows the kind of invoice, not the side:
// the refund keeps 1000 before 1200 although the debit is now on 1200.
TEST(PostingPayment, MoneyAccountAgainstThePartnersBalance) {
  const Invoice saleInvoice = sale(std::nullopt, {item(1, 50, VatRate::zero)});
  const Invoice purchaseInvoice = purchase(std::nullopt, {item(1, 50, VatRate::zero)});
  // The payment date, 20 March, differs from the invoice's 14 March, so the date check below shows
  // which of the two the entry takes.
  const Payment cash{.id = QStringLiteral("pm1"), .date = QDate(2025, 3, 20), .amount = 50, .method = "cash"};
  Payment bank = cash;
  bank.method = QStringLiteral("bank");
  Payment refund = cash;
  // A negative amount is a refund. It is expected as a positive 50 on swapped sides, with the same
  // description as a receipt.
  refund.amount = -50;
  // The bank account's own ledger account, 1101, is expected although the payment's method is
  // "cash", so a given bank account outranks the method. Without one, the method picks 1000 for
  // cash or 1100 for bank.
  const BankAccount account{.id = QStringLiteral("b1"), .ledgerAccount = QStringLiteral("1101")};
  const AccountMapping mapped = AccountMapping().set(AccountPurpose::cash, QStringLiteral("1010"));

  struct Case {
    const char* name;
    // Holds the finished entry and not its inputs, because the cases call forPayment with
    // different sets of optional arguments.
    JournalEntry entry;
    QList<JournalLine> lines;
    const char* description;
  };
  const Case cases[] = {
      {"cash on a sale",
       posting::forPayment(saleInvoice, cash),
       {line("1000", 50, 0), line("1200", 0, 50, "", kPartner)},
       "Arkëtim F-7 · Arbëri SH.P.K."},
      {"through a bank account",
       posting::forPayment(saleInvoice, cash, AccountMapping::empty(), account),
       {line("1101", 50, 0), line("1200", 0, 50, "", kPartner)},
       "Arkëtim F-7 · Arbëri SH.P.K."},
      {"refund on a sale",
       posting::forPayment(saleInvoice, refund),
       {line("1000", 0, 50), line("1200", 50, 0, "", kPartner)},
       "Arkëtim F-7 · Arbëri SH.P.K."},
      {"bank on a purchase",
       posting::forPayment(purchaseInvoice, bank),
       {line("2000", 50, 0, "", kPartner), line("1100", 0, 50)},
       "Pagesë F-7 · Arbëri SH.P.K."},
      {"mapped cash account",
       posting::forPayment(purchaseInvoice, cash, mapped),
       {line("2000", 50, 0, "", kPartner), line("1010", 0, 50)},
       "Pagesë F-7 · Arbëri SH.P.K."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.entry.lines, c.lines) << c.name;
    EXPECT_EQ(c.entry.description, QString::fromUtf8(c.description)) << c.name;
    // The id and sourceId come from the payment, not from the invoice, so several payments on one
    // invoice get separate entries. The company still comes from the invoice, as the payments here
    // are given none.
    EXPECT_EQ(c.entry.id, QStringLiteral("je-pay-pm1")) << c.name;
    EXPECT_EQ(c.entry.date, QDate(2025, 3, 20)) << c.name;
    EXPECT_EQ(c.entry.source, JournalSource::payment) << c.name;
    EXPECT_EQ(c.entry.sourceId, QStringLiteral("pm1")) << c.name;
    EXPECT_EQ(c.entry.companyId, QStringLiteral("c1")) << c.name;
    EXPECT_EQ(c.entry.number, 0) << c.name;
  }
}

TEST(PostingInvoice, APartnerlessInvoicePostsLinesWithoutPartner) {
  Invoice walkIn = sale(DocType::saleCash, {item(1, 10, VatRate::zero)});
  // An empty partnerId has to become an absent partner on the journal line, not an empty string.
  // The name is kept, since a walk-in buyer may have a name without being a stored partner.
  walkIn.partnerId.clear();
  walkIn.partnerName = QStringLiteral("Blerës i rastit");
  // The receivable is the first line of a sale's entry, and below, the partner's balance is the
  // last line of a sale's payment. Both picks depend on the line order the tables above expect.
  EXPECT_EQ(posting::forInvoice(walkIn)->lines.first().partnerId, std::nullopt);
  const Payment cash{.id = QStringLiteral("pm1"), .date = QDate(2025, 3, 20), .amount = 10, .method = "cash"};
  EXPECT_EQ(posting::forPayment(walkIn, cash).lines.last().partnerId, std::nullopt);
}

// The id depends on the invoice's id and not on its content, so posting again after an edit gives
// an entry that can be matched with the earlier one. Here the quantity goes from 1 to 3 and the
// receivable from 11.80 to 35.40.
TEST(PostingInvoice, PostingAnEditedInvoiceAgainKeepsItsIdentifier) {
  const Invoice first = sale(std::nullopt, {item(1, 10, VatRate::standard)});
  const Invoice edited = first.copyWith({.lines = std::vector<InvoiceLine>{item(3, 10, VatRate::standard)}});
  const JournalEntry before = *posting::forInvoice(first);
  const JournalEntry after = *posting::forInvoice(edited);
  EXPECT_EQ(after.id, before.id);
  // Shows that the edit really reached the entry; without this the equal ids would prove little.
  EXPECT_NE(after.lines, before.lines);
}

}  // namespace vt
