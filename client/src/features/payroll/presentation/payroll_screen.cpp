/*
 * Shows one month of the payroll and offers the one command that month needs next. The constructor
 * builds the widgets without texts; refresh then fills them from the watched providers and runs
 * again when one of these or the month changes. It condenses employees and payslips into view_,
 * from which it picks the command and fillTable draws the table and totals. The click handlers
 * work from the same view_ and month_, so they act on what is on screen. Handlers that wait for a
 * command or a dialog check that the screen still exists before touching it again.
 */
#include "features/payroll/presentation/payroll_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "features/companies/data/selected_company.h"
#include "features/ledger/data/journal_repository.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/payroll/domain/employee_import.h"
#include "features/payroll/domain/hr_document.h"
#include "features/payroll/domain/payroll_month.h"
#include "features/payroll/domain/payroll_sheets.h"
#include "features/payroll/payroll_texts.h"
#include "features/payroll/presentation/employee_editor.h"
#include "features/payroll/presentation/employees_table.h"
#include "features/payroll/presentation/hr_print.h"
#include "features/payroll/presentation/leaves_section.h"
#include "features/payroll/presentation/payroll_controller.h"
#include "features/payroll/presentation/payroll_labels.h"
#include "features/payroll/presentation/salary_calculator.h"
#include "features/payroll/staff_list_import.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/app_pill.h"
#include "ui/clear_layout.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/facts_card.h"
#include "ui/file_download.h"
#include "ui/flow_layout.h"
#include "ui/import_dialog.h"
#include "ui/month_stepper.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/snack_bar.h"
#include "ui/table_texts.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = payroll_texts;

namespace {

constexpr AppIcon kCalculate{0xea5f};
constexpr AppIcon kUpload{0xe2c6};
constexpr AppIcon kPersonAdd{0xe7fe};
constexpr AppIcon kCheck{0xe5ca};
constexpr AppIcon kDownload{0xf090};
constexpr AppIcon kPeople{0xe7ef};

// Stored as a number in the run button's "command" property; refresh uses -1 for no command.
enum Command { run, add, post };

// The order is shared with the headings and the `figures` array in fillTable, so a new column has
// to be entered at the same place in all three. columnCount stays last, as it sizes the table and
// the arrays.
enum Column { nameColumn, grossColumn, pensionColumn, taxColumn, netColumn, employerColumn, costColumn, columnCount };

template <class T>
QList<T> listOr(const AsyncValue<QList<T>>& value) {
  // A list without a value counts as empty here, which is why refresh looks at the errors
  // separately.
  return value.valueOrNull() ? *value.valueOrNull() : QList<T>{};
}

// What the employee costs the company: a gross of 500 without bonus and an employer's pension of
// 25 make 525. The employee's own pension and the income tax are not added on top.
double cost(const Payslip& p) { return cents(p.gross + p.bonus + p.pensionEmployer); }

// Every cell, the totals too, keeps clear of its neighbours: its text sits
// as far in from the cell's edges as the headings' from theirs.
class PaddedCells : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  static constexpr int kInset = 6;  // on top of the style's own 3

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    // The inset is needed on both sides, so a text 80 wide asks for 92. Without it, columns sized
    // to their contents would cut off the text that paint moves inwards.
    return {base.width() + 2 * kInset, base.height()};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QVariant background = index.data(Qt::BackgroundRole);
    // The background is filled over the full cell first, because the base class gets the narrowed
    // rectangle and would leave an uncoloured strip of 6 at either side.
    if (background.canConvert<QBrush>()) painter->fillRect(option.rect, background.value<QBrush>());
    QStyleOptionViewItem inner(option);
    inner.rect.adjust(kInset, 0, -kInset, 0);
    QStyledItemDelegate::paint(painter, inner, index);
  }
};

