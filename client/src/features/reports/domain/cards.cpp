#include "features/reports/domain/cards.h"

#include <QHash>
#include <algorithm>

#include "features/ledger/domain/kosovo_chart.h"
#include "platform/utils/money_format.h"

namespace vt {
namespace {

int signOf(const QString& code) {
  const std::optional<Account> account = KosovoChart::byCode(code);
  return !account || isDebitNormal(account->accountClass) ? 1 : -1;
}

QString documentOf(const JournalEntry& entry) {
  return entry.number >= 1 ? QStringLiteral("#") + QString::number(entry.number) : sourceLetters(entry.source);
}

// `document` is the entry's, made once for all its lines.
CardLine lineOf(const JournalEntry& entry, const QString& document, const JournalLine& line) {
  CardLine card;
  card.date = entry.date;
  card.document = document;
  card.description = line.description.isEmpty() ? entry.description
                                                 : entry.description + QStringLiteral(" · ") + line.description;
  card.debit = line.debit;
  card.credit = line.credit;
  if (entry.source == JournalSource::saleInvoice || entry.source == JournalSource::purchaseInvoice) {
    card.invoiceId = entry.sourceId;
    card.kind = entry.source == JournalSource::saleInvoice ? InvoiceKind::sale : InvoiceKind::purchase;
  }
  return card;
}

// What one account gathers while the journal is walked.
struct Gathered {
  double opening = 0;
  QList<CardLine> lines;
};

}  // namespace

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

CardStatement CardStatement::run(QList<CardLine>& lines, double opening, int sign) {
  std::sort(lines.begin(), lines.end(), [](const CardLine& a, const CardLine& b) {
    if (a.date != b.date) return a.date < b.date;
    return a.document < b.document;
  });
  CardStatement statement;
  statement.opening = cents(opening);
  double running = statement.opening;
  statement.lines.reserve(lines.size());
  for (const CardLine& line : lines) {
    running = cents(running + (line.debit - line.credit) * sign);
    statement.lines.push_back(line);
    statement.lines.back().balance = running;
  }
  statement.closing = running;
  return statement;
}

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
        opening += sign * (line.debit - line.credit);
      } else if (!(entry.date > to)) {
        lines.push_back(lineOf(entry, documentOf(entry), line));
      }
    }
  }
  return CardStatement::run(lines, opening, sign);
}

std::vector<std::pair<Account, CardStatement>> Cards::generalLedger(const QList<JournalEntry>& entries,
                                                                    const QDate& from, const QDate& to) {
  // Raw debit-minus-credit openings; the sign is applied once per account.
  QHash<QString, Gathered> byCode;
  for (const JournalEntry& entry : entries) {
    const bool before = entry.date < from;
    const bool after = entry.date > to;
    const QString document = before || after ? QString() : documentOf(entry);
    for (const JournalLine& line : entry.lines) {
      Gathered& gathered = byCode[line.account];
      if (before) {
        gathered.opening += line.debit - line.credit;
      } else if (!after) {
        gathered.lines.push_back(lineOf(entry, document, line));
      }
    }
  }
  QList<QString> codes = byCode.keys();
  std::sort(codes.begin(), codes.end());
  std::vector<std::pair<Account, CardStatement>> ledger;
  for (const QString& code : codes) {
    Gathered& gathered = byCode[code];
    const int sign = signOf(code);
    CardStatement statement = CardStatement::run(gathered.lines, sign * gathered.opening, sign);
    if (statement.lines.isEmpty() && statement.opening == 0) continue;
    const std::optional<Account> known = KosovoChart::byCode(code);
    Account account = known ? *known : Account{.code = code, .name = code, .accountClass = AccountClass::asset};
    ledger.emplace_back(std::move(account), std::move(statement));
  }
  return ledger;
}

CardStatement Cards::partner(const QList<Invoice>& invoices, const QString& partnerId, const QDate& from,
                             const QDate& to) {
  double opening = 0;
  QList<CardLine> lines;
  for (const Invoice& invoice : invoices) {
    if (invoice.partnerId != partnerId) continue;
    if (invoice.status == InvoiceStatus::draft || invoice.status == InvoiceStatus::cancelled) continue;
    const bool sale = invoice.kind == InvoiceKind::sale;
    const double gross = cents(invoice.net() + invoice.vat());
    // A sale is owed to us (debit), a purchase owed by us (credit).
    const double owedToUs = sale ? gross : -gross;
    const double debit = owedToUs > 0 ? owedToUs : 0;
    const double credit = owedToUs < 0 ? -owedToUs : 0;
    const QString account = sale ? QStringLiteral("1200") : QStringLiteral("2000");

    CardLine base;
    base.document = invoice.number;
    base.invoiceId = invoice.id;
    base.kind = invoice.kind;
    base.account = account;
    base.supplierNumber = invoice.supplierNumber;

    if (invoice.date < from) {
      opening += debit - credit;
    } else if (!(invoice.date > to)) {
      CardLine line = base;
      line.date = invoice.date;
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

    for (const Payment& payment : invoice.payments) {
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
      line.description = (sale ? QStringLiteral("Arkëtim") : QStringLiteral("Pagesë")) + QStringLiteral(" · ") +
                         (payment.method == QStringLiteral("cash") ? QStringLiteral("arkë") : QStringLiteral("bankë"));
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
