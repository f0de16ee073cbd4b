/*
 * Shows the leave requests with tiles of days used, days left and absences today, and opens the
 * sheets that enter, decide, delete and print a request. The section rebuilds itself from the
 * leaves and employees it watches; the sheets pass their changes to the payroll controller and
 * leave the section alone. Each sheet is opened by a coroutine that waits for its result, and a
 * sheet hands one over only after the controller reports success; on failure it stays open and
 * shows the error. Printing comes after the sheet, through printLeave.
 */
#include "features/payroll/presentation/leaves_section.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/payroll/data/payroll_repositories.h"
#include "features/payroll/payroll_texts.h"
#include "features/payroll/presentation/hr_print.h"
#include "features/payroll/presentation/payroll_controller.h"
#include "features/payroll/presentation/payroll_labels.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "platform/utils/id.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/app_pill.h"
#include "ui/clear_layout.h"
#include "ui/form_sheet.h"
#include "ui/icon_view.h"
#include "ui/modal_dialog.h"
#include "ui/stat_tile.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = payroll_texts;

namespace {

constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kPrint{0xe8ad};
constexpr AppIcon kDelete{0xe872};
constexpr AppIcon kBeach{0xeb3e};
constexpr AppIcon kMedical{0xe3f3};
constexpr AppIcon kHeart{0xe87e};
constexpr AppIcon kChild{0xeb41};
constexpr AppIcon kPause{0xe1a2};
constexpr AppIcon kEvent{0xe878};

// A kind outside the cases gets kEvent, which also marks the tile of days left.
AppIcon kindIcon(LeaveKind kind) {
  switch (kind) {
    case LeaveKind::annual:
      return kBeach;
    case LeaveKind::medical:
      return kMedical;
    case LeaveKind::bereavement:
      return kHeart;
    case LeaveKind::parental:
      return kChild;
    case LeaveKind::unpaid:
      return kPause;
  }
  return kEvent;
}

// Approved and modified share a tone because both let the leave go ahead; the section counts the
// same two as absences. The tone colours the status pill and the square behind the kind's icon.
PillTone statusTone(LeaveStatus status) {
  switch (status) {
    case LeaveStatus::requested:
      return PillTone::neutral;
    case LeaveStatus::approved:
    case LeaveStatus::modified:
      return PillTone::accent;
    case LeaveStatus::rejected:
      return PillTone::danger;
  }
  return PillTone::neutral;
}

// A provider holding no value gives an empty list, so callers treat it like a company with no
// entries.
template <class T>
QList<T> valueOr(const AsyncValue<QList<T>>& value) {
  return value.valueOrNull() ? *value.valueOrNull() : QList<T>{};
}

// Employees of the same name keep their incoming order. The request sheet uses positions in this
// list as combo box indexes, so the list must not be reordered once the sheet has it.
QList<Employee> activeByName(const QList<Employee>& employees) {
  QList<Employee> active;
  for (const Employee& e : employees)
    if (e.isActive) active.append(e);
  std::stable_sort(active.begin(), active.end(), [](const Employee& a, const Employee& b) { return a.name < b.name; });
  return active;
}

// The range is set after the date, so a date outside it is moved to the nearer bound. Both bounds
// can be picked themselves.
QDateEdit* dateEdit(const QString& name, const QDate& date, const QDate& min, const QDate& max) {
  auto* edit = new QDateEdit(date);
  edit->setObjectName(name);
  edit->setCalendarPopup(true);
  edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  edit->setDateRange(min, max);
  return edit;
}

// The first and last day, kept in order: a first day after the last moves
// the last to it, a last day before the first becomes the first.
void keepInOrder(QDateEdit* from, QDateEdit* to) {
  // Setting the last day fires its own dateChanged, so the second handler runs too, finds both
  // days equal and changes nothing, which ends the chain. With 10 to 12 May, picking 15 May as the
  // first day gives 15 to 15 May. Each connection has the other field as its context and so ends
  // when either field is destroyed.
  QObject::connect(from, &QDateEdit::dateChanged, to, [from, to] {
    if (from->date() > to->date()) to->setDate(from->date());
  });
  // Here the first day wins: with 10 to 12 May, picking 8 May as the last day puts it back to 10
  // May.
  QObject::connect(to, &QDateEdit::dateChanged, from, [from, to] {
    if (to->date() < from->date()) to->setDate(from->date());
  });
}

// The box has no parent until the caller adds it to a layout, which then takes it over together
// with the field.
QWidget* captioned(const QString& caption, QWidget* field) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(makeLabel(caption, TextRole::labelMedium));
  column->addWidget(field);
  return box;
}

