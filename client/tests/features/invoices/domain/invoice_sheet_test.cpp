/*
 * Checks the texts that InvoiceSheet prepares for a printed invoice: title, columns, rows, totals,
 * notes, facts, parties and footer. Each sheet is built from an invoice, the issuing company, an
 * optional partner and a language, in some tests with a fiscal coupon, and is then asked for
 * ready-formatted strings. The builders supply a complete company and a short invoice, and each
 * test changes the few fields it is about. Expected values are the exact printed words, so number
 * format, translation and order are all checked together.
 */
#include "features/invoices/domain/invoice_sheet.h"

#include <gtest/gtest.h>

#include "features/invoices/domain/import_costing.h"

namespace vt {

namespace {

// The space before the euro sign is a no-break space (U+00A0). An ordinary space looks the same in
// a failure message but does not compare equal.
const QString kEuro = QStringLiteral("\u00A0€");

// Fills in each field the sheet may print, so that a test can see how they are joined. The footer
// text has spaces around it on purpose, to show that they are trimmed.
Company company(bool vatRegistered = true) {
  return Company{.id = "c1",
                 .name = "Drita SH.P.K.",
                 .nui = "810000001",
                 .fiscalNumber = "600000001",
                 .vatNumber = "330000001",
                 .isVatRegistered = vatRegistered,
                 .address = "Rr. Nëna Terezë 5",
                 .city = "Prishtinë",
                 .email = "info@drita.test",
                 .phone = "044 111 222",
                 .bankName = "Banka Ekonomike",
                 .iban = "XK05 1212 0123 4567 8906",
                 .invoiceFooter = "  Faleminderit!  "};
}

// The unit and description are fixed because they come back word for word in the expected rows.
// The discount is a percentage, 12.5 meaning 12.5 %, and 0 leaves its cell empty.
InvoiceLine line(double quantity, double price, VatRate rate = VatRate::standard, double discount = 0) {
  return InvoiceLine{.description = "Mall", .quantity = quantity, .unit = "copë", .unitPrice = price,
                     .discountPercent = discount, .vatRate = rate};
}

// Sets a due date throughout, so that a document printed without one, such as the delivery note,
// shows that the sheet left it out. The status is not set here; the titles test, which depends on
// it, sets it itself.
Invoice invoice(InvoiceKind kind, std::optional<DocType> type, std::vector<InvoiceLine> lines) {
  return Invoice{.kind = kind,
                 .number = "F-2026-001",
                 .partnerName = "Blerësi SH.A.",
                 .date = QDate(2026, 3, 5),
                 .dueDate = QDate(2026, 4, 4),
                 .lines = std::move(lines),
                 .docType = type};
}

// Reduces facts to their labels for tests about which entries appear and in what order, leaving
// the values to other checks. The overload below does the same for totals.
QStringList labels(const std::vector<SheetFact>& facts) {
  QStringList result;
  for (const SheetFact& fact : facts) result << fact.label;
  return result;
}

QStringList labels(const std::vector<SheetTotal>& totals) {
  QStringList result;
  for (const SheetTotal& total : totals) result << total.label;
  return result;
}

}  // namespace

// The printed format has a dot for thousands and a comma for decimals, whatever the sheet's
// language. Quantities drop needless zeros, so 3 stays "3" while 0.125 keeps three places.
// Discounts are shown as whole per cent, 12.5 becoming "13 %", and exchange rates with four
// decimals.
TEST(InvoiceSheetFormats, QuantitiesDiscountsAndRates) {
  const std::pair<double, const char*> quantities[] = {{3, "3"}, {2.5, "2,5"}, {1250, "1.250"}, {-2, "-2"},
                                                       {0.125, "0,125"}};
  for (const auto& [value, text] : quantities) EXPECT_EQ(formatSheetQuantity(value), QString::fromUtf8(text)) << value;
  EXPECT_EQ(formatSheetDiscount(12.5), QStringLiteral("13 %"));
  EXPECT_EQ(formatSheetDiscount(10), QStringLiteral("10 %"));
  EXPECT_EQ(formatSheetRate(1.085), QStringLiteral("1,0850"));
}

// A line's price and quantity as they are kept, so that price × quantity
// reads as the line's net beside them.
TEST(InvoiceSheetFormats, LineRowsShowPriceAndQuantityAsKept) {
  // 100 × 0.5085 is 50.85, and 2.125 × 1.1017 is 2.3411, printed as 2,34. Had the unit price been
  // cut to two decimals, 100 × 0,51 would read as 51,00 beside a total of 50,85.
  const InvoiceSheet sheet(invoice(InvoiceKind::sale, std::nullopt, {line(100, 0.5085), line(2.125, 1.1017)}),
                           company(), std::nullopt, AppLanguage::en);
  const std::vector<QStringList> rows = sheet.rows();
  ASSERT_EQ(rows.size(), 2u);
  // Cells 2 to 4 are quantity, unit and price. They keep these positions when the discount and VAT
  // columns come or go, as those stand after the price; the total is therefore read with last().
  EXPECT_EQ(rows[0].mid(2, 3), (QStringList{"100", "copë", "0,5085"}));
  EXPECT_EQ(rows[0].last(), "50,85");
  EXPECT_EQ(rows[1].mid(2, 3), (QStringList{"2,125", "copë", "1,1017"}));
  EXPECT_EQ(rows[1].last(), "2,34");
}

// The title and the language-dependent words of each document type.
TEST(InvoiceSheetTexts, TitlesPerTypeAndLanguage) {
  // The intro and status belong to the case because they can change the title: an intro starting
  // like a pro-forma does so on a sale, and an order intro does so on a draft. The lower-case
  // "pro-fatura" shows that case is ignored. Types with a name of their own, such as the delivery
  // note, print it in Albanian in each of the three languages.
  struct Case {
    InvoiceKind kind;
    std::optional<DocType> type;
    QString intro;
    InvoiceStatus status;
    const char* en;
    const char* sq;
    const char* sr;
  };
  const Case cases[] = {
      {InvoiceKind::sale, std::nullopt, "", InvoiceStatus::issued, "INVOICE", "FATURË", "FAKTURA"},
      {InvoiceKind::purchase, std::nullopt, "", InvoiceStatus::issued, "PURCHASE INVOICE", "FATURË BLERJEJE",
       "FAKTURA NABAVKE"},
      {InvoiceKind::sale, DocType::saleExport, "pro-fatura", InvoiceStatus::issued, "PRO-FORMA / OFFER",
       "PRO-FATURË / OFERTË", "PROFAKTURA / PONUDA"},
      {InvoiceKind::purchase, DocType::purchaseLocal, "Porosi nr. 4", InvoiceStatus::draft, "ORDER", "POROSI",
       "PORUDŽBINA"},
      // Not a draft: an order intro on an issued document is only an intro.
      {InvoiceKind::sale, std::nullopt, "POROSI", InvoiceStatus::issued, "INVOICE", "FATURË", "FAKTURA"},
      // A purchase never prints as a pro-forma.
      {InvoiceKind::purchase, std::nullopt, "PRO-FATURË", InvoiceStatus::issued, "PURCHASE INVOICE",
       "FATURË BLERJEJE", "FAKTURA NABAVKE"},
      {InvoiceKind::sale, DocType::deliveryNote, "", InvoiceStatus::issued, "FLETËDËRGESË", "FLETËDËRGESË",
       "FLETËDËRGESË"},
      {InvoiceKind::purchase, DocType::purchaseImport, "", InvoiceStatus::issued, "FATURË IMPORTI", "FATURË IMPORTI",
       "FATURË IMPORTI"},
      {InvoiceKind::sale, DocType::creditNote, "", InvoiceStatus::issued, "NOTË KREDITI", "NOTË KREDITI",
       "NOTË KREDITI"},
  };
  for (const Case& c : cases) {
    Invoice doc = invoice(c.kind, c.type, {line(1, 10)});
    doc.intro = c.intro;
    doc.status = c.status;
    const std::pair<AppLanguage, const char*> languages[] = {
        {AppLanguage::en, c.en}, {AppLanguage::sq, c.sq}, {AppLanguage::sr, c.sr}};
    for (const auto& [language, title] : languages) {
      const InvoiceSheet sheet(doc, company(), std::nullopt, language);
      EXPECT_EQ(sheet.title(), QString::fromUtf8(title)) << c.en;
      EXPECT_EQ(sheet.heading(), QString::fromUtf8(title) + " F-2026-001");
    }
    const InvoiceSheet sheet(doc, company(), std::nullopt, AppLanguage::sq);
    // An intro that has become the title must not be printed a second time below it. The issued
    // "POROSI" sale is the counter-example: it is no order, so its intro stays.
    const bool becameTitle = sheet.isProforma() || doc.isOrder();
    EXPECT_EQ(sheet.introLine(), becameTitle ? QString() : c.intro) << c.en;
  }
}

TEST(InvoiceSheetTexts, ColumnsRowsAndTotalsPerLanguage) {
  // Three lines that differ in rate, discount and size, so one document brings up the discount
  // column, two VAT lines and a thousands separator. The discounted line is 2.5 × 10 = 25 less
  // 12.5 % = 21.875, rounded to 21.88.
  Invoice doc = invoice(InvoiceKind::sale, std::nullopt,
                        {line(3, 100), line(2.5, 10, VatRate::reduced, 12.5), line(1250, 1, VatRate::exempt)});
  // A batch is printed as a second line inside the description cell, not as a column of its own.
  doc.lines[0].batch = "L7";
  // The payment is what adds the last two totals, paid and outstanding; the sheets without
  // payments in the tests below end with the total.
  doc.payments = {Payment{.amount = 100}};
  struct Case {
    AppLanguage language;
    QStringList columns;
    QStringList totals;
  };
  const Case cases[] = {
      {AppLanguage::sq,
       {"Nr.", "Përshkrimi", "Sasia", "Njësia", "Çmimi", "Rabati %", "TVSH", "Totali"},
       {"Para zbritjes", "Zbritja", "Neto", "TVSH 18 %", "TVSH 8 %", "Gjithsej", "Paguar", "Mbetur"}},
      {AppLanguage::en,
       {"No.", "Description", "Qty", "Unit", "Unit price", "Rabat %", "VAT", "Total"},
       {"Before discount", "Discount", "Net", "VAT 18 %", "VAT 8 %", "Total", "Paid", "Outstanding"}},
      {AppLanguage::sr,
       {"Br.", "Opis", "Kol.", "Jed.", "Cena", "Rabat %", "PDV", "Ukupno"},
       {"Pre popusta", "Popust", "Osnovica", "PDV 18 %", "PDV 8 %", "Ukupno", "Plaćeno", "Preostalo"}},
  };
  for (const Case& c : cases) {
    const InvoiceSheet sheet(doc, company(), std::nullopt, c.language);
    EXPECT_EQ(sheet.columns(), c.columns);
    EXPECT_EQ(labels(sheet.totals()), c.totals);
  }
  const InvoiceSheet sheet(doc, company(), std::nullopt, AppLanguage::sq);
  const std::vector<QStringList> rows = sheet.rows();
  // ASSERT and not EXPECT, since the lines below index into the rows and would read past the end
  // of a shorter list.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (QStringList{"1", "Mall\nLot L7", "3", "copë", "100,00", "", "18 %", "300,00"}));
  EXPECT_EQ(rows[1], (QStringList{"2", "Mall", "2,5", "copë", "10,00", "13 %", "8 %", "21,88"}));
  EXPECT_EQ(rows[2], (QStringList{"3", "Mall", "1.250", "copë", "1,00", "", "Pa TVSH", "1.250,00"}));
  // 300 + 25 + 1250 before discount; 300 + 21.88 + 1250 after; VAT 54 + 1.75.
  const std::vector<SheetTotal> totals = sheet.totals();
  // Totals are read by position, in the order of the labels checked above. The discount is 1575 −
  // 1571.88 = 3.12, the difference of the printed amounts, although 12.5 % of 25 is 3.125. The
  // gross is 1571.88 + 54 + 1.75 = 1627.63, and 100 paid leaves 1527.63.
  EXPECT_EQ(totals[0].value, "1.575,00" + kEuro);
  EXPECT_EQ(totals[1].value, "3,12" + kEuro);
  EXPECT_EQ(totals[2].value, "1.571,88" + kEuro);
  EXPECT_EQ(totals[3].value, "54,00" + kEuro);
  EXPECT_EQ(totals[4].value, "1,75" + kEuro);
  // The last member marks an emphasised total: the gross and the outstanding amount are, the paid
  // amount between them is not.
  EXPECT_EQ(totals[5], (SheetTotal{"Gjithsej", "1.627,63" + kEuro, true}));
  EXPECT_EQ(totals[7], (SheetTotal{"Mbetur", "1.527,63" + kEuro, true}));
  EXPECT_FALSE(totals[6].emphasised);
  // Exempt has a base but no VAT line.
  const std::vector<SheetVatRow> breakdown = sheet.vatBreakdown();
  ASSERT_EQ(breakdown.size(), 3u);
  // The exempt line is found here with its base of 1250, so the three bases add up to the net,
  // while the totals above list only the 18 % and 8 % rates.
  EXPECT_EQ(breakdown[2], (SheetVatRow{"Pa TVSH", "1.250,00", "0,00", "1.250,00"}));
}

// Seven columns mean that VAT is shown and six that it is hidden; no line has a discount, so that
// column is absent throughout. VAT is hidden on a sale by an unregistered issuer and on a delivery
// note. A purchase keeps it even when the company is unregistered, and has no note about it,
// because there the supplier is the issuer.
TEST(InvoiceSheetTexts, VatVisibilityAndNotesPerType) {
  struct Case {
    InvoiceKind kind;
    std::optional<DocType> type;
    bool vatRegistered;
    bool reverseCharge;
    int columns;
    // Notes are compared in order: the one on registration comes before the one on export when
    // both apply.
    QStringList notesEn;
  };
  const Case cases[] = {
      {InvoiceKind::sale, std::nullopt, true, false, 7, {}},
      {InvoiceKind::sale, std::nullopt, false, false, 6, {"The issuer is not registered for VAT."}},
      {InvoiceKind::purchase, std::nullopt, false, false, 7, {}},
      {InvoiceKind::sale, DocType::deliveryNote, true, false, 6, {}},
      {InvoiceKind::sale, DocType::saleExport, false, false, 6,
       {"The issuer is not registered for VAT.", "Export: VAT 0 % under Law 05/L-037 art. 31."}},
      {InvoiceKind::purchase, DocType::reverseCharge, true, true, 7,
       {"Reverse charge: VAT accounted for by the recipient."}},
  };
  for (const Case& c : cases) {
    Invoice doc = invoice(c.kind, c.type, {line(1, 10)});
    doc.reverseCharge = c.reverseCharge;
    const InvoiceSheet sheet(doc, company(c.vatRegistered), std::nullopt, AppLanguage::en);
    EXPECT_EQ(sheet.columns().size(), c.columns) << toName(doc.type()).toStdString();
    EXPECT_EQ(sheet.notes(), c.notesEn) << toName(doc.type()).toStdString();
    // With VAT hidden, the breakdown must be empty and the totals shrink to net and total, so that
    // no rate shows up in one part of the sheet while it is missing from another.
    if (!sheet.showVat()) {
      EXPECT_TRUE(sheet.vatBreakdown().empty());
      EXPECT_EQ(labels(sheet.totals()), (QStringList{"Net", "Total"}));
    }
  }
  // The invoice's own note comes first, trimmed.
  Invoice noted = invoice(InvoiceKind::sale, DocType::saleExport, {line(1, 10)});
  // The spaces around the note must not reach the sheet. The company is registered here, so the
  // export note is the only one that follows.
  noted.note = "  Dorëzim në Durrës ";
  EXPECT_EQ(InvoiceSheet(noted, company(), std::nullopt, AppLanguage::sq).notes(),
            (QStringList{"Dorëzim në Durrës", "Eksport: TVSH 0 % sipas Ligjit 05/L-037, neni 31."}));
}

TEST(InvoiceSheetTexts, FactsPerType) {
  const std::vector<InvoiceLine> supplierLines{line(10, 5)};
  Invoice import = invoice(InvoiceKind::purchase, DocType::purchaseImport, {});
  import.supplierNumber = "INV-77";
  // The costing is first given the supplier's lines, then allocate() yields the lines for the
  // invoice and toExtra() the data stored with it. The sheet reads both parts, so they have to
  // come from the same costing.
  const ImportCosting costing =
      ImportCosting{.dudNumber = "C-123", .dudDate = QDate(2026, 3, 1), .rate = 1.085}.remembering(supplierLines);
  import.lines = costing.allocate(supplierLines);
  import.extra = costing.toExtra();
  const InvoiceSheet importSheet(import, company(), std::nullopt, AppLanguage::sq);
  // facts() puts the general entries first (supplier's number, date, due date) and those of the
  // document type after them; typeFacts(), used below, returns the second group alone.
  EXPECT_EQ(importSheet.facts(),
            (std::vector<SheetFact>{{"Nr. i faturës së furnitorit", "INV-77"},
                                    {"Data", "05.03.2026"},
                                    {"Afati i pagesës", "04.04.2026"},
                                    {"DUD nr.", "C-123"},
                                    {"Data e DUD", "01.03.2026"},
                                    {"Kursi (EUR)", "1,0850"}}));
  // An import replaces the usual net line by two values, the supplier's and the landed one, before
  // VAT and total.
  EXPECT_EQ(labels(importSheet.totals()), (QStringList{"Vlera furnizuese", "Vlera kushtuese", "TVSH 18 %", "Gjithsej"}));
  import.extra = ImportCosting{.rate = 1.0}.toExtra();
  // With no customs declaration and a rate of 1.0 there is nothing to tell, so the rate is left
  // out instead of being printed as 1,0000.
  EXPECT_EQ(labels(InvoiceSheet(import, company(), std::nullopt, AppLanguage::en).typeFacts()), QStringList{});

  Invoice exportSale = invoice(InvoiceKind::sale, DocType::saleExport, {line(1, 10)});
  exportSale.extra = ExportShipment{.dudNumber = "E-9", .netWeight = 120.5, .grossWeight = 130, .packages = 4,
                                    .plate = "01-123-AB", .container = "MSCU1234567"}
                         .toExtra();
  // Weights are printed with two decimals, 120.5 as "120,50", while the number of packages is a
  // plain whole number.
  EXPECT_EQ(InvoiceSheet(exportSale, company(), std::nullopt, AppLanguage::en).typeFacts(),
            (std::vector<SheetFact>{{"DUD no.", "E-9"},
                                    {"Net weight (kg)", "120,50"},
                                    {"Gross weight (kg)", "130,00"},
                                    {"Packages", "4"},
                                    {"Plate", "01-123-AB"},
                                    {"Container", "MSCU1234567"}}));

  Invoice summary = invoice(InvoiceKind::sale, DocType::summaryInvoice, {line(1, 10)});
  summary.extra = Json{{"from", "2026-02-01"}, {"to", "2026-02-28"}};
  EXPECT_EQ(InvoiceSheet(summary, company(), std::nullopt, AppLanguage::sr).typeFacts(),
            (std::vector<SheetFact>{{"Period", "01.02.2026 – 28.02.2026"}}));
  // A period needs two valid dates. The three cases are a missing end, an end that is a number and
  // not a text, and a text that is no date; each drops the whole fact instead of printing half a
  // period or failing.
  for (const Json& extra : {Json{{"from", "2026-02-01"}}, Json{{"from", "2026-02-01"}, {"to", 5}},
                            Json{{"from", "2026-02-01"}, {"to", "not a date"}}}) {
    summary.extra = extra;
    EXPECT_TRUE(InvoiceSheet(summary, company(), std::nullopt, AppLanguage::sq).typeFacts().empty()) << extra.dump();
  }

  Invoice delivery = invoice(InvoiceKind::sale, DocType::deliveryNote, {line(1, 10)});
  const Partner buyer{.name = "Arben", .address = "Rr. 1", .city = "Pejë", .idNumber = "123456",
                      .licenseNumber = "L-5"};
  // A delivery note shows no due date although invoice() sets one. The buyer's ID and licence
  // numbers come from the partner, not from the invoice.
  EXPECT_EQ(labels(InvoiceSheet(delivery, company(), buyer, AppLanguage::en).facts()),
            (QStringList{"Date", "ID number", "Licence no."}));
}

TEST(InvoiceSheetTexts, PartiesFiscalLinesAndFooter) {
  const Invoice doc = invoice(InvoiceKind::sale, std::nullopt, {line(1, 10)});
  // The partner is called "ignored" because the recipient's name has to come from the invoice; the
  // partner adds just the city and the NUI. The coupon has a QR code, which must not turn up among
  // the text lines.
  const InvoiceSheet sheet(doc, company(), Partner{.name = "ignored", .nui = "811", .city = "Pejë"}, AppLanguage::sq,
                           SheetCoupon{.couponId = 123, .verificationNo = "ABC-1", .offline = true, .qrCode = "q"});
  EXPECT_EQ(sheet.senderLines(),
            (QStringList{"Rr. Nëna Terezë 5, Prishtinë", "NUI 810000001 · Nr. fiskal 600000001 · Nr. TVSH 330000001",
                         "044 111 222 · info@drita.test"}));
  EXPECT_EQ(sheet.recipientLines(), (QStringList{"Blerësi SH.A.", "Pejë", "NUI 811"}));
  // The coupon number is padded with zeros to ten digits, 123 becoming 0000000123. An offline
  // coupon has no ATK transaction number yet, so the word OFFLINE stands in the place where the
  // online one below prints it.
  EXPECT_EQ(sheet.fiscalLines(), (QStringList{"Kupon fiskal 0000000123", "NUIKF ABC-1", "OFFLINE"}));
  EXPECT_EQ(sheet.footerText(), "Faleminderit!");
  EXPECT_EQ(sheet.footerColumns(),
            (std::vector<QStringList>{{"Drita SH.P.K."}, {"Banka Ekonomike", "IBAN XK05 1212 0123 4567 8906"}}));
  EXPECT_EQ(sheet.signatureLabels(), (QStringList{"Faturuesi", "V.v.", "Pranuesi i faturës"}));

  // A company with nothing but a name shows that empty fields disappear together with their labels
  // and separators. The second footer column stays in the list as an empty one, which keeps the
  // index below valid.
  const InvoiceSheet online(doc, Company{.name = "X"}, std::nullopt, AppLanguage::en,
                            SheetCoupon{.couponId = 9, .verificationNo = "V", .transactionNo = "T-1"});
  EXPECT_EQ(online.fiscalLines(), (QStringList{"Fiscal coupon 0000000009", "NUIKF V", "ATK transaction T-1"}));
  EXPECT_EQ(online.senderLines(), QStringList{});
  EXPECT_EQ(online.footerColumns()[1], QStringList{});
  // Without a coupon there are no fiscal lines at all, not even labels.
  EXPECT_TRUE(InvoiceSheet(doc, company(), std::nullopt, AppLanguage::sq).fiscalLines().isEmpty());

  Invoice anonymous = doc;
  // With neither a name on the invoice nor a partner, the recipient block is empty.
  anonymous.partnerName.clear();
  EXPECT_TRUE(InvoiceSheet(anonymous, company(), std::nullopt, AppLanguage::sq).recipientLines().isEmpty());
}

TEST(InvoiceSheetTexts, VatLinesAndBreakdownEdges) {
  // A standard rate netting to 0 keeps its VAT line but has no breakdown row.
  const Invoice zeroed = invoice(InvoiceKind::sale, std::nullopt, {line(1, 10), line(-1, 10), line(1, 5, VatRate::reduced)});
  const InvoiceSheet sheet(zeroed, company(), std::nullopt, AppLanguage::en);
  // The 18 % lines, +10 and −10, net to 0 but still occur on the invoice, so the totals name the
  // rate. The breakdown goes by the base and lists just the 8 % row, with its base of 5.
  EXPECT_EQ(labels(sheet.totals()), (QStringList{"Net", "VAT 18 %", "VAT 8 %", "Total"}));
  ASSERT_EQ(sheet.vatBreakdown().size(), 1u);
  EXPECT_EQ(sheet.vatBreakdown()[0].rate, "8 %");
  // Overpaid: a negative outstanding.
  Invoice over = invoice(InvoiceKind::sale, std::nullopt, {line(1, 10, VatRate::exempt)});
  over.payments = {Payment{.amount = 12}};
  // Exempt from VAT, the total is exactly 10, and 12 paid leaves −2. The amount is not cut off at
  // zero, so an overpayment remains visible. The outstanding amount is the last total.
  EXPECT_EQ(InvoiceSheet(over, company(), std::nullopt, AppLanguage::en).totals().back().value, "-2,00" + kEuro);
}

// Widths belong to the number of columns. Going from six to eight puts two columns of 1.25,
// discount and VAT, before the total, and the other widths stay as they are.
TEST(InvoiceSheetLayout, ColumnWidthsAndAlignment) {
  EXPECT_EQ(InvoiceSheet::columnWidths(6), (std::vector<double>{0.55, 4.4, 1.25, 1.0, 1.5, 1.8}));
  EXPECT_EQ(InvoiceSheet::columnWidths(8), (std::vector<double>{0.55, 4.4, 1.25, 1.0, 1.5, 1.25, 1.25, 1.8}));
  // Position 1, the description, and position 3, the unit, hold text, and the running number at 0
  // is not treated as numeric either. From position 4 on each column is numeric, so the answer
  // holds for six, seven or eight columns without knowing how many there are.
  const bool numeric[] = {false, false, true, false, true, true, true, true};
  for (int column = 0; column < 8; ++column) EXPECT_EQ(InvoiceSheet::isNumeric(column), numeric[column]) << column;
}

}  // namespace vt
