/*
 * Turns journal entries and invoices into cards: an opening balance, dated lines with a running
 * balance, and a closing balance. Movements before the range are folded into the opening, those
 * after it are left out, and both end dates belong to the range. An account or partner card
 * collects its lines and hands them to CardStatement::run. The general ledger first makes light
 * heads with totals and line references in one walk, and builds an account's lines only when its
 * card is walked, in the same order that run uses.
 */
#include "features/reports/domain/cards.h"

#include <QHash>
#include <algorithm>
#include <charconv>
#include <string_view>

#include "features/invoices/domain/partner_amount.h"
#include "features/invoices/domain/settlements.h"
#include "features/ledger/domain/kosovo_chart.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

// Gives the factor that makes an account's usual balance positive: 1 when debits raise it, -1 when
// credits do. A code outside the chart counts as debit-normal, which matches the asset class
// generalLedgerHeads gives it.
int signOf(const QString& code) {
  const std::optional<Account> account = KosovoChart::byCode(code);
  return !account || isDebitNormal(account->accountClass) ? 1 : -1;
}

// An entry without a number of at least 1 is shown by the letters of its source instead.
QString documentOf(const JournalEntry& entry) {
  return entry.number >= 1 ? QStringLiteral("#") + QString::number(entry.number) : sourceLetters(entry.source);
}

// `document` is the entry's, made once for all its lines.
CardLine lineOf(const JournalEntry& entry, const QString& document, const JournalLine& line) {
  CardLine card;
  card.date = entry.date;
  card.document = document;
  // The line's own text is added after the entry's, so "Rent" with a line text "March" reads "Rent
  // · March".
  card.description = line.description.isEmpty() ? entry.description
                                                 : entry.description + QStringLiteral(" · ") + line.description;
  card.debit = line.debit;
  card.credit = line.credit;
  // Only lines that come from an invoice get an invoice id and kind; other sources keep the
  // defaults of CardLine.
  if (entry.source == JournalSource::saleInvoice || entry.source == JournalSource::purchaseInvoice) {
    card.invoiceId = entry.sourceId;
    card.kind = entry.source == JournalSource::saleInvoice ? InvoiceKind::sale : InvoiceKind::purchase;
  }
  return card;
}

}  // namespace

// Sums the range's lines only; the opening balance is not part of either total.
double CardStatement::totalDebit() const {
  double sum = 0;
  for (const CardLine& line : lines) sum += line.debit;
  return cents(sum);
}

double CardStatement::totalCredit() const {
  double sum = 0;
  for (const CardLine& line : lines) sum += line.credit;
  return cents(sum);
}

// Sorts the caller's list in place, then copies each line with its balance. With opening 100 and
// sign 1, a debit of 50 gives 150 and a credit of 30 then gives 120; with sign -1 the same lines
// give 50 and 80. Without lines the closing equals the opening.
CardStatement CardStatement::run(QList<CardLine>& lines, double opening, int sign) {
  // Documents compare as text, so on one day "#10" comes before "#2". The sort must be stable:
  // lines with equal date and document keep the order in which they were collected.
  std::stable_sort(lines.begin(), lines.end(), [](const CardLine& a, const CardLine& b) {
    if (a.date != b.date) return a.date < b.date;
    return a.document < b.document;
  });
  CardStatement statement;
  statement.opening = cents(opening);
  double running = statement.opening;
  statement.lines.reserve(lines.size());
  for (const CardLine& line : lines) {
    // Each balance starts from the stored one before it, so the column adds up line by line as
    // shown.
    running = cents(running + (line.debit - line.credit) * sign);
    statement.lines.push_back(line);
    statement.lines.back().balance = running;
  }
  statement.closing = running;
  return statement;
}

