#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "features/invoices/domain/doc_type.h"
#include "features/invoices/domain/invoice.h"
#include "features/invoices/domain/invoice_kind.h"
#include "platform/async/future.h"
#include "platform/state/notifier_provider.h"

namespace vt {

// Carries out every change to invoices: the editor, the lists, bank matching,
// the till and the rental desk all save through it. Its state has no data:
// done, loading while a command runs, or the error of the last command that
// failed (commands that overlap set it in turn; the last to end wins). A
// command answers false (or nothing) when it failed and shows no message:
// the calling screen reports the state's error. What a failed command wrote
// stays written, and running the same command again finishes the work
// without doubling any journal entry, payment or stock movement.
class InvoicesController : public AsyncNotifier<void> {
 public:
  Future<void> build() override;

  // Stores the invoice with its status derived from its payments, re-posts
  // its journal entry ("je-inv-<id>", deleted when it posts nothing), posts
  // each of its payments that has no entry yet ("je-pay-<payment id>", through
  // the payment's bank account when the company has it; none of a summary
  // invoice, Invoice::paymentsPost), moves the stock
  // from what the document did before to what it does now and updates the
  // purchase prices of a purchase's items. A new cash sale that is issued
  // without payments gets one cash payment of its gross. Payments stored
  // meanwhile (by another user, by bank matching) are kept, never dropped.
  // A document that posts then settles with the partner's open documents
  // of the other sign (creditSettlements): a credit note and the invoice it
  // credits are settled together, without an entry.
  Future<bool> save(Invoice invoice);
  // Stores documents brought in whole from books kept elsewhere (new, with
  // neither payments nor item lines, so no stock moves) with their status
  // derived, and posts each as `save` does, by its company's mapping; a
  // block of 2,000 at a time, the window's events running between blocks.
  // A document whose identifier is on file already is left as it is. The
  // documents and their entries are written together or not at all: when a
  // write fails, every document of the run and its entry are removed again
  // before the command fails.
  Future<bool> saveImported(QList<Invoice> invoices);
  // `save` of the invoice as issued (its status then follows its payments).
  Future<bool> issue(Invoice invoice);
  // `save` of the invoice as cancelled: its entry goes, its stock comes
  // back, its payment entries stay.
  Future<bool> cancel(Invoice invoice);
  // Deletes the invoice and its entry and takes back its stock; its payment
  // entries and the links other documents hold to it stay. An invoice that
  // is not stored any more is taken as the one given.
  Future<bool> remove(Invoice invoice);
  // Adds one payment to the stored invoice (two at the same time both stay)
  // and posts it through the company's bank account `bankAccountId` when
  // given, else the cash account for `method` "cash" and the bank account
  // otherwise. The invoice's own entry and stock stay as they are. An amount
  // that is not a finite number, or a document that does not post
  // (Invoice::posts: a pro forma, a delivery note, a summary invoice, a
  // draft, a cancelled one), is refused before anything is written, the
  // latter in the user's language; so is a payment the repository refuses
  // because the stored document does not post. When only the posting
  // failed, the next save of the invoice posts it.
  Future<bool> recordPayment(Invoice invoice, double amount, QDate date, QString method,
                             std::optional<QString> bankAccountId, QString reference);

  // Settles the partner's open documents that the offset `entryId` of
  // `amount`, posted on `date`, sets off against each other
  // (offsetSettlements): his receivables and his payables each as far as
  // his documents go. Posts nothing: the offset's entry moves the ledger.
  Future<bool> settleOffset(QString companyId, QString partnerId, double amount, QDate date, QString entryId);

  // The next free number of a new document of the selected company, by
  // nextNumberAmong over its current invoices and today's year; none while
  // the invoices load or after their read failed, since a number counted
  // over no list would repeat a stored one. `companyPrefix` is the
  // company's invoice prefix.
  std::optional<QString> nextNumber(InvoiceKind kind, const QString& companyPrefix,
                                    std::optional<DocType> type = std::nullopt);

  // Gathers the customer's till sales of the days `from` to `to` into one
  // stored summary invoice and marks them gathered, once the invoices have
  // arrived (a failed read fails the command). Nothing, without a
  // change of state, when there is nothing to gather; nothing when it failed.
  Future<std::optional<Invoice>> createSummaryInvoice(QDate from, QString partnerId, QString partnerName,
                                                      QString companyPrefix, QDate to);
  // Stores the draft sale invoice of a delivery note, numbered once the
  // invoices have arrived, and marks the note invoiced. Nothing when `note` is no delivery note or is invoiced already
  // (the state unchanged), or when it failed.
  Future<std::optional<Invoice>> invoiceFromDeliveryNote(Invoice note, QString companyPrefix, bool vatRegistered);
};

extern const AsyncNotifierProvider<InvoicesController> invoicesControllerProvider;

}  // namespace vt
