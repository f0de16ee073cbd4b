#pragma once

#include <QString>

#include "features/declarations/domain/declaration.h"
#include "platform/utils/xlsx.h"

namespace vt {

// The one sheet of a declaration's workbook, named by the form's code: a
// title row, one row per box in the stored order and the total row; every
// amount a number.
XlsxSheet declarationSheet(const Declaration& declaration);
// The same sheet made into `out` row by row.
void writeDeclarationSheet(XlsxSheetSink& out, const Declaration& declaration);
// The code, the client's name with every run of characters other than ASCII
// letters, digits and "_" made one "_", and the period, joined by "-";
// without extension.
QString declarationFileName(const Declaration& declaration);

}  // namespace vt
