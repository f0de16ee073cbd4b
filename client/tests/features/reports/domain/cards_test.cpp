#include <gtest/gtest.h>

#include "features/reports/domain/cards.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

const QDate kFrom(2025, 1, 1);
const QDate kTo(2025, 12, 31);

JournalEntry entry(QDate date, QList<JournalLine> lines, int number = 0,
                   JournalSource source = JournalSource::manual, const char* description = "Entry") {
  JournalEntry made;
  made.date = date;
  made.lines = std::move(lines);
  made.number = number;
  made.source = source;
  made.description = QString::fromUtf8(description);
  return made;
}

QStringList documents(const CardStatement& statement) {
  QStringList out;
  for (const CardLine& line : statement.lines) out << line.document;
  return out;
}

TEST(CardStatement, RangeWithoutLinesShowsTheOpeningAndClosesOnIt) {
  const QList<JournalEntry> journal{entry(QDate(2024, 6, 1), {debitLine("1100", 40.004), creditLine("1100", 10)}),
                                    entry(QDate(2026, 1, 2), {debitLine("1100", 5)})};
  const CardStatement card = Cards::account(journal, "1100", kFrom, kTo);
  EXPECT_DOUBLE_EQ(card.opening, 30);
  EXPECT_TRUE(card.lines.isEmpty());
  EXPECT_DOUBLE_EQ(card.closing, 30);
  EXPECT_DOUBLE_EQ(card.totalDebit(), 0);
}

TEST(CardStatement, DocumentsAreNumbersOrSourceLettersSortedAsText) {
  JournalEntry sale = entry(QDate(2025, 3, 1), {debitLine("1200", 118), creditLine("7000", 100)}, 0,
                            JournalSource::saleInvoice, "Sale S-1");
  sale.sourceId = QStringLiteral("inv-1");
  sale.lines[0].description = QStringLiteral("Customer");
  const QList<JournalEntry> journal{
      entry(QDate(2025, 3, 1), {debitLine("1200", 2)}, 2),
      entry(QDate(2025, 3, 1), {debitLine("1200", 10)}, 10),
      entry(QDate(2025, 12, 31), {creditLine("1200", 130)}, 0, JournalSource::yearClose),
      sale,
  };
  const CardStatement card = Cards::account(journal, "1200", kFrom, kTo);
  EXPECT_EQ(documents(card), (QStringList{"#10", "#2", "F", "MV"}));
  EXPECT_EQ(card.lines[2].description, "Sale S-1 · Customer");
  EXPECT_EQ(card.lines[2].invoiceId, std::optional<QString>("inv-1"));
  EXPECT_EQ(card.lines[2].kind, std::optional<InvoiceKind>(InvoiceKind::sale));
  EXPECT_FALSE(card.lines[0].invoiceId.has_value());
  QList<double> balances;
  for (const CardLine& line : card.lines) balances << line.balance;
  EXPECT_EQ(balances, (QList<double>{10, 12, 130, 0}));
  EXPECT_DOUBLE_EQ(card.totalDebit(), 130);
  EXPECT_DOUBLE_EQ(card.totalCredit(), 130);
}

TEST(CardStatement, SourceLettersOfEverySource) {
  const std::vector<std::pair<JournalSource, const char*>> cases{
      {JournalSource::manual, "M"},       {JournalSource::saleInvoice, "F"},  {JournalSource::purchaseInvoice, "B"},
      {JournalSource::payment, "P"},      {JournalSource::payroll, "PG"},     {JournalSource::depreciation, "ZH"},
      {JournalSource::vatReturn, "TV"},   {JournalSource::opening, "HF"},     {JournalSource::rent, "Q"},
      {JournalSource::statement, "PF"},   {JournalSource::compensation, "K"}, {JournalSource::transfer, "BM"},
      {JournalSource::advance, "AV"},     {JournalSource::yearClose, "MV"}};
  for (const auto& [source, letters] : cases) EXPECT_EQ(sourceLetters(source), letters) << toName(source).toStdString();
}

TEST(CardStatement, CreditNormalAccountsReadCreditAsPositive) {
  const QList<JournalEntry> journal{entry(QDate(2024, 12, 1), {creditLine("7000", 100)}),
                                    entry(QDate(2025, 2, 1), {debitLine("7000", 30)})};
  const CardStatement card = Cards::account(journal, "7000", kFrom, kTo);
  EXPECT_DOUBLE_EQ(card.opening, 100);
  EXPECT_DOUBLE_EQ(card.closing, 70);
}

