#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "features/audit/domain/audit_entry.h"
#include "platform/l10n/app_l10n.h"
#include "platform/utils/xlsx.h"

namespace vt {

// A column of the exported log: its caption and its width in characters.
struct AuditExportColumn {
  QString label{};
  double width = 24;

  bool operator==(const AuditExportColumn&) const = default;
};

// The audit log as it is downloaded: a titled table of text cells.
struct AuditExportTable {
  QString title{};
  QString subtitle{};
  QList<AuditExportColumn> columns{};
  QList<QStringList> rows{};

  // The captions, then one line per row: cells joined by ";", a cell holding
  // ";", a double quote or a line feed quoted (quotes doubled), lines joined
  // by CR LF, UTF-8 after a byte-order mark.
  QByteArray toCsv() const;
  // The sheet "Raporti": the title, the subtitle when there is one, an empty
  // row and the captions in the header style, then the rows; each column
  // its width.
  XlsxSheet toSheet() const;

  bool operator==(const AuditExportTable&) const = default;
};

// The entries shown, in their order: time, user, action, document and, for
// changes, every changed field.
AuditExportTable auditExportTable(const QList<AuditEntry>& entries, const AppL10n& l10n);

}  // namespace vt
