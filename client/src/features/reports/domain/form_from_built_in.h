#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "features/reports/domain/statement_form.h"
#include "platform/l10n/app_l10n.h"

namespace vt {

// The level a heading of the balance sheet is passed with.
inline constexpr int kFormHeadingLevel = 3;

// A new form (a new id) that lays out a built-in statement as it stands:
// `lines` are its (key, level) pairs in order, with the balance sheet's
// headings at kFormHeadingLevel. Details become lines, headings sections;
// the lines the statement takes away (cost of sales, expenses, finance
// costs, tax) are subtracted; a total the statement adds up from other rows
// becomes a subtotal of exactly those rows; a total that is a figure of its
// own (opening and closing cash, opening equity) a line taking its key, as
// does the total of the operating expenses, whose subtracted lines the
// operating profit adds itself. Evaluated, every total of the form equals
// the statement's, sign included. A total this does not know adds up the
// detail lines since the last heading.
StatementForm formFromBuiltIn(const AppL10n& l10n, const QString& base, const QList<QPair<QString, int>>& lines,
                              const QString& name);

// The keys of the balance sheet's five headings.
const QStringList& balanceSheetHeadingKeys();

}  // namespace vt
