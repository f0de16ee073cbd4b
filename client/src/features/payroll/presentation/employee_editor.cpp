/*
 * Shows the form for adding or changing an employee and hands back what was saved. editEmployee
 * opens it in a sheet for the selected company; the constructor fills the fields, and a click on
 * either button runs validate(), then build(), then the payroll controller's save. When that
 * succeeds, close_ ends the sheet with the saved employee and the wish to print; when it fails,
 * the form stays open with its input and shows the reason.
 */
#include "features/payroll/presentation/employee_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/companies/data/selected_company.h"
#include "features/payroll/payroll_texts.h"
#include "features/payroll/presentation/payroll_controller.h"
#include "features/payroll/presentation/payroll_labels.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"
#include "ui/app_icon.h"
#include "ui/fit_row.h"
#include "ui/labelled_field.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = payroll_texts;

namespace {

constexpr AppIcon kPrint{0xe8ad};
constexpr AppIcon kClose{0xe5cd};
// The day before the first selectable one stands for "no date" ("—").
const QDate kNoDate(1989, 12, 31);

// The range has to start at kNoDate because QDateEdit shows its special text at the minimum and
// nowhere else. It ends on 1 January five years on: in 2025 that is 1 January 2030.
QDateEdit* dateEdit(const QString& name, std::optional<QDate> date) {
  auto* edit = new QDateEdit;
  edit->setObjectName(name);
  edit->setCalendarPopup(true);
  edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  edit->setDateRange(kNoDate, QDate(QDate::currentDate().year() + 5, 1, 1));
  edit->setSpecialValueText(QStringLiteral("—"));
  edit->setDate(date.value_or(kNoDate));
  return edit;
}

std::optional<QDate> dateOf(const QDateEdit* edit) {
  return edit->date() == kNoDate ? std::nullopt : std::optional(edit->date());
}

QWidget* labelled(const QString& caption, QWidget* field, QLabel* error = nullptr) {
  return labelledField(new QLabel(caption), field, error);
}

// Side by side where they fit, else one under another.
QWidget* sideBySide(QList<std::pair<QWidget*, int>> parts) {
  auto* line = new FitRow;
  for (auto& [part, share] : parts) line->addPart(part, share);
  return line;
}

// Starts empty and hidden, taking no room in the layout until validate() or save() gives it a
// message and shows it.
QLabel* errorLabel(const QString& name) {
  QLabel* label = makeLabel(QString(), TextRole::bodySmall);
  label->setObjectName(name);
  setTone(label, QStringLiteral("error"));
  label->hide();
  return label;
}

QLineEdit* field(const QString& name, const QString& text) {
  auto* edit = new QLineEdit(text);
  edit->setObjectName(name);
  return edit;
}

}  // namespace

// Reads a whole number and gives the fallback for empty text, other characters or a value too
// large for int. With a fallback of 40, " 36 " gives 36 and "" gives 40. A readable 0 or negative
// number is returned as it is.
int intOf(const QString& text, int fallback) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

