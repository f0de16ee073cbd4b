/*
 * Carries out changes to invoices as sequences of awaited writes to the invoice, journal and item
 * repositories. The commands copy their arguments into a lambda and run one of the coroutines of
 * the unnamed namespace through runCommand. No transaction spans the writes, so their order
 * matters: a save reads first, notes the old stock effect, writes the row, and then brings
 * entries, stock, settlements and prices into line with the row as stored. Journal entries have
 * ids that follow from the document or payment, so a repeated run meets the same entry again. The
 * import alone undoes its writes when it fails.
 */
#include "features/invoices/data/invoices_controller.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "features/bank/data/bank_accounts_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/domain/delivery_note_invoice.h"
#include "features/invoices/domain/invoice_numbering.h"
#include "features/invoices/domain/invoice_posting.h"
#include "features/invoices/domain/settlements.h"
#include "features/invoices/domain/summary_invoice.h"
#include "features/invoices/invoices_texts.h"
#include "features/items/data/items_repository.h"
#include "features/items/domain/purchase_costs.h"
#include "features/items/domain/stock_moves.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "platform/async/awaitables.h"
#include "platform/async/first_value.h"
#include "platform/data/rest_error.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/command.h"
#include "platform/state/provider_container.h"
#include "platform/utils/id.h"