// These letters are also sort keys, so changing one can reorder lines of the same day. "#" sorts
// before capital letters, which puts numbered entries ahead of unnumbered ones.
QString sourceLetters(JournalSource source) {
  switch (source) {
    case JournalSource::manual: return QStringLiteral("M");
    case JournalSource::saleInvoice: return QStringLiteral("F");
    case JournalSource::purchaseInvoice: return QStringLiteral("B");
    case JournalSource::payment: return QStringLiteral("P");
    case JournalSource::payroll: return QStringLiteral("PG");
    case JournalSource::depreciation: return QStringLiteral("ZH");
    case JournalSource::vatReturn: return QStringLiteral("TV");
    case JournalSource::opening: return QStringLiteral("HF");
    case JournalSource::rent: return QStringLiteral("Q");
    case JournalSource::statement: return QStringLiteral("PF");
    case JournalSource::compensation: return QStringLiteral("K");
    case JournalSource::transfer: return QStringLiteral("BM");
    case JournalSource::advance: return QStringLiteral("AV");
    case JournalSource::yearClose: return QStringLiteral("MV");
  }
  return {};
}

CardStatement Cards::account(const QList<JournalEntry>& entries, const QString& code, const QDate& from,
                             const QDate& to) {
  const int sign = signOf(code);
  double opening = 0;
  QList<CardLine> lines;
  for (const JournalEntry& entry : entries) {
    for (const JournalLine& line : entry.lines) {
      if (line.account != code) continue;
      if (entry.date < from) {
        // The sign is applied here already, because run takes the opening as it will be shown and
        // applies the sign to the lines alone.
        opening += sign * (line.debit - line.credit);
      } else if (!(entry.date > to)) {
        lines.push_back(lineOf(entry, documentOf(entry), line));
      }
    }
  }
  return CardStatement::run(lines, opening, sign);
}

namespace {

// The document of an entry as text ("#12" or its source letters), written
// into `text` without a string: sorting compares it often.
std::string_view documentText(const JournalEntry& entry, char (&text)[24]) {
  // The returned view points into the caller's buffer, so each side of a comparison needs a buffer
  // of its own. The text must stay equal to what documentOf gives, or the ledger would order lines
  // differently from run.
  if (entry.number >= 1) {
    text[0] = '#';
    const char* end = std::to_chars(text + 1, text + sizeof text, entry.number).ptr;
    return {text, static_cast<std::size_t>(end - text)};
  }
  const QString letters = sourceLetters(entry.source);
  qsizetype n = 0;
  for (; n < letters.size() && n < qsizetype(sizeof text); ++n) text[n] = static_cast<char>(letters[n].unicode());
  return {text, static_cast<std::size_t>(n)};
}

}  // namespace

// The references in the head are indexes, so `entries` must be the same unchanged list the head
// was made from.
void Cards::walkGeneralLedgerCard(const QList<JournalEntry>& entries, const LedgerHead& head,
                                  const std::function<void(const CardLine&)>& line) {
  // The order of CardStatement::run: date, document as text, then the
  // journal's own order.
  std::vector<LedgerLineRef> refs = head.lines;
  std::stable_sort(refs.begin(), refs.end(), [&entries](const LedgerLineRef& a, const LedgerLineRef& b) {
    if (a.day != b.day) return a.day < b.day;
    // Lines of one entry share their document, so calling them equal skips the text and leaves
    // them in entry order.
    if (a.entry == b.entry) return false;
    char first[24];
    char second[24];
    return documentText(entries[a.entry], first) < documentText(entries[b.entry], second);
  });
  double running = head.opening;
  int lastEntry = -1;
  QString document;
  for (const LedgerLineRef& ref : refs) {
    const JournalEntry& entry = entries[ref.entry];
    // Sorting leaves an entry's lines next to each other, so its document is made once and reused
    // until the entry changes.
    if (ref.entry != lastEntry) {
      document = documentOf(entry);
      lastEntry = ref.entry;
    }
    CardLine made = lineOf(entry, document, entry.lines[ref.line]);
    running = cents(running + (made.debit - made.credit) * head.sign);
    made.balance = running;
    // The line lives only for this call; a receiver that wants to keep it must copy it.
    line(made);
  }
}

