#pragma once

#include <QByteArray>
#include <functional>
#include <vector>

class QPainter;

#include "features/payroll/domain/hr_document.h"
#include "ui/document/page_flow.h"

namespace vt {

// The PDF of an HR document: A4, the document typeface embedded, each page
// of the document beginning a sheet of its own and flowing over more sheets
// when it needs them (a framed leave page draws its frame on each).
// Paragraphs are justified. Throws std::runtime_error when the typeface is
// not installed.
QByteArray hrPdf(const HrDocument& document);

// The page flows of the document's pages, one per page of `document`.
std::vector<doc::PageFlow> hrFlows(const HrDocument& document);

// Paints the document's sheets on an A4 paged device through `painter`,
// whose one unit must be one point; `newSheet` starts each further sheet.
void paintHrDocument(QPainter& painter, const HrDocument& document, const std::function<void()>& newSheet);

}  // namespace vt
