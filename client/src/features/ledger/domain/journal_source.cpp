/*
 * Translates journal sources to their stored names and back. The switch in toName is the one place
 * that holds the names; the reverse lookup runs each listed source through it, so an enumerator
 * must be in both the list and the switch before its name can be read back.
 */
#include "features/ledger/domain/journal_source.h"

namespace vt {

const std::vector<JournalSource>& allJournalSources() {
  using enum JournalSource;
  // Built on the first call, then shared by reference. A source left out here would still get a
  // name, but reading that name back would give nullopt.
  static const std::vector<JournalSource> sources{manual,       saleInvoice, purchaseInvoice, payment,  payroll,
                                                  depreciation, vatReturn,   opening,         rent,     statement,
                                                  compensation, transfer,    advance,         yearClose};
  return sources;
}

QString toName(JournalSource source) {
  switch (source) {
    case JournalSource::manual:
      return QStringLiteral("manual");
    case JournalSource::saleInvoice:
      return QStringLiteral("saleInvoice");
    case JournalSource::purchaseInvoice:
      return QStringLiteral("purchaseInvoice");
    case JournalSource::payment:
      return QStringLiteral("payment");
    case JournalSource::payroll:
      return QStringLiteral("payroll");
    case JournalSource::depreciation:
      return QStringLiteral("depreciation");
    case JournalSource::vatReturn:
      return QStringLiteral("vatReturn");
    case JournalSource::opening:
      return QStringLiteral("opening");
    case JournalSource::rent:
      return QStringLiteral("rent");
    case JournalSource::statement:
      return QStringLiteral("statement");
    case JournalSource::compensation:
      return QStringLiteral("compensation");
    case JournalSource::transfer:
      return QStringLiteral("transfer");
    case JournalSource::advance:
      return QStringLiteral("advance");
    case JournalSource::yearClose:
      return QStringLiteral("yearClose");
  }
  // Reached only by a value that matches no enumerator, such as a cast integer.
  return {};
}

std::optional<JournalSource> journalSourceFromName(const QString& name) {
  for (JournalSource source : allJournalSources()) {
    if (toName(source) == name) return source;
  }
  return std::nullopt;
}

}  // namespace vt