// The count of days is the one stored in the request, not one worked out again from its dates.
QString period(const LeaveRequest& request, const AppL10n& l10n) {
  return formatDate(request.from) + QStringLiteral(" – ") + formatDate(request.to) + QStringLiteral(" · ") +
         texts::workingDays.of(l10n, request.days);
}

// The request sheet.
class LeaveRequestForm : public QWidget {
 public:
  // `preselected` is an index into `active`. The signals are connected only after all fields
  // exist, because refresh() reads the combo boxes and dates and writes to the info line and both
  // buttons.
  LeaveRequestForm(ProviderContainer& container, QString companyId, QList<Employee> active, int preselected,
                   QList<LeaveRequest> requests, CloseForm<std::pair<LeaveRequest, bool>> close)
      : container_(container), companyId_(std::move(companyId)), active_(std::move(active)),
        requests_(std::move(requests)), close_(std::move(close)) {
    setObjectName(QStringLiteral("leaveRequestForm"));
    const AppL10n& l10n = *container.read(appL10nProvider);
    const QDate today = QDate::currentDate();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(12);
    column->addWidget(makeLabel(texts::leaveRequest.in(l10n), TextRole::headlineSmall));
    employee_ = new QComboBox;
    employee_->setObjectName(QStringLiteral("leaveEmployee"));
    for (const Employee& e : active_) employee_->addItem(e.name);
    employee_->setCurrentIndex(preselected);
    column->addWidget(captioned(texts::employee.in(l10n), employee_));
    kind_ = new QComboBox;
    kind_->setObjectName(QStringLiteral("leaveKind"));
    // The kind travels as item data and is read back from there, so the order of the entries
    // carries no meaning.
    for (LeaveKind kind : kLeaveKinds) kind_->addItem(leaveKindLabel(l10n, kind), static_cast<int>(kind));
    column->addWidget(captioned(texts::kindOfLeave.in(l10n), kind_));
    // Opened in 2025, the sheet accepts days from 1 January 2024 to 1 January 2027.
    const QDate min(today.year() - 1, 1, 1);
    const QDate max(today.year() + 2, 1, 1);
    from_ = dateEdit(QStringLiteral("leaveFrom"), today, min, max);
    to_ = dateEdit(QStringLiteral("leaveTo"), today, min, max);
    // Connected before the refresh() handlers below. Qt calls handlers in the order they were
    // connected, so refresh() sees the two days already in order.
    keepInOrder(from_, to_);
    auto* dates = new QHBoxLayout;
    dates->addWidget(captioned(texts::from.in(l10n), from_), 1);
    dates->addWidget(captioned(texts::to.in(l10n), to_), 1);
    column->addLayout(dates);
    info_ = makeLabel(QString(), TextRole::bodySmall);
    info_->setObjectName(QStringLiteral("leaveInfo"));
    info_->setWordWrap(true);
    column->addWidget(info_);
    reason_ = new QPlainTextEdit;
    reason_->setObjectName(QStringLiteral("leaveReason"));
    reason_->setFixedHeight(64);
    column->addWidget(captioned(texts::reason.in(l10n), reason_));
    failure_ = makeLabel(QString(), TextRole::bodySmall);
    failure_->setObjectName(QStringLiteral("leaveFailure"));
    failure_->setWordWrap(true);
    setTone(failure_, QStringLiteral("error"));
    failure_->hide();
    column->addWidget(failure_);
    print_ = new QPushButton(texts::saveAndPrint.in(l10n));
    print_->setObjectName(QStringLiteral("leaveSaveAndPrint"));
    print_->setIcon(kPrint.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
    save_ = new QPushButton(texts::save.in(l10n));
    save_->setObjectName(QStringLiteral("leaveSave"));
    save_->setProperty("variant", "filled");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_, 1);
    buttons->addWidget(save_, 1);
    column->addLayout(buttons);
    // The employee and the kind change only the remaining days in the info line; the dates change
    // the working days as well.
    for (QComboBox* box : {employee_, kind_})
      connect(box, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    for (QDateEdit* edit : {from_, to_}) connect(edit, &QDateEdit::dateChanged, this, [this] { refresh(); });
    connect(save_, &QPushButton::clicked, this, [this] { submit(false); });
    connect(print_, &QPushButton::clicked, this, [this] { submit(true); });
    refresh();
  }

 private:
  // Recomputes the info line and the state of the buttons from the fields. It runs on each change
  // of a field that counts, and around a save to lock and release the buttons.
  void refresh() {
    const AppL10n& l10n = *container_.read(appL10nProvider);
    const int days = LeaveRequest::workingDays(from_->date(), to_->date());
    QString text = texts::workingDays.of(l10n, days);
    // Only annual leave draws on the entitlement, so the other kinds show just their working days.
    // The index is -1 when the combo box has no selection, and must not reach active_.
    if (static_cast<LeaveKind>(kind_->currentData().toInt()) == LeaveKind::annual && employee_->currentIndex() >= 0) {
      const Employee& e = active_[employee_->currentIndex()];
      const int entitled = leaveEntitlement(e, from_->date());
      // Both figures belong to the first day: the entitlement is taken at that date and the used
      // days from its year. With 20 days entitled and 5 used the line offers 15 of 20; the days
      // being entered are not taken off yet. Nothing stops the figure at zero, so 23 used days
      // would show -3.
      const int remaining = entitled - annualLeaveUsed(requests_, e.id, from_->date().year());
      text += texts::remainingPrefix.in(l10n) + QString::number(remaining) + texts::remainingOf.in(l10n) +
              texts::remainingSuffix.of(l10n, entitled);
    }
    info_->setText(text);
    // A span without working days cannot be saved, and a running save locks both buttons.
    save_->setEnabled(days > 0 && !saving_);
    print_->setEnabled(days > 0 && !saving_);
  }

  // Builds the request from the fields, has the controller save it and closes the sheet with it.
  // `print` is only passed on: the printing is done by showLeaveRequestDialog once the sheet has
  // closed.
  Future<void> submit(bool print) {
    if (saving_ || employee_->currentIndex() < 0) co_return;
    // Set before the first wait, so that a second click finds it and returns. The refresh() that
    // follows shows the lock on the buttons.
    saving_ = true;
    refresh();
    failure_->hide();
    // The sheet can be destroyed while the save is running; the pointer then turns null.
    QPointer<LeaveRequestForm> self(this);
    // Taken from the fields before the wait. The same object is saved and handed to the caller, so
    // later edits in the sheet cannot make the two differ.
    const LeaveRequest request = LeaveRequest::create(
        newId(), companyId_, active_[employee_->currentIndex()], from_->date(), to_->date(),
        static_cast<LeaveKind>(kind_->currentData().toInt()), reason_->toPlainText().trimmed(),
        QDateTime::currentDateTime());
    ProviderContainer& container = container_;
    Future<bool> saving = container.notifier(payrollControllerProvider).saveLeave(request);
    const bool saved = co_await saving;
    // Must come before any use of a member. The save itself is not undone when the sheet has gone;
    // only its result is no longer reported here.
    if (!self) co_return;
    saving_ = false;
    refresh();
    if (!saved) {
      // The controller reports only true or false, so the cause is read from its state.
      failure_->setText(texts::leaveSaveFailed.in(*container.read(appL10nProvider)) +
                        errorMessage(container.read(payrollControllerProvider).error()));
      failure_->show();
      co_return;
    }
    // Comes last, so nothing of the form is used after the sheet is told to close.
    close_(std::pair(request, print));
  }

  ProviderContainer& container_;
  QString companyId_;
  // In the order of the combo box entries: entry i is active_[i].
  QList<Employee> active_;
  // The requests as they were when the sheet opened; leave saved elsewhere meanwhile does not
  // change the remaining days shown.
  QList<LeaveRequest> requests_;
  CloseForm<std::pair<LeaveRequest, bool>> close_;
  // True from the start of a save until its result is back. Both submit() and the buttons depend
  // on it.
  bool saving_ = false;
  QComboBox* employee_ = nullptr;
  QComboBox* kind_ = nullptr;
  QDateEdit* from_ = nullptr;
  QDateEdit* to_ = nullptr;
  QLabel* info_ = nullptr;
  QPlainTextEdit* reason_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* save_ = nullptr;
};

// What the decision sheet closes with: the decided request to print, or
// nothing to print.
struct DecisionOutcome {
  // Empty after a save without printing and after a delete. A sheet dismissed without a decision
  // gives no DecisionOutcome at all.
  std::optional<LeaveRequest> toPrint;
};

// Decides a request, or changes an earlier decision: the status, other dates when it is modified,
// and a remark. It can also delete the request. Saving and deleting share busy_ and the failure
// line.
class LeaveDecisionForm : public QWidget {
 public:
  LeaveDecisionForm(ProviderContainer& container, LeaveRequest request, CloseForm<DecisionOutcome> close)
      : container_(container), request_(std::move(request)), close_(std::move(close)) {
    setObjectName(QStringLiteral("leaveDecisionForm"));
    const AppL10n& l10n = *container.read(appL10nProvider);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(12);
    column->addWidget(makeLabel(texts::leaveDecision.in(l10n), TextRole::headlineSmall));
    QLabel* summary = makeLabel(request_.employeeName + QStringLiteral(" · ") + leaveKindLabel(l10n, request_.kind) +
                                    QStringLiteral(" · ") + period(request_, l10n),
                                TextRole::bodySmall);
    summary->setObjectName(QStringLiteral("decisionSummary"));
    summary->setWordWrap(true);
    column->addWidget(summary);
    // The note entered with the request is shown for reading only; the decision has its own remark
    // below, which starts with the one saved before.
    if (!request_.note.isEmpty()) {
      QLabel* note = makeLabel(request_.note, TextRole::bodySmall);
      note->setWordWrap(true);
      setTone(note, QStringLiteral("muted"));
      column->addWidget(note);
    }
    choices_ = new QButtonGroup(this);
    // An undecided request starts at approved, and a decided one at its present status. One of the
    // three choices is therefore checked from the start, which chosen() depends on.
    const LeaveStatus start = request_.status == LeaveStatus::requested ? LeaveStatus::approved : request_.status;
    for (LeaveStatus status : {LeaveStatus::approved, LeaveStatus::modified, LeaveStatus::rejected}) {
      auto* choice = new QRadioButton(leaveDecisionLabel(l10n, status));
      choice->setObjectName(QStringLiteral("decision:") + toName(status));
      choice->setChecked(status == start);
      // The status value serves as the button's id, which lets chosen() turn the checked id
      // straight back into a status.
      choices_->addButton(choice, static_cast<int>(status));
      column->addWidget(choice);
    }
    // The range follows the request's own year rather than today's, so the dates of an old request
    // still fit: one from 2021 allows 1 January 2020 to 1 January 2023.
    const int year = request_.from.year();
    from_ = dateEdit(QStringLiteral("decisionFrom"), request_.from, QDate(year - 1, 1, 1), QDate(year + 2, 1, 1));
    to_ = dateEdit(QStringLiteral("decisionTo"), request_.to, QDate(year - 1, 1, 1), QDate(year + 2, 1, 1));
    keepInOrder(from_, to_);
    // The dates and their day count sit in one widget, so that refresh() can show or hide them
    // together.
    otherDates_ = new QWidget;
    auto* otherColumn = new QVBoxLayout(otherDates_);
    otherColumn->setContentsMargins(0, 0, 0, 0);
    auto* dates = new QHBoxLayout;
    dates->addWidget(captioned(texts::from.in(l10n), from_), 1);
    dates->addWidget(captioned(texts::to.in(l10n), to_), 1);
    otherColumn->addLayout(dates);
    days_ = makeLabel(QString(), TextRole::bodySmall);
    days_->setObjectName(QStringLiteral("decisionDays"));
    otherColumn->addWidget(days_);
    column->addWidget(otherDates_);
    remark_ = new QPlainTextEdit(request_.decisionNote);
    remark_->setObjectName(QStringLiteral("decisionRemark"));
    remark_->setFixedHeight(64);
    column->addWidget(captioned(texts::remark.in(l10n), remark_));
    failure_ = makeLabel(QString(), TextRole::bodySmall);
    failure_->setObjectName(QStringLiteral("decisionFailure"));
    failure_->setWordWrap(true);
    setTone(failure_, QStringLiteral("error"));
    failure_->hide();
    column->addWidget(failure_);
    auto* buttons = new QHBoxLayout;
    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("decisionDelete"));
    remove->setToolTip(texts::deleteText.in(l10n));
    remove->setIcon(kDelete.toIcon(20, [](const AppTheme& look) { return look.colors().error; }));
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* print = new QPushButton(texts::saveAndPrint.in(l10n));
    print->setObjectName(QStringLiteral("decisionSaveAndPrint"));
    print->setIcon(kPrint.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
    auto* save = new QPushButton(texts::save.in(l10n));
    save->setObjectName(QStringLiteral("decisionSave"));
    save->setProperty("variant", "filled");
    buttons->addWidget(print);
    buttons->addWidget(save);
    column->addLayout(buttons);
    // idClicked fires for clicks and not for setChecked(), so the choice set above needs the
    // refresh() at the end to take effect.
    connect(choices_, &QButtonGroup::idClicked, this, [this] { refresh(); });
    for (QDateEdit* edit : {from_, to_}) connect(edit, &QDateEdit::dateChanged, this, [this] { refresh(); });
    connect(save, &QPushButton::clicked, this, [this] { submit(false); });
    connect(print, &QPushButton::clicked, this, [this] { submit(true); });
    connect(remove, &QToolButton::clicked, this, [this] { removeRequest(); });
    refresh();
  }

