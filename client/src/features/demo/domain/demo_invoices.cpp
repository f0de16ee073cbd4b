/*
 * Builds the demonstration sales and purchases with dates relative to the given day, covering
 * paid, partly paid, unpaid, draft and cancelled invoices. line() makes the rows, issued() the
 * common invoice, and sale() and purchase() add the trade company's numbering and bank payment.
 * The consulting company's invoices call issued() directly. DemoSeed::journal() posts from this
 * list, so a change in amounts, dates or payments here also changes the journal.
 */
#include "features/demo/domain/demo_dates.h"
#include "features/demo/domain/demo_seed.h"

namespace vt {

namespace {

// The unit price is without VAT, which the rate adds on top. The item id is empty for costs that
// have no catalogue item, such as electricity or rent.
InvoiceLine line(const char* id, std::optional<QString> itemId, const char* description, double quantity,
                 const char* unit, double unitPrice, VatRate vatRate, const char* account) {
  return InvoiceLine{.id = QString::fromUtf8(id),
                     .itemId = std::move(itemId),
                     .description = QString::fromUtf8(description),
                     .quantity = quantity,
                     .unit = QString::fromUtf8(unit),
                     .unitPrice = unitPrice,
                     .vatRate = vatRate,
                     .account = QString::fromUtf8(account)};
}

// The payment id is derived from the invoice id alone, so an invoice can take just one payment
// made here; a second would repeat the id.
Payment bankPayment(const QString& invoiceId, const QDate& date, double amount, const QString& bankAccountId) {
  return Payment{.id = QStringLiteral("pay-") + invoiceId,
                 .date = date,
                 .amount = amount,
                 .method = QStringLiteral("bank"),
                 .bankAccountId = bankAccountId};
}

// The due date is the invoice date plus the term in calendar days. Sales pass an empty supplier
// number, and the lines are moved in, so the caller's vector is used up. The status starts as
// issued; other states are set on the result.
Invoice issued(const QString& id, const QString& companyId, InvoiceKind kind, const QString& number,
               const QString& supplierNumber, const char* partnerId, const char* partnerName, const QDate& date,
               int termDays, std::vector<InvoiceLine> lines) {
  return Invoice{.id = id,
                 .companyId = companyId,
                 .kind = kind,
                 .number = number,
                 .supplierNumber = supplierNumber,
                 .partnerId = QString::fromUtf8(partnerId),
                 .partnerName = QString::fromUtf8(partnerName),
                 .date = date,
                 .dueDate = date.addDays(termDays),
                 .status = InvoiceStatus::issued,
                 .lines = std::move(lines)};
}

// A sale of the trade company, numbered "F-<number>"; a paid amount is
// received into its bank account 12 days after the invoice date.
Invoice sale(const char* id, const char* number, const char* partnerId, const char* partnerName, const QDate& date,
             std::vector<InvoiceLine> lines, double paid = 0, int termDays = 30) {
  // The paid amount includes VAT. With the default of 0 the invoice stays without payments, and a
  // sum below the total leaves it partly paid.
  Invoice invoice = issued(QString::fromUtf8(id), demoTradeId, InvoiceKind::sale, QStringLiteral("F-") + number, QString(),
                           partnerId, partnerName, date, termDays, std::move(lines));
  if (paid > 0) invoice.payments = {bankPayment(invoice.id, date.addDays(12), paid, QStringLiteral("ba-rbko"))};
  return invoice;
}

// A purchase of the trade company, numbered "B-<supplier number>", due in 15
// days; a paid amount leaves its bank account 9 days after the invoice date.
Invoice purchase(const char* id, const char* supplierNumber, const char* partnerId, const char* partnerName,
                 const QDate& date, std::vector<InvoiceLine> lines, double paid = 0) {
  // The supplier's own number is kept as it is and also forms the internal one: DV-7781 becomes
  // B-DV-7781.
  const QString supplier = QString::fromUtf8(supplierNumber);
  Invoice invoice = issued(QString::fromUtf8(id), demoTradeId, InvoiceKind::purchase, QStringLiteral("B-") + supplier,
                           supplier, partnerId, partnerName, date, 15, std::move(lines));
  // The amount is positive here as well, as for a sale; the invoice kind tells which way the money
  // goes.
  if (paid > 0) invoice.payments = {bankPayment(invoice.id, date.addDays(9), paid, QStringLiteral("ba-rbko"))};
  return invoice;
}

}  // namespace

QList<Invoice> DemoSeed::invoices(const QDate& today) {
  using demo::monthDay;
  // These ids must match the catalogue in DemoSeed::items(); the descriptions, units and prices
  // are repeated by hand in the lines below.
  const QString oil = QStringLiteral("i-1");
  const QString flour = QStringLiteral("i-2");
  const QString transport = QStringLiteral("i-3");
  const char* grup = "Demo Grup";
  const char* market = "Demo Market";
  const char* furnitor = "Demo Furnitor";
  const auto standard = VatRate::standard;
  const auto reduced = VatRate::reduced;
  const auto exempt = VatRate::exempt;

  // Paid sums are worked out by hand from the lines. For s1, 120 * 6.5 + 2 * 25 = 830, and 18 %
  // VAT makes 979.4, so it is paid in full; s2 has 560 at 8 %, which is 604.8. For s3 the total is
  // 1534 and 800 is paid, leaving 734 open. Changing a quantity, price or rate means working out
  // the paid sum again.
  QList<Invoice> list{
      sale("s1", "2026-041", "p-grup", grup, monthDay(today, -2, 4),
           {line("l1", oil, "Vaj ulliri 1 L", 120, "copë", 6.5, standard, "7000"),
            line("l2", transport, "Transport", 2, "rrugë", 25, standard, "7100")},
           979.4),
      sale("s2", "2026-042", "p-market", market, monthDay(today, -2, 18),
           {line("l3", flour, "Miell 25 kg", 40, "thes", 14, reduced, "7000")}, 604.8),
      sale("s3", "2026-043", "p-grup", grup, monthDay(today, -1, 6),
           {line("l4", oil, "Vaj ulliri 1 L", 200, "copë", 6.5, standard, "7000")}, 800),
      sale("s4", "2026-044", "p-market", market, monthDay(today, -1, 22),
           {line("l5", flour, "Miell 25 kg", 60, "thes", 14, reduced, "7000"),
            line("l6", transport, "Transport", 1, "rrugë", 25, standard, "7100")}),
      sale("s5", "2026-045", "p-grup", grup, monthDay(today, 0, 3),
           {line("l7", oil, "Vaj ulliri 1 L", 150, "copë", 6.5, standard, "7000")}, 0, 14),
      purchase("b1", "DV-7781", "p-furnitor", furnitor, monthDay(today, -2, 2),
               {line("l8", oil, "Vaj ulliri 1 L", 300, "copë", 4.2, standard, "5000")}, 1486.8),
      purchase("b2", "2026-00912", "p-energji", "Demo Energji", monthDay(today, -2, 10),
               {line("l9", std::nullopt, "Energji elektrike", 1, "copë", 184.3, reduced, "5400")}, 199.04),
      purchase("b3", "INV-55021", "p-telekom", "Demo Telekom", monthDay(today, -1, 5),
               {line("l10", std::nullopt, "Internet dhe telefoni", 1, "copë", 59, standard, "5500")}, 69.62),
      purchase("b4", "DV-7902", "p-furnitor", furnitor, monthDay(today, -1, 14),
               {line("l11", flour, "Miell 25 kg", 100, "thes", 10.5, reduced, "5000")}),
      purchase("b5", "QIRA-10", "p-qira", "Agron Shembulli (qiradhënës)", monthDay(today, 0, 1),
               {line("l12", std::nullopt, "Qiraja e depos", 1, "copë", 450, exempt, "5300")}),
  };

  // The oil and the flour bought carry their batches and expiry dates, so the
  // expiry watch has something to show.
  list[5].lines[0] = list[5].lines[0].copyWith({.expiryDate = today.addDays(20), .batch = QStringLiteral("L-2291")});
  // Rows are reached by position: 5 is the oil purchase b1 and 8 the flour purchase b4. An invoice
  // inserted before them would put the batch on another row, so new ones belong after these or the
  // positions must move too.
  list[8].lines[0] = list[8].lines[0].copyWith({.expiryDate = today.addDays(75), .batch = QStringLiteral("M-0412")});

  // sale() would set the trade company, its number prefix and its bank account, so this invoice is
  // built with issued() and paid separately.
  Invoice consulting = issued(QStringLiteral("s6"), demoConsultingId, InvoiceKind::sale, QStringLiteral("DC-2026-007"),
                              QString(), "p-dc2", "Demo Media", monthDay(today, -1, 9), 30,
                              {line("l13", QStringLiteral("i-4"), "Konsulencë (orë)", 24, "orë", 40, exempt, "7100")});
  // The full amount, 24 hours at 40 = 960 with no VAT, arrives on the 2nd of the current month in
  // the consulting company's own account.
  consulting.payments = {bankPayment(consulting.id, monthDay(today, 0, 2), 960, QStringLiteral("ba-dc"))};
  list.append(consulting);
  // Left without a payment, with a longer term of 45 days.
  list.append(issued(QStringLiteral("s7"), demoConsultingId, InvoiceKind::sale, QStringLiteral("DC-2026-008"), QString(),
                     "p-dc1", "Komuna Shembull", monthDay(today, 0, 5), 45,
                     {line("l14", QStringLiteral("i-5"), "Studim fizibiliteti", 1, "copë", 1500, exempt, "7100")}));

  // A sale still being written and one cancelled: neither posts nor counts in
  // the journals, but the list and the detail page show both states.
  Invoice draft = sale("s8", "2026-046", "p-market", market, monthDay(today, 0, 8),
                       {line("l15", transport, "Transport", 3, "rrugë", 25, standard, "7100")});
  // sale() returns an issued invoice, so the status is changed afterwards. No paid amount is
  // given, which matters because the journal posts the payments of an invoice without looking at
  // its status.
  draft.status = InvoiceStatus::draft;
  list.append(draft);
  Invoice cancelled = sale("s9", "2026-040", "p-grup", grup, monthDay(today, -2, 2),
                           {line("l16", oil, "Vaj ulliri 1 L", 40, "copë", 6.5, standard, "7000")});
  // Cancelled and without payments, for the same reason as the draft. Its date is earlier than
  // that of s1, so the list is not in date order.
  cancelled.status = InvoiceStatus::cancelled;
  list.append(cancelled);
  return list;
}

}  // namespace vt
