/*
 * Drives the detail screen for invoices once they are issued: recording a payment or a refund,
 * choosing where the money goes, and viewing the fiscal receipt. A test stores an invoice with
 * open(), starts a command on the screen, answers its dialog through widgets found by object name,
 * and reads the outcome from the invoice and journal streams. recordPayment() gives a future that
 * stays pending while its dialog is open, so the dialog has to be worked before the future is
 * waited for. A payment and its journal entry are tied by the entry id, "je-pay-" plus the
 * payment's id.
 */
#include <gtest/gtest.h>

#include "features/invoices/presentation/detail/invoice_detail_fixture.h"

#include <QComboBox>

#include "features/bank/data/bank_accounts_repository.h"

namespace vt {
namespace {

TEST_F(InvoiceDetailScreenTest, AnIssuedInvoiceIsPaidAndItsMenuHasNoDelete) {
  open(draftSale("d1", 2));
  waitFor(screen->issue());
  // The pay button may show some time after issue() has ended, so the test waits for it. The
  // ASSERT below catches a wait that ended without it.
  settleUntil([&] { return button("invoicePay") != nullptr; });
  ASSERT_NE(button("invoicePay"), nullptr);
  EXPECT_EQ(stored("d1"), InvoiceStatus::issued);
  EXPECT_EQ(menu(), QStringList({"Edit", "Cancel invoice"}));
}

TEST_F(InvoiceDetailScreenTest, APaymentOfMoreThanZeroIsRecordedAndClosesTheDialog) {
  open(draftSale("d1", 2));
  waitFor(screen->issue());
  settleUntil([&] { return button("invoicePay") != nullptr; });
  Future<void> paying = screen->recordPayment();
  QDialog* dialog = shownDialog("paymentDialog");
  ASSERT_NE(dialog, nullptr);
  auto* amount = dialog->findChild<QLineEdit*>("paymentAmount");
  // The dialog proposes the gross amount: draftSale's second argument is a quantity, here 2 pieces
  // at 2.00 gross, shown with a decimal comma.
  EXPECT_EQ(amount->text(), "4,00");
  // Zero is refused and the dialog stays open. The future is still pending, so the same dialog can
  // be corrected and saved again.
  amount->setText("0");
  dialog->findChild<QPushButton*>("paymentSave")->click();
  settle();
  EXPECT_TRUE(dialog->isVisible());

  // More than the 4.00 owed is accepted and stored as typed, and the invoice then derives as paid.
  // The note loses its outer spaces and becomes the payment's reference.
  amount->setText("5,50");
  dialog->findChild<QLineEdit*>("paymentNote")->setText("  ref 7 ");
  dialog->findChild<QPushButton*>("paymentSave")->click();
  waitFor(std::move(paying));
  settle();
  const AsyncValue<QList<Invoice>>& listed = container->read(invoicesStreamProvider);
  ASSERT_TRUE(listed.hasValue());
  const Invoice& paid = listed.valueOrNull()->front();
  ASSERT_EQ(paid.payments.size(), 1u);
  EXPECT_DOUBLE_EQ(paid.payments[0].amount, 5.5);
  EXPECT_EQ(paid.payments[0].method, "bank");
  EXPECT_EQ(paid.payments[0].reference, "ref 7");
  EXPECT_EQ(paid.derivedStatus(), InvoiceStatus::paid);
  EXPECT_EQ(snack(), "Payment recorded");
}

// Money given back on a credit note leaves the bank: the dialog starts at
// the amount to give back and the entry credits the bank and debits 1200.
TEST_F(InvoiceDetailScreenTest, ARefundOfACreditNoteStartsAtItsAmountAndLeavesTheBank) {
  // A quantity of -590 makes a gross of -1180, which the dialog shows without the sign. The status
  // is set by hand, so the note opens as issued without running issue().
  Invoice credit = draftSale("cn1", -590);
  credit.docType = DocType::creditNote;
  credit.status = InvoiceStatus::issued;
  open(credit);
  settleUntil([&] { return button("invoicePay") != nullptr; });
  ASSERT_NE(button("invoicePay"), nullptr);
  EXPECT_EQ(button("invoicePay")->text(), "Record refund");
  Future<void> paying = screen->recordPayment();
  QDialog* dialog = shownDialog("paymentDialog");
  ASSERT_NE(dialog, nullptr);
  auto* amount = dialog->findChild<QLineEdit*>("paymentAmount");
  EXPECT_EQ(amount->text(), "1.180,00");
  dialog->findChild<QPushButton*>("paymentSave")->click();
  waitFor(std::move(paying));
  settle();
  EXPECT_EQ(stored("cn1"), InvoiceStatus::paid);
  const Invoice refunded = container->read(invoicesStreamProvider).valueOrNull()->front();
  ASSERT_EQ(refunded.payments.size(), 1u);
  double bank = 0;
  double receivables = 0;
  for (const JournalEntry& entry : container->read(journalStreamProvider).requireValue()) {
    // Keeps other journal entries on the same accounts out of the two sums.
    if (entry.id != "je-pay-" + refunded.payments[0].id) continue;
    for (const JournalLine& line : entry.lines) {
      // Debit minus credit, so money that leaves an account counts as negative: a credit of 1180
      // on 1100 gives -1180, and the debit on 1200 gives 1180.
      if (line.account == "1100") bank += line.debit - line.credit;
      if (line.account == "1200") receivables += line.debit - line.credit;
    }
  }
  EXPECT_DOUBLE_EQ(bank, -1180);
  EXPECT_DOUBLE_EQ(receivables, 1180);
  EXPECT_EQ(snack(), "Refund recorded");
}

TEST_F(InvoiceDetailScreenTest, PaidViaOffersCashAndBankAndPostsToTheChosenAccount) {
  const BankAccount bank{.id = "b1", .companyId = "c1", .name = "Raiffeisen", .ledgerAccount = "1101"};
  const BankAccount till{.id = "k1", .companyId = "c1", .name = "Arka e dyqanit", .isCash = true,
                         .ledgerAccount = "1001"};
  // The field chosen is an index into offered. The field accountId is empty where the plain "Bank"
  // or "Cash" entry is picked, because no stored account stands behind it.
  struct Case {
    const char* label;
    QList<BankAccount> accounts;
    QStringList offered;
    int chosen;
    const char* method;
    std::optional<QString> accountId;
    const char* ledger;
  };
  // A stored account takes the place of the plain entry of its kind: with Raiffeisen alone "Cash"
  // is still offered, and the till then replaces that too. Plain entries post to 1100 or 1000,
  // while the till posts to its own ledger account, 1001.
  for (const Case& c : {
           Case{"none set up, cash", {}, {"Bank", "Cash"}, 1, "cash", std::nullopt, "1000"},
           Case{"none set up, bank", {}, {"Bank", "Cash"}, 0, "bank", std::nullopt, "1100"},
           Case{"a bank account, cash", {bank}, {"Raiffeisen", "Cash"}, 1, "cash", std::nullopt, "1000"},
           Case{"a bank account and a till", {bank, till}, {"Raiffeisen", "Arka e dyqanit"}, 1, "cash",
                QStringLiteral("k1"), "1001"},
       }) {
    SCOPED_TRACE(c.label);
    Invoice issued = draftSale("s1", 2);
    issued.status = InvoiceStatus::issued;
    open(issued);
    // The accounts are stored while the screen is already open but before the dialog is made, so
    // the choices must reflect the accounts as they stand when recordPayment() runs.
    for (const BankAccount& account : c.accounts)
      waitFor(container->read(bankAccountsRepositoryProvider)->upsert(account));
    Future<void> paying = screen->recordPayment();
    QDialog* dialog = shownDialog("paymentDialog");
    ASSERT_NE(dialog, nullptr);
    auto* via = dialog->findChild<QComboBox*>("paymentAccount");
    QStringList offered;
    for (int i = 0; i < via->count(); ++i) offered << via->itemText(i);
    EXPECT_EQ(offered, c.offered);
    via->setCurrentIndex(c.chosen);
    dialog->findChild<QPushButton*>("paymentSave")->click();
    waitFor(std::move(paying));
    settle();
    const Invoice paid = container->read(invoicesStreamProvider).valueOrNull()->front();
    ASSERT_EQ(paid.payments.size(), 1u);
    EXPECT_EQ(paid.payments[0].method, c.method);
    EXPECT_EQ(paid.payments[0].bankAccountId, c.accountId);
    const QString entryId = "je-pay-" + paid.payments[0].id;
    std::optional<JournalEntry> entry;
    for (const JournalEntry& each : container->read(journalStreamProvider).requireValue())
      if (each.id == entryId) entry = each;
    ASSERT_TRUE(entry.has_value());
    // The check relies on the order of the entry's lines: the account that receives the money is
    // debited on the first one, with 4 for two pieces at 2.00.
    EXPECT_EQ(entry->lines.at(0).account, c.ledger);
    EXPECT_DOUBLE_EQ(entry->lines.at(0).debit, 4);
  }
}

TEST_F(InvoiceDetailScreenTest, AnInvoiceWithASaleCouponOpensItsReceiptAsACopy) {
  Invoice sale = draftSale("s1", 2);
  sale.status = InvoiceStatus::issued;
  // The invoice carries a cancel coupon beside its sale coupon, and it is put first in the list,
  // so the receipt button has to show with both present.
  const FiscalCoupon cancel{.id = "fc-2", .companyId = "c1", .deviceId = "fd-1", .invoiceId = QStringLiteral("s1"),
                            .couponId = 1002, .type = "cancel", .issuedAt = QDateTime(QDate(2026, 3, 2), QTime(10, 0))};
  const FiscalCoupon coupon{.id = "fc-1", .companyId = "c1", .deviceId = "fd-1", .invoiceId = QStringLiteral("s1"),
                            .couponId = 1001, .verificationNo = "DEMO1",
                            .issuedAt = QDateTime(QDate(2026, 3, 2), QTime(9, 0)), .total = 400,
                            .items = {{.name = "Miell", .price = 20000, .quantity = 2, .total = 400}},
                            .qrCode = "abc|def", .status = "fiscalized"};
  open(sale, {cancel, coupon});
  settleUntil([&] { return button("invoiceViewCoupon") != nullptr; });
  ASSERT_NE(button("invoiceViewCoupon"), nullptr);
  EXPECT_EQ(button("invoiceFiscal"), nullptr) << "a coupon is issued once";
  button("invoiceViewCoupon")->click();
  QDialog* preview = nullptr;
  // The preview may appear after click() has returned, so events run until it is found, for five
  // seconds at the longest.
  runEventsUntil(
      [&] {
        preview = screen->window()->findChild<QDialog*>("couponPreview");
        return preview != nullptr;
      },
      std::chrono::seconds(5));
  ASSERT_NE(preview, nullptr);
  EXPECT_NE(preview->findChild<QWidget*>("receiptPaper"), nullptr);
  auto* print = preview->findChild<QPushButton*>("couponPreviewPrint");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->text(), "Print coupon");
  // A QPointer turns null when its dialog is destroyed, which tells a deleted preview from one
  // that is merely hidden. The raw pointer would dangle after the deletion.
  QPointer<QDialog> shown(preview);
  preview->findChild<QPushButton*>("couponPreviewClose")->click();
  settle();
  // Qt holds back a deleteLater() until control returns to the event loop, which does not happen
  // in the middle of a test, so the deferred deletes are delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown.isNull()) << "Close closes the preview";

  this->open(draftSale("d2", 1));
  EXPECT_EQ(button("invoiceViewCoupon"), nullptr) << "no sale coupon, no receipt";

  // A coupon of a till the company no longer has shows nothing.
  FiscalCoupon orphan = coupon;
  orphan.deviceId = "fd-gone";
  this->open(sale, {orphan});
  // The button shows for the coupon even though its device cannot be found. Pressing it then opens
  // no preview and raises no message.
  settleUntil([&] { return button("invoiceViewCoupon") != nullptr; });
  ASSERT_NE(button("invoiceViewCoupon"), nullptr);
  button("invoiceViewCoupon")->click();
  settle();
  EXPECT_EQ(screen->window()->findChild<QDialog*>("couponPreview"), nullptr);
  EXPECT_TRUE(snack().isEmpty());
}

}  // namespace
}  // namespace vt
