/*
 * Exercises the invoices controller when one of its steps fails and when documents are derived
 * from others. A save touches the invoice, the journal, the stock and the purchase price in
 * separate steps, so a failure can leave part of the work done. The tests plant a failure by
 * setting a countdown for a named step, run the command, and then check the stored state and the
 * controller's error. Saving again must complete the missing parts without repeating the finished
 * ones.
 */
#include <gtest/gtest.h>

#include "invoices_controller_fixture.h"

namespace vt::test {
namespace {

TEST_F(InvoicesControllerTest, SavingAgainAfterAnyStepFailedFinishesTheWorkOnce) {
  // An issued purchase with a payment, of a stock item whose price changes,
  // and a cash sale paid at once: every step has work to do.
  Invoice purchase = document(DocType::purchaseLocal, InvoiceStatus::issued, {flourLine(10, 2.00, 10)});
  purchase.payments.push_back({.date = QDate(2026, 3, 3), .amount = 5});
  const Invoice sale = document(DocType::saleCash, InvoiceStatus::issued, {flourLine(4, 2.5)});

  struct Outcome {
    QList<Invoice> invoices;
    QList<JournalEntry> journal;
    Item item;
  };
  // The values are copied out, so the clean result survives the restart() calls below.
  auto outcome = [&] { return Outcome{invoices(), journal(), item()}; };
  // In any order, as stored.
  auto withoutStamps = [](QList<Invoice> list) {
    // Each run saves at another moment, so the creation stamps cannot match and are dropped before
    // comparing.
    for (Invoice& each : list) each.createdAt.reset();
    std::sort(list.begin(), list.end(), [](const Invoice& a, const Invoice& b) { return a.id < b.id; });
    return list;
  };

  ASSERT_TRUE(run(controller().save(purchase)));
  ASSERT_TRUE(run(controller().save(sale)));
  const Outcome clean = outcome();
  // The stock starts at 5, gains 10 from the purchase and loses 4 to the sale, giving 11. The
  // price becomes 2.00 less 10 percent, 1.80.
  ASSERT_EQ(clean.item.stock, 5 + 10 - 4);
  ASSERT_DOUBLE_EQ(clean.item.purchasePrice, 1.80);

  // Each pair names a step and which of its calls fails. The count runs on across both saves, so
  // the fourth upsert falls within the sale.
  const std::vector<std::pair<std::string, int>> steps = {
      {"items.recordDocumentStock", 1}, {"invoice.save", 1},          {"journal.upsert", 1},
      {"journal.upsert", 2},            {"items.setDocumentStock", 1}, {"items.setPurchasePrice", 1},
      {"journal.upsert", 4},  // the cash sale's payment entry
  };
  for (const auto& [step, call] : steps) {
    SCOPED_TRACE(step + " call " + std::to_string(call));
    restart();
    faults->countdown[step] = call;
    bool failedOnce = !run(controller().save(purchase));
    if (failedOnce) {
      EXPECT_TRUE(state().hasError());
    }
    // The save stands first in the condition, so the sale is saved even if the purchase has
    // already failed.
    failedOnce = !run(controller().save(sale)) || failedOnce;
    EXPECT_TRUE(failedOnce) << "the step was reached";
    // Both documents are saved again, including the one that succeeded, so a step that is not
    // repeatable would show up as doubled stock or entries.
    ASSERT_TRUE(run(controller().save(purchase)));
    ASSERT_TRUE(run(controller().save(sale)));
    EXPECT_FALSE(state().hasError());
    const Outcome again = outcome();
    EXPECT_EQ(withoutStamps(again.invoices), withoutStamps(clean.invoices));
    // Equal size together with containment rules out both lost and extra entries without depending
    // on their order.
    EXPECT_EQ(again.journal.size(), clean.journal.size());
    for (const JournalEntry& entry : clean.journal) EXPECT_TRUE(again.journal.contains(entry)) << entry.id.toStdString();
    EXPECT_EQ(again.item, clean.item);
  }
}

TEST_F(InvoicesControllerTest, AFailedStepIsTheCommandsErrorAndAFailedPaymentPostingIsFinishedByTheNextSave) {
  const Invoice sale = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(1, 100)});
  ASSERT_TRUE(run(controller().save(sale)));
  ASSERT_TRUE(state().hasValue());

  EXPECT_FALSE(run(controller().recordPayment(*stored(sale.id), std::nan(""), QDate(2026, 3, 5), "bank", std::nullopt,
                                              "")));
  EXPECT_TRUE(stored(sale.id)->payments.empty()) << "no amount is no payment";

  // The payment is stored before its journal entry, so a failure here leaves a paid invoice
  // without a posting.
  faults->countdown["journal.upsert"] = 1;
  EXPECT_FALSE(run(controller().recordPayment(*stored(sale.id), 30, QDate(2026, 3, 5), "bank", std::nullopt, "")));
  EXPECT_TRUE(state().hasError());
  const Invoice paid = *stored(sale.id);
  ASSERT_EQ(paid.payments.size(), 1u) << "the payment itself was stored";
  EXPECT_FALSE(entryIds().contains("je-pay-" + paid.payments[0].id));

