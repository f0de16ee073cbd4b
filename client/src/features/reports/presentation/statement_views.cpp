/*
 * Builds the widgets that show the financial statements, and the row lists and table that carry
 * the same figures elsewhere. StatementView and FormView create their labels and one StatementRows
 * in the constructor, then setData refills them in place, so new figures need no new widgets. The
 * trial balance is computed once as TrialRow values, which both the on-screen grid and the report
 * table take as input. Open items are built afresh from the invoices on each call. Built-in
 * statements leave out details that are zero in both periods, while forms keep each of their rows.
 */
#include "features/reports/presentation/statement_views.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "features/ledger/domain/kosovo_chart.h"
#include "features/reports/domain/form_from_built_in.h"
#include "features/reports/domain/statement_caption.h"
#include "features/reports/presentation/statement_rows.h"
#include "features/reports/statements_texts.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/text_label.h"
#include "ui/totals_block.h"
#include "ui/wrapped_label.h"

namespace vt {
namespace texts = statements_texts;
namespace {

// Has the same value as the constant in statement_rows.cpp, which paints the amounts under these
// labels; change the two together or the labels no longer match their columns.
constexpr int kAmountWidth = 112;

void styleMono(QLabel* label, bool strong, std::optional<QColor> color = std::nullopt) {
  const AppTheme& theme = AppTheme::current();
  const TextStyle style = strong ? MonoTextStyle::monoStrong(theme) : MonoTextStyle::mono(theme);
  label->setFont(style.font);
  if (color) label->setStyleSheet(QStringLiteral("color: %1;").arg(color->name()));
}

// The label has no parent yet; the layout it is added to gives it one.
QLabel* muted(const QString& text, TextRole role = TextRole::bodySmall) {
  auto* label = new WrappedLabel(text);
  setTextStyle(label, role);
  label->setProperty("tone", "muted");
  label->setWordWrap(true);
  return label;
}

// The amounts' column labels right aligned over their columns; the
// previous one hidden without the comparison.
QWidget* columnLabels(QLabel*& current, QLabel*& previous) {
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->addStretch(1);
  // Goes through the addresses of the caller's two pointers, so the loop fills both out
  // parameters. The stretch before them pushes the labels to the right edge.
  for (QLabel** label : {&current, &previous}) {
    *label = muted(QString());
    (*label)->setWordWrap(false);
    (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (*label)->setMinimumWidth(kAmountWidth);
    line->addWidget(*label);
  }
  return row;
}

void setColumnLabels(QLabel* current, QLabel* previous, const QString& currentText, const QString& previousText,
                     bool compare) {
  current->setText(currentText);
  previous->setText(previousText);
  // A hidden label takes no room in the layout, so the current label moves to the right edge, just
  // as StatementRows paints the current amount there without the comparison.
  previous->setVisible(compare);
}

QWidget* card(QWidget* content) { return new AppCard(content); }

// Both periods must be exactly zero: a detail with 0 now and 50 before still counts as filled.
// Totals and subtotals are never empty in this sense, so they stay visible at zero.
bool emptyDetail(const StatementLine& line) {
  return line.level == StatementLine::detail && line.current == 0.0 && line.previous == 0.0;
}

}  // namespace

bool statementIncomplete(const QList<StatementLine>& lines) {
  qsizetype empty = 0;
  for (const StatementLine& line : lines) empty += emptyDetail(line) ? 1 : 0;
  // More than half of all lines, totals included, must be empty details. The division drops the
  // remainder: 9 lines need 5 empty ones, 10 lines need 6. No lines at all gives 0 > 0, so an
  // empty statement is not called incomplete.
  return empty > lines.size() / 2;
}

QString balanceCheckText(const AppL10n& l10n, const BalanceCheck& check) {
  if (check.ok) return texts::balanced.in(l10n);
  return texts::differenceOf.in(l10n) + formatMoney(check.difference) + texts::checkJournal.in(l10n);
}

StatementView::StatementView(const AppL10n& l10n, const StatementViewData& data) {
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  head_ = new QWidget(content);
  auto* head = new QHBoxLayout(head_);
  head->setContentsMargins(0, 0, 0, 10);
  head->setSpacing(2);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  title_ = new QLabel(head_);
  title_->setObjectName(QStringLiteral("statementTitle"));
  setTextStyle(title_, TextRole::titleMedium);
  titles->addWidget(title_);
  company_ = muted(QString());
  titles->addWidget(company_);
  head->addLayout(titles, 1);
  incomplete_ = muted(QString());
  incomplete_->setObjectName(QStringLiteral("statementIncomplete"));
  incomplete_->setWordWrap(false);
  head->addWidget(incomplete_, 0, Qt::AlignTop);
  column->addWidget(head_);
  column->addWidget(columnLabels(current_, previous_));
  rows_ = new StatementRows({}, data.compare, content);
  column->addWidget(rows_);
  check_ = new WrappedLabel(QString(), content);
  check_->setObjectName(QStringLiteral("statementBalanceCheck"));
  check_->setContentsMargins(0, 10, 0, 0);
  setTextStyle(check_, TextRole::bodySmall);
  column->addWidget(check_);
  column->addSpacing(8);
  note_ = muted(QString());
  column->addWidget(note_);
  setChild(content);
  // Comes last because setData writes to each label made above, and to rows_, without checking for
  // null.
  setData(l10n, data);
}

void StatementView::setData(const AppL10n& l10n, const StatementViewData& data) {
  shownTitle_ = data.title;
  // The company and the incomplete mark sit inside head_, so an empty title hides them too,
  // whatever their own visibility says.
  head_->setVisible(!data.title.isEmpty());
  title_->setText(data.title.toUpper());
  QString who;
  if (data.company) {
    who = data.company->name;
    if (!data.company->nui.isEmpty()) who += QStringLiteral(" · NUI ") + data.company->nui;
  }
  company_->setText(who);
  company_->setVisible(data.company.has_value());
  // Judged on the full list of lines, before the loop below leaves the empty details out.
  const bool incomplete = statementIncomplete(data.lines);
  if (incomplete) incomplete_->setText(QStringLiteral("ⓘ ") + texts::notComplete.in(l10n));
  incomplete_->setVisible(incomplete);
  setColumnLabels(current_, previous_, data.currentLabel, data.previousLabel, data.compare);
  QList<StatementRows::Row> rows;
  for (const StatementLine& line : data.lines) {
    // Headings are tested first, so a heading line whose amounts are zero is still shown. Its
    // amounts are not passed on, as a heading row draws only its caption.
    if (data.headings.contains(line.key))
      rows.append({.kind = StatementRows::Row::Kind::heading, .caption = statementCaption(l10n, line.key)});
    else if (!emptyDetail(line))
      rows.append({.caption = statementCaption(l10n, line.key),
                   .current = line.current,
                   .previous = line.previous,
                   .level = line.level});
  }
  rows_->setRows(std::move(rows), data.compare);
  if (data.check) {
    check_->setText(balanceCheckText(l10n, *data.check));
    // A new tone polishes the label again: only when it turns.
    const QString tone = data.check->ok ? QStringLiteral("done") : QStringLiteral("error");
    if (tone != checkTone_) {
      checkTone_ = tone;
      setTone(check_, tone);
    }
  }
  // Without a check the label is only hidden. It keeps its last tone, and checkTone_ still matches
  // it when a later check comes.
  check_->setVisible(data.check.has_value());
  note_->setText(texts::standardNote.in(l10n));
}

QString TrialRow::account() const { return name.isEmpty() ? code : code + QLatin1Char(' ') + name; }

QList<TrialRow> trialBalanceRows(const Balances& balances, const QDate& day) {
  QList<TrialRow> rows;
  for (const AccountAmounts::Item& item : balances.netItems(std::nullopt, day)) {
    // The zero test and the choice of side use the amount after cents, so an account whose balance
    // comes to zero there gets no row.
    const double balance = cents(item.amount);
    if (balance == 0.0) continue;
    const std::optional<Account> account = KosovoChart::byCode(item.code);
    // One side holds the balance as a positive number and the other is 0: a balance of -120.50
    // becomes debit 0 and credit 120.50. A code the chart does not know keeps its row with an
    // empty name.
    rows.append({item.code, account ? account->name : QString(), balance > 0 ? balance : 0.0,
                 balance < 0 ? -balance : 0.0});
  }
  // Codes are compared as text, not as numbers, so "1000" stands before "200".
  std::sort(rows.begin(), rows.end(), [](const TrialRow& a, const TrialRow& b) { return a.code < b.code; });
  return rows;
}

namespace {

// The trial balance's grid: code, name, debit and credit on one line, or on
// a narrow card the amounts on a line of their own under the name.
class TrialBalanceGrid : public QWidget {
 public:
  // Creates each label once and keeps it for the widget's lifetime; place only moves them about.
  // The labels have no parent until the place call at the end adds them to the grid.
  explicit TrialBalanceGrid(const QList<TrialRow>& rows) {
    setObjectName(QStringLiteral("trialBalance"));
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(12);
    grid_->setColumnStretch(1, 1);
    double debit = 0;
    double credit = 0;
    for (const TrialRow& row : rows) {
      Line line;
      line.code = new QLabel(row.code);
      styleMono(line.code, false);
      line.name = new QLabel(row.name);
      line.name->setWordWrap(true);
      setTextStyle(line.name, TextRole::bodyMedium);
      for (const auto& [value, column] : {std::pair{row.debit, 0}, std::pair{row.credit, 1}}) {
        // A zero side shows nothing, but its label still exists, so place can treat the four cells
        // of each line alike.
        auto* amount = new QLabel(value > 0 ? formatMoney(value) : QString());
        amount->setObjectName(column == 0 ? QStringLiteral("trialDebit") : QStringLiteral("trialCredit"));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setMinimumWidth(kAmountWidth);
        styleMono(amount, false);
        line.amounts[column] = amount;
      }
      lines_.append(line);
      debit += row.debit;
      credit += row.credit;
    }
    rule_ = new QFrame;
    rule_->setFrameShape(QFrame::HLine);
    // The sums go through cents only after the last row is added. Unlike the rows, a total is
    // written out even when it is zero.
    for (const auto& [value, column] : {std::pair{cents(debit), 0}, std::pair{cents(credit), 1}}) {
      auto* amount = new QLabel(formatMoney(value));
      amount->setObjectName(column == 0 ? QStringLiteral("trialDebitTotal") : QStringLiteral("trialCreditTotal"));
      amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      styleMono(amount, true);
      totals_[column] = amount;
    }
    place();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // A width of 479 gives two lines, 480 gives one. The grid is rebuilt only when the width
    // crosses that limit, so an ordinary resize costs nothing here, and a resize that place itself
    // causes normally ends at the check below.
    const bool twoLines = width() < kOneLineFrom;
    if (twoLines == twoLines_) return;
    twoLines_ = twoLines;
    place();
  }

