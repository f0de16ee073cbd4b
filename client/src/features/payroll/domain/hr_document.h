#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "features/companies/domain/company.h"
#include "features/payroll/domain/employee.h"
#include "features/payroll/domain/leave_request.h"

namespace vt {

// One line inside a cell of a contract table.
struct HrLine {
  enum class Kind {
    // "label: value", the value strong unless `plain`; an empty value is a
    // line to fill in by hand.
    keyValue,
    body,
    justified,
    strong,
    // "-  " and the text.
    bullet,
    // Empty space of `space` points.
    gap,
  };
  Kind kind = Kind::body;
  QString label{};
  QString value{};
  bool plain = false;
  double space = 0;

  bool operator==(const HrLine&) const = default;
};

// A row of a two-column contract table: a section head, or two cells on the
// tint or on white.
struct HrRow {
  QString head{};
  QList<HrLine> left{};
  QList<HrLine> right{};
  bool shaded = false;

  bool isHead() const { return !head.isEmpty(); }
  bool operator==(const HrRow&) const = default;
};

// One block of an HR document, from the top of its page down.
struct HrBlock {
  enum class Kind {
    // A justified body paragraph.
    paragraph,
    // The title: centred, bold, 13 pt.
    title,
    space,
    table,
    // The rest starts on a new page.
    pageBreak,
    keyValue,
    centredKeyValue,
    dashedRule,
    // Bold, underlined, 10.5 pt.
    subheading,
    // An option with its tick box; `chosen` ticks it.
    option,
    // `text` (strong) with `value` under it in small grey, indented.
    signature,
    // The article text in a bordered box, bold 8.5 pt, justified.
    articleBox,
    // `text` (strong) with `value` under it on the left, the key-value
    // `label`: `detail` on the right.
    signatureRow,
    body,
  };
  Kind kind = Kind::body;
  QString text{};
  QString value{};
  QString label{};
  QString detail{};
  bool chosen = false;
  bool plain = false;
  double space = 0;
  QList<HrRow> rows{};

  bool operator==(const HrBlock&) const = default;
};

// An Albanian HR document as content: what the page painter draws, with the
// drawing conventions of the HR documents. Each page of `pages` begins on a
// new sheet; a table-and-text page flows over more sheets when it needs to.
struct HrDocument {
  // The PDF's title property.
  QString title;
  // Margins in points: top, bottom, left and right.
  double marginTop = 52;
  double marginBottom = 48;
  double marginSide = 54;
  // The leave pages stand in a frame and do not flow.
  bool framed = false;
  QList<QList<HrBlock>> pages;

  // Every text of the document in reading order, for checks and search.
  QStringList texts() const;
};

// The text of an empty value: a line to fill in by hand.
inline const QString kFillIn = QStringLiteral("________");

// The employment contract; `now` stands in for a missing signing date.
HrDocument employmentContract(const Company& company, const Employee& employee, const QDateTime& now);
// Page one the employee's leave request, page two the employer's decision.
HrDocument leaveDocument(const Company& company, const Employee& employee, const LeaveRequest& request);

// "Kontrata-" / "Pushimi-" and the name with its blanks as hyphens, made a
// safe file name, with ".pdf".
QString contractFileName(const QString& employeeName);
QString leaveFileName(const QString& employeeName);

}  // namespace vt