TEST(GeneralLedger, KeepsUsedAccountsInCodeOrderAndCodesOutsideTheChartAsAssets) {
  const QList<JournalEntry> journal{
      entry(QDate(2024, 5, 1), {debitLine("1100", 50), creditLine("1100", 50)}),  // nets to 0 before the range
      entry(QDate(2026, 2, 1), {debitLine("5000", 9)}),                          // only after the range
      entry(QDate(2024, 5, 1), {creditLine("7000", 20)}),                        // opening only
      entry(QDate(2025, 4, 1), {creditLine("4000", 25), debitLine("1200", 25)}),
  };
  const auto ledger = Cards::generalLedger(journal, kFrom, kTo);
  QStringList codes;
  for (const auto& [account, card] : ledger) codes << account.code;
  EXPECT_EQ(codes, (QStringList{"1200", "4000", "7000"}));
  const auto& [outside, outsideCard] = ledger[1];
  EXPECT_EQ(outside.name, "4000");
  EXPECT_EQ(outside.accountClass, AccountClass::asset);
  EXPECT_FALSE(outside.isHeader);
  EXPECT_DOUBLE_EQ(outsideCard.closing, -25);
  EXPECT_DOUBLE_EQ(ledger[2].second.opening, 20);
  EXPECT_TRUE(ledger[2].second.lines.isEmpty());
  // Each block equals the card of its account.
  for (const auto& [account, card] : ledger) EXPECT_EQ(card, Cards::account(journal, account.code, kFrom, kTo));
}

// The headings a closed block shows come from one walk without the cards;
// they agree with the cards, and the card made from a heading is its block.
TEST(GeneralLedger, HeadsAgreeWithTheirBlocksOverAYearOfSameDayEntries) {
  QList<JournalEntry> journal;
  const QStringList codes{"1100", "1200", "2000", "4000", "7000"};
  for (int i = 0; i < 300; ++i) {
    const QString debit = codes[i % 5];
    const QString credit = codes[(i * 3 + 1) % 5];
    const double amount = 0.01 * ((i * 7919) % 100000 + 1);
    const QDate date = QDate(2024, 11, 1).addDays(i / 4 * 3);  // four entries a day, some before the range
    journal.append(entry(date, {debitLine(debit, amount), creditLine(credit, amount), debitLine(debit, 0.1),
                                creditLine(credit, 0.1)},
                         i % 3 == 0 ? 0 : 300 - i, i % 3 == 0 ? JournalSource::payment : JournalSource::manual));
  }
  const auto ledger = Cards::generalLedger(journal, kFrom, kTo);
  const std::vector<LedgerHead> heads = Cards::generalLedgerHeads(journal, kFrom, kTo);
  ASSERT_EQ(heads.size(), ledger.size());
  for (std::size_t i = 0; i < heads.size(); ++i) {
    const auto& [account, card] = ledger[i];
    SCOPED_TRACE(account.code.toStdString());
    EXPECT_EQ(heads[i].account, account);
    EXPECT_EQ(static_cast<qsizetype>(heads[i].lines.size()), card.lines.size());
    EXPECT_DOUBLE_EQ(heads[i].opening, card.opening);
    EXPECT_DOUBLE_EQ(heads[i].totalDebit, card.totalDebit());
    EXPECT_DOUBLE_EQ(heads[i].totalCredit, card.totalCredit());
    EXPECT_DOUBLE_EQ(heads[i].closing, card.closing);
    EXPECT_EQ(Cards::generalLedgerCard(journal, heads[i]), card);
    EXPECT_EQ(card, Cards::account(journal, account.code, kFrom, kTo));
  }
}

Invoice document(InvoiceKind kind, const char* number, QDate date, double net,
                 InvoiceStatus status = InvoiceStatus::issued) {
  Invoice invoice;
  invoice.kind = kind;
  invoice.number = QString::fromUtf8(number);
  invoice.date = date;
  invoice.status = status;
  invoice.partnerId = QStringLiteral("p1");
  invoice.lines.push_back(InvoiceLine{.quantity = 1, .unitPrice = net});
  return invoice;
}