 private:
  struct Line {
    QLabel* code = nullptr;
    QLabel* name = nullptr;
    QLabel* amounts[2] = {};
  };

  static constexpr int kOneLineFrom = 480;

  void place() {
    // Takes the widgets out of the grid without deleting them; otherwise a second addWidget would
    // leave them in their old cells as well. On the first call none is in the grid yet and the
    // removals do nothing.
    for (const Line& line : lines_)
      for (QWidget* each : {static_cast<QWidget*>(line.code), static_cast<QWidget*>(line.name),
                            static_cast<QWidget*>(line.amounts[0]), static_cast<QWidget*>(line.amounts[1])})
        grid_->removeWidget(each);
    grid_->removeWidget(rule_);
    for (QLabel* total : totals_) grid_->removeWidget(total);
    int at = 0;
    for (const Line& line : lines_) {
      grid_->addWidget(line.code, at, 0, Qt::AlignTop);
      // On two lines the name spans columns 1 to 3, since the amounts move to the next grid row in
      // columns 2 and 3. Five accounts then fill rows 0 to 9, with the rule in row 10 and the
      // totals in row 11; on one line the rule is in row 5 and the totals are in row 6.
      grid_->addWidget(line.name, at, 1, 1, twoLines_ ? 3 : 1);
      if (twoLines_) ++at;
      grid_->addWidget(line.amounts[0], at, 2);
      grid_->addWidget(line.amounts[1], at, 3);
      ++at;
    }
    grid_->addWidget(rule_, at++, 0, 1, 4);
    grid_->addWidget(totals_[0], at, 2);
    grid_->addWidget(totals_[1], at, 3);
  }

