/*
 * Runs the commands that change bank lines, bank accounts and till movements. A command reads its
 * repositories from ref(), copies what it needs into a lambda and hands that to runCommand;
 * commands of several writes go on to a coroutine in the unnamed namespace. Those writes are
 * separate calls with no transaction around them, so their order matters, and a match whose last
 * write fails is undone by hand. Journal entry ids built from a fixed prefix and a payment or
 * movement id tie the records together, so the entry to take back is found without a search.
 */
#include "features/bank/presentation/bank_controller.h"

#include <QSet>
#include <cmath>
#include <stdexcept>

#include "features/bank/data/bank_accounts_repository.h"
#include "features/bank/data/bank_transactions_repository.h"
#include "features/bank/data/cash_movements_repository.h"
#include "features/bank/domain/bank_posting.h"
#include "features/bank/domain/statement_matching.h"
#include "features/bank/data/matched_payments.h"
#include "features/invoices/data/invoices_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/ledger/data/account_mapping_repository.h"
#include "features/ledger/data/journal_repository.h"
#include "platform/state/command.h"
#include "platform/utils/money_format.h"

namespace vt {

namespace {

using Lines = std::shared_ptr<BankTransactionsRepository>;
using Journal = std::shared_ptr<EntityRepository<JournalEntry>>;
using Movements = std::shared_ptr<EntityRepository<CashMovement>>;

// The first list a live stream gives.
template <class T>
Future<T> firstOf(Stream<T> stream) {
  Completer<T> first;
  // The subscription is named so that it lasts across the wait below instead of ending with this
  // statement. The three callbacks hold copies of one completer; the last turns a stream that
  // closes without a list into a failure, as the caller would otherwise wait without end.
  Subscription listening =
      stream.listen([first](const T& value) { first.complete(value); },
                    [first](std::exception_ptr failure) { first.completeError(std::move(failure)); },
                    [first] { first.completeError(std::make_exception_ptr(std::runtime_error("no list was read"))); });
  Future<T> value = first.future();
  T result = co_await value;
  co_return result;
}

// Parameters are taken by value because the coroutine is suspended while it reads and writes, and
// references could outlive what they refer to. With one equal line stored and two in the
// statement, the first read line uses up the stored one and the second is written: imported 1,
// alreadyStored 1.
Future<void> storeFresh(Lines lines, QString companyId, QList<BankTransaction> read,
                        std::shared_ptr<StatementOutcome> outcome) {
  // The account's lines as stored now, not as this program last saw them:
  // another user may have imported the same statement meanwhile.
  Future<QList<BankTransaction>> storedRead = firstOf(lines->watch(companyId));
  const QList<BankTransaction> stored = co_await storedRead;
  int skipped = 0;
  const QList<BankTransaction> fresh = StatementImport::fresh(stored, read, &skipped);
  Future<void> written = lines->upsertAll(fresh);
  co_await written;
  // The counts are set after the write, so a failed import leaves them as the caller passed them.
  outcome->imported = static_cast<int>(fresh.size());
  outcome->alreadyStored = skipped;
}

// Writes the entry first and the line's link second. If the entry fails, the line has not been
// touched; in the other order a failure would leave a line naming an entry that does not exist.
Future<void> postAndLink(Lines lines, Journal journal, BankTransaction linked, JournalEntry entry) {
  Future<void> posted = journal->upsert(entry);
  co_await posted;
  // C++ forbids co_await inside a catch block, so the failure is kept here and the undoing, which
  // has to wait, runs after the block.
  std::exception_ptr failure;
  try {
    Future<void> written = lines->upsert(linked.copyWith({.journalEntryId = entry.id}));
    co_await written;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  // A line left unmatched must not keep its posting.
  try {
    // A failure of this removal is swallowed, so the caller gets the one that stopped the link.
    Future<void> removed = journal->remove(entry.id);
    co_await removed;
  } catch (...) {
  }
  std::rethrow_exception(failure);
}

// Both written to lines by payAndLink and parsed back by recordedPayment, so a changed prefix
// would no longer recognise lines already stored.
const QString kPaymentEntry = QStringLiteral("je-pay-");

// The payment an invoice match recorded, named by its entry on the line.
std::optional<QString> recordedPayment(const BankTransaction& line) {
  // An account match has an entry but no invoice, so it gives nothing here and clearMatch removes
  // just its entry. For an invoice match, "je-pay-p42" gives "p42".
  if (!line.matchedInvoiceId || !line.journalEntryId || !line.journalEntryId->startsWith(kPaymentEntry))
    return std::nullopt;
  return line.journalEntryId->mid(kPaymentEntry.size());
}

// Undoes either kind of match, for unmatch and for the rollback in payAndLink. The line is cleared
// last because it carries the ids the earlier steps work from; if one of them fails, the stored
// line is not rewritten.
Future<void> clearMatch(Lines lines, Journal journal, std::shared_ptr<MatchedPayments> payments,
                        BankTransaction line) {
  // An invoice match takes back the payment it recorded, so that matching
  // the line again does not pay the invoice twice.
  if (const std::optional<QString> payment = recordedPayment(line)) {
    Future<void> taken = payments->remove(line.companyId, *line.matchedInvoiceId, *payment);
    co_await taken;
  }
  if (line.journalEntryId) {
    Future<void> removed = journal->remove(*line.journalEntryId);
    co_await removed;
  }
  Future<void> written = lines->upsert(line.copyWith({.clearMatch = true}));
  co_await written;
}

// Pays the invoice, then links the line. recordPayment answers only yes or no, so the new
// payment's id is found by comparing the stored invoice's payments before and after the call.
Future<void> payAndLink(ProviderContainer* container, Lines lines, Journal journal,
                        std::shared_ptr<MatchedPayments> payments, BankTransaction line, Invoice invoice) {
  Future<std::optional<Invoice>> readBefore = payments->stored(line.companyId, invoice.id);
  const std::optional<Invoice> before = co_await readBefore;
  QSet<QString> known;
  // When the store has no such invoice, the payments on the caller's copy stand in as the known
  // ones.
  for (const Payment& each : before ? before->payments : invoice.payments) known.insert(each.id);

  // A line of -120.00 settling a purchase gives a payment of 120.00; the same line on a sale's
  // credit note gives -120.00.
  const double amount = paymentOf(line, invoice);
  bool paid = false;
  {
    // The controller and what it reads are held while the payment is made.
    const Subscription holding = container->listen(invoicesControllerProvider, {});
    const Subscription mapping = container->listen(accountMappingProvider, {});
    const Subscription accounts = container->listen(bankAccountsStreamProvider, {});
    Future<bool> recording = container->notifier(invoicesControllerProvider)
                                 .recordPayment(invoice, amount, line.date, QStringLiteral("bank"),
                                                line.bankAccountId, line.reference);
    paid = co_await recording;
  }
  // The line has not been written yet, so a refusal needs no undoing.
  if (!paid) throw std::runtime_error("payment failed");

  // The payment this match added: new on the invoice and of this line.
  Future<std::optional<Invoice>> readAfter = payments->stored(line.companyId, invoice.id);
  const std::optional<Invoice> after = co_await readAfter;
  std::optional<QString> recorded;
  for (const Payment& each : after ? after->payments : std::vector<Payment>{}) {
    // The id test rules out an earlier payment that looks the same; the others rule out a
    // different payment added between the two reads. Both amounts have gone through cents, which
    // lets them be compared with ==. If several payments pass, the last one is taken.
    if (!known.contains(each.id) && each.method == QLatin1String("bank") && each.bankAccountId == line.bankAccountId &&
        each.date == line.date && cents(each.amount) == amount) {
      recorded = each.id;
    }
  }
  BankTransaction linked = line.copyWith({.matchedInvoiceId = invoice.id});
  if (recorded) linked = linked.copyWith({.journalEntryId = kPaymentEntry + *recorded});
  std::exception_ptr failure;
  try {
    Future<void> written = lines->upsert(linked);
    co_await written;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  // The line stays unmatched, so the payment goes too: line and invoice never
  // disagree about whether the money arrived.
  try {
    // It must be given linked, not line: only linked carries the invoice and entry ids that
    // clearMatch needs to find the payment.
    Future<void> undone = clearMatch(lines, journal, payments, linked);
    co_await undone;
  } catch (...) {
  }
  std::rethrow_exception(failure);
}

Future<void> storeMovement(Movements movements, Journal journal, ProviderContainer* container,
                           CashMovement movement) {
  Future<void> stored = movements->upsert(movement);
  co_await stored;
  // Listened to while it is read, so that it is not let go half-way.
  const Subscription holding = container->listen(accountMappingProvider, {});
  // The mapping says which ledger accounts stand for cash and bank. It is read after the movement
  // is stored, so a failure here leaves a movement without its entry until the same movement is
  // saved again.
  Future<AccountMapping> read = container->readFuture(accountMappingProvider);
  const AccountMapping mapping = co_await read;
  Future<void> posted = journal->upsert(
      posting::forCashMovement(movement, mapping.of(AccountPurpose::cash), mapping.of(AccountPurpose::bank)));
  co_await posted;
}

Future<void> removeMovement(Movements movements, Journal journal, CashMovement movement) {
  // The entry goes first: if the second removal fails, the movement is still there to be deleted
  // again. The id must be built exactly as the posting builds it.
  Future<void> unposted = journal->remove(QStringLiteral("je-cash-") + movement.id);
  co_await unposted;
  Future<void> removed = movements->remove(movement.id);
  co_await removed;
}

}  // namespace

Future<void> BankController::build() { co_return; }

Future<bool> BankController::saveAccount(BankAccount account) {
  auto accounts = ref().read(bankAccountsRepositoryProvider);
  return runCommand(*this, [accounts, account = std::move(account)] { return accounts->upsert(account); });
}

Future<bool> BankController::addTransaction(BankTransaction line) {
  Lines lines = ref().read(bankTransactionsRepositoryProvider);
  return runCommand(*this, [lines, line = std::move(line)] { return lines->upsert(line); });
}

Future<bool> BankController::importCsv(QByteArray file, QString bankAccountId, QString companyId,
                                       std::shared_ptr<StatementOutcome> outcome) {
  StatementRead read = StatementReader::read(file, companyId, bankAccountId);
  if (!outcome) outcome = std::make_shared<StatementOutcome>();
  outcome->problems = read.problems;
  outcome->refusal = read.refusal;
  if (read.refusal != StatementRead::Refusal::none) {
    // The refusal is raised through runCommand so that it becomes the command's failure like any
    // other; the outcome is already filled by then.
    return runCommand(*this, [] {
      return Future<void>::error(
          std::make_exception_ptr(std::runtime_error("the statement's headers name no amount or no date column")));
    });
  }
  return importLines(std::move(read.lines), std::move(companyId), std::move(outcome));
}

Future<bool> BankController::importLines(QList<BankTransaction> read, QString companyId,
                                         std::shared_ptr<StatementOutcome> outcome) {
  Lines lines = ref().read(bankTransactionsRepositoryProvider);
  if (!outcome) outcome = std::make_shared<StatementOutcome>();
  return runCommand(*this, [lines, companyId = std::move(companyId), read = std::move(read), outcome] {
    // The captures are copied into the coroutine's own parameters, so its work does not depend on
    // the lambda staying alive.
    return storeFresh(lines, companyId, read, outcome);
  });
}

Future<bool> BankController::matchAccount(BankTransaction line, QString accountCode) {
  Lines lines = ref().read(bankTransactionsRepositoryProvider);
  Journal journal = ref().read(journalRepositoryProvider);
  // Null while the accounts are still loading, which then fails the command as an unlisted account
  // does. The account found is copied, so the command does not hold on to the provider's list.
  const QList<BankAccount>* accounts = ref().read(bankAccountsStreamProvider).valueOrNull();
  std::optional<BankAccount> account;
  for (const BankAccount& each : accounts ? *accounts : QList<BankAccount>{})
    if (each.id == line.bankAccountId) account = each;
  return runCommand(*this, [lines, journal, line = std::move(line), accountCode = std::move(accountCode), account] {
    if (!account) throw std::runtime_error("the line's bank account is not listed");
    // The account code reaches the posting through this copy, so it has to be set before
    // forBankLine is called.
    const BankTransaction linked = line.copyWith({.matchedAccount = accountCode});
    return postAndLink(lines, journal, linked, posting::forBankLine(linked, *account));
  });
}

Future<bool> BankController::matchInvoice(BankTransaction line, Invoice invoice) {
  Lines lines = ref().read(bankTransactionsRepositoryProvider);
  Journal journal = ref().read(journalRepositoryProvider);
  auto payments = ref().read(matchedPaymentsProvider);
  ProviderContainer* container = &ref().container();
  return runCommand(*this, [container, lines, journal, payments, line = std::move(line), invoice = std::move(invoice)] {
    return payAndLink(container, lines, journal, payments, line, invoice);
  });
}

// What is taken back is decided by the ids on the line passed in, so it should be the line as
// currently stored.
Future<bool> BankController::unmatch(BankTransaction line) {
  Lines lines = ref().read(bankTransactionsRepositoryProvider);
  Journal journal = ref().read(journalRepositoryProvider);
  auto payments = ref().read(matchedPaymentsProvider);
  return runCommand(*this, [lines, journal, payments, line = std::move(line)] {
    return clearMatch(lines, journal, payments, line);
  });
}

Future<bool> BankController::addCashMovement(CashMovement movement) {
  Movements movements = ref().read(cashMovementsRepositoryProvider);
  Journal journal = ref().read(journalRepositoryProvider);
  ProviderContainer* container = &ref().container();
  return runCommand(*this, [movements, journal, container, movement = std::move(movement)] {
    return storeMovement(movements, journal, container, movement);
  });
}

Future<bool> BankController::deleteCashMovement(CashMovement movement) {
  Movements movements = ref().read(cashMovementsRepositoryProvider);
  Journal journal = ref().read(journalRepositoryProvider);
  return runCommand(*this, [movements, journal, movement = std::move(movement)] {
    return removeMovement(movements, journal, movement);
  });
}

const AsyncNotifierProvider<BankController> bankControllerProvider({.name = "bankControllerProvider"});

const Provider<QList<Invoice>> openInvoicesProvider(
    [](Ref& ref) {
      const QList<Invoice>* invoices = ref.watch(invoicesStreamProvider).valueOrNull();
      // open() refers into a temporary, but the conditional yields a value, so the list is copied
      // before the temporary goes.
      return invoices ? MatchCandidates(*invoices).open() : QList<Invoice>{};
    },
    {.name = "openInvoicesProvider"});

}  // namespace vt
