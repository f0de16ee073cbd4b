#include <gtest/gtest.h>

#include "invoices_controller_fixture.h"

namespace vt::test {
namespace {

TEST(InvoiceNumbering, NextNumberAmongTheSameTypeOfTheYear) {
  auto numbered = [](const char* number, DocType type, InvoiceKind kind = InvoiceKind::sale) {
    Invoice invoice{.kind = kind, .number = QString::fromUtf8(number), .docType = type};
    return invoice;
  };
  const QList<Invoice> sales = {numbered("F-2026-007", DocType::saleLocal), numbered("F-2026-012", DocType::saleLocal),
                                numbered("FG-2026-050", DocType::saleCash), numbered("F-2025-099", DocType::saleLocal),
                                numbered("F-2026-A", DocType::saleLocal)};
  QList<Invoice> thousand;
  thousand << numbered("F-2026-999", DocType::saleLocal);
  struct Case {
    const char* what;
    QList<Invoice> invoices;
    InvoiceKind kind;
    const char* prefix;
    std::optional<DocType> type;
    int year;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"highest of the year plus one", sales, InvoiceKind::sale, "", DocType::saleLocal, 2026, "F-2026-013"},
      {"the local type when none is given", sales, InvoiceKind::sale, "", std::nullopt, 2026, "F-2026-013"},
      {"the company's prefix", sales, InvoiceKind::sale, "ABC-", DocType::saleLocal, 2026, "ABC-2026-013"},
      {"cash sales count only among themselves", sales, InvoiceKind::sale, "ABC-", DocType::saleCash, 2026,
       "FG-2026-051"},
      {"last year's numbers do not count", sales, InvoiceKind::sale, "", DocType::saleLocal, 2027, "F-2027-001"},
      {"the first import purchase", sales, InvoiceKind::purchase, "", DocType::purchaseImport, 2026, "BLI-2026-001"},
      {"the thousandth", thousand, InvoiceKind::sale, "", DocType::saleLocal, 2026, "F-2026-1000"},
      {"an empty list", {}, InvoiceKind::sale, "", std::nullopt, 2026, "F-2026-001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nextNumberAmong(c.invoices, c.kind, QString::fromUtf8(c.prefix), c.type, c.year),
              QString::fromUtf8(c.expected))
        << c.what;
  }
}

TEST_F(InvoicesControllerTest, ACompanyWhoseInvoicesCannotBeReadShowsTheErrorAndNothingOfTheCompanyBefore) {
  const int year = QDate::currentDate().year();
  Invoice issued = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(1, 10)});
  issued.id = QStringLiteral("k0-sale");
  issued.number = QStringLiteral("F-%1-007").arg(year);
  waitFor(invoicesRepo->upsert(issued));
  const QString other = QStringLiteral("cA");
  waitFor(container->read(companiesRepositoryProvider)->upsert({.id = other, .firmId = kFirm, .name = "Beta"}));
  faults->unreadable.insert(other);
  drainEvents();
  ASSERT_EQ(container->read(invoicesStreamProvider).requireValue().size(), 1);
  ASSERT_EQ(controller().nextNumber(InvoiceKind::sale, {}, DocType::saleLocal), QStringLiteral("F-%1-008").arg(year));

  waitFor(container->notifier(selectedCompanyIdProvider).select(other));
  drainEvents();
  const AsyncValue<QList<Invoice>>& listed = container->read(invoicesStreamProvider);
  EXPECT_TRUE(listed.hasError());
  EXPECT_EQ(listed.valueOrNull(), nullptr);
  EXPECT_EQ(controller().nextNumber(InvoiceKind::sale, {}, DocType::saleLocal), std::nullopt)
      << "no number counted over a list that was never read";
  Invoice note = document(DocType::deliveryNote, InvoiceStatus::issued, {flourLine(1, 0)});
  note.companyId = other;
  EXPECT_FALSE(waitFor(controller().invoiceFromDeliveryNote(note, {}, true)));
  EXPECT_TRUE(state().hasError()) << "the command fails with the read's error";
  EXPECT_EQ(waitFor(firstValue(invoicesRepo->watch(kCompany))).size(), 1) << "nothing stored";

  // Back in the readable company its own invoices show again.
  waitFor(container->notifier(selectedCompanyIdProvider).select(kCompany));
  drainEvents();
  EXPECT_EQ(container->read(invoicesStreamProvider).requireValue().size(), 1);
}

