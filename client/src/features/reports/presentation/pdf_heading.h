#pragma once

#include <QString>
#include <functional>

#include "features/companies/domain/company.h"
#include "ui/document/document_blocks.h"

namespace vt::report_pdf {

// The report documents' fixed colours.
inline const QColor kDark(0x1E, 0x21, 0x24);
inline const QColor kGrey(0x5B, 0x60, 0x66);
inline const QColor kProduct(0x8C, 0x6D, 0x00);
inline const QColor kRule(0xD5, 0xD6, 0xD2);
inline const QColor kHeaderFill(0xF4, 0xF4, 0xF1);

doc::TextStyle style(qreal size, QColor colour, bool bold = false, Qt::Alignment align = Qt::AlignLeft);

// "NUI …", "NF …", "TVSH …" and the address with the city, those that are
// not empty, joined by " · ".
QString identityLine(const Company& company);

// The company's name and identity line at the left, the product's name at
// the right: the top of a report's first page.
doc::BlockPtr companyHeading(const Company& company, qreal nameSize, qreal identitySize);

// The note at the left and "page/count" at the right, 8 points below the
// content.
std::function<doc::BlockPtr(int, int)> footer(const QString& note);

// A block drawn over a filled background.
doc::BlockPtr shaded(doc::BlockPtr child, QColor colour);

}  // namespace vt::report_pdf