QTableWidgetItem* cell(const QString& text, bool numeric, const QFont& font) {
  auto* item = new QTableWidgetItem(text);
  // Enabled without the selectable and editable flags, so a cell is for reading. The table owns
  // the item once it is set.
  item->setFlags(Qt::ItemIsEnabled);
  item->setFont(font);
  if (numeric) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

// Combines stored payslips with computed previews. With nothing stored, each active employee gets
// a preview and `missing` stays empty; once the month has payslips, active employees without one
// are both previewed and listed as missing. Three active employees of whom two are paid give three
// rows and one missing.
PayrollMonthView PayrollMonthView::of(const QList<Employee>& employees, const QList<Payslip>& payslips, QDate month) {
  PayrollMonthView view;
  for (const Employee& e : employees)
    if (e.isActive) view.active.append(e);
  std::stable_sort(view.active.begin(), view.active.end(),
                   [](const Employee& a, const Employee& b) { return a.name < b.name; });
  view.stored = payslipsOfMonth(payslips, month.year(), month.month());
  std::stable_sort(view.stored.begin(), view.stored.end(),
                   [](const Payslip& a, const Payslip& b) { return a.employeeName < b.employeeName; });
  // Stored payslips come first, those of employees no longer active included, so the totals cover
  // the whole stored month.
  view.rows = view.stored;
  for (const Employee& e : view.active) {
    if (!view.stored.isEmpty()) {
      // Matched by employee id and not by name, so a renamed employee still counts as paid.
      const bool paid = std::any_of(view.stored.begin(), view.stored.end(),
                                    [&e](const Payslip& p) { return p.employeeId == e.id; });
      if (paid) continue;
      // Added before the salary is tried, so an employee whose salary is invalid is in `missing`
      // as well as in `unpayable`.
      view.missing.append(e);
    }
    try {
      // The empty id marks a preview that has not been stored; fillTable recognises it by that.
      view.rows.append(Payslip::compute(e, QString(), month.month(), month.year()));
    } catch (const InvalidSalary&) {
      // One invalid salary costs that employee the row, and the others are still computed. The
      // names end up in the error line above the table.
      view.unpayable.append(e.name);
    }
  }
  return view;
}

// The watcher calls refresh when something it watches changes. Labels and button texts are created
// empty, and the refresh at the end of the constructor gives them their first content.
PayrollScreen::PayrollScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), month_(startOfMonth(QDate::currentDate())) {
  setObjectName(QStringLiteral("PayrollScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 24);
  column->setSpacing(16);

  calculator_ = new QPushButton;
  calculator_->setObjectName(QStringLiteral("payrollCalculator"));
  calculator_->setIcon(kCalculate.toIcon(18, [](const AppTheme& look) { return look.colors().onSurface; }));
  connect(calculator_, &QPushButton::clicked, this, [this] { showSalaryCalculator(this, watcher_.container()); });
  import_ = new QPushButton;
  import_->setObjectName(QStringLiteral("payrollImport"));
  import_->setIcon(kUpload.toIcon(18, [](const AppTheme& look) { return look.colors().onSurface; }));
  connect(import_, &QPushButton::clicked, this, [this] { importList(); });
  newEmployee_ = new QPushButton;
  newEmployee_->setObjectName(QStringLiteral("payrollNewEmployee"));
  newEmployee_->setProperty("variant", "filled");
  newEmployee_->setIcon(kPersonAdd.toIcon(18, [](const AppTheme& look) { return look.colors().onPrimary; }));
  connect(newEmployee_, &QPushButton::clicked, this, [this] { editEmployee(std::nullopt); });
  header_ = new PageHeader(QString(), QString(), {}, {calculator_, import_, newEmployee_});
  column->addWidget(header_);

  auto* monthRow = new QWidget;
  // The run stands at the right, or under the month where both do not fit.
  auto* monthLine = new FlowLayout(monthRow, 8);
  stepper_ = new MonthStepper(month_, QString(), [this](QDate month) {
    // A new month needs no new read: refresh filters the payslips it already has by month_.
    month_ = month;
    refresh();
  });
  stepper_->setObjectName(QStringLiteral("payrollMonth"));
  monthLine->addWidget(stepper_);
  run_ = new QPushButton;
  run_->setObjectName(QStringLiteral("payrollRun"));
  run_->setProperty("variant", "filled");
  // The command is read at the click, so the button does what the last refresh wrote on it.
  connect(run_, &QPushButton::clicked, this, [this] { runCommand(run_->property("command").toInt()); });
  monthLine->addWidget(run_);
  monthLine->setAlignment(run_, Qt::AlignRight);
  // Takes the run button's place: refresh shows the chip just when there is no command to offer.
  postedChip_ = new AppPill(QString(), PillTone::success, kCheck);
  postedChip_->setObjectName(QStringLiteral("payrollPosted"));
  monthLine->addWidget(postedChip_);
  monthLine->setAlignment(postedChip_, Qt::AlignRight);
  column->addWidget(monthRow);

  auto* bankRow = new QHBoxLayout;
  bankRow->addStretch(1);
  bankList_ = new QPushButton;
  bankList_->setObjectName(QStringLiteral("payrollBankList"));
  bankList_->setIcon(kDownload.toIcon(18, [](const AppTheme& look) { return look.colors().onSurface; }));
  connect(bankList_, &QPushButton::clicked, this, [this] { bankList(); });
  bankRow->addWidget(bankList_);
  column->addLayout(bankRow);

  unpayable_ = makeLabel(QString(), TextRole::bodyMedium);
  unpayable_->setObjectName(QStringLiteral("payrollUnpayable"));
  unpayable_->setWordWrap(true);
  setTone(unpayable_, QStringLiteral("error"));
  column->addWidget(unpayable_);
  failed_ = new ErrorView(container);
  failed_->setObjectName(QStringLiteral("payrollFailed"));
  failed_->setRetry([this] {
    // Either list can be the one that failed, so both are read anew.
    watcher_.container().invalidate(employeesStreamProvider);
    watcher_.container().invalidate(payslipsStreamProvider);
  });
  column->addWidget(failed_);

  content_ = new QWidget;
  auto* inner = new QVBoxLayout(content_);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(16);
  table_ = new QTableWidget(0, columnCount);
  table_->setObjectName(QStringLiteral("payslipTable"));
  table_->verticalHeader()->hide();
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setShowGrid(false);
  table_->setFrameShape(QFrame::NoFrame);
  // The table does not scroll by itself. fillTable makes it as tall as its rows, and the page's
  // scroll area moves the whole content.
  table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The height in fillTable counts on these 36 per row; change both together.
  table_->verticalHeader()->setDefaultSectionSize(36);
  // The table does not take ownership of a delegate, so the parent given here is what deletes it.
  table_->setItemDelegate(new PaddedCells(table_));
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Has to follow the call above, which sets the mode for all columns at once. The name column
  // takes the width the figures leave.
  table_->horizontalHeader()->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
  inner->addWidget(new AppCard(table_, {8, 8, 8, 8}));
  totalsHost_ = new QWidget;
  totalsLayout_ = new QVBoxLayout(totalsHost_);
  totalsLayout_->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(totalsHost_);
  // The three actions of an employee's row: edit, print the contract, and request leave with that
  // employee preselected.
  directory_ = new EmployeesTable([this](const Employee& e) { editEmployee(e); },
                                  [this](const Employee& e) { printContract(this, e); },
                                  [this](const Employee& e) { showLeaveRequestDialog(this, watcher_.container(), e); });
  inner->addWidget(directory_);
  leaves_ = new LeavesSection(container);
  inner->addWidget(leaves_);
  column->addWidget(content_);
  empty_ = new EmptyState(kPeople, QString(), QString());
  empty_->setObjectName(QStringLiteral("payrollEmpty"));
  column->addWidget(empty_);
  column->addStretch(1);

  auto* scroller = new QScrollArea;
  scroller->setFrameShape(QFrame::NoFrame);
  // Lets the content follow the width of the viewport; otherwise it would keep its own size.
  scroller->setWidgetResizable(true);
  scroller->setWidget(new PageBody(content, 1400));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller);
  refresh();
}

// Reads through watcher_, so a change of language, company, lists, journal or controller state
// brings it back here. The order matters further down: the view has to be built before the journal
// entry can be compared with it, and both are needed to choose the command.
void PayrollScreen::refresh() {
  const std::shared_ptr<const AppL10n> l10n = watcher_.watch(appL10nProvider);
  const QString language = l10n->localeName();
  const std::optional<QString> companyId = watcher_.watch(selectedCompanyIdProvider);
  const AsyncValue<QList<Employee>>& employees = watcher_.watch(employeesStreamProvider);
  const AsyncValue<QList<Payslip>>& payslips = watcher_.watch(payslipsStreamProvider);
  const AsyncValue<QList<JournalEntry>>& journal = watcher_.watch(journalStreamProvider);
  const bool busy = watcher_.watch(payrollControllerProvider).isLoading();

  header_->setTitle(texts::payroll.in(*l10n));
  header_->setSubtitle(texts::subtitle.in(*l10n));
  calculator_->setText(texts::salaryCalculator.in(*l10n));
  import_->setText(texts::importList.in(*l10n));
  import_->setEnabled(companyId.has_value());
  newEmployee_->setText(texts::newEmployee.in(*l10n));
  const QString monthLabel = formatMonth(month_, language);
  stepper_->setMonth(month_, monthLabel);

  // A list that failed to read is its error, never an empty payroll.
  const std::exception_ptr failure =
      employees.hasError() ? employees.error() : payslips.hasError() ? payslips.error() : nullptr;
  failed_->setVisible(failure != nullptr);
  if (failure) failed_->setError(failure);

  // Kept as a member because runCommand takes the missing employees from it and bankList the rows.
  view_ = PayrollMonthView::of(listOr(employees), listOr(payslips), month_);
  const bool hasStored = !view_.stored.isEmpty();
  // Stays false while the journal has no value or no company is selected, so "not matching" can
  // also mean "not known"; the conditions below tell these cases apart.
  bool entryMatches = false;
  if (const QList<JournalEntry>* entries = journal.valueOrNull(); entries && companyId) {
    // The id follows from company, year and month, so the month's entry can be found without
    // searching its contents.
    const QString id = payrollEntryId(*companyId, month_.year(), month_.month());
    std::optional<JournalEntry> entry;
    for (const JournalEntry& each : *entries)
      if (each.id == id) entry = each;
    entryMatches = payrollEntryMatches(entry, view_.stored, *companyId);
  }
  int command = -1;
  QString buttonText;
  // At most one command is offered, the earliest step still open: run a month without payslips,
  // then add employees who lack one, then post when the entry does not fit the payslips. Adding
  // posts the month as well, so it goes before posting. Without a company, or when a list failed,
  // nothing is offered.
  if (companyId && !failure) {
    if (!hasStored && !view_.active.isEmpty()) {
      command = run;
      buttonText = texts::runPayrollFor.in(*l10n) + monthLabel;
    } else if (hasStored && !view_.missing.isEmpty()) {
      command = add;
      buttonText = texts::addPrefix.in(*l10n) + QString::number(view_.missing.size()) +
                   texts::toThePayrollOf.in(*l10n) + monthLabel;
    } else if (hasStored && !entryMatches && !journal.isLoading()) {
      // Waits for the journal, as an entry that has not arrived yet would look like one that is
      // missing.
      command = post;
      buttonText = texts::postPayrollFor.in(*l10n) + monthLabel;
    }
  }
  run_->setVisible(command >= 0);
  run_->setText(buttonText);
  run_->setProperty("command", command);
  // Disabled while the controller works, so a second click cannot start another command over the
  // first.
  run_->setEnabled(!busy);
  postedChip_->setText(texts::posted.in(*l10n));
  // With a company the chip needs a matching entry. Without one there is no entry to compare, and
  // the stored payslips are enough.
  postedChip_->setVisible(hasStored && command < 0 && (entryMatches || !companyId));

  bankList_->setText(texts::bankList.in(*l10n));
  // Previews count as rows too, so the list can be downloaded before the payroll is run.
  bankList_->setVisible(!view_.rows.isEmpty());
  unpayable_->setVisible(!view_.unpayable.isEmpty());
  QStringList problems;
  for (const QString& name : view_.unpayable) problems << texts::invalidSalaryOf.in(*l10n).arg(name);
  unpayable_->setText(problems.join(u' '));

  const bool hasActive = !view_.active.isEmpty();
  content_->setVisible(hasActive && !failure);
  empty_->setVisible(!hasActive && !failure);
  empty_->setTitle(texts::noEmployees.in(*l10n));
  // The table and directory are hidden in these cases and keep their old content until there is
  // something to show.
  if (!hasActive || failure) return;
  fillTable(view_);
  directory_->setEmployees(view_.active, month_, l10n);
}

// Rebuilds the table and the totals card from scratch. Rows come from the view in its order, with
// one more row for the sums.
void PayrollScreen::fillTable(const PayrollMonthView& view) {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  const AppTheme& theme = AppTheme::of(this);
  const QFont mono = MonoTextStyle::mono(theme).font;
  const QFont strong = MonoTextStyle::monoStrong(theme).font;
  const QFont text = font();
  QStringList headings{texts::employees.in(l10n),      texts::grossSalary.in(l10n), texts::pensionEmployee.in(l10n),
                       texts::incomeTax.in(l10n),      texts::net.in(l10n),         texts::pensionEmployer.in(l10n),
                       texts::employerCost.in(l10n)};
  // Creates the header items that the loop below aligns, so it has to come first.
  table_->setHorizontalHeaderLabels(headings);
  for (int c = grossColumn; c < columnCount; ++c)
    table_->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const bool hasStored = !view.stored.isEmpty();
  const QColor tint = withOpacity(theme.colors().errorContainer, 0.25);
  // Indexed by Column, like `figures`; the name column's place stays 0 and unused.
  double sums[columnCount] = {};
  // Going through zero rows drops the old items, along with their tints, before the new ones are
  // set.
  table_->setRowCount(0);
  table_->setRowCount(static_cast<int>(view.rows.size()) + 1);
  for (int r = 0; r < view.rows.size(); ++r) {
    const Payslip& p = view.rows[r];
    // A preview is marked just when the month already has payslips. In a month that has not been
    // run, every row is a preview and a mark would say nothing.
    const bool flagged = hasStored && p.id.isEmpty();
    // In the order of Column. The bonus is part of the gross figure, as it is in cost().
    const double figures[columnCount] = {0,     p.gross + p.bonus, p.pensionEmployee, p.incomeTax,
                                         p.net, p.pensionEmployer, cost(p)};
    table_->setItem(r, nameColumn,
                    cell(flagged ? p.employeeName + QStringLiteral(" · ") + texts::notInPayroll.in(l10n)
                                 : p.employeeName,
                         false, text));
    for (int c = grossColumn; c < columnCount; ++c) {
      table_->setItem(r, c, cell(formatMoney(figures[c]), true, c == netColumn ? strong : mono));
      sums[c] += figures[c];
    }
    if (flagged)
      for (int c = 0; c < columnCount; ++c) table_->item(r, c)->setBackground(tint);
  }
  // Rows count from 0, so the number of payslips is also the index of the extra row: with three
  // payslips the totals are in row 3.
  const int totalRow = static_cast<int>(view.rows.size());
  QFont bold = text;
  bold.setBold(true);
  table_->setItem(totalRow, nameColumn, cell(texts::total.in(l10n), false, bold));
  for (int c = grossColumn; c < columnCount; ++c)
    table_->setItem(totalRow, c, cell(formatMoney(cents(sums[c])), true, strong));
  for (int c = 0; c < columnCount; ++c) table_->item(totalRow, c)->setBackground(theme.colors().surfaceContainerHigh);
  // Room for the header, 36 for each row with the totals, and 4 to spare. Three payslips need 36 *
  // 4 + 4 = 148 below the header.
  table_->setFixedHeight(table_->horizontalHeader()->sizeHint().height() + 36 * (totalRow + 1) + 4);

  // The card is built anew each time, so the previous one has to go first or they would pile up.
  clearLayout(totalsLayout_);
  const double gross = sums[grossColumn];
  auto* facts = new FactsCard(texts::formTotals.in(l10n),
                              {{texts::grossSalary.in(l10n), formatMoney(cents(gross))},
                               {texts::incomeTax.in(l10n), formatMoney(cents(sums[taxColumn]))},
                               {QStringLiteral("Trusti 5 % + 5 %"),
                                formatMoney(cents(sums[pensionColumn] + sums[employerColumn]))},
                               {texts::net.in(l10n), formatMoney(cents(sums[netColumn]))}});
  facts->setObjectName(QStringLiteral("payrollFormTotals"));
  totalsLayout_->addWidget(facts);
}

// Carries out the command the button stood for and reports the outcome. Month and year are copied
// before the wait, so stepping to another month meanwhile does not redirect the command.
Future<void> PayrollScreen::runCommand(int kind) {
  ProviderContainer& container = watcher_.container();
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId) co_return;
  // The user may leave the screen while the command runs; the pointer turns null then, and the
  // code after the wait must not touch `this`.
  QPointer<PayrollScreen> self(this);
  PayrollController& controller = container.notifier(payrollControllerProvider);
  const int month = month_.month();
  const int year = month_.year();
  Future<bool> running = kind == run   ? controller.runPayroll(*companyId, month, year)
                         : kind == add ? controller.addToPayroll(*companyId, view_.missing, month, year)
                                       : controller.postMonth(*companyId, month, year);
  const bool ok = co_await running;
  if (!self) co_return;
  const AppL10n& l10n = *container.read(appL10nProvider);
  // The command itself answers just true or false. The reason for a failure is in the controller's
  // state, from where payrollFailureText words it.
  showSnackBar(this, ok ? texts::posted.in(l10n)
                        : payrollFailureText(l10n, container.read(payrollControllerProvider).error()));
}

