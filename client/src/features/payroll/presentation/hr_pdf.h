#pragma once

#include <QByteArray>
#include <functional>

class QPainter;

#include "features/payroll/domain/hr_document.h"

namespace vt {

// The PDF of an HR document: A4, the document typeface embedded, each page
// of the document on a sheet of its own (a contract page flowing over more
// sheets when it needs them; a framed leave page kept to its one sheet).
// Throws std::runtime_error when the typeface is not installed.
QByteArray hrPdf(const HrDocument& document);

// Paints the document's sheets on an A4 paged device through `painter`,
// whose one unit must be one point; `newSheet` starts each further sheet.
void paintHrDocument(QPainter& painter, const HrDocument& document, const std::function<void()>& newSheet);

}  // namespace vt
