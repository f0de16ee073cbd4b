#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

#include "features/bank/domain/bank_account.h"
#include "features/bank/domain/bank_transaction.h"
#include "features/bank/domain/cash_movement.h"
#include "features/bank/domain/statement_reader.h"
#include "features/invoices/domain/invoice.h"
#include "platform/async/future.h"
#include "platform/state/notifier_provider.h"
#include "platform/state/provider.h"

namespace vt {

// What a statement import did.
struct StatementOutcome {
  int imported = 0;
  // Lines the account already held.
  int alreadyStored = 0;
  // Rows that could not be read, with their lines.
  QList<LeftOutRow> problems;
  // Why the whole file was refused, if it was.
  StatementRead::Refusal refusal = StatementRead::Refusal::none;
};

// The commands of bank and cash. Its state has no data: done, loading while
// a command runs, or the failure of the last command; every command answers
// whether it completed.
class BankController : public AsyncNotifier<void> {
 public:
  Future<void> build() override;

  Future<bool> saveAccount(BankAccount account);
  Future<bool> addTransaction(BankTransaction line);
  // Reads a statement file (StatementReader) and stores its lines on the
  // account: only those the account does not hold yet (StatementImport).
  // `outcome`, when given, receives the counts and the unreadable rows. A
  // file the reader refuses stores nothing and fails the command.
  Future<bool> importCsv(QByteArray file, QString bankAccountId, QString companyId,
                         std::shared_ptr<StatementOutcome> outcome = {});
  // Stores read lines of one account the same way.
  Future<bool> importLines(QList<BankTransaction> lines, QString companyId,
                           std::shared_ptr<StatementOutcome> outcome = {});
  // Posts the line against the ledger account ("je-bank-<line>") and links
  // it. Fails without writing when the line's bank account is not listed;
  // when the line cannot be linked, the entry is taken back.
  Future<bool> matchAccount(BankTransaction line, QString accountCode);
  // Records a bank payment of the line's amount on the invoice through the
  // invoices controller ("payment failed" when it refuses) and links the line
  // to it, naming the payment's entry ("je-pay-<payment>") on the line. When
  // the line cannot be linked, the payment is taken back.
  Future<bool> matchInvoice(BankTransaction line, Invoice invoice);
  // Takes back what the match posted (an account match's entry; an invoice
  // match's payment and its entry) and clears the line's links.
  Future<bool> unmatch(BankTransaction line);
  // Stores the movement and its entry "je-cash-<movement>"; saving the same
  // movement again after a failure completes it without doubling anything.
  Future<bool> addCashMovement(CashMovement movement);
  // Removes the movement's entry, then the movement.
  Future<bool> deleteCashMovement(CashMovement movement);
};

extern const AsyncNotifierProvider<BankController> bankControllerProvider;

// The invoices a statement line may be matched to: open, with money
// outstanding, in the order of the invoices list; empty while it loads.
extern const Provider<QList<Invoice>> openInvoicesProvider;

}  // namespace vt