  QGridLayout* grid_ = nullptr;
  QList<Line> lines_;
  QFrame* rule_ = nullptr;
  QLabel* totals_[2] = {};
  // The arrangement the grid has now. It starts as one line, which is what the constructor's place
  // call builds before any resize event.
  bool twoLines_ = false;
};

}  // namespace

QWidget* trialBalanceView(const QList<TrialRow>& rows) { return card(new TrialBalanceGrid(rows)); }

ReportTable trialBalanceTable(const AppL10n& l10n, const QList<TrialRow>& rows, const QDate& day) {
  ReportTable table{.title = texts::trialBalance.in(l10n),
                    .subtitle = formatDate(day),
                    .columns = {{texts::account.in(l10n), ColumnKind::text, 44},
                                {QStringLiteral("Debi"), ColumnKind::money, 16},
                                {QStringLiteral("Kredi"), ColumnKind::money, 16}}};
  double debit = 0;
  double credit = 0;
  for (const TrialRow& row : rows) {
    // Cells follow the order of the columns above. A zero side becomes an empty QVariant instead
    // of 0, so the cell carries no value, like the blank label in the grid.
    table.rows.append({row.account(), row.debit > 0 ? QVariant(row.debit) : QVariant(),
                       row.credit > 0 ? QVariant(row.credit) : QVariant()});
    debit += row.debit;
    credit += row.credit;
  }
  table.totals = QVariantList{texts::total.in(l10n), cents(debit), cents(credit)};
  return table;
}

QWidget* openItemsView(const AppL10n& l10n, const QList<Invoice>& invoices, const QDate& today) {
  auto* both = new QWidget;
  auto* column = new QVBoxLayout(both);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // The same card is built twice, for sales and then for purchases, each time going through the
  // whole invoice list. Rows keep the list's order, and a kind with nothing open still gets its
  // heading and a total.
  for (const auto& [kind, title, name] :
       {std::tuple{InvoiceKind::sale, texts::openReceivables, "openReceivables"},
        std::tuple{InvoiceKind::purchase, texts::openPayables, "openPayables"}}) {
    auto* content = new QWidget;
    content->setObjectName(QString::fromLatin1(name));
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(title.in(l10n));
    setTextStyle(heading, TextRole::titleMedium);
    rows->addWidget(heading);
    double sum = 0;
    for (const Invoice& invoice : invoices) {
      if (invoice.kind != kind) continue;
      // The total is what the ledger holds: credit notes and payments on
      // documents that do not post (any more) lower it; the rows are what
      // is owed.
      const double open = invoice.ledgerOutstanding();
      sum += open;
      // The skip has to come after the sum. With one document open at 100 and another at -30, only
      // the first gets a row, but the total is 70.
      if (open <= 0) continue;
      auto* row = new QHBoxLayout;
      auto* due = new QLabel(invoice.dueDate.toString(QStringLiteral("dd.MM.yyyy")));
      due->setObjectName(QStringLiteral("openItemDue"));
      // A document due today is not yet overdue. One without a valid date is never marked, and its
      // date label stays empty.
      const bool overdue = invoice.dueDate.isValid() && invoice.dueDate < today;
      styleMono(due, false, overdue ? std::optional<QColor>(AppTheme::current().colors().error) : std::nullopt);
      due->setProperty("overdue", overdue);
      row->addWidget(due);
      auto* who = new QLabel(invoice.number + QStringLiteral(" · ") + invoice.partnerName);
      who->setWordWrap(true);
      setTextStyle(who, TextRole::bodyMedium);
      row->addWidget(who, 1);
      auto* amount = new QLabel(formatMoney(open));
      styleMono(amount, true);
      row->addWidget(amount);
      rows->addLayout(row);
    }
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rows->addWidget(rule);
    auto* totals = new TotalsBlock({{texts::total.in(l10n), formatMoney(cents(sum)), true}});
    totals->setObjectName(QStringLiteral("openItemsTotal"));
    rows->addWidget(totals);
    column->addWidget(card(content));
  }
  return both;
}

FormView::FormView(const FormViewData& data) {
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("formView"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  title_ = new QLabel;
  setTextStyle(title_, TextRole::titleMedium);
  column->addWidget(title_);
  column->addSpacing(8);
  column->addWidget(columnLabels(current_, previous_));
  rows_ = new StatementRows({}, data.compare);
  column->addWidget(rows_);
  setChild(content);
  setData(data);
}

void FormView::setData(const FormViewData& data) {
  const StatementForm& form = data.form;
  title_->setText(form.name.toUpper());
  setColumnLabels(current_, previous_, data.currentLabel, data.previousLabel, data.compare);
  // The pairs are read below by the index of the form's row, so evaluate has to give one for every
  // row, sections and spaces included.
  const QList<AmountPair> pairs = form.evaluate(data.values);
  QList<StatementRows::Row> rows;
  for (int i = 0; i < form.rows.size(); ++i) {
    const FormRow& row = form.rows[i];
    switch (row.type) {
      case FormRowType::section:
        rows.append({.kind = StatementRows::Row::Kind::heading, .caption = row.caption});
        break;
      case FormRowType::space:
        rows.append({.kind = StatementRows::Row::Kind::space});
        break;
      case FormRowType::line:
      case FormRowType::subtotal:
        // The row kind is left at its default, line. Form lines become details and form subtotals
        // become subtotals, so no form row is drawn at the total level. Zero amounts are kept
        // here, unlike in StatementView.
        rows.append({.caption = row.caption,
                     .current = pairs[i].first,
                     .previous = pairs[i].second,
                     .level = row.type == FormRowType::line ? StatementLine::detail : StatementLine::subtotal});
        break;
    }
  }
  rows_->setRows(std::move(rows), data.compare);
}

QList<StatementPrintRow> builtInRows(const AppL10n& l10n, const QList<StatementLine>& lines, const QString& key) {
  QList<StatementPrintRow> rows;
  for (const StatementLine& line : lines) {
    if (emptyDetail(line)) continue;
    // Only the balance sheet's key turns lines into headings. They get level 3, the level formRows
    // gives a section, in place of the line's own; their amounts are passed along as well.
    const bool heading = key == QStringLiteral("bs") && balanceSheetHeadingKeys().contains(line.key);
    rows.append({statementCaption(l10n, line.key), line.current, line.previous, heading ? 3 : line.level});
  }
  return rows;
}

QList<StatementPrintRow> formRows(const StatementForm& form, const QHash<QString, AmountPair>& values) {
  const QList<AmountPair> pairs = form.evaluate(values);
  QList<StatementPrintRow> rows;
  for (int i = 0; i < form.rows.size(); ++i) {
    const FormRow& row = form.rows[i];
    // Levels 1 and 2 mean subtotal and detail as elsewhere. 3 marks a section and 4 a space, so
    // the row's type travels in the level alone, since a print row has no separate kind here.
    int level = 2;
    switch (row.type) {
      case FormRowType::section: level = 3; break;
      case FormRowType::line: level = 2; break;
      case FormRowType::subtotal: level = 1; break;
      case FormRowType::space: level = 4; break;
    }
    rows.append({row.caption, pairs[i].first, pairs[i].second, level});
  }
  return rows;
}

}  // namespace vt
