#pragma once

#include <QList>
#include <QString>
#include <utility>

#include "features/companies/domain/company.h"
#include "platform/tables/imported_table.h"
#include "platform/tables/imported_values.h"
#include "platform/utils/xlsx.h"

namespace vt {

// Reads an office's client list from a spreadsheet. Headers may be in
// Albanian, English or Serbian, in any order, with or without diacritics; a
// sheet holding two tables of the same businesses one below the other is
// read as one list, the two merged.
class CompanyImport {
 public:
  // The companies of the table in row order, without identifiers or firm and
  // with the defaults of a new company, and the rows left out for want of a
  // name. The header is the row that names the list's columns
  // (underHeaderNaming), title lines above it left out; a file whose header
  // names no name column is refused whole (LeftOutRow::Reason::noColumns),
  // never read by position.
  static ImportedRows<Company> parse(const ImportedTable& table);

  // "SH.P.K.", "SH.A.", "O.P.", "OJQ" or "B.I.": from the legal-form text,
  // else from a short word of the name, else "SH.P.K.".
  static QString legalForm(const QString& text, const QString& name);

  // "pharmacy", "rentacar", "weapons" or "" for a line-of-business text.
  static QString sector(const QString& text);

  // The workbook sheet offered for download, and its file name.
  static XlsxSheet templateSheet();
  static QString templateFileName();
};

}  // namespace vt