Future<void> PayrollScreen::editEmployee(std::optional<Employee> employee) {
  QPointer<PayrollScreen> self(this);
  // The `vt::` is needed because this method has the same name as the free function and hides it.
  Future<std::optional<SavedEmployee>> editing = vt::editEmployee(this, watcher_.container(), std::move(employee));
  const std::optional<SavedEmployee> saved = co_await editing;
  // A closed dialog gives no employee, and a saved one is printed just when the user asked for the
  // contract.
  if (!self || !saved || !saved->printContract) co_return;
  printContract(this, saved->employee);
}

// Needs the selected company as the contract's other party and does nothing without one. A missing
// representative brings up a hint but does not stop the printing.
Future<void> PayrollScreen::printContract(QWidget* context, Employee employee) {
  ProviderContainer& container = watcher_.container();
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  if (!company) co_return;
  if (company->representative.isEmpty() && context)
    showSnackBar(context, texts::addRepresentative.in(*container.read(appL10nProvider)));
  Future<void> printed = printHrDocument(context, container, contractFileName(employee.name),
                                         employmentContract(*company, employee, QDateTime::currentDateTime()));
  co_await printed;
}

Future<void> PayrollScreen::importList() {
  ProviderContainer& container = watcher_.container();
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId) co_return;
  // The company is fixed at the click, so the dialog works for that one even if the selection
  // changes while it is open.
  Future<void> importing = showEmployeeImport(this, container, *companyId);
  co_await importing;
}

// Exports the rows as shown, previews included, with the active employees passed along for the
// details a payslip row does not carry.
void PayrollScreen::bankList() {
  ProviderContainer& container = watcher_.container();
  const AppL10n& l10n = *container.read(appL10nProvider);
  BankListWords words{.fullName = texts::fullName.in(l10n),
                      .personalNumber = texts::personalNumber.in(l10n),
                      .net = texts::net.in(l10n),
                      .note = texts::note.in(l10n),
                      .payroll = texts::payroll.in(l10n),
                      .total = texts::total.in(l10n)};
  downloadXlsx(
      this, container,
      [rows = view_.rows, active = view_.active, month = formatMonth(month_, l10n.localeName()),
       words = std::move(words)](XlsxSheetSink& out) { writeBankPaymentList(out, rows, active, month, words); },
      bankListFileName(month_.year(), month_.month()));
}

}  // namespace vt
