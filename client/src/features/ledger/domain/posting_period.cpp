/*
 * Writes a month as text in two forms: unpadded for entry identifiers and zero-padded for entry
 * descriptions.
 */
#include "features/ledger/domain/posting_period.h"

namespace vt::posting {

QString yearMonth(int year, int month) { return QString::number(year) + u'-' + QString::number(month); }

QString monthText(int year, int month) {
  return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year, 4, 10, QLatin1Char('0'));
}

}  // namespace vt::posting