 private:
  // Needs a checked button; with none, checkedId() would be -1, which is no status.
  LeaveStatus chosen() const { return static_cast<LeaveStatus>(choices_->checkedId()); }

  // Shows the date fields only for a modified decision. The day count is updated even while
  // hidden, so it is right as soon as it appears.
  void refresh() {
    const AppL10n& l10n = *container_.read(appL10nProvider);
    otherDates_->setVisible(chosen() == LeaveStatus::modified);
    days_->setText(texts::workingDays.of(l10n, LeaveRequest::workingDays(from_->date(), to_->date())));
  }

  // Saves a decided copy and leaves request_ as it was, so after a failure the next attempt starts
  // again from the request the sheet was opened with.
  Future<void> submit(bool print) {
    if (busy_) co_return;
    busy_ = true;
    failure_->hide();
    QPointer<LeaveDecisionForm> self(this);
    // The dates are passed along for each of the choices; unless they were edited they are the
    // request's own.
    const LeaveRequest decided =
        request_.decided(chosen(), from_->date(), to_->date(), remark_->toPlainText(), QDateTime::currentDateTime());
    ProviderContainer& container = container_;
    Future<bool> saving = container.notifier(payrollControllerProvider).saveLeave(decided);
    const bool saved = co_await saving;
    // The form may have been destroyed during the wait, so this check precedes all use of members.
    if (!self) co_return;
    busy_ = false;
    if (!saved) {
      failure_->setText(texts::leaveSaveFailed.in(*container.read(appL10nProvider)) +
                        errorMessage(container.read(payrollControllerProvider).error()));
      failure_->show();
      co_return;
    }
    // With `print` the outcome carries the decided copy, not request_, so the printed sheet shows
    // the decision just saved.
    close_(DecisionOutcome{print ? std::optional(decided) : std::nullopt});
  }

