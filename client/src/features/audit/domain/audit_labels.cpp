/*
 * Translates the raw names in a log entry into words for the user, for the page's filter and the
 * export. Values without a translation pass through unchanged, so a new table or action still
 * shows under its raw name.
 */
#include "features/audit/domain/audit_labels.h"

#include <QHash>

#include "features/audit/audit_texts.h"

namespace vt {

// Shorter than the label list below: bank_accounts or declarations, for instance, have a label but
// are not offered as filters. The list is built on the first call and the reference stays valid
// afterwards.
const QStringList& auditedTables() {
  static const QStringList tables{"invoices",   "items",           "partners",          "employees",
                                  "payslips",   "journal_entries", "bank_transactions", "fiscal_coupons",
                                  "pos_shifts", "companies"};
  return tables;
}

QString auditTableLabel(const QString& table, const AppL10n& l10n) {
  // The map keeps all the languages of a text and in(l10n) picks one on each call, so building it
  // once does not fix the language.
  static const QHash<QString, InlineText> labels{
      {"invoices", audit_texts::invoices},         {"items", audit_texts::items},
      {"partners", audit_texts::partners},         {"employees", audit_texts::employees},
      {"payslips", audit_texts::payslips},         {"journal_entries", audit_texts::journal},
      {"bank_accounts", audit_texts::bank},        {"bank_transactions", audit_texts::bank},
      {"fixed_assets", audit_texts::fixedAssets},  {"rent_contracts", audit_texts::rent},
      {"fiscal_coupons", audit_texts::fiscal},     {"fiscal_devices", audit_texts::fiscal},
      {"pos_shifts", audit_texts::till},           {"pos_cashiers", audit_texts::till},
      {"declarations", audit_texts::declarations}, {"companies", audit_texts::company},
  };
  const auto found = labels.constFind(table);
  return found == labels.constEnd() ? table : found->in(l10n);
}

QString auditActionLabel(const QString& action, const AppL10n& l10n) {
  if (action == QStringLiteral("insert")) return audit_texts::created.in(l10n);
  if (action == QStringLiteral("update")) return audit_texts::changed.in(l10n);
  if (action == QStringLiteral("delete")) return audit_texts::deleted.in(l10n);
  return action;
}

QString auditActorLabel(const AuditEntry& entry, const AppL10n& l10n) {
  return entry.actorEmail.isEmpty() ? audit_texts::system.in(l10n) : entry.actorEmail;
}

QString auditDocumentLabel(const AuditEntry& entry, const AppL10n& l10n) {
  // An entry without a label would leave a space at the end, "Invoice "; trimmed removes it.
  return (auditTableLabel(entry.tableName, l10n) + u' ' + entry.label).trimmed();
}

}  // namespace vt
