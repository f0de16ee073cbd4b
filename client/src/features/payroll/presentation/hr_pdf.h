#pragma once

#include <QByteArray>

#include "features/payroll/domain/hr_document.h"

namespace vt {

// The PDF of an HR document: A4, the document typeface embedded, each page
// of the document on a sheet of its own (a contract page flowing over more
// sheets when it needs them; a framed leave page kept to its one sheet).
// Throws std::runtime_error when the typeface is not installed.
QByteArray hrPdf(const HrDocument& document);

}  // namespace vt