  // Asks first and deletes only on confirmation. There are two waits, one for the question and one
  // for the delete, and the form has to be checked after each.
  Future<void> removeRequest() {
    if (busy_) co_return;
    const AppL10n& l10n = *container_.read(appL10nProvider);
    // As a child of the form, the question does not outlive it.
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("deleteLeaveDialog"));
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(makeLabel(texts::deleteLeaveQuestion.in(l10n), TextRole::bodyLarge));
    auto* box = new QDialogButtonBox;
    box->addButton(texts::cancel.in(l10n), QDialogButtonBox::RejectRole);
    QPushButton* confirm = box->addButton(texts::deleteText.in(l10n), QDialogButtonBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("deleteLeaveConfirm"));
    connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    column->addWidget(box);
    QPointer<LeaveDecisionForm> self(this);
    Future<bool> asked = showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
    const bool confirmed = co_await asked;
    // Cancelling leaves the sheet open and unchanged, since busy_ has not been set yet.
    if (!self || !confirmed) co_return;
    // From here until the result is back, a save or a second delete returns at once.
    busy_ = true;
    ProviderContainer& container = container_;
    Future<bool> removing = container.notifier(payrollControllerProvider).deleteLeave(request_.id);
    const bool removed = co_await removing;
    if (!self) co_return;
    busy_ = false;
    // A refused delete says so and keeps the sheet open; the request stays.
    if (!removed) {
      failure_->setText(texts::leaveDeleteFailed.in(*container.read(appL10nProvider)) +
                        errorMessage(container.read(payrollControllerProvider).error()));
      failure_->show();
      co_return;
    }
    // An empty outcome closes the sheet with nothing to print, as there is no request left to put
    // on paper.
    close_(DecisionOutcome{});
  }