// A document saved for another company of the firm than the selected one
// (as the assistant does) posts by its own company's mapping, as its
// payments do.
TEST_F(InvoicesControllerTest, AnInvoiceOfAnotherCompanyPostsByThatCompanysMapping) {
  const QString other = QStringLiteral("cB");
  waitFor(container->read(companiesRepositoryProvider)->upsert({.id = other, .firmId = kFirm, .name = "Beta"}));
  auto mappings = container->read(accountMappingRepositoryProvider);
  waitFor(mappings->upsert({.companyId = kCompany, .mapping = AccountMapping({{AccountPurpose::receivables, "1211"}})}));
  waitFor(mappings->upsert({.companyId = other, .mapping = AccountMapping({{AccountPurpose::receivables, "1299"}})}));
  drainEvents();
  ASSERT_EQ(container->read(selectedCompanyIdProvider), kCompany);

  for (const QString& company : {other, kCompany}) {
    Invoice sale = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(1, 10)});
    sale.lines[0].itemId.reset();
    sale.companyId = company;
    ASSERT_TRUE(run(controller().save(sale))) << company.toStdString();
    ASSERT_TRUE(run(controller().recordPayment(sale, 4, QDate(2026, 3, 5), QStringLiteral("bank"), std::nullopt, {})));
    const QString mapped = company == other ? QStringLiteral("1299") : QStringLiteral("1211");
    const QList<JournalEntry> entries = waitFor(firstValue(journalRepo->watch(company)));
    ASSERT_EQ(entries.size(), 2) << company.toStdString();
    for (const JournalEntry& entry : entries) {
      QStringList accounts;
      for (const JournalLine& line : entry.lines) accounts << line.account;
      EXPECT_TRUE(accounts.contains(mapped)) << company.toStdString() << " " << accounts.join(' ').toStdString();
    }
  }
}

TEST_F(InvoicesControllerTest, ANewCashSaleIsPaidAtOnceAndSavingItAgainAddsNothing) {
  Invoice sale = document(DocType::saleCash, InvoiceStatus::issued, {flourLine(20, 2.5)});
  ASSERT_DOUBLE_EQ(sale.gross(), 50.0);

  Invoice draft = sale;
  draft.status = InvoiceStatus::draft;
  ASSERT_TRUE(run(controller().save(draft)));
  EXPECT_TRUE(stored(sale.id)->payments.empty()) << "a draft is not paid";
  EXPECT_EQ(entryIds(), QSet<QString>{}) << "a draft posts nothing";
  EXPECT_EQ(item().stock, 5) << "a draft moves no stock";

  ASSERT_TRUE(run(controller().save(sale)));
  ASSERT_TRUE(run(controller().save(sale)));
  const Invoice paid = *stored(sale.id);
  ASSERT_EQ(paid.payments.size(), 1u);
  EXPECT_EQ(paid.payments[0].amount, 50.0);
  EXPECT_EQ(paid.payments[0].method, "cash");
  EXPECT_EQ(paid.payments[0].date, sale.date);
  EXPECT_EQ(paid.status, InvoiceStatus::paid);
  EXPECT_EQ(entryIds(), (QSet<QString>{"je-inv-" + sale.id, "je-pay-" + paid.payments[0].id}));
  EXPECT_EQ(item().stock, -15) << "sold once, whatever the number of saves";

  Invoice free = document(DocType::saleCash, InvoiceStatus::issued, {flourLine(1, 0)});
  ASSERT_TRUE(run(controller().save(free)));
  EXPECT_TRUE(stored(free.id)->payments.empty());
  EXPECT_EQ(stored(free.id)->status, InvoiceStatus::issued);
}

TEST_F(InvoicesControllerTest, PaymentsArePostedOnceAndCancellingTakesBackTheEntryAndTheStock) {
  Invoice sale = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(3, 10)});
  sale.payments.push_back({.date = QDate(2026, 3, 3), .amount = 10});
  ASSERT_TRUE(run(controller().save(sale)));
  EXPECT_EQ(item().stock, 2);
  EXPECT_EQ(stored(sale.id)->status, InvoiceStatus::partiallyPaid);

  // A save changes no stored payment and posts none again; payments come
  // through their own command.
  const QList<JournalEntry> posted = journal();
  const JournalEntry firstPayment = *std::find_if(posted.begin(), posted.end(), [&](const JournalEntry& e) {
    return e.id == "je-pay-" + sale.payments[0].id;
  });
  sale.payments[0].amount = 12;
  ASSERT_TRUE(run(controller().save(sale)));
  EXPECT_EQ(stored(sale.id)->payments[0].amount, 10);
  ASSERT_TRUE(run(controller().recordPayment(*stored(sale.id), 5, QDate(2026, 3, 4), "bank", std::nullopt, "")));
  sale = *stored(sale.id);
  ASSERT_EQ(sale.payments.size(), 2u);
  EXPECT_EQ(entryIds(), (QSet<QString>{"je-inv-" + sale.id, "je-pay-" + sale.payments[0].id,
                                       "je-pay-" + sale.payments[1].id}));
  EXPECT_TRUE(journal().contains(firstPayment));

  // Three to one sold: two come back.
  sale.lines[0].quantity = 1;
  ASSERT_TRUE(run(controller().save(sale)));
  EXPECT_EQ(item().stock, 4);

  ASSERT_TRUE(run(controller().cancel(sale)));
  EXPECT_EQ(stored(sale.id)->status, InvoiceStatus::cancelled);
  EXPECT_EQ(entryIds(), (QSet<QString>{"je-pay-" + sale.payments[0].id, "je-pay-" + sale.payments[1].id}));
  EXPECT_EQ(item().stock, 5);
}