Payment payment(QDate date, double amount, const char* method, const char* reference = "") {
  Payment made;
  made.date = date;
  made.amount = amount;
  made.method = QString::fromUtf8(method);
  made.reference = QString::fromUtf8(reference);
  return made;
}

struct PartnerLine {
  const char* description;
  double debit;
  double credit;
};

TEST(PartnerCard, InvoicesAndPaymentsOfThePartner) {
  Invoice sale = document(InvoiceKind::sale, "S-1", QDate(2025, 3, 1), 100);
  sale.payments.push_back(payment(QDate(2025, 3, 5), 50, "cash"));
  sale.payments.push_back(payment(QDate(2026, 1, 3), 68, "cash"));  // after the range
  Invoice earlier = document(InvoiceKind::sale, "S-0", QDate(2024, 12, 20), 10);
  earlier.payments.push_back(payment(QDate(2025, 1, 10), 11.8, "bank", "TRX-9"));
  Invoice creditNote = document(InvoiceKind::sale, "S-2", QDate(2025, 4, 1), -20);
  creditNote.returnOf = sale.id;
  Invoice purchase = document(InvoiceKind::purchase, "B-1", QDate(2025, 5, 1), 50);
  purchase.supplierNumber = QStringLiteral("F/77");
  purchase.payments.push_back(payment(QDate(2025, 5, 2), 30, "bank", "REF-1"));
  purchase.payments.push_back(payment(QDate(2025, 5, 3), 29, "bank"));
  Invoice purchaseReturn = document(InvoiceKind::purchase, "B-2", QDate(2025, 6, 1), -10);
  Invoice cancelled = document(InvoiceKind::sale, "S-9", QDate(2025, 3, 2), 500, InvoiceStatus::cancelled);
  cancelled.payments.push_back(payment(QDate(2025, 3, 3), 500, "cash"));
  Invoice draft = document(InvoiceKind::sale, "S-8", QDate(2025, 3, 2), 70, InvoiceStatus::draft);
  Invoice otherPartner = document(InvoiceKind::sale, "S-7", QDate(2025, 3, 2), 70);
  otherPartner.partnerId = QStringLiteral("p2");

  const CardStatement card = Cards::partner(
      {sale, earlier, creditNote, purchase, purchaseReturn, cancelled, draft, otherPartner}, "p1", kFrom, kTo);
  EXPECT_DOUBLE_EQ(card.opening, 11.8);
  // The cancelled invoice's payment stays in the ledger, and on the card.
  const std::vector<PartnerLine> expected{
      {"Arkëtim · bankë · TRX-9", 0, 11.8}, {"Faturë shitjeje", 118, 0},  {"Arkëtim · arkë", 0, 500},
      {"Arkëtim · arkë", 0, 50},            {"Kthim", 0, 23.6},           {"Faturë blerjeje F/77", 0, 59},
      {"Pagesë · bankë · REF-1", 30, 0},    {"Pagesë · bankë", 29, 0},    {"Faturë blerjeje", 11.8, 0}};
  ASSERT_EQ(card.lines.size(), static_cast<qsizetype>(expected.size()));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const CardLine& line = card.lines[static_cast<qsizetype>(i)];
    EXPECT_EQ(line.description, expected[i].description) << i;
    EXPECT_DOUBLE_EQ(line.debit, expected[i].debit) << i;
    EXPECT_DOUBLE_EQ(line.credit, expected[i].credit) << i;
  }
  EXPECT_EQ(card.lines[0].document, "S-0");
  EXPECT_EQ(card.lines[0].invoiceId, std::optional<QString>(earlier.id));
  EXPECT_EQ(card.lines[0].reference, "TRX-9");
  EXPECT_EQ(card.lines[0].method, "bank");
  EXPECT_EQ(card.lines[0].account, "1200");
  EXPECT_EQ(card.lines[2].document, "S-9");
  EXPECT_EQ(card.lines[5].account, "2000");
  EXPECT_EQ(card.lines[5].supplierNumber, "F/77");
  EXPECT_DOUBLE_EQ(card.lines[3].balance, -432);
  EXPECT_DOUBLE_EQ(card.closing, cents(11.8 - 11.8 + 118 - 500 - 50 - 23.6 - 59 + 30 + 29 + 11.8));
}

}  // namespace
}  // namespace vt
