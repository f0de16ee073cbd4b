/*
 * Pins the stored row format of an invoice in both directions. toRow() is checked for column
 * names, their order, number and date text and the derived columns, and fromRow() for restoring an
 * equal invoice, filling in defaults and refusing malformed rows. Most tests run a table of cases
 * through one codec, changing a single aspect per case. Reading is lenient about absent values but
 * strict about present ones of the wrong type, and the last two tests mark that border.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <stdexcept>
#include <string>
#include <vector>

#include "features/invoices/data/invoice_codec.h"

namespace vt {
namespace {

// Every value is given explicitly, so a column lost on the way shows up as a difference in the
// round trip.
InvoiceLine fullLine() {
  return {.id = QStringLiteral("l1"),
          .itemId = QStringLiteral("i-1"),
          .description = QStringLiteral("Paracetamol 500 mg"),
          .quantity = 3,
          .unit = QStringLiteral("kuti"),
          .unitPrice = 2.35,
          .discountPercent = 10,
          .vatRate = VatRate::reduced,
          .account = QStringLiteral("7010"),
          .expiryDate = QDate(2027, 5, 31),
          .batch = QStringLiteral("LOT-7"),
          .serial = QStringLiteral("SN-1"),
          .category = QStringLiteral("barna")};
}

// The second line leaves expiry, batch, serial and category empty, so one invoice covers both the
// written and the omitted keys.
Invoice fullInvoice() {
  Invoice invoice{.id = QStringLiteral("inv-1"),
                  .companyId = QStringLiteral("c1"),
                  .kind = InvoiceKind::purchase,
                  .number = QStringLiteral("IMP-2026-001"),
                  .supplierNumber = QStringLiteral("S/44"),
                  .partnerId = QStringLiteral("p-1"),
                  .partnerName = QStringLiteral("Drita SH.P.K."),
                  .date = QDate(2026, 3, 1),
                  .dueDate = QDate(2026, 3, 31),
                  .status = InvoiceStatus::issued,
                  .lines = {fullLine(),
                            {.id = QStringLiteral("l2"), .quantity = -1, .unitPrice = 100, .vatRate = VatRate::exempt}},
                  .payments = {{.id = QStringLiteral("pay-1"),
                                .date = QDate(2026, 3, 5),
                                .amount = 1.5,
                                .method = QStringLiteral("cash"),
                                .bankAccountId = QStringLiteral("ba-1"),
                                .reference = QStringLiteral("REF \"1\"")}},
                  .note = QStringLiteral("Faleminderit"),
                  .intro = QStringLiteral("POROSI"),
                  .currency = QStringLiteral("USD"),
                  .reverseCharge = true,
                  .agentId = QStringLiteral("ag-1"),
                  .agentName = QStringLiteral("Arta"),
                  .shiftId = QStringLiteral("sh-1"),
                  .cashier = QStringLiteral("Besa"),
                  .returnOf = QStringLiteral("inv-0"),
                  .docType = DocType::purchaseImport};
  // The keys are out of alphabetical order, in the nested object too, so passing them through a
  // sorting container would change the dump.
  invoice.extra = Json::parse(R"({"zeta": 1, "created_by": "u1", "alpha": {"b": [2, 1], "a": null}})");
  return invoice;
}

// The keys come in the object's own order, so comparing the vectors checks the order of columns as
// well as their presence.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(InvoiceCodec, WritesEveryColumnInOrderAndReadsItBack) {
  const InvoiceCodec codec;
  const Invoice invoice = fullInvoice();
  const Json row = codec.toRow(invoice);
  EXPECT_EQ(keysOf(row), (std::vector<std::string>{
                             "id", "company_id", "kind", "number", "supplier_number", "partner_id", "partner_name",
                             "date", "due_date", "status", "note", "intro", "currency", "reverse_charge", "net", "vat",
                             "gross", "owed", "agent_id", "agent_name", "shift_id", "cashier", "return_of", "doc_type",
                             "extra", "lines", "payments"}));
  EXPECT_EQ(row["date"], "2026-03-01");
  EXPECT_EQ(row["kind"], "purchase");
  EXPECT_EQ(row["doc_type"], "purchaseImport");
  EXPECT_EQ(row["extra"].dump(), invoice.extra.dump()) << "key order kept";
  // Comparing the dumped text also fixes key order and number form: the quantity 3 is written as
  // the floating value 3.0.
  EXPECT_EQ(row["lines"][0].dump(),
            R"({"id":"l1","item_id":"i-1","description":"Paracetamol 500 mg","quantity":3.0,"unit":"kuti",)"
            R"("unit_price":2.35,"discount_percent":10.0,"vat_rate":"reduced","account":"7010",)"
            R"("expiry":"2027-05-31","batch":"LOT-7","serial":"SN-1","category":"barna"})");
  EXPECT_EQ(keysOf(row["lines"][1]), (std::vector<std::string>{"id", "item_id", "description", "quantity", "unit",
                                                               "unit_price", "discount_percent", "vat_rate",
                                                               "account"}))
      << "no expiry, batch, serial or category keys when empty";
  EXPECT_EQ(row["payments"][0].dump(),
            R"({"id":"pay-1","date":"2026-03-05","amount":1.5,"method":"cash","bank_account_id":"ba-1",)"
            R"("reference":"REF \"1\""})");
  // The totals are stored beside the lines they come from and must agree with what the invoice
  // itself calculates.
  EXPECT_DOUBLE_EQ(row["net"].get<double>(), invoice.net());
  EXPECT_DOUBLE_EQ(row["gross"].get<double>(), invoice.gross());
  // The invoice has no createdAt, and then the column is left out, not written as null.
  EXPECT_FALSE(row.contains("created_at"));
  EXPECT_EQ(codec.fromRow(row), invoice);

  // Empty links keep their column with a null, unlike the empty expiry, batch, serial and category
  // of a line, whose keys disappear.
  Invoice bare = invoice;
  bare.agentId.reset();
  bare.shiftId.reset();
  bare.returnOf.reset();
  bare.lines[0].itemId.reset();
  bare.payments[0].bankAccountId.reset();
  const Json bareRow = codec.toRow(bare);
  for (const char* column : {"agent_id", "shift_id", "return_of"}) EXPECT_TRUE(bareRow[column].is_null()) << column;
  EXPECT_TRUE(bareRow["lines"][0]["item_id"].is_null());
  EXPECT_EQ(codec.fromRow(bareRow), bare);
}

TEST(InvoiceCodec, WritesTheDerivedStatusAndTheStoredTypeName) {
  const InvoiceCodec codec;
  // One VAT-exempt unit at 100 makes the amount due exactly 100, so a payment of 100 covers it and
  // one of 50 leaves half open.
  const InvoiceLine hundred{.id = QStringLiteral("l"), .quantity = 1, .unitPrice = 100, .vatRate = VatRate::exempt};
  const Payment all{.id = QStringLiteral("p"), .date = QDate(2026, 1, 2), .amount = 100};
  struct Case {
    const char* what;
    InvoiceStatus stored;
    std::vector<Payment> payments;
    std::optional<DocType> type;
    const char* status;
    const char* docType;
  };
  // For issued and paid invoices the payments decide the written status: 100 of 100 gives paid, 50
  // gives partiallyPaid, and a stored paid without payments falls back to issued. Draft and
  // cancelled stay, even when fully paid. An absent type and saleLocal are both written as an
  // empty name.
  const std::vector<Case> cases = {
      {"issued and covered", InvoiceStatus::issued, {all}, std::nullopt, "paid", ""},
      {"issued, half paid", InvoiceStatus::issued, {{.id = "h", .date = QDate(2026, 1, 2), .amount = 50}},
       DocType::saleLocal, "partiallyPaid", ""},
      {"paid without payments", InvoiceStatus::paid, {}, DocType::saleCash, "issued", "saleCash"},
      {"cancelled whatever its payments", InvoiceStatus::cancelled, {all}, DocType::creditNote, "cancelled",
       "creditNote"},
      {"a draft stays a draft", InvoiceStatus::draft, {all}, std::nullopt, "draft", ""},
  };
  for (const Case& c : cases) {
    Invoice invoice{.id = QStringLiteral("i"), .companyId = QStringLiteral("c"), .number = QStringLiteral("F-1"),
                    .date = QDate(2026, 1, 1), .dueDate = QDate(2026, 1, 1), .status = c.stored,
                    .lines = {hundred}, .payments = c.payments, .docType = c.type};
    const Json row = codec.toRow(invoice);
    EXPECT_EQ(row["status"], c.status) << c.what;
    EXPECT_EQ(row["doc_type"], c.docType) << c.what;
    // An invoice without a type therefore does not come back identical: the empty name reads as
    // the type that type() works out.
    EXPECT_EQ(codec.fromRow(row).docType, invoice.type()) << c.what << ": the type is always set when read";
  }
}

// Dates read as the local day whether the row holds a day or an instant.
TEST(InvoiceCodec, ReadsDaysAndInstantsAsLocalDays) {
  const InvoiceCodec codec;
  // The expected day is computed in the zone of the machine running the test, so the cases hold
  // anywhere. For example, 23:30 UTC on 1 March is already 2 March at UTC+1.
  const auto localDay = [](const QDateTime& instant) { return instant.toLocalTime().date(); };
  const QDateTime lateUtc(QDate(2026, 3, 1), QTime(23, 30), QTimeZone::utc());
  const QDateTime earlyUtc(QDate(2026, 3, 2), QTime(0, 30), QTimeZone::utc());
  struct Case {
    const char* value;
    QDate day;
  };
  // The last two values are the same instant, 00:30 UTC, written with different offsets, so they
  // must give the same day.
  const std::vector<Case> cases = {
      {"2026-03-01", QDate(2026, 3, 1)},
      {"2024-02-29", QDate(2024, 2, 29)},
      {"2026-03-01T23:30:00.000Z", localDay(lateUtc)},
      {"2026-03-01T23:30:00Z", localDay(lateUtc)},
      {"2026-03-02T00:30:00+00:00", localDay(earlyUtc)},
      {"2026-03-02T01:30:00+01:00", localDay(earlyUtc)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The same text goes into the invoice date, the line expiry and the payment date, as all of
    // them must follow one reading rule.
    const Json row = Json::parse(std::string(R"({"id":"i","company_id":"c","kind":"sale","number":"1","date":")") +
                                 c.value + R"(","lines":[{"id":"l","expiry":")" + c.value +
                                 R"("}],"payments":[{"id":"p","date":")" + c.value + R"("}]})");
    const Invoice read = codec.fromRow(row);
    EXPECT_EQ(read.date, c.day);
    EXPECT_EQ(read.dueDate, c.day) << "absent due date reads the date";
    EXPECT_EQ(read.lines[0].expiryDate, c.day);
    EXPECT_EQ(read.payments[0].date, c.day);
    Json withDue = row;
    withDue["due_date"] = c.value;
    // The date is moved far away so that a correct due date cannot have come from the fallback to
    // the date.
    withDue["date"] = "2020-01-01";
    EXPECT_EQ(codec.fromRow(withDue).dueDate, c.day);
  }

  Json stamped = Json::parse(R"({"id":"i","company_id":"c","kind":"sale","number":"1","date":"2026-03-01",)"
                             R"("created_at":"2026-03-01T23:30:00.123+00:00"})");
  // Unlike the day columns, the creation stamp stays an exact instant, including its 123
  // milliseconds.
  EXPECT_EQ(codec.fromRow(stamped).createdAt, lateUtc.addMSecs(123));
  stamped.erase("created_at");
  EXPECT_EQ(codec.fromRow(stamped).createdAt, std::nullopt);
}

TEST(InvoiceCodec, MissingValuesReadAsTheirDefaults) {
  const InvoiceCodec codec;
  // The row mixes absent keys with explicit nulls, and both must read as the default. Its doc_type
  // is a sale type on a purchase, which is not refused but replaced by purchaseLocal.
  const Invoice read = codec.fromRow(Json::parse(
      R"({"id":"i","company_id":"c","kind":"purchase","number":"7","date":"2026-01-05","doc_type":"saleCash",)"
      R"("agent_id":null,"lines":[{"id":"l","vat_rate":null,"quantity":2,"item_id":null}],"payments":[{"id":"p",)"
      R"("date":"2026-01-06"}]})"));
  Invoice expected{.id = QStringLiteral("i"),
                   .companyId = QStringLiteral("c"),
                   .kind = InvoiceKind::purchase,
                   .number = QStringLiteral("7"),
                   .date = QDate(2026, 1, 5),
                   .dueDate = QDate(2026, 1, 5),
                   .status = InvoiceStatus::draft,
                   .lines = {{.id = QStringLiteral("l"), .quantity = 2.0}},
                   .payments = {{.id = QStringLiteral("p"), .date = QDate(2026, 1, 6)}},
                   .docType = DocType::purchaseLocal};
  EXPECT_EQ(read, expected);
  // The expected invoice above takes its unnamed fields from the struct's own defaults, so the
  // comparison would accept whatever those are. These lines fix the actual values.
  EXPECT_EQ(read.currency, "EUR");
  EXPECT_EQ(read.lines[0].unit, "copë");
  EXPECT_EQ(read.lines[0].vatRate, VatRate::standard);
  EXPECT_EQ(read.payments[0].method, "bank");
  EXPECT_TRUE(read.extra.is_object() && read.extra.empty());
}

TEST(InvoiceCodec, RefusesRowsThatBreakTheFormat) {
  const InvoiceCodec codec;
  // These five columns are enough for a readable row. The assertion below proves it, so each later
  // exception must come from the one column changed.
  const Json valid = Json::parse(R"({"id":"i","company_id":"c","kind":"sale","number":"1","date":"2026-01-05"})");
  ASSERT_NO_THROW(codec.fromRow(valid));
  struct Case {
    const char* column;
    Json value;  // null: the column removed
  };
  // Three kinds of fault are covered: required values that are missing, values of the wrong JSON
  // type, and text that is no known name or date. Nothing is converted, so a quantity of "2" is
  // refused although it looks like a number. Lines need an id, payments an id and a date.
  const std::vector<Case> cases = {
      {"id", nullptr},
      {"company_id", 5},
      {"kind", "gift"},
      {"kind", nullptr},
      {"number", nullptr},
      {"date", nullptr},
      {"date", "soon"},
      {"due_date", 20260105},
      {"status", "archived"},
      {"reverse_charge", "yes"},
      {"currency", Json::array()},
      {"agent_id", 7},
      {"doc_type", false},
      {"extra", Json::array({1})},
      {"lines", Json::object()},
      {"lines", Json::parse(R"([{"description":"no id"}])")},
      {"lines", Json::parse(R"([{"id":"l","vat_rate":"high"}])")},
      {"lines", Json::parse(R"([{"id":"l","quantity":"2"}])")},
      {"lines", Json::parse(R"([{"id":"l","expiry":"later"}])")},
      {"lines", Json::parse(R"([7])")},
      {"payments", Json::parse(R"([{"id":"p"}])")},
      {"payments", Json::parse(R"([{"id":"p","date":"2026-01-05","amount":"10"}])")},
      {"payments", Json::parse(R"([{"date":"2026-01-05"}])")},
      {"created_at", "yesterday"},
  };
  for (const Case& c : cases) {
    // Every case starts from a fresh copy, so faults do not add up.
    Json row = valid;
    if (c.value.is_null())
      row.erase(c.column);
    else
      row[c.column] = c.value;
    EXPECT_THROW(codec.fromRow(row), std::invalid_argument) << c.column << " = " << c.value.dump();
  }
  // A row that is no object at all fails with the same exception type, so callers need to catch
  // only one.
  EXPECT_THROW(codec.fromRow(Json::array()), std::invalid_argument);
}

}  // namespace
}  // namespace vt
