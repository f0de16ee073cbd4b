/*
 * Finds the next document number by scanning the given invoices for the highest closing run of
 * digits. Nothing is reserved, so two calls on the same list return the same number.
 */
#include "features/invoices/domain/invoice_numbering.h"

#include <algorithm>
#include <limits>

namespace vt {

namespace {

// The digits the number ends in, or none.
std::optional<qint64> trailingSequence(const QString& number) {
  // Walks back from the end. The limit of 128 stops at digits of other scripts, which isDigit
  // accepts as well.
  qsizetype start = number.size();
  while (start > 0 && number.at(start - 1).isDigit() && number.at(start - 1).unicode() < 128) --start;
  if (start == number.size()) return std::nullopt;
  bool ok = false;
  const qint64 sequence = number.mid(start).toLongLong(&ok);
  // A sequence one could not count on from is no sequence.
  if (!ok || sequence == std::numeric_limits<qint64>::max()) return std::nullopt;
  return sequence;
}

}  // namespace

QString nextNumberAmong(const QList<Invoice>& invoices, InvoiceKind kind, const QString& companyPrefix,
                        std::optional<DocType> type, int year) {
  const DocType wanted = type.value_or(parseDocType(QString(), kind));
  QString prefix = facts(wanted).prefix;
  if (wanted == DocType::saleLocal) prefix = companyPrefix.isEmpty() ? QStringLiteral("F-") : companyPrefix;
  const QString yearText = QString::number(year);
  qint64 highest = 0;
  for (const Invoice& invoice : invoices) {
    if (invoice.kind != kind || invoice.type() != wanted || !invoice.number.contains(yearText)) continue;
    if (const std::optional<qint64> sequence = trailingSequence(invoice.number)) highest = std::max(highest, *sequence);
  }
  // Three is a minimum width: 41 is followed by "042", while 999 is followed by "1000". With no
  // match, highest stays 0 and the result ends in "001".
  return prefix + yearText + QLatin1Char('-') + QStringLiteral("%1").arg(highest + 1, 3, 10, QLatin1Char('0'));
}

}  // namespace vt
