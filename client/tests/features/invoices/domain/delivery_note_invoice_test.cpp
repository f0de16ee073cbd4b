/*
 * Exercises turning a delivery note into a draft invoice and marking the note as invoiced. A
 * shared fixture note and a small item list feed the conversion, which takes the new number, the
 * VAT registration and today's date as arguments, so results do not depend on the clock. The table
 * test covers how price, rate and account are chosen for a line, and the remaining tests cover
 * refusal and the marker that causes it.
 */
#include "features/invoices/domain/delivery_note_invoice.h"

#include <gtest/gtest.h>

namespace vt {

namespace {

const QDate kToday(2026, 12, 15);

// The due date lies 10 days after the note's date, which is the term the draft test expects to see
// carried over. Callers vary just the lines.
Invoice deliveryNote(std::vector<InvoiceLine> lines) {
  return Invoice{.companyId = QStringLiteral("c1"),
                 .number = QStringLiteral("FD-2026-004"),
                 .partnerId = QStringLiteral("p1"),
                 .partnerName = QStringLiteral("Market Drini"),
                 .date = QDate(2026, 11, 25),
                 .dueDate = QDate(2026, 12, 5),
                 .status = InvoiceStatus::issued,
                 .lines = std::move(lines),
                 .note = QStringLiteral("Dorëzuar në depo"),
                 .docType = DocType::deliveryNote};
}

// Two entries share the id "oil" on purpose: the expected 4.2, reduced rate and account 7010 come
// from the first, so the first match must win over the later duplicate.
const std::vector<PricedItem> kItems{{.id = QStringLiteral("oil"),
                                      .salePrice = 4.2,
                                      .vatRate = VatRate::reduced,
                                      .revenueAccount = QStringLiteral("7010")},
                                     {.id = QStringLiteral("oil"),
                                      .salePrice = 9.9,
                                      .vatRate = VatRate::zero,
                                      .revenueAccount = QStringLiteral("7020")}};

}  // namespace

TEST(DeliveryNoteInvoice, DraftDueAsManyDaysAfterToday) {
  const Invoice note = deliveryNote({InvoiceLine{.description = QStringLiteral("Transport"), .quantity = 1}});
  const std::optional<Invoice> invoice =
      invoiceFromDeliveryNote(note, QStringLiteral("F-2026-010"), kItems, true, kToday);
  ASSERT_TRUE(invoice);
  EXPECT_EQ(invoice->date, kToday);
  // The note's term is kept, not its due date: 25 November to 5 December is 10 days, so 15
  // December gives 25 December.
  EXPECT_EQ(invoice->dueDate, QDate(2026, 12, 25));
  EXPECT_EQ(invoice->status, InvoiceStatus::draft);
  EXPECT_EQ(invoice->type(), DocType::saleLocal);
  EXPECT_EQ(invoice->number, QStringLiteral("F-2026-010"));
  EXPECT_EQ(invoice->companyId, note.companyId);
  EXPECT_EQ(invoice->partnerName, note.partnerName);
  EXPECT_EQ(invoice->note, note.note);
  EXPECT_EQ(invoice->intro, QStringLiteral("Sipas fletëdërgesës FD-2026-004"));
  EXPECT_TRUE(invoice->payments.empty());
  // The invoice points back to its note, and the next check requires that its extra map holds
  // exactly one entry.
  EXPECT_EQ(invoice->deliveryNoteId(), note.id);
  EXPECT_EQ(invoice->extra.size(), 1u);
}

TEST(DeliveryNoteInvoice, LinePricesRatesAndAccounts) {
  struct Case {
    const char* name;
    std::optional<QString> itemId;
    double notePrice;
    bool vatRegistered;
    double price;
    VatRate vatRate;
    QString account;
  };
  // A note price of 0 counts as unset and takes the item's price, while 3.5 is kept. The rate and
  // account come from the matched item, or fall back to standard and 7000 when the id is absent or
  // unknown. A seller outside VAT gets exempt even where the item says reduced.
  const Case cases[] = {
      {"item price fills a zero price", QStringLiteral("oil"), 0, true, 4.2, VatRate::reduced, "7010"},
      {"note price kept", QStringLiteral("oil"), 3.5, true, 3.5, VatRate::reduced, "7010"},
      {"no item", std::nullopt, 0, true, 0, VatRate::standard, "7000"},
      {"unknown item", QStringLiteral("gone"), 0, true, 0, VatRate::standard, "7000"},
      {"outside VAT with item", QStringLiteral("oil"), 0, false, 4.2, VatRate::exempt, "7010"},
      {"outside VAT without item", std::nullopt, 2, false, 2, VatRate::exempt, "7000"},
  };
  for (const Case& c : cases) {
    // The zero rate and account 7999 appear in no expected result, so a value copied straight from
    // the note line would fail the table.
    const InvoiceLine noteLine{.itemId = c.itemId,
                               .description = QStringLiteral("Vaj"),
                               .quantity = 6,
                               .unit = QStringLiteral("l"),
                               .unitPrice = c.notePrice,
                               .discountPercent = 5,
                               .vatRate = VatRate::zero,
                               .account = QStringLiteral("7999"),
                               .expiryDate = QDate(2027, 6, 1),
                               .batch = QStringLiteral("B7")};
    const std::optional<Invoice> invoice =
        invoiceFromDeliveryNote(deliveryNote({noteLine}), QStringLiteral("F-1"), kItems, c.vatRegistered, kToday);
    ASSERT_TRUE(invoice) << c.name;
    ASSERT_EQ(invoice->lines.size(), 1u);
    const InvoiceLine& line = invoice->lines[0];
    EXPECT_EQ(line.unitPrice, c.price) << c.name;
    EXPECT_EQ(line.vatRate, c.vatRate) << c.name;
    EXPECT_EQ(line.account, c.account) << c.name;
    // The invoice line gets an id of its own instead of sharing the note line's.
    EXPECT_NE(line.id, noteLine.id);
    EXPECT_EQ(line.itemId, c.itemId);
    EXPECT_EQ(line.quantity, 6);
    EXPECT_EQ(line.unit, QStringLiteral("l"));
    EXPECT_EQ(line.discountPercent, 5);
    EXPECT_EQ(line.batch, QStringLiteral("B7"));
    // The expiry date is dropped although the batch is carried over.
    EXPECT_FALSE(line.expiryDate);
  }
}

TEST(DeliveryNoteInvoice, OnlyANoteNotYetInvoiced) {
  const Invoice note = deliveryNote({});
  Invoice sale = note;
  sale.docType = DocType::saleLocal;
  const Invoice invoiced = markInvoiced(note, QStringLiteral("inv-1"));
  EXPECT_EQ(invoiced.invoicedAs(), QStringLiteral("inv-1"));
  // Two refusals: a document of another type, then a note that already carries an invoice id,
  // which stops the same delivery from being invoiced twice.
  EXPECT_FALSE(invoiceFromDeliveryNote(sale, QStringLiteral("F-1"), {}, true, kToday));
  EXPECT_FALSE(invoiceFromDeliveryNote(invoiced, QStringLiteral("F-1"), {}, true, kToday));
}

TEST(DeliveryNoteInvoice, MarkingKeepsTheOtherFacts) {
  Invoice note = deliveryNote({});
  note.extra["created_by"] = "Ana";
  const Invoice marked = markInvoiced(note, QStringLiteral("inv-1"));
  EXPECT_EQ(marked.createdBy(), QStringLiteral("Ana"));
  EXPECT_EQ(marked.invoicedAs(), QStringLiteral("inv-1"));
  // Marking returns a changed copy, so the note passed in must still read as not invoiced.
  EXPECT_FALSE(note.invoicedAs());
}

}  // namespace vt