  ProviderContainer& container_;
  LeaveRequest request_;
  CloseForm<DecisionOutcome> close_;
  bool busy_ = false;
  QButtonGroup* choices_ = nullptr;
  QWidget* otherDates_ = nullptr;
  QDateEdit* from_ = nullptr;
  QDateEdit* to_ = nullptr;
  QLabel* days_ = nullptr;
  QPlainTextEdit* remark_ = nullptr;
  QLabel* failure_ = nullptr;
};

// Gives a copy, so the result does not depend on the list. No match is an ordinary outcome:
// printLeave then falls back on the request's own data.
std::optional<Employee> employeeById(const QList<Employee>& employees, const QString& id) {
  for (const Employee& e : employees)
    if (e.id == id) return e;
  return std::nullopt;
}

}  // namespace

// Builds the fixed widgets with empty texts. The refresh() at the end fills them and makes the
// first watch() calls; from then on the watcher calls refresh() again when something watched
// changes.
LeavesSection::LeavesSection(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("LeavesSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  auto* head = new QHBoxLayout;
  heading_ = makeLabel(QString(), TextRole::titleMedium);
  head->addWidget(heading_, 1);
  request_ = new QPushButton;
  request_->setObjectName(QStringLiteral("leaveRequestButton"));
  request_->setProperty("variant", "text");
  request_->setIcon(kAdd.toIcon(18, [](const AppTheme& look) { return look.colors().primary; }));
  connect(request_, &QPushButton::clicked, this, [this] { showLeaveRequestDialog(this, watcher_.container()); });
  head->addWidget(request_);
  column->addLayout(head);
  tiles_ = new QWidget;
  auto* tileRow = new QHBoxLayout(tiles_);
  tileRow->setContentsMargins(0, 0, 0, 0);
  tileRow->setSpacing(12);
  used_ = new StatTile(QString(), QString(), kBeach);
  used_->setObjectName(QStringLiteral("leaveUsed"));
  left_ = new StatTile(QString(), QString(), kEvent);
  left_->setObjectName(QStringLiteral("leaveLeft"));
  away_ = new StatTile(QString(), QString(), kPause);
  away_->setObjectName(QStringLiteral("leaveAway"));
  sick_ = new StatTile(QString(), QString(), kMedical);
  sick_->setObjectName(QStringLiteral("leaveSick"));
  for (StatTile* tile : {used_, left_, away_, sick_}) tileRow->addWidget(tile, 1);
  column->addWidget(tiles_);
  legal_ = makeLabel(QString(), TextRole::bodySmall);
  legal_->setWordWrap(true);
  setTone(legal_, QStringLiteral("muted"));
  column->addWidget(legal_);
  cards_ = new QVBoxLayout;
  cards_->setSpacing(8);
  column->addLayout(cards_);
  refresh();
}

// Fills the tiles and rebuilds the cards from the watched values. Texts are set here and not in
// the constructor, so a change of language reaches them too.
void LeavesSection::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const QList<LeaveRequest> requests = valueOr(watcher_.watch(leavesStreamProvider));
  const QList<Employee> employees = valueOr(watcher_.watch(employeesStreamProvider));
  const QDate today = QDate::currentDate();
  int used = 0;
  int entitled = 0;
  // Sums over active employees only. With entitlements of 20 and 25 days, of which 5 and 8 are
  // used, the tiles show 13 used and 45 - 13 = 32 left.
  for (const Employee& e : employees) {
    if (!e.isActive) continue;
    used += annualLeaveUsed(requests, e.id, today.year());
    entitled += leaveEntitlement(e, today);
  }
  int away = 0;
  int sick = 0;
  for (const LeaveRequest& r : requests) {
    // Both ends count: leave from 3 to 7 March is running on the 3rd and on the 7th. Requested and
    // rejected leave is passed over. Medical leave goes into both counts, so `sick` is never above
    // `away`.
    if ((r.status == LeaveStatus::approved || r.status == LeaveStatus::modified) && r.from <= today && r.to >= today) {
      ++away;
      if (r.kind == LeaveKind::medical) ++sick;
    }
  }
  const AppTheme& theme = AppTheme::of(this);
  heading_->setText(texts::leave.in(l10n));
  request_->setText(texts::leaveRequest.in(l10n));
  // Without employees there is nobody to request leave for, so the button is disabled, and the
  // tiles and the legal note are hidden.
  request_->setEnabled(!employees.isEmpty());
  tiles_->setVisible(!employees.isEmpty());
  legal_->setVisible(!employees.isEmpty());
  used_->setLabel(texts::annualDaysUsed.in(l10n) + QString::number(today.year()));
  used_->setValue(QString::number(used));
  left_->setLabel(texts::annualDaysLeft.in(l10n));
  left_->setValue(QString::number(entitled - used), theme.colors().primary);
  away_->setLabel(texts::onLeaveToday.in(l10n));
  away_->setValue(QString::number(away));
  sick_->setLabel(texts::sickToday.in(l10n));
  // The error colour appears only when someone is sick; at zero no colour is passed.
  sick_->setValue(QString::number(sick), sick > 0 ? std::optional(theme.colors().error) : std::nullopt);
  legal_->setText(texts::leaveLegalNote.in(l10n));

  // The cards are made anew on each refresh, so they must hold no state of their own.
  clearLayout(cards_);
  if (requests.isEmpty()) {
    QLabel* none = makeLabel(texts::noLeaveRequests.in(l10n), TextRole::bodyMedium);
    none->setWordWrap(true);
    auto* card = new AppCard(none);
    card->setObjectName(QStringLiteral("noLeaveRequests"));
    cards_->addWidget(card);
    // The card with the message stands in for the list.
    return;
  }
  for (const LeaveRequest& request : requests) {
    auto* body = new QWidget;
    auto* line = new QHBoxLayout(body);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    const AppPill::Colours colours = AppPill::coloursOf(statusTone(request.status), theme);
    auto* square = new QWidget;
    square->setObjectName(QStringLiteral("leaveKindSquare"));
    square->setAttribute(Qt::WA_StyledBackground);
    square->setFixedSize(36, 36);
    // The selector names the square, which keeps the background off the icon inside it. The
    // margins of 8 on each side leave 36 - 16 = 20, the size of the icon.
    square->setStyleSheet(
        QStringLiteral("#leaveKindSquare { background: %1; border-radius: 8px; }").arg(colours.background.name()));
    auto* squareLine = new QHBoxLayout(square);
    squareLine->setContentsMargins(8, 8, 8, 8);
    auto* icon = new IconView(kindIcon(request.kind), 20);
    icon->setColor(colours.foreground);
    squareLine->addWidget(icon);
    line->addWidget(square);
    // This layout has the same name as the alias for the payroll texts, which the tooltip below
    // spells out in full.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(makeLabel(request.employeeName, TextRole::titleSmall));
    QLabel* detail = makeLabel(leaveKindLabel(l10n, request.kind) + QStringLiteral(" · ") + period(request, l10n),
                               TextRole::bodySmall);
    detail->setWordWrap(true);
    setTone(detail, QStringLiteral("muted"));
    texts->addWidget(detail);
    line->addLayout(texts, 1);
    line->addWidget(new AppPill(leaveStatusLabel(l10n, request.status), statusTone(request.status)));
    auto* print = new QToolButton;
    print->setObjectName(QStringLiteral("leavePrint"));
    print->setAutoRaise(true);
    print->setToolTip(payroll_texts::printRequestAndDecision.in(l10n));
    print->setIcon(kPrint.toIcon(18, [](const AppTheme& look) { return look.colors().onSurface; }));
    // The request and the employees are captured as copies, because the loop's reference and the
    // local list are gone by the time of a click.
    connect(print, &QToolButton::clicked, this, [this, request, employees] {
      printLeave(this, watcher_.container(), request, employeeById(employees, request.employeeId));
    });
    line->addWidget(print);
    auto* card = new AppCard(body, {12, 10, 12, 10});
    card->setObjectName(QStringLiteral("leave:") + request.id);
    // A tap opens the decision sheet whatever the status, so an earlier decision can be changed or
    // the request deleted.
    card->setOnTap([this, request] { showLeaveDecisionDialog(this, watcher_.container(), request); });
    cards_->addWidget(card);
  }
}