EmployeeEditor::EmployeeEditor(ProviderContainer& container, std::optional<Employee> existing, QString companyId,
                               QString companyCity, CloseForm<SavedEmployee> close, QWidget* parent)
    : QWidget(parent), watcher_(container, [] {}), existing_(std::move(existing)), companyId_(std::move(companyId)),
      newId_(newId()), close_(std::move(close)) {
  setObjectName(QStringLiteral("employeeEditor"));
  const AppL10n& l10n = *container.read(appL10nProvider);
  // An existing employee is taken over whole. For a new one, today and the company's city are
  // offered as start date and place of signing, and the remaining fields have Employee's defaults.
  const Employee start = existing_.value_or(Employee{.startDate = QDate::currentDate(), .contractPlace = companyCity});
  const QDate today = QDate::currentDate();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 8, 24, 24);
  column->setSpacing(12);
  QLabel* title = makeLabel(existing_ ? existing_->name : texts::newEmployee.in(l10n), TextRole::headlineSmall);
  title->setObjectName(QStringLiteral("employeeEditorTitle"));
  title->setWordWrap(true);
  column->addWidget(title);

  name_ = field(QStringLiteral("employeeName"), start.name);
  nameError_ = errorLabel(QStringLiteral("employeeNameError"));
  column->addWidget(labelled(texts::fullName.in(l10n), name_, nameError_));
  personalNumber_ = field(QStringLiteral("employeePersonalNumber"), start.personalNumber);
  position_ = field(QStringLiteral("employeePosition"), start.position);
  column->addWidget(sideBySide({{labelled(texts::personalNumber.in(l10n), personalNumber_), 1},
                                {labelled(texts::position.in(l10n), position_), 1}}));
  // build() reads the salary back out of this text with parseAmount, so the format written here
  // has to be one that parseAmount understands.
  gross_ = field(QStringLiteral("employeeGross"), formatNumber(start.grossSalary));
  gross_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  grossError_ = errorLabel(QStringLiteral("employeeGrossError"));
  iban_ = field(QStringLiteral("employeeIban"), start.iban);
  column->addWidget(sideBySide({{labelled(texts::grossSalary.in(l10n), gross_, grossError_), 1},
                                {labelled(QStringLiteral("IBAN"), iban_), 1}}));
  address_ = field(QStringLiteral("employeeAddress"), start.address);
  column->addWidget(labelled(texts::homeAddress.in(l10n), address_));

  employer_ = new QComboBox;
  employer_->setObjectName(QStringLiteral("employeeEmployer"));
  // The item data, not the label or position, is what build() and refreshChoices() read; the
  // labels change with the language.
  employer_->addItem(primaryEmployerLabel(l10n, today), true);
  employer_->addItem(texts::secondaryEmployer.in(l10n), false);
  employer_->setCurrentIndex(start.isPrimaryEmployer ? 0 : 1);
  employmentType_ = new QComboBox;
  employmentType_->setObjectName(QStringLiteral("employeeType"));
  for (EmploymentType type : {EmploymentType::fullTime, EmploymentType::partTime, EmploymentType::intern})
    employmentType_->addItem(employmentTypeLabel(l10n, type), static_cast<int>(type));
  // Uses the enum's number as the row, which holds while the loop above lists the kinds in the
  // order of their numbers, starting at 0.
  employmentType_->setCurrentIndex(static_cast<int>(start.employmentType));
  column->addWidget(sideBySide({{labelled(texts::employer.in(l10n), employer_), 1},
                                {labelled(texts::kindOfEmployment.in(l10n), employmentType_), 1}}));
  rule_ = makeLabel(QString(), TextRole::bodySmall);
  rule_->setObjectName(QStringLiteral("employeeRule"));
  rule_->setWordWrap(true);
  column->addWidget(rule_);
  // A new employee gets no such box, and build() then records them as active.
  if (existing_) {
    active_ = new QCheckBox(texts::active.in(l10n));
    active_->setObjectName(QStringLiteral("employeeActive"));
    active_->setChecked(start.isActive);
    column->addWidget(active_);
  }

  column->addWidget(makeLabel(texts::employmentContract.in(l10n), TextRole::titleSmall));
  contractKind_ = new QComboBox;
  contractKind_->setObjectName(QStringLiteral("employeeContractKind"));
  contractKind_->addItem(texts::indefiniteTerm.in(l10n), static_cast<int>(ContractKind::indefinite));
  contractKind_->addItem(texts::fixedTerm.in(l10n), static_cast<int>(ContractKind::fixed));
  contractKind_->setCurrentIndex(start.contractKind == ContractKind::fixed ? 1 : 0);
  start_ = dateEdit(QStringLiteral("employeeStart"), start.startDate);
  column->addWidget(sideBySide({{labelled(texts::contractType.in(l10n), contractKind_), 1},
                                {labelled(texts::startOfWork.in(l10n), start_), 1}}));

  end_ = dateEdit(QStringLiteral("employeeEnd"), start.endDate);
  auto* endLine = new QWidget;
  auto* endRow = new QHBoxLayout(endLine);
  endRow->setContentsMargins(0, 0, 0, 0);
  endRow->addWidget(end_, 1);
  auto* clearEnd = new QToolButton;
  clearEnd->setObjectName(QStringLiteral("employeeEndClear"));
  clearEnd->setAutoRaise(true);
  clearEnd->setIcon(kClose.toIcon(16, [](const AppTheme& look) { return look.muted(); }));
  connect(clearEnd, &QToolButton::clicked, this, [this] { end_->setDate(kNoDate); });
  endRow->addWidget(clearEnd);
  // The box takes in caption, date and clear button, so hiding it for an indefinite term removes
  // them together.
  endBox_ = labelled(texts::endOfContract.in(l10n), endLine);
  probation_ = field(QStringLiteral("employeeProbation"), start.probation);
  leaveDays_ = field(QStringLiteral("employeeLeaveDays"), QString::number(start.annualLeaveDays));
  QWidget* probationBox = labelled(texts::probation.in(l10n), probation_);
  QWidget* leaveBox = labelled(texts::annualLeaveDays.in(l10n), leaveDays_);
  column->addWidget(sideBySide({{endBox_, 1}, {probationBox, 1}, {leaveBox, 1}}));
  QLabel* leaveHint = makeLabel(texts::leaveLawHint.in(l10n), TextRole::bodySmall);
  leaveHint->setWordWrap(true);
  setTone(leaveHint, QStringLiteral("muted"));
  column->addWidget(leaveHint);

  weeklyHours_ = field(QStringLiteral("employeeWeeklyHours"), QString::number(start.weeklyHours));
  workHours_ = field(QStringLiteral("employeeWorkHours"), start.workHours);
  breakMinutes_ = field(QStringLiteral("employeeBreak"), QString::number(start.breakMinutes));
  column->addWidget(sideBySide({{labelled(texts::hoursPerWeek.in(l10n), weeklyHours_), 1},
                                {labelled(texts::workingHours.in(l10n), workHours_), 2},
                                {labelled(texts::breakMinutes.in(l10n), breakMinutes_), 1}}));
  // Tells whether the signing date stands on its own or still follows the start of work. A stored
  // date counts as picked, so editing the start later leaves it alone.
  signedPicked_ = start.contractSignedOn.has_value();
  signedOn_ = dateEdit(QStringLiteral("employeeSignedOn"), start.contractSignedOn ? start.contractSignedOn
                                                                                  : dateOf(start_));
  // Connected after the first date is set, since that would otherwise count as a pick by the user.
  connect(signedOn_, &QDateEdit::userDateChanged, this, [this] { signedPicked_ = true; });
  connect(start_, &QDateEdit::dateChanged, this, [this] {
    if (!signedPicked_) {
      // setDate makes the field emit userDateChanged too. Without the blocker, this copy would set
      // signedPicked_, and the signing date would follow the first change of the start and no
      // later one.
      const QSignalBlocker quiet(signedOn_);
      signedOn_->setDate(start_->date());
    }
  });
  signedIn_ = field(QStringLiteral("employeeSignedIn"), start.contractPlace);
  column->addWidget(sideBySide({{labelled(texts::signedOn.in(l10n), signedOn_), 1},
                                {labelled(texts::signedIn.in(l10n), signedIn_), 1}}));

  failure_ = errorLabel(QStringLiteral("employeeSaveFailure"));
  failure_->setWordWrap(true);
  column->addWidget(failure_);
  printButton_ = new QPushButton(texts::saveAndPrintContract.in(l10n));
  printButton_->setObjectName(QStringLiteral("employeeSaveAndPrint"));
  printButton_->setIcon(kPrint.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  saveButton_ = new QPushButton(texts::save.in(l10n));
  saveButton_->setObjectName(QStringLiteral("employeeSave"));
  saveButton_->setProperty("variant", "filled");
  column->addWidget(sideBySide({{printButton_, 1}, {saveButton_, 1}}));
  connect(printButton_, &QPushButton::clicked, this, [this] { save(true); });
  connect(saveButton_, &QPushButton::clicked, this, [this] { save(false); });
  connect(employer_, &QComboBox::currentIndexChanged, this, [this] { refreshChoices(); });
  connect(contractKind_, &QComboBox::currentIndexChanged, this, [this] { refreshChoices(); });
  // The combo boxes report later changes alone, so the rule text and the end date's visibility
  // need this first run.
  refreshChoices();
  name_->setFocus();
}