namespace {

// The card of `head`, its lines ordered as CardStatement::run orders them.
CardStatement cardOf(const QList<JournalEntry>& entries, const LedgerHead& head) {
  CardStatement statement;
  statement.opening = head.opening;
  // The closing starts at the opening so that a head without lines still closes correctly; each
  // line then overwrites it with its balance.
  statement.closing = head.opening;
  statement.lines.reserve(static_cast<qsizetype>(head.lines.size()));
  Cards::walkGeneralLedgerCard(entries, head, [&statement](const CardLine& line) {
    statement.lines.push_back(line);
    statement.closing = line.balance;
  });
  return statement;
}

}  // namespace

std::vector<LedgerHead> Cards::generalLedgerHeads(const QList<JournalEntry>& entries, const QDate& from,
                                                  const QDate& to) {
  // One walk groups references to the range's lines by account and sums
  // the raw debit-minus-credit openings and the range's movements.
  struct Group {
    double opening = 0;
    double debit = 0;
    double credit = 0;
    double net = 0;
    std::vector<LedgerLineRef> refs;
  };
  QHash<QString, int> slotOf;
  std::vector<Group> groups;
  for (int e = 0; e < entries.size(); ++e) {
    const JournalEntry& entry = entries[e];
    const bool before = entry.date < from;
    const bool after = entry.date > to;
    if (after) continue;
    // The day is kept as a number in each reference, so sorting compares dates without going back
    // to the entries.
    const qint64 day = entry.date.toJulianDay();
    for (int l = 0; l < entry.lines.size(); ++l) {
      const JournalLine& line = entry.lines[l];
      auto slot = slotOf.constFind(line.account);
      if (slot == slotOf.cend()) {
        // The slot is the index the new group is about to get, so it must be read before the group
        // is added. An index stays valid when the vector grows, where a pointer would not.
        slot = slotOf.insert(line.account, static_cast<int>(groups.size()));
        groups.emplace_back();
      }
      Group& group = groups[static_cast<std::size_t>(*slot)];
      if (before) {
        group.opening += line.debit - line.credit;
      } else {
        group.debit += line.debit;
        group.credit += line.credit;
        group.net = cents(group.net + (line.debit - line.credit));
        // References are added in journal order, which the later stable sort relies on for ties.
        group.refs.push_back({day, e, l});
      }
    }
  }
  // A hash has no fixed order, so the codes are sorted to list the accounts by code as text.
  QList<QString> codes = slotOf.keys();
  std::sort(codes.begin(), codes.end());
  std::vector<LedgerHead> heads;
  heads.reserve(static_cast<std::size_t>(codes.size()));
  for (const QString& code : codes) {
    Group& group = groups[static_cast<std::size_t>(slotOf.value(code))];
    LedgerHead head;
    head.sign = signOf(code);
    // Groups hold raw debit minus credit, and the sign is applied only here. For a credit-normal
    // account, a raw opening of -300 shows as 300, and a net debit of 100 in the range brings the
    // closing to 200.
    head.opening = cents(head.sign * group.opening);
    // An account is dropped only when it has neither lines nor an opening; one whose lines cancel
    // out still appears.
    if (group.refs.empty() && head.opening == 0) continue;
    head.totalDebit = cents(group.debit);
    head.totalCredit = cents(group.credit);
    head.closing = cents(head.opening + head.sign * group.net);
    const std::optional<Account> known = KosovoChart::byCode(code);
    // An account missing from the chart is still listed, with its code standing in for the name.
    head.account = known ? *known : Account{.code = code, .name = code, .accountClass = AccountClass::asset};
    head.lines = std::move(group.refs);
    heads.push_back(std::move(head));
  }
  return heads;
}

CardStatement Cards::generalLedgerCard(const QList<JournalEntry>& entries, const LedgerHead& head) {
  return cardOf(entries, head);
}

// Builds the lines of every account at once; a caller that shows one card at a time can take the
// heads and call generalLedgerCard instead.
std::vector<std::pair<Account, CardStatement>> Cards::generalLedger(const QList<JournalEntry>& entries,
                                                                    const QDate& from, const QDate& to) {
  std::vector<LedgerHead> heads = generalLedgerHeads(entries, from, to);
  std::vector<std::pair<Account, CardStatement>> ledger;
  ledger.reserve(heads.size());
  for (LedgerHead& head : heads) {
    CardStatement statement = cardOf(entries, head);
    ledger.emplace_back(std::move(head.account), std::move(statement));
  }
  return ledger;
}