// Resolves to the saved request, or to nothing when no company is selected, no employee is active
// or the sheet is dismissed. `container` is held by reference and must outlive the sheet.
Future<std::optional<LeaveRequest>> showLeaveRequestDialog(QWidget* context, ProviderContainer& container,
                                                           std::optional<Employee> employee) {
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId) co_return std::nullopt;
  const QList<Employee> active = activeByName(valueOr(container.read(employeesStreamProvider)));
  if (active.isEmpty()) co_return std::nullopt;
  // An employee who is not in the active list, or none given, leaves the first entry selected.
  int preselected = 0;
  if (employee) {
    for (int i = 0; i < active.size(); ++i)
      if (active[i].id == employee->id) preselected = i;
  }
  const QList<LeaveRequest> requests = valueOr(container.read(leavesStreamProvider));
  QPointer<QWidget> asker(context);
  // Held by the coroutine until it returns, so the controller is listened to for as long as the
  // sheet may save and read its error.
  Subscription keep = container.listen(payrollControllerProvider, {});
  Future<std::optional<std::pair<LeaveRequest, bool>>> sheet = showFormSheet<std::pair<LeaveRequest, bool>>(
      context, container,
      [&container, id = *companyId, active, preselected, requests](CloseForm<std::pair<LeaveRequest, bool>> close) {
        return new LeaveRequestForm(container, id, active, preselected, requests, std::move(close));
      },
      560);
  const std::optional<std::pair<LeaveRequest, bool>> saved = co_await sheet;
  if (!saved) co_return std::nullopt;
  // The request is already saved here. If the asking widget has gone, only the printing is dropped
  // and the caller still gets the request; the print is not waited for either.
  if (saved->second && asker)
    printLeave(asker, container, saved->first, employeeById(active, saved->first.employeeId));
  co_return saved->first;
}