// Brings the tax rule and the end date in line with the two choices. The end date is hidden but
// not cleared, so switching to indefinite and back finds it unchanged.
void EmployeeEditor::refreshChoices() {
  const AppL10n& l10n = *watcher_.container().read(appL10nProvider);
  rule_->setText(employer_->currentData().toBool() ? mainJobRule(l10n, QDate::currentDate())
                                                   : texts::secondJobRule.in(l10n));
  endBox_->setVisible(contractKind_->currentData().toInt() == static_cast<int>(ContractKind::fixed));
}

Employee EmployeeEditor::build() const {
  const bool fixed = contractKind_->currentData().toInt() == static_cast<int>(ContractKind::fixed);
  const std::optional<QDate> startDate = dateOf(start_);
  // Filled from the form rather than from a copy of existing_, of which the id alone is reused. A
  // field added to Employee therefore needs an input or a line here, or an edit resets it to its
  // default. newId_ is drawn once in the constructor, so a second try after a failed save has the
  // same id. An end date still in the hidden field is dropped for an indefinite term.
  return Employee{
      .id = existing_ ? existing_->id : newId_,
      .companyId = companyId_,
      .name = name_->text().trimmed(),
      .personalNumber = personalNumber_->text().trimmed(),
      .position = position_->text().trimmed(),
      .grossSalary = parseAmount(gross_->text()),
      .startDate = startDate,
      .endDate = fixed ? dateOf(end_) : std::nullopt,
      .iban = iban_->text().trimmed(),
      .isPrimaryEmployer = employer_->currentData().toBool(),
      .isActive = active_ ? active_->isChecked() : true,
      .address = address_->text().trimmed(),
      .contractKind = fixed ? ContractKind::fixed : ContractKind::indefinite,
      .probation = probation_->text().trimmed(),
      .weeklyHours = intOf(weeklyHours_->text(), 40),
      .workHours = workHours_->text().trimmed(),
      .breakMinutes = intOf(breakMinutes_->text(), 30),
      .annualLeaveDays = intOf(leaveDays_->text(), 20),
      .contractSignedOn = signedPicked_ ? dateOf(signedOn_) : startDate,
      .contractPlace = signedIn_->text().trimmed(),
      .employmentType = static_cast<EmploymentType>(employmentType_->currentData().toInt()),
  };
}