namespace vt {

namespace {

// Must give the id that posting::forInvoice puts on its entry, because removal finds the entry by
// this id alone. The invoice "42" has the entry "je-inv-42".
QString invoiceEntryId(const QString& invoiceId) { return QStringLiteral("je-inv-") + invoiceId; }
// saveRoad looks for this id among the posted entries: the payment "p7" counts as posted when
// "je-pay-p7" exists. Another prefix here would make payments look unposted.
QString paymentEntryId(const QString& paymentId) { return QStringLiteral("je-pay-") + paymentId; }

// The cash payment of a cash sale has an id that follows from the invoice's,
// so that saving the sale again never adds a second one.
QString cashPaymentId(const QString& invoiceId) {
  // Must never change: a version 5 UUID is a hash of this namespace and the invoice's id, so
  // another value would give a stored cash sale a different payment id, and its first payment
  // would no longer be recognised.
  static const QUuid space(QStringLiteral("6f1d2c3a-8b47-4e0f-9c5d-2a7e8b1f4c60"));
  return QUuid::createUuidV5(space, invoiceId).toString(QUuid::WithoutBraces);
}

// With no company selected the optional is empty and equals no id, so the answer is false and
// callers fall back to a read of their own.
bool isSelected(ProviderContainer& container, const QString& companyId) {
  return container.read(selectedCompanyIdProvider) == companyId;
}

// A company's list: the live list of the selected company once it has
// arrived, else a read of its own. A list that cannot be read fails.
template <class T, class P, class R>
Future<QList<T>> listOf(ProviderContainer* container, const P& selectedList, const R& repository,
                        const QString& companyId) {
  // The selected list holds the rows of one company, so it would answer with the wrong rows for
  // another. That company's stream is opened instead and its first value taken.
  if (isSelected(*container, companyId)) return container->readFuture(selectedList);
  return firstValue(container->read(repository)->watch(companyId));
}

Future<QList<Invoice>> invoicesOf(ProviderContainer* container, const QString& companyId) {
  return listOf<Invoice>(container, invoicesStreamProvider, invoicesRepositoryProvider, companyId);
}

// Gives back a copy, so the result stays usable after the list is changed or gone.
std::optional<Invoice> findIn(const QList<Invoice>& invoices, const QString& id) {
  const auto found = std::find_if(invoices.begin(), invoices.end(), [&](const Invoice& each) { return each.id == id; });
  if (found == invoices.end()) return std::nullopt;
  return *found;
}

// The selected company's current list, or none while it loads or after it
// failed without an earlier list.
const QList<Invoice>* currentInvoices(ProviderContainer& container) {
  // Callers use the pointer at once, before any co_await, since the provider may hold another list
  // afterwards. A null pointer means no list at all, which is not the same as an empty one.
  return container.read(invoicesStreamProvider).valueOrNull();
}

// The account the payment names, when the company has it. The accounts are
// read only when a payment names one.
Future<std::optional<BankAccount>> bankAccountOf(ProviderContainer* container, QString companyId,
                                                 std::optional<QString> accountId) {
  if (!accountId) co_return std::nullopt;
  Future<QList<BankAccount>> read =
      listOf<BankAccount>(container, bankAccountsStreamProvider, bankAccountsRepositoryProvider, companyId);
  const QList<BankAccount> accounts = co_await read;
  for (const BankAccount& account : accounts)
    if (account.id == *accountId) co_return account;
  // An account that the company does not have ends like a payment that names none:
  // posting::forPayment gets no account and the payment is still posted.
  co_return std::nullopt;
}

// What is stored: the status derived and a new cash sale paid at once.
Invoice toStore(Invoice invoice) {
  // Derived before the test below, which asks for an issued document, so a status the caller set
  // by hand does not decide it.
  invoice.status = invoice.derivedStatus();
  const double gross = invoice.gross();
  if (facts(invoice.type()).paidAtOnce && invoice.status == InvoiceStatus::issued && invoice.posts() &&
      invoice.payments.empty() && gross != 0) {
    // A cash sale with a gross of 120.00 and no payments gets one payment of 120.00 on the
    // invoice's date. A gross of zero gets none, and a negative gross gets a negative payment. A
    // sale that already carries a payment is left alone, so a second pass adds nothing.
    invoice.payments.push_back({.id = cashPaymentId(invoice.id),
                                .date = invoice.date,
                                .amount = gross,
                                .method = QStringLiteral("cash"),
                                .bankAccountId = std::nullopt,
                                .reference = QString()});
    // Derived a second time because the first result did not yet count the payment just added.
    invoice.status = invoice.derivedStatus();
  }
  return invoice;
}

// The settlements are taken by value because a coroutine keeps its parameters across each
// co_await, while a reference to the caller's temporary would dangle. They are added one after the
// other; the first that fails stops the rest, and those before it stay.
Future<void> addSettlements(std::shared_ptr<InvoicesRepository> invoices, std::vector<Settlement> settlements) {
  for (const Settlement& settlement : settlements) {
    Future<void> added = invoices->addPayment(settlement.invoiceId, settlement.payment);
    co_await added;
  }
}

// Everything the save road reads, read before anything is written: what
// cannot be read (the account mapping, the journal) stops it with nothing
// written.
Future<void> saveRoad(ProviderContainer* container, Invoice invoice) {
  // Holding the shared pointers here keeps the repositories alive over the suspensions below.
  auto invoices = container->read(invoicesRepositoryProvider);
  auto journal = container->read(journalRepositoryProvider);
  auto items = container->read(itemsRepositoryProvider);
  const QString companyId = invoice.companyId;

  Future<QList<Invoice>> listed = invoicesOf(container, companyId);
  const QList<Invoice> listedInvoices = co_await listed;
  // Empty for a document not stored before. It has to be looked up before the save, as it is the
  // source of the old stock effect.
  const std::optional<Invoice> previous = findIn(listedInvoices, invoice.id);
  Future<AccountMapping> mapped = accountMappingOf(*container, companyId);
  const AccountMapping mapping = co_await mapped;
  Future<QList<JournalEntry>> read =
      listOf<JournalEntry>(container, journalStreamProvider, journalRepositoryProvider, companyId);
  // The ids of the entries that exist before this run writes any; the payment loop below tests
  // against them.
  QSet<QString> posted;
  for (const JournalEntry& entry : co_await read) posted.insert(entry.id);

  // What the document did to the stock before is recorded before the row
  // changes, so that a later attempt still knows it.
  const StockChange before = StockMoves::effect(previous);
  Future<void> held = items->recordDocumentStock(companyId, invoice.id, before);
  co_await held;

  const Invoice toSave = toStore(std::move(invoice));
  // The row that comes back may hold payments the caller's copy never had. From here on entries,
  // stock and settlements follow `stored`, not `toSave`.
  Future<Invoice> saving = invoices->save(toSave);
  Invoice stored = co_await saving;
  // A stored invoice keeps its stored payments whatever the row carries, so
  // the cash payment of a sale paid at once that was stored before (as a
  // draft) is added on its own.
  const QString cashId = cashPaymentId(toSave.id);
  // Example: a cash sale is stored as a draft without payments and then issued. toStore adds the
  // cash payment, but the repository keeps the stored, empty payments, so `toSave` carries the
  // payment and `stored` does not.
  const auto carries = [&](const Invoice& in) {
    return std::any_of(in.payments.begin(), in.payments.end(), [&](const Payment& p) { return p.id == cashId; });
  };
  if (carries(toSave) && !carries(stored)) {
    // The search needs no check for the end, since carries(toSave) has just found this id.
    const Payment cash = *std::find_if(toSave.payments.begin(), toSave.payments.end(),
                                       [&](const Payment& p) { return p.id == cashId; });
    Future<void> adding = invoices->addPayment(stored.id, cash);
    co_await adding;
    // The local copy has to follow the repository, or the payment loop below would not see the
    // cash payment and would leave it without an entry.
    stored.payments.push_back(cash);
    stored.status = stored.derivedStatus();
  }

  // A document that posts nothing yields no entry, and one left from an earlier state, such as
  // before a cancellation, is removed. This also runs for a draft that was never posted, so the
  // removal has to accept an id that is not there.
  if (const std::optional<JournalEntry> entry = posting::forInvoice(stored, mapping)) {
    Future<void> written = journal->upsert(*entry);
    co_await written;
  } else {
    Future<void> removed = journal->remove(invoiceEntryId(stored.id));
    co_await removed;
  }

  // A payment whose entry exists is not posted again: the entry may have
  // gone through a bank account that the payment alone does not tell.
  for (const Payment& payment : stored.payments) {
    // Three cases are passed over: a document whose payments do not post, a settlement between
    // documents, which has no entry of its own, and a payment already posted. What remains
    // includes a payment whose posting failed in an earlier run.
    if (!stored.paymentsPost() || isSettlement(payment) || posted.contains(paymentEntryId(payment.id))) continue;
    Future<std::optional<BankAccount>> via = bankAccountOf(container, companyId, payment.bankAccountId);
    const std::optional<BankAccount> account = co_await via;
    Future<void> written = journal->upsert(posting::forPayment(stored, payment, mapping, account));
    co_await written;
  }

  // Passes both the new effect and the one recorded before the save, so that the items move by the
  // difference. If a purchase brought in 10 pieces and now brings in 12, the stock has to rise by
  // 2, not by 12.
  Future<void> moved = items->setDocumentStock(companyId, stored.id, StockMoves::effect(stored), before);
  co_await moved;

  if (stored.posts()) {
    // The list was read before the save, so its copy of this document is outdated. Removing by id
    // and appending works for a changed document and for a new one, and keeps it from being
    // counted twice.
    QList<Invoice> current = listedInvoices;
    current.removeIf([&](const Invoice& each) { return each.id == stored.id; });
    current.append(stored);
    Future<void> settled = addSettlements(invoices, creditSettlements(current, companyId, stored.partnerId));
    co_await settled;
  }

  if (!updatesPurchasePrices(stored)) co_return;
  // The items are read only now, after the stock was moved, so the price changes are worked out
  // from the items as they stand after that step.
  Future<QList<Item>> fresh = firstValue(items->watch(companyId));
  const QList<Item> current = co_await fresh;
  for (const PurchasePriceChange& change : purchasePriceChanges(stored, current)) {
    Future<void> priced = items->setPurchasePrice(change.itemId, change.price);
    co_await priced;
  }
}

// Takes back what an import wrote of the documents `ids`: each entry, then
// the document. Every removal is tried, whatever an earlier one did.
Future<void> takeBack(std::shared_ptr<InvoicesRepository> invoices,
                      std::shared_ptr<EntityRepository<JournalEntry>> journal, QStringList ids) {
  for (const QString& id : ids) {
    // Errors are dropped here so that the loop goes on; importRoad reports the error that made the
    // import fail, not one met while undoing it.
    try {
      Future<void> unposted = journal->remove(invoiceEntryId(id));
      co_await unposted;
    } catch (...) {
    }
    try {
      Future<void> removed = invoices->remove(id);
      co_await removed;
    } catch (...) {
    }
  }
}

Future<void> importRoad(ProviderContainer* container, QList<Invoice> documents) {
  constexpr qsizetype kBlock = 2000;
  auto invoices = container->read(invoicesRepositoryProvider);
  auto journal = container->read(journalRepositoryProvider);
  QHash<QString, AccountMapping> mappings;
  QSet<QString> onFile;
  for (const Invoice& document : documents) {
    // An import may mix companies, so the mapping and the list are read once for each. These reads
    // come before the first write: one that fails ends the import with nothing to take back.
    if (mappings.contains(document.companyId)) continue;
    Future<AccountMapping> mapped = accountMappingOf(*container, document.companyId);
    const AccountMapping mapping = co_await mapped;
    mappings.insert(document.companyId, mapping);
    Future<QList<Invoice>> listed = invoicesOf(container, document.companyId);
    for (const Invoice& stored : co_await listed) onFile.insert(stored.id);
  }
  // A document on file is never written over: what was done to it since
  // (a payment, a corrected partner) stays.
  QList<Invoice> fresh;
  for (const Invoice& document : documents) {
    if (onFile.contains(document.id)) continue;
    // Adding the id at once also catches repeats within the import itself: of two documents with
    // the same id the first is stored and the second skipped.
    onFile.insert(document.id);
    fresh.append(document);
  }
  // Every document a write was asked for, the one that failed included: a
  // failed write of many rows may have stored some of them.
  QStringList attempted;
  std::exception_ptr failure;
  try {
    // 4,500 new documents make blocks starting at 0, 2000 and 4000; the last holds 500, as mid()
    // stops at the end of the list. With nothing new the loop does not run and the command
    // succeeds.
    for (qsizetype start = 0; start < fresh.size(); start += kBlock) {
      QList<Invoice> block;
      QList<JournalEntry> entries;
      for (const Invoice& document : fresh.mid(start, kBlock)) {
        // Only documents that were not on file reach this point, which keeps takeBack from
        // deleting one that was stored before the import.
        attempted.append(document.id);
        block.append(toStore(document));
        // The entry is built from the form about to be stored, with its status derived, and not
        // from the document as handed in. The mapping is present because the first loop read one
        // for each company.
        if (std::optional<JournalEntry> entry = posting::forInvoice(block.last(), mappings.value(document.companyId)))
          entries.append(std::move(*entry));
      }
      // Entries go in before their documents. If the second write fails, these entries have no
      // document yet, but takeBack finds them by the ids in `attempted`.
      Future<void> posted = journal->upsertAll(entries);
      co_await posted;
      Future<void> stored = invoices->upsertAll(block);
      co_await stored;
      // Even a delay of zero resumes on a later turn of the event loop, so waiting window events
      // are handled between blocks.
      Future<void> turning = delay(std::chrono::milliseconds(0));
      co_await turning;
    }
  } catch (...) {
    // A handler cannot contain a co_await, so the error is kept here and the undoing happens after
    // the handler has ended.
    failure = std::current_exception();
  }
  if (!failure) co_return;
  Future<void> undone = takeBack(invoices, journal, attempted);
  co_await undone;
  // Fails the command with the error of the write, once the removals have all been tried.
  std::rethrow_exception(failure);
}

Future<void> removeRoad(ProviderContainer* container, Invoice invoice) {
  auto invoices = container->read(invoicesRepositoryProvider);
  auto journal = container->read(journalRepositoryProvider);
  auto items = container->read(itemsRepositoryProvider);
  const QString companyId = invoice.companyId;

  Future<QList<Invoice>> listed = invoicesOf(container, companyId);
  const QList<Invoice> listedInvoices = co_await listed;
  // The stored copy comes first because its stock effect is the one to take back; the caller's
  // copy may hold edits that were never saved.
  const Invoice previous = findIn(listedInvoices, invoice.id).value_or(invoice);
  const StockChange before = StockMoves::effect(previous);
  // Recorded while the row still exists, because after the removal the list can no longer tell
  // what the document did to the stock.
  Future<void> held = items->recordDocumentStock(companyId, invoice.id, before);
  co_await held;

  Future<void> removed = invoices->remove(invoice.id);
  co_await removed;
  Future<void> unposted = journal->remove(invoiceEntryId(invoice.id));
  co_await unposted;
  // An empty change as the new effect means that the document now moves nothing, so all of
  // `before` is taken back.
  Future<void> moved = items->setDocumentStock(companyId, invoice.id, StockChange(), before);
  co_await moved;
}

// Goes from refusals to reads to writes: the amount and the document are checked, the mapping and
// account read, then the payment is stored and last its entry. A mapping that cannot be read
// therefore leaves no payment behind.
Future<void> paymentRoad(ProviderContainer* container, Invoice invoice, Payment payment) {
  // A number JSON cannot carry would be stored as no amount at all.
  if (!std::isfinite(payment.amount)) throw std::invalid_argument("the payment's amount is not a finite number");
  const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
  // Prepared ahead because two places refuse with it: the check of the copy given and the
  // repository's answer about the stored document.
  const std::string refused = invoices_texts::paymentNeedsPostedDocument.in(*l10n).toStdString();
  // Money taken against a document outside the books would sit in the
  // receivables with nothing owed against it.
  if (!invoice.posts()) throw std::invalid_argument(refused);
  Future<AccountMapping> mapped = accountMappingOf(*container, invoice.companyId);
  const AccountMapping mapping = co_await mapped;
  Future<std::optional<BankAccount>> via = bankAccountOf(container, invoice.companyId, payment.bankAccountId);
  const std::optional<BankAccount> account = co_await via;

  Future<void> added = container->read(invoicesRepositoryProvider)->addPayment(invoice.id, payment);
  try {
    // Only the code for a document that does not post becomes the translated refusal. Other errors
    // pass on unchanged, so a lost connection is not reported as a wrong document.
    co_await added;
  } catch (const RestError& error) {
    // The stored document (changed since the copy given) does not post.
    if (error.code() != QLatin1String("23514")) throw;
    throw std::invalid_argument(refused);
  }
  // Changes the local copy only, so that the entry is built from the invoice as it stands after
  // the payment. The repository has already updated the stored row.
  invoice.payments.push_back(payment);
  invoice.status = invoice.derivedStatus();
  Future<void> written =
      container->read(journalRepositoryProvider)->upsert(posting::forPayment(invoice, payment, mapping, account));
  co_await written;
}

// Each settlement reaches its document through addPayment, which keeps payments added meanwhile.
// With no open documents there is nothing to add and the command succeeds.
Future<void> offsetRoad(ProviderContainer* container, QString companyId, QString partnerId, double amount,
                       QDate date, QString entryId) {
  Future<QList<Invoice>> listed = invoicesOf(container, companyId);
  const QList<Invoice> listedInvoices = co_await listed;
  Future<void> settled = addSettlements(container->read(invoicesRepositoryProvider),
                                        offsetSettlements(listedInvoices, companyId, partnerId, amount, date, entryId));
  co_await settled;
}

// Writes the summary invoice, then marks its sources one by one.
Future<void> storeSummary(std::shared_ptr<InvoicesRepository> invoices, Invoice summary, std::vector<Invoice> sources,
                          std::shared_ptr<std::optional<Invoice>> stored) {
  // The summary is saved first because its sources are marked with the id of the saved row; if
  // this save fails, no source is marked. `stored` is filled last, so it has a value only after
  // the marking is done.
  Future<Invoice> saving = invoices->save(summary);
  const Invoice saved = co_await saving;
  for (const Invoice& source : sources) {
    Future<Invoice> marking = invoices->save(SummaryInvoice::markGathered(source, saved.id));
    co_await marking;
  }
  *stored = saved;
}

Future<void> storeFromNote(std::shared_ptr<InvoicesRepository> invoices, Invoice draft, Invoice note,
                           std::shared_ptr<std::optional<Invoice>> stored) {
  // The same order as for a summary: the note can point to the invoice only once that is stored,
  // and a failed first save leaves the note open to be invoiced.
  Future<Invoice> saving = invoices->save(draft);
  const Invoice saved = co_await saving;
  Future<Invoice> marking = invoices->save(markInvoiced(note, saved.id));
  co_await marking;
  *stored = saved;
}

// The selected company's invoices once they have arrived; a read that
// failed fails with its error.
Future<QList<Invoice>> arrivedInvoices(ProviderContainer* container) {
  return container->readFuture(invoicesStreamProvider);
}

Future<void> gatherSummary(ProviderContainer* container, std::shared_ptr<InvoicesRepository> invoices, QDate from,
                           QString partnerId, QString partnerName, QString companyPrefix, QDate to,
                           std::shared_ptr<std::optional<Invoice>> stored) {
  Future<QList<Invoice>> reading = arrivedInvoices(container);
  const QList<Invoice> listed = co_await reading;
  // Chosen again from the arrived list, even if createSummaryInvoice has looked already: that look
  // may have found no list or an older one.
  std::vector<Invoice> sources = SummaryInvoice::candidates(listed, from, partnerId, to);
  if (sources.empty()) co_return;
  // Counted over the same list as the sources. The year is today's and not that of the sales:
  // sales of December gathered in January get a number of the new year.
  const QString number =
      nextNumberAmong(listed, InvoiceKind::sale, companyPrefix, DocType::summaryInvoice, QDate::currentDate().year());
  Invoice summary = SummaryInvoice::build(sources, from, newId(), number, partnerId, partnerName, to);
  Future<void> storing = storeSummary(invoices, summary, sources, stored);
  co_await storing;
}

Future<void> invoiceNote(ProviderContainer* container, std::shared_ptr<InvoicesRepository> invoices, Invoice note,
                         std::vector<PricedItem> priced, QString companyPrefix, bool vatRegistered,
                         std::shared_ptr<std::optional<Invoice>> stored) {
  Future<QList<Invoice>> reading = arrivedInvoices(container);
  const QList<Invoice> listed = co_await reading;
  const QString number =
      nextNumberAmong(listed, InvoiceKind::sale, companyPrefix, DocType::saleLocal, QDate::currentDate().year());
  std::optional<Invoice> draft = vt::invoiceFromDeliveryNote(note, number, priced, vatRegistered, QDate::currentDate());
  // Without a draft the command still succeeds, but `stored` stays empty, so the caller gets no
  // invoice.
  if (!draft) co_return;
  Future<void> storing = storeFromNote(invoices, *draft, note, stored);
  co_await storing;
}

// Waits for the command before looking into `stored`, which the command's coroutine fills. A
// failed command gives nothing; a successful one may give nothing too, when there was nothing to
// store.
Future<std::optional<Invoice>> storedOnSuccess(Future<bool> done, std::shared_ptr<std::optional<Invoice>> stored) {
  const bool succeeded = co_await done;
  co_return succeeded ? *stored : std::nullopt;
}

}  // namespace

// The state carries no data, so there is nothing to load.
Future<void> InvoicesController::build() { co_return; }

Future<bool> InvoicesController::save(Invoice invoice) {
  // The lambda captures the container and not the controller. It is no coroutine itself: saveRoad
  // takes the invoice by value into its own frame, so the run does not depend on how long the
  // lambda lives.
  ProviderContainer* container = &ref().container();
  return runCommand(*this, [container, invoice = std::move(invoice)] { return saveRoad(container, invoice); });
}

Future<bool> InvoicesController::saveImported(QList<Invoice> invoices) {
  ProviderContainer* container = &ref().container();
  return runCommand(*this, [container, invoices = std::move(invoices)] { return importRoad(container, invoices); });
}

Future<bool> InvoicesController::issue(Invoice invoice) {
  invoice.status = InvoiceStatus::issued;
  return save(std::move(invoice));
}

// Takes the ordinary save road: a cancelled document yields no entry, so saveRoad removes the old
// one, and the stock moves by the difference to its earlier effect.
Future<bool> InvoicesController::cancel(Invoice invoice) {
  invoice.status = InvoiceStatus::cancelled;
  return save(std::move(invoice));
}

Future<bool> InvoicesController::remove(Invoice invoice) {
  ProviderContainer* container = &ref().container();
  return runCommand(*this, [container, invoice = std::move(invoice)] { return removeRoad(container, invoice); });
}

Future<bool> InvoicesController::recordPayment(Invoice invoice, double amount, QDate date, QString method,
                                               std::optional<QString> bankAccountId, QString reference) {
  // The id is made once, here, and serves both the stored payment and its entry. Two payments of
  // the same amount and date get different ids and both count.
  Payment payment{.id = newId(),
                  .date = date,
                  .amount = amount,
                  .method = std::move(method),
                  .bankAccountId = std::move(bankAccountId),
                  .reference = std::move(reference)};
  ProviderContainer* container = &ref().container();
  return runCommand(*this, [container, invoice = std::move(invoice), payment = std::move(payment)] {
    return paymentRoad(container, invoice, payment);
  });
}

Future<bool> InvoicesController::settleOffset(QString companyId, QString partnerId, double amount, QDate date,
                                             QString entryId) {
  ProviderContainer* container = &ref().container();
  return runCommand(*this, [=] { return offsetRoad(container, companyId, partnerId, amount, date, entryId); });
}

std::optional<QString> InvoicesController::nextNumber(InvoiceKind kind, const QString& companyPrefix,
                                                     std::optional<DocType> type) {
  const QList<Invoice>* listed = currentInvoices(ref().container());
  // A missing list gives no number, while an empty list does give one, the first. The number is
  // not reserved: two calls without a save between them give the same.
  if (!listed) return std::nullopt;
  return nextNumberAmong(*listed, kind, companyPrefix, type, QDate::currentDate().year());
}

Future<std::optional<Invoice>> InvoicesController::createSummaryInvoice(QDate from, QString partnerId,
                                                                        QString partnerName, QString companyPrefix,
                                                                        QDate to) {
  ProviderContainer* container = &ref().container();
  // Looked at outside the command, so that having nothing to gather leaves the state untouched.
  // While the list is still loading this is skipped, and gatherSummary decides once it has
  // arrived.
  if (const QList<Invoice>* listed = currentInvoices(*container)) {
    try {
      if (SummaryInvoice::candidates(*listed, from, partnerId, to).empty())
        return Future<std::optional<Invoice>>::value(std::nullopt);
    } catch (...) {
      // A source the rules cannot read fails the command below like a failed write.
    }
  }
  auto invoices = ref().read(invoicesRepositoryProvider);
  // runCommand answers only true or false, so the invoice travels through this shared slot, which
  // the lambda and storedOnSuccess both keep alive.
  auto stored = std::make_shared<std::optional<Invoice>>();
  Future<bool> done = runCommand(*this, [=] {
    return gatherSummary(container, invoices, from, partnerId, partnerName, companyPrefix, to, stored);
  });
  return storedOnSuccess(std::move(done), stored);
}

Future<std::optional<Invoice>> InvoicesController::invoiceFromDeliveryNote(Invoice note, QString companyPrefix,
                                                                           bool vatRegistered) {
  // A trial run without number or prices, made only to learn whether the note can be invoiced; its
  // draft is thrown away. The prefix vt:: is needed because the member of the same name hides the
  // function.
  if (!vt::invoiceFromDeliveryNote(note, QString(), {}, vatRegistered, QDate::currentDate()))
    return Future<std::optional<Invoice>>::value(std::nullopt);
  std::vector<PricedItem> priced;
  const AsyncValue<QList<Item>>& listed = ref().container().read(itemsStreamProvider);
  // Uses the items already at hand and does not wait for them. While they load, or after a failure
  // without an earlier list, `priced` stays empty and the command goes on.
  if (const QList<Item>* items = listed.valueOrNull()) {
    for (const Item& item : *items) {
      priced.push_back({.id = item.id,
                        .salePrice = item.salePrice,
                        .vatRate = item.vatRate,
                        .revenueAccount = item.revenueAccount});
    }
  }
  ProviderContainer* container = &ref().container();
  auto invoices = ref().read(invoicesRepositoryProvider);
  auto stored = std::make_shared<std::optional<Invoice>>();
  Future<bool> done = runCommand(*this, [=] {
    return invoiceNote(container, invoices, note, priced, companyPrefix, vatRegistered, stored);
  });
  return storedOnSuccess(std::move(done), stored);
}

const AsyncNotifierProvider<InvoicesController> invoicesControllerProvider({.name = "invoicesControllerProvider"});

}  // namespace vt
