#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/invoices/domain/invoice.h"
#include "features/ledger/domain/balances.h"
#include "features/reports/domain/report_period.h"
#include "features/reports/domain/statement_form.h"
#include "features/reports/domain/statement_line.h"
#include "features/reports/presentation/statements_pdf.h"
#include "platform/l10n/app_l10n.h"
#include "platform/tables/report_table.h"

#include "ui/app_card.h"

class QLabel;
class QWidget;

namespace vt {

class StatementRows;

// The views of the statements page's tabs: each a card (or two) of rows
// built from what it is given; none computes more than its sums.

// A built-in statement: its title and company, the column labels, the lines
// (empty details left out, `headings` as headings), the balance check's
// message when given and the standard note; "Not complete" when more than
// half its lines are empty details.
struct StatementViewData {
  QString title;
  std::optional<Company> company;
  QList<StatementLine> lines;
  QString currentLabel;
  QString previousLabel;
  bool compare = true;
  QStringList headings;
  std::optional<BalanceCheck> check;
};
class StatementView : public AppCard {
 public:
  StatementView(const AppL10n& l10n, const StatementViewData& data);
  // Shows other data in the same card: a label keeps its size when its text
  // stays, the rows keep the shapes of the texts they still show.
  void setData(const AppL10n& l10n, const StatementViewData& data);
  // The title of the statement shown.
  const QString& title() const { return shownTitle_; }

 private:
  QString shownTitle_;
  QWidget* head_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* company_ = nullptr;
  QLabel* incomplete_ = nullptr;
  QLabel* current_ = nullptr;
  QLabel* previous_ = nullptr;
  StatementRows* rows_ = nullptr;
  QLabel* check_ = nullptr;
  QString checkTone_;
  QLabel* note_ = nullptr;
};
// The balance check's message.
QString balanceCheckText(const AppL10n& l10n, const BalanceCheck& check);
// Whether a statement counts as not complete: more empty details than half
// its lines.
bool statementIncomplete(const QList<StatementLine>& lines);

// The trial balance at `day`: every code of the journal with a balance, in
// the debit or the credit column, and the two totals. A code outside the
// chart has its row like any other, so the totals agree.
struct TrialRow {
  QString code;
  // The chart's name; empty for a code outside the chart.
  QString name;
  double debit = 0;
  double credit = 0;

  // The code, and the name after a blank when there is one.
  QString account() const;
};
// In code order (the chart's order).
QList<TrialRow> trialBalanceRows(const Balances& balances, const QDate& day);
QWidget* trialBalanceView(const QList<TrialRow>& rows);
// The trial balance as printed: the date under the title, the account,
// debit and credit columns and the two totals.
ReportTable trialBalanceTable(const AppL10n& l10n, const QList<TrialRow>& rows, const QDate& day);

// Open receivables and payables of the invoices, whatever their dates; an
// invoice due before `today` shows its date in the error colour.
QWidget* openItemsView(const AppL10n& l10n, const QList<Invoice>& invoices, const QDate& today);

// A form evaluated over the statements' values.
struct FormViewData {
  StatementForm form;
  QHash<QString, AmountPair> values;
  QString currentLabel;
  QString previousLabel;
  bool compare = true;
};
class FormView : public AppCard {
 public:
  explicit FormView(const FormViewData& data);
  // Shows other values, labels or the form in the same card.
  void setData(const FormViewData& data);

 private:
  QLabel* title_ = nullptr;
  QLabel* current_ = nullptr;
  QLabel* previous_ = nullptr;
  StatementRows* rows_ = nullptr;
};

// The printed rows of a built-in statement ("bs" gives its headings level 3)
// and of a form (section 3, line 2, subtotal 1, space 4).
QList<StatementPrintRow> builtInRows(const AppL10n& l10n, const QList<StatementLine>& lines, const QString& key);
QList<StatementPrintRow> formRows(const StatementForm& form, const QHash<QString, AmountPair>& values);

}  // namespace vt