// Checks name and salary in one go, so both messages can appear together. The salary's tests run
// in order, empty, unreadable, below 0, and stop at the first problem, so the sign is tested once
// the text has passed as an amount. Messages from an earlier attempt are replaced or hidden.
bool EmployeeEditor::validate() {
  const auto l10n = watcher_.container().read(appL10nProvider);
  const Validators validators(l10n);
  const std::optional<QString> nameProblem = validators.required(name_->text().trimmed());
  std::optional<QString> grossProblem = validators.required(gross_->text().trimmed());
  if (!grossProblem) grossProblem = validators.amount(gross_->text());
  if (!grossProblem && parseAmount(gross_->text()) < 0) grossProblem = texts::negativeSalary.in(*l10n);
  nameError_->setText(nameProblem.value_or(QString()));
  nameError_->setVisible(nameProblem.has_value());
  grossError_->setText(grossProblem.value_or(QString()));
  grossError_->setVisible(grossProblem.has_value());
  return !nameProblem && !grossProblem;
}

Future<void> EmployeeEditor::save(bool print) {
  // The flag turns away a second save while one is under way; the disabled buttons show the same
  // to the user.
  if (saving_ || !validate()) co_return;
  saving_ = true;
  saveButton_->setEnabled(false);
  printButton_->setEnabled(false);
  failure_->hide();
  // The sheet can be closed and this widget destroyed during the wait below. The pointer then
  // becomes null, and the coroutine ends without touching a member.
  QPointer<EmployeeEditor> self(this);
  ProviderContainer& container = watcher_.container();
  // Taken before the wait, so the employee handed to close_ is the one that was saved, even if the
  // fields are changed in the meantime.
  const Employee employee = build();
  Future<bool> saving = container.notifier(payrollControllerProvider).saveEmployee(employee);
  const bool saved = co_await saving;
  if (!self) co_return;
  saving_ = false;
  saveButton_->setEnabled(true);
  printButton_->setEnabled(true);
  if (!saved) {
    const AppL10n& l10n = *container.read(appL10nProvider);
    // The save itself reports just success or failure; the reason is read from the controller's
    // state.
    failure_->setText(texts::saveFailed.in(l10n) + errorMessage(container.read(payrollControllerProvider).error()));
    failure_->show();
    co_return;
  }
  close_(SavedEmployee{.employee = employee, .printContract = print});
}

// Opens the editor and waits for its result. Without a selected company it returns no value and
// opens nothing, since the employee needs a companyId.
Future<std::optional<SavedEmployee>> editEmployee(QWidget* context, ProviderContainer& container,
                                                  std::optional<Employee> employee) {
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId) co_return std::nullopt;
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  // The id can be known while the company's record is not; the place of signing then starts empty.
  const QString city = company ? company->city : QString();
  // Held while the sheet is open so that a save's outcome still reaches it.
  Subscription keep = container.listen(payrollControllerProvider, {});
  Future<std::optional<SavedEmployee>> sheet = showFormSheet<SavedEmployee>(
      context, container,
      [&container, employee, id = *companyId, city](CloseForm<SavedEmployee> close) {
        // The employee, id and city are captured as copies, but the container by reference, so it
        // has to outlive the sheet.
        return new EmployeeEditor(container, employee, id, city, std::move(close));
      },
      640);
  // Awaited here instead of being handed on, because the subscription above lives in this
  // coroutine and would otherwise end while the sheet is still open.
  co_return co_await sheet;
}

}  // namespace vt
