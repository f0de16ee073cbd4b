#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "features/invoices/domain/invoice.h"
#include "features/ledger/domain/account.h"
#include "features/ledger/domain/journal_entry.h"

namespace vt {

// One row of an account or partner card. The last four fields serve the
// partner card and are empty on account cards.
struct CardLine {
  QDate date;
  // Account card: "#" and the entry's number, or its source letters; partner
  // card: the document number.
  QString document;
  QString description;
  double debit = 0;
  double credit = 0;
  // Running balance after this line, set by CardStatement::run.
  double balance = 0;
  // The document the line comes from, opened on a tap.
  std::optional<QString> invoiceId;
  std::optional<InvoiceKind> kind;
  // Partner card: "1200" or "2000".
  QString account;
  QString supplierNumber;
  // Partner card, payment lines.
  QString reference;
  QString method;

  bool operator==(const CardLine&) const = default;
};

// The balance brought forward, the lines with their running balance, and
// the balance after the last line.
struct CardStatement {
  double opening = 0;
  QList<CardLine> lines;
  double closing = 0;

  double totalDebit() const;
  double totalCredit() const;

  // Sorts `lines` in place by date, then document as text ("#10" before
  // "#2"), lines alike in both keeping their order, and runs the balance from the rounded opening, adding
  // (debit - credit) x sign and rounding to cents after every line.
  static CardStatement run(QList<CardLine>& lines, double opening, int sign = 1);

  bool operator==(const CardStatement&) const = default;
};

// The letters that stand for an unnumbered entry's source on a card.
QString sourceLetters(JournalSource source);

// A journal line of the general ledger's range: its day, its entry's and
// its own index.
struct LedgerLineRef {
  qint64 day = 0;
  int entry = 0;
  int line = 0;
};

// One account of the general ledger worked out without its card's lines:
// what its heading shows, and where its lines are (in journal order).
struct LedgerHead {
  Account account;
  int sign = 1;
  double opening = 0;
  double totalDebit = 0;
  double totalCredit = 0;
  double closing = 0;
  std::vector<LedgerLineRef> lines;
};

// Cards computed from what they are given alone.
struct Cards {
  // The card of the account `code` (exact match) over the days `from` to
  // `to`, both inclusive. Liability, equity and revenue accounts read credit
  // minus debit; a code outside the chart reads as an asset.
  static CardStatement account(const QList<JournalEntry>& entries, const QString& code, const QDate& from,
                               const QDate& to);

  // The card of every account the journal uses, by code as text; an account
  // without lines in the range and an opening of exactly 0 is left out. A
  // code outside the chart gets an asset account named after the code. The
  // journal is walked once and grouped by account.
  static std::vector<std::pair<Account, CardStatement>> generalLedger(const QList<JournalEntry>& entries,
                                                                      const QDate& from, const QDate& to);
  // The same accounts as generalLedger, each without its card: one walk of
  // the journal. Amounts in whole cents give the same totals and closing.
  static std::vector<LedgerHead> generalLedgerHeads(const QList<JournalEntry>& entries, const QDate& from,
                                                    const QDate& to);
  // The card of one head over the journal it was worked out from: the
  // block generalLedger gives for its account.
  static CardStatement generalLedgerCard(const QList<JournalEntry>& entries, const LedgerHead& head);
  // The same card's lines made one at a time, in its order and with their
  // balances, each handed to `line` and not kept: a general ledger written
  // out without its cards held.
  static void walkGeneralLedgerCard(const QList<JournalEntry>& entries, const LedgerHead& head,
                                    const std::function<void(const CardLine&)>& line);

  // The financial card of one partner as the ledger holds it: the
  // documents that post (Invoice::posts) and the payments the ledger holds
  // (Invoice::paymentsPost), a cancelled document's included; a customer
  // who owes reads positive.
  static CardStatement partner(const QList<Invoice>& invoices, const QString& partnerId, const QDate& from,
                               const QDate& to);
};

}  // namespace vt