TEST_F(InvoicesControllerTest, ASaveKeepsAPaymentRecordedAfterTheEditorReadTheInvoice) {
  const Invoice sale = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(1, 100)});
  ASSERT_TRUE(run(controller().save(sale)));
  const Invoice opened = *stored(sale.id);

  ASSERT_TRUE(run(controller().recordPayment(opened, 30, QDate(2026, 3, 5), "bank", std::nullopt, "R-1")));
  const Invoice paid = *stored(sale.id);
  ASSERT_EQ(paid.payments.size(), 1u);
  EXPECT_EQ(paid.status, InvoiceStatus::partiallyPaid);
  EXPECT_TRUE(entryIds().contains("je-pay-" + paid.payments[0].id));

  // The editor still holds the invoice without the payment.
  Invoice edited = opened;
  edited.note = "Dorëzuar";
  ASSERT_TRUE(run(controller().save(edited)));
  const Invoice kept = *stored(sale.id);
  EXPECT_EQ(kept.note, "Dorëzuar");
  EXPECT_EQ(kept.payments, paid.payments);
  EXPECT_EQ(kept.status, InvoiceStatus::partiallyPaid);

  // Nor does an older copy bring back a payment taken off since.
  Invoice unpaid = kept;
  unpaid.payments.clear();
  unpaid.status = InvoiceStatus::issued;
  waitFor(invoicesRepo->upsert(unpaid));
  ASSERT_TRUE(run(controller().save(paid)));
  EXPECT_TRUE(stored(sale.id)->payments.empty());
  EXPECT_EQ(stored(sale.id)->status, InvoiceStatus::issued);
}

TEST_F(InvoicesControllerTest, PurchasePricesFollowIssuedLocalAndImportPurchasesOnly) {
  struct Case {
    const char* what;
    DocType type;
    InvoiceStatus status;
    double before;
    bool keepsCosts;
    double after;
  };
  const std::vector<Case> cases = {
      {"10 x 2.00 less 10%", DocType::purchaseLocal, InvoiceStatus::issued, 1.70, false, 1.80},
      {"within the tolerance", DocType::purchaseLocal, InvoiceStatus::issued, 1.803, false, 1.803},
      {"an import", DocType::purchaseImport, InvoiceStatus::issued, 1.70, false, 1.80},
      {"a return", DocType::purchaseReturn, InvoiceStatus::issued, 1.70, false, 1.70},
      {"a draft", DocType::purchaseLocal, InvoiceStatus::draft, 1.70, false, 1.70},
      {"costs kept", DocType::purchaseLocal, InvoiceStatus::issued, 1.70, true, 1.70},
  };
  for (const Case& c : cases) {
    waitFor(itemsRepo->upsert(flour(5, c.before)));
    Invoice purchase = document(c.type, c.status, {flourLine(10, 2.00, 10)});
    if (c.keepsCosts) purchase.extra["keep_item_costs"] = true;
    ASSERT_TRUE(run(controller().save(purchase))) << c.what;
    EXPECT_DOUBLE_EQ(item().purchasePrice, c.after) << c.what;
  }
}

TEST_F(InvoicesControllerTest, DeletingAnInvoiceTheListDoesNotHoldTakesBackTheGivenOnesStock) {
  // Stored by someone else and not in this list yet: its record says nothing.
  Invoice purchase = document(DocType::purchaseLocal, InvoiceStatus::issued, {flourLine(10, 2)});
  ASSERT_TRUE(run(controller().remove(purchase)));
  EXPECT_EQ(item().stock, -5);
  ASSERT_TRUE(run(controller().remove(purchase))) << "deleting again moves nothing more";
  EXPECT_EQ(item().stock, -5);

  Invoice sale = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(2, 3)});
  sale.payments.push_back({.date = QDate(2026, 3, 3), .amount = 6});
  ASSERT_TRUE(run(controller().save(sale)));
  ASSERT_TRUE(run(controller().remove(sale)));
  EXPECT_FALSE(stored(sale.id));
  EXPECT_EQ(entryIds(), QSet<QString>{"je-pay-" + sale.payments[0].id}) << "payment entries stay";
  EXPECT_EQ(item().stock, -5);
}

// Each step of the save road fails once; saving again ends as one save
// without failures would, with nothing twice.

}  // namespace
}  // namespace vt::test