// The request is taken by value, since the card it came from may be rebuilt while the sheet is
// open.
Future<void> showLeaveDecisionDialog(QWidget* context, ProviderContainer& container, LeaveRequest request) {
  // Searches all employees and not just the active ones, so leave of someone no longer active
  // prints with the full record.
  const std::optional<Employee> employee =
      employeeById(valueOr(container.read(employeesStreamProvider)), request.employeeId);
  QPointer<QWidget> asker(context);
  Subscription keep = container.listen(payrollControllerProvider, {});
  Future<std::optional<DecisionOutcome>> sheet = showFormSheet<DecisionOutcome>(
      context, container,
      [&container, request](CloseForm<DecisionOutcome> close) {
        return new LeaveDecisionForm(container, request, std::move(close));
      },
      560);
  const std::optional<DecisionOutcome> outcome = co_await sheet;
  // Prints only after a save that asked for it; a dismissed sheet, a plain save and a delete all
  // stop here.
  if (outcome && outcome->toPrint && asker) printLeave(asker, container, *outcome->toPrint, employee);
}

// Turns the request into a document and waits until its print is over. Without a selected company
// there is nothing to draw it up for, and it returns without a message.
Future<void> printLeave(QWidget* context, ProviderContainer& container, LeaveRequest request,
                        std::optional<Employee> employee) {
  const std::optional<Company> company = container.read(selectedCompanyProvider);
  if (!company) co_return;
  // When the employee is not found, the record is made from the id, company and name kept in the
  // request. Its other fields hold their defaults, and the document is still produced.
  const Employee record = employee.value_or(Employee{
      .id = request.employeeId, .companyId = request.companyId, .name = request.employeeName});
  Future<void> printed = printHrDocument(context, container, leaveFileName(request.employeeName),
                                         leaveDocument(*company, record, request));
  co_await printed;
}

}  // namespace vt