// Collects sales and purchases of one partner in a single card. Amounts count as debit minus
// credit, so a positive balance is what the partner owes us: a sale of 100 with 60 received leaves
// 40, and a purchase of 30 then lowers it to 10.
CardStatement Cards::partner(const QList<Invoice>& invoices, const QString& partnerId, const QDate& from,
                             const QDate& to) {
  double opening = 0;
  QList<CardLine> lines;
  for (const Invoice& invoice : invoices) {
    if (invoice.partnerId != partnerId) continue;
    const bool posts = invoice.posts();
    if (!posts && !invoice.paymentsPost()) continue;
    const bool sale = invoice.kind == InvoiceKind::sale;
    // What its entry puts on the partner's account: a sale is owed to us
    // (debit), a purchase owed by us (credit).
    const double owed = partnerAmount(invoice);
    const double owedToUs = sale ? owed : -owed;
    // The sign picks the column, so neither column holds a negative amount: a sale owing 100 is a
    // debit of 100, and a sale owing -40 becomes a credit of 40.
    const double debit = owedToUs > 0 ? owedToUs : 0;
    const double credit = owedToUs < 0 ? -owedToUs : 0;
    const QString account = sale ? QStringLiteral("1200") : QStringLiteral("2000");

    // The invoice's line and its payment lines start from this copy, so all of them lead back to
    // the same document.
    CardLine base;
    base.document = invoice.number;
    base.invoiceId = invoice.id;
    base.kind = invoice.kind;
    base.account = account;
    base.supplierNumber = invoice.supplierNumber;

    // A document that does not post has only its payments in the ledger.
    if (posts && invoice.date < from) {
      opening += debit - credit;
    } else if (posts && !(invoice.date > to)) {
      CardLine line = base;
      line.date = invoice.date;
      // Returns are tested first, so a returned sale and a returned purchase get the same text,
      // without the supplier's number.
      if (invoice.returnOf) {
        line.description = QStringLiteral("Kthim");
      } else if (sale) {
        line.description = QStringLiteral("Faturë shitjeje");
      } else {
        line.description = QStringLiteral("Faturë blerjeje");
        if (!invoice.supplierNumber.isEmpty()) line.description += QStringLiteral(" ") + invoice.supplierNumber;
      }
      line.debit = debit;
      line.credit = credit;
      lines.push_back(line);
    }

    // Payments are placed by their own dates, whatever the invoice's date: an invoice from before
    // the range goes into the opening while its later payment is a line, and a payment can show
    // even when its invoice is dated after the range.
    for (const Payment& payment : invoice.payments) {
      // A credit note and the invoice it credits settle each other: their
      // own lines already even the account.
      if (payment.method == kCreditSettlement) continue;
      // A receipt lowers what they owe; a payment to a supplier what we owe.
      const double received = sale ? payment.amount : -payment.amount;
      const double payDebit = received < 0 ? -received : 0;
      const double payCredit = received > 0 ? received : 0;
      if (payment.date < from) {
        opening += payDebit - payCredit;
        continue;
      }
      if (payment.date > to) continue;
      CardLine line = base;
      line.date = payment.date;
      if (payment.method == kOffsetSettlement) {
        line.description = QStringLiteral("Kompensim");
      } else {
        // Any method other than "cash" that reaches this branch is described as bank.
        line.description = (sale ? QStringLiteral("Arkëtim") : QStringLiteral("Pagesë")) + QStringLiteral(" · ") +
                           (payment.method == QStringLiteral("cash") ? QStringLiteral("arkë") : QStringLiteral("bankë"));
      }
      if (!payment.reference.isEmpty()) line.description += QStringLiteral(" · ") + payment.reference;
      line.debit = payDebit;
      line.credit = payCredit;
      line.reference = payment.reference;
      line.method = payment.method;
      lines.push_back(line);
    }
  }
  return CardStatement::run(lines, opening);
}

}  // namespace vt
