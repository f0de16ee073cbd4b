/*
 * Checks which invoices a list query lets through, and that the sort order and the outstanding
 * total do not depend on it. The fixture holds six invoices that differ in status, sign, dates and
 * numbers, so that each query has a known set of survivors. Queries go straight to passesQuery
 * with a fixed time, and the last test puts the sales through invoicesOfKind, outstandingOf and
 * InvoiceListModel.
 */
#include "features/invoices/presentation/lists/invoice_list_filter.h"

#include <gtest/gtest.h>

#include "features/invoices/presentation/lists/invoice_list_model.h"

namespace vt {
namespace {

// Lies between the fixture's two due dates, so 1 May is past due and 1 July is not, whatever day
// the tests run.
const QDateTime kNow(QDate(2026, 5, 20), QTime(10, 0));

// The single line is VAT exempt, so the invoice's total equals `net` and the amounts in the tests
// can be read off directly. The number comes from the id in capitals: "late" becomes "F-LATE". A
// `paid` of 0 adds no payment at all.
Invoice make(const char* id, InvoiceStatus status, double net, QDate date, QDate due, double paid = 0) {
  Invoice invoice{.id = id,
                  .companyId = "c1",
                  .number = QString("F-%1").arg(id).toUpper(),
                  .partnerId = "p1",
                  .partnerName = "Alfa Shpk",
                  .date = date,
                  .dueDate = due,
                  .status = status};
  invoice.lines.push_back(InvoiceLine{.quantity = 1, .unitPrice = net, .vatRate = VatRate::exempt});
  if (paid != 0) invoice.payments.push_back(Payment{.amount = paid});
  return invoice;
}

// Keeps the order of the input, so a caller that compares lists directly also checks the order.
QStringList shown(const QList<Invoice>& invoices, const InvoiceListQuery& query) {
  QStringList ids;
  for (const Invoice& invoice : invoices)
    if (passesQuery(invoice, query, kNow)) ids << invoice.id;
  return ids;
}

class InvoiceListFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QDate past(2026, 5, 1);
    const QDate later(2026, 7, 1);
    invoices = {make("draft", InvoiceStatus::draft, 10, QDate(2026, 5, 2), later),
                make("issued", InvoiceStatus::issued, 20, QDate(2026, 5, 3), later),
                make("late", InvoiceStatus::partiallyPaid, 30, QDate(2026, 4, 1), past, 10),
                make("paid", InvoiceStatus::paid, 40, QDate(2026, 4, 2), past, 40),
                make("gone", InvoiceStatus::cancelled, 50, QDate(2026, 4, 3), past),
                make("credit", InvoiceStatus::issued, -5, QDate(2026, 4, 4), later)};
    // These changes go by position: 1 is issued, 2 late, 3 paid and 5 credit. Reordering the list
    // above would give them to the wrong invoices.
    invoices[1].partnerId = "p2";
    invoices[1].partnerName = "Beta";
    invoices[1].extra = Json{{"created_by", "Arta Krasniqi"}};
    invoices[2].number = "F 12";
    invoices[3].supplierNumber = "SUP-77";
    invoices[5].docType = DocType::creditNote;
  }
  QList<Invoice> invoices;
};

// The paid and cancelled invoices are past due as well, yet only the partly paid one counts as
// overdue. It also stays among the open ones, so an invoice can appear under more than one chip.
TEST_F(InvoiceListFilterTest, StatusChips) {
  const std::vector<std::pair<InvoiceFilter, QStringList>> cases{
      {InvoiceFilter::all, {"draft", "issued", "late", "paid", "gone", "credit"}},
      {InvoiceFilter::open, {"issued", "late", "credit"}},
      {InvoiceFilter::overdue, {"late"}},
      {InvoiceFilter::paid, {"paid"}},
      {InvoiceFilter::draft, {"draft"}},
  };
  for (const auto& [filter, expected] : cases)
    EXPECT_EQ(shown(invoices, {.status = filter}), expected) << static_cast<int>(filter);
}

TEST_F(InvoiceListFilterTest, SearchColumnsAndDocumentType) {
  struct Case {
    const char* name;
    InvoiceListQuery query;
    QStringList expected;
  };
  // The search text is used with its blanks, while the number and creator filters ignore blanks
  // around theirs. A search for one blank therefore misses only "issued", whose number F-ISSUED
  // and partner Beta have none. The date case has an invoice on each bound, 2 April and 2 May, and
  // one a day outside each, 1 April and 3 May.
  const std::vector<Case> cases{
      {"search ignores case", {.search = "f-issued"}, {"issued"}},
      {"search finds a supplier number", {.search = "sup-7"}, {"paid"}},
      {"search of one blank finds a blank in a number or name",
       {.search = " "},
       {"late", "draft", "paid", "gone", "credit"}},
      {"number filter of blanks is no filter",
       {.columns = {.number = "   "}},
       {"draft", "issued", "late", "paid", "gone", "credit"}},
      {"number filter looks at supplier numbers", {.columns = {.number = " SUP "}}, {"paid"}},
      {"partner", {.columns = {.partnerId = QString("p2")}}, {"issued"}},
      {"dates inclusive",
       {.columns = {.from = QDate(2026, 4, 2), .to = QDate(2026, 5, 2)}},
       {"draft", "paid", "gone", "credit"}},
      {"amount text that is no number hides negatives",
       {.columns = {.amountFrom = amountBound("abc")}},
       {"draft", "issued", "late", "paid", "gone"}},
      {"amount to", {.columns = {.amountTo = 20.0}}, {"draft", "issued", "credit"}},
      {"entered by", {.columns = {.enteredBy = " arta "}}, {"issued"}},
      {"local type includes untyped", {.docType = DocType::saleLocal}, {"draft", "issued", "late", "paid", "gone"}},
      {"other type", {.docType = DocType::creditNote}, {"credit"}},
  };
  for (const Case& c : cases) {
    QStringList got = shown(invoices, c.query);
    QStringList want = c.expected;
    // Both sides are sorted because only membership counts here; the order in the table means
    // nothing.
    got.sort();
    want.sort();
    EXPECT_EQ(got.join(','), want.join(',')) << c.name;
  }
  // Blank text sets no bound, unlike "abc" above, which acts as a lower bound that drops the
  // credit of -5.
  EXPECT_FALSE(amountBound("  ").has_value());
}

TEST_F(InvoiceListFilterTest, SourceOrderAndOutstandingIgnoreFilters) {
  // Dated 1 June, later than any sale, so it would come first in the list if the choice by kind
  // let it through.
  Invoice purchase = make("buy", InvoiceStatus::issued, 99, QDate(2026, 6, 1), QDate(2026, 7, 1));
  purchase.kind = InvoiceKind::purchase;
  QList<Invoice> all = invoices;
  all.append(purchase);
  const QList<Invoice> sales = invoicesOfKind(all, InvoiceKind::sale);
  ASSERT_EQ(sales.size(), 6);
  EXPECT_EQ(sales.front().id, "issued");
  EXPECT_EQ(sales.back().id, "late");
  // issued 20 + late 30−10 + credit −5; drafts, paid and cancelled are left out.
  EXPECT_DOUBLE_EQ(outstandingOf(sales), 35.0);

  InvoiceListModel model;
  model.setInvoices(sales);
  model.setQuery({.status = InvoiceFilter::draft});
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.invoiceAt(0).id, "draft");
  // An empty query brings back the six rows without a new setInvoices, so the model must keep the
  // full list while it is filtered.
  model.setQuery({});
  EXPECT_EQ(model.rowCount(), 6);
}

}  // namespace
}  // namespace vt