  // The entry id is built from the payment id, so an ordinary save can supply exactly the entry
  // that is missing.
  ASSERT_TRUE(run(controller().save(paid)));
  EXPECT_TRUE(state().hasValue());
  EXPECT_TRUE(entryIds().contains("je-pay-" + paid.payments[0].id));

  faults->countdown["invoice.remove"] = 1;
  EXPECT_FALSE(run(controller().remove(paid)));
  EXPECT_TRUE(state().hasError());
  EXPECT_TRUE(stored(sale.id));
}

TEST_F(InvoicesControllerTest, ASummaryInvoiceGathersTheTillSalesOnceAndMarksThem) {
  Invoice first = document(DocType::saleCash, InvoiceStatus::issued, {flourLine(2, 1.5)});
  first.partnerId = "p1";
  Invoice second = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(3, 1.5)});
  second.partnerId = "p1";
  // A cashier makes this ordinary sale count as a till sale. The third document has neither a
  // cashier nor the cash type and must stay out.
  second.cashier = "Arta";
  second.date = QDate(2026, 3, 4);
  Invoice notFromTheTill = document(DocType::saleLocal, InvoiceStatus::issued, {flourLine(1, 1.5)});
  notFromTheTill.partnerId = "p1";
  for (const Invoice& each : {first, second, notFromTheTill}) ASSERT_TRUE(run(controller().save(each)));
  // Taken after the sales are saved, so any difference later comes from the summary alone.
  const QList<JournalEntry> journalBefore = journal();
  const Item itemBefore = item();

  const std::optional<Invoice> summary =
      waitFor(controller().createSummaryInvoice(QDate(2026, 3, 1), "p1", "Drita", "", QDate(2026, 3, 31)));
  drainEvents();
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->number, "FP-" + QString::number(QDate::currentDate().year()) + "-001");
  // The quantities 2 and 3 of the same item at the same price merge into one line of 5.
  ASSERT_EQ(summary->lines.size(), 1u);
  EXPECT_EQ(summary->lines[0].quantity, 5);
  EXPECT_EQ(stored(summary->id), summary);
  for (const Invoice& source : {first, second})
    EXPECT_EQ(stored(source.id)->extra.value("summaryInvoiceId", ""), summary->id.toStdString());
  EXPECT_FALSE(stored(notFromTheTill.id)->extra.contains("summaryInvoiceId"));
  EXPECT_EQ(journal(), journalBefore) << "a summary invoice posts nothing";
  EXPECT_EQ(item(), itemBefore) << "and moves no stock";

  // Nothing is left to gather: nothing, and the state stays as it was.
  faults->countdown["invoice.save"] = 1;
  ASSERT_FALSE(run(controller().save(notFromTheTill)));
  EXPECT_FALSE(waitFor(controller().createSummaryInvoice(QDate(2026, 3, 1), "p1", "Drita", "", QDate(2026, 3, 31))));
  EXPECT_TRUE(state().hasError());
}

TEST_F(InvoicesControllerTest, ADeliveryNoteBecomesOneDraftInvoiceLinkedBothWays) {
  Invoice note = document(DocType::deliveryNote, InvoiceStatus::issued, {flourLine(4, 0)});
  note.number = "FD-2026-001";
  ASSERT_TRUE(run(controller().save(note)));
  EXPECT_EQ(item().stock, 1) << "the note moved the goods";

  // The first save stores the new invoice and the second marks the note, so this failure leaves an
  // invoice the note does not know of.
  faults->countdown["invoice.save"] = 2;
  EXPECT_FALSE(waitFor(controller().invoiceFromDeliveryNote(*stored(note.id), "ABC-", true)))
      << "the note could not be marked";
  EXPECT_TRUE(state().hasError());
  EXPECT_EQ(invoices().size(), 2);
  // The leftover draft is removed directly in the repository, so the next attempt starts with the
  // note alone.
  waitFor(invoicesRepo->remove(invoices().last().id));

  const std::optional<Invoice> invoice = waitFor(controller().invoiceFromDeliveryNote(*stored(note.id), "ABC-", true));
  drainEvents();
  ASSERT_TRUE(invoice);
  EXPECT_EQ(invoice->status, InvoiceStatus::draft);
  EXPECT_TRUE(invoice->number.startsWith("ABC-"));
  EXPECT_EQ(invoice->lines[0].unitPrice, 2.5) << "the item's sale price";
  EXPECT_EQ(stored(invoice->id), invoice);
  EXPECT_EQ(stored(note.id)->invoicedAs(), invoice->id);
  EXPECT_FALSE(waitFor(controller().invoiceFromDeliveryNote(*stored(note.id), "ABC-", true))) << "invoiced already";

  // Issuing the invoice moves no stock again.
  ASSERT_TRUE(run(controller().issue(*invoice)));
  // The note already took 4 of the 5, so a second movement would bring the stock to -3.
  EXPECT_EQ(item().stock, 1);
}

}  // namespace
}  // namespace vt::test
