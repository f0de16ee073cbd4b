#include "features/audit/domain/audit_export.h"

#include "features/audit/audit_texts.h"
#include "features/audit/domain/audit_labels.h"
#include "platform/utils/date_format.h"

namespace vt {
namespace {

QString csvCell(const QString& text) {
  if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n')) return text;
  return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString csvLine(const QStringList& cells) {
  QStringList quoted;
  for (const QString& cell : cells) quoted << csvCell(cell);
  return quoted.join(u';');
}

}  // namespace

QByteArray AuditExportTable::toCsv() const {
  QStringList captions;
  for (const AuditExportColumn& column : columns) captions << column.label;
  QStringList lines{csvLine(captions)};
  for (const QStringList& row : rows) lines << csvLine(row);
  return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8();
}

XlsxSheet AuditExportTable::toSheet() const {
  XlsxSheet sheet{.name = QStringLiteral("Raporti")};
  sheet.rows.append({title});
  if (!subtitle.isEmpty()) sheet.rows.append({subtitle});
  sheet.rows.append(QVariantList{});
  QVariantList captions;
  for (const AuditExportColumn& column : columns) captions << column.label;
  sheet.rows.append(captions);
  sheet.headerRows = static_cast<int>(sheet.rows.size());
  for (const QStringList& row : rows) {
    QVariantList cells;
    for (const QString& cell : row) cells << cell;
    sheet.rows.append(cells);
  }
  for (int i = 0; i < columns.size(); ++i) sheet.colWidths.insert(i + 1, columns[i].width);
  return sheet;
}

AuditExportTable auditExportTable(const QList<AuditEntry>& entries, const AppL10n& l10n) {
  AuditExportTable table{.title = audit_texts::auditLog.in(l10n),
                         .subtitle = audit_texts::exportSubtitle.in(l10n),
                         .columns = {{audit_texts::dateColumn.in(l10n), 16},
                                     {audit_texts::userColumn.in(l10n), 24},
                                     {audit_texts::actionColumn.in(l10n), 10},
                                     {audit_texts::documentColumn.in(l10n), 30},
                                     {audit_texts::whatColumn.in(l10n), 60}}};
  for (const AuditEntry& entry : entries) {
    table.rows.append({formatDateTime(entry.at), auditActorLabel(entry, l10n), auditActionLabel(entry.action, l10n),
                       auditDocumentLabel(entry, l10n),
                       entry.action == QStringLiteral("update") ? entry.summary(99) : QString()});
  }
  return table;
}

}  // namespace vt
