/*
 * Lists the cashiers of a company in one dialog and adds or edits a single cashier in a second one
 * opened on top. The list is drawn from watched providers: a change there calls refresh(), which
 * rebuilds the rows when something they show has changed. Neither the switch nor the editor
 * touches the rows after a successful write; both write through the repository, and the new state
 * comes back through the watched provider. The writes are coroutines that may outlive their
 * dialog, so each checks that the dialog still exists before using its members again.
 */
#include "features/pos/presentation/cashiers_dialog.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "features/payroll/data/payroll_repositories.h"
#include "features/pos/data/pos_pin_check.h"
#include "features/pos/data/pos_repository.h"
#include "features/pos/pos_dialogs.h"
#include "features/pos/presentation/pos_texts.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/id.h"
#include "ui/app_switch.h"
#include "ui/clear_layout.h"
#include "ui/error_view.h"
#include "ui/icon_view.h"
#include "ui/labelled_field.h"
#include "ui/modal_dialog.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = pos_texts;
namespace {

// The check made on saving. The field's own validator also lets shorter input through, since a PIN
// passes through one, two and three digits while it is typed.
const QRegularExpression kFourDigits(QStringLiteral("^[0-9]{4}$"));

// Starts hidden and without a parent; the layout it is added to gives it one. Callers set the text
// first and then show it.
QLabel* errorLine(const QString& name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  setTextStyle(label, TextRole::bodySmall);
  setTone(label, QStringLiteral("error"));
  label->hide();
  return label;
}

// A cashier's row: tapping it (outside the switch) edits the cashier.
class CashierTile : public QWidget {
 public:
  explicit CashierTile(std::function<void()> onTap) : onTap_(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

 protected:
  // Labels and the avatar leave mouse events unhandled, so a release on them passes up to the
  // tile. The switch and the edit button take their own clicks.
  void mouseReleaseEvent(QMouseEvent*) override { onTap_(); }

 private:
  std::function<void()> onTap_;
};

}  // namespace

// Runs of spaces count as one break and outer spaces are dropped: "till  one extra" gives "TO",
// "till" gives "T".
QString initialsOf(const QString& name) {
  const QStringList words = name.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  if (words.isEmpty()) return QStringLiteral("?");
  QString initials;
  // The smaller of 2 and the word count keeps the index in range for a single word.
  for (qsizetype i = 0; i < qMin<qsizetype>(2, words.size()); ++i) initials += words[i].left(1).toUpper();
  return initials;
}

// The initials are worked out once, here. A renamed cashier gets a new avatar when refresh()
// rebuilds the rows.
CashierAvatar::CashierAvatar(const QString& name, int size, QWidget* parent)
    : QWidget(parent), initials_(initialsOf(name)) {
  setObjectName(QStringLiteral("cashierAvatar"));
  setFixedSize(size, size);
}

void CashierAvatar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ring = QColor::fromRgba(0xFFF2C230);
  painter.setPen(QPen(ring, 2));
  painter.setBrush(QColor::fromRgba(0xFF24272B));
  // A pen 2 wide is centred on the outline, half of it outside. Pulling the ellipse in by 1 on
  // each side keeps the whole ring within the widget.
  painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  QFont font = this->font();
  font.setBold(true);
  // Two fifths of the height, but at least 10 pixels: a size of 40 gives 16, while 20 would give 8
  // and is raised to 10.
  font.setPixelSize(qMax(10, height() * 2 / 5));
  painter.setFont(font);
  painter.setPen(ring);
  painter.drawText(rect(), Qt::AlignCenter, initials_);
}

// The watcher's callback leads to refresh(), which uses the list layout, so the layout is built
// before the call at the end. That first call both fills the list and starts the watching.
CashiersDialog::CashiersDialog(QWidget* parent, ProviderContainer& container, Company company)
    : QDialog(parent), watcher_(container, [this] { refresh(); }), company_(std::move(company)) {
  setObjectName(QStringLiteral("cashiersDialog"));
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  setWindowTitle(texts::cashiers.in(*l10n));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(12);
  auto* heading = new QHBoxLayout;
  heading->setSpacing(10);
  heading->addWidget(new IconView(AppIcon{0xea67}, 24));
  auto* title = new QLabel(texts::cashiers.in(*l10n));
  setTextStyle(title, TextRole::titleLarge);
  heading->addWidget(title, 1);
  column->addLayout(heading);
  // The list is 440 wide; on a compact window the dialog takes the window's
  // width and the list what it leaves.
  setMinimumWidth(440 + 48);
  auto* content = new QWidget;
  list_ = new QVBoxLayout(content);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(4);
  column->addWidget(content);
  error_ = errorLine(QStringLiteral("cashiersError"));
  error_->setWordWrap(true);
  column->addWidget(error_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* close = new QPushButton(texts::close.in(*l10n));
  close->setObjectName(QStringLiteral("cashiersClose"));
  close->setProperty("variant", "text");
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(close);
  auto* add = new QPushButton(texts::addCashier.in(*l10n));
  add->setObjectName(QStringLiteral("cashiersAdd"));
  add->setProperty("variant", "filled");
  add->setIcon(AppIcon{0xe7fe}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onPrimary; }));
  // No cashier is passed, which puts the editor in adding mode. Its result code is not used: an
  // added cashier appears through the watched list.
  connect(add, &QPushButton::clicked, this, [this] {
    auto* editor = new CashierEditor(this, watcher_.container(), company_, std::nullopt);
    showModal<int>(editor, [](QDialog&, int code) { return code; });
  });
  buttons->addWidget(add);
  column->addLayout(buttons);
  refresh();
}

// Redraws the list from the providers' present state. The watches come before the early return, so
// a call that finds nothing new has still watched all three providers.
void CashiersDialog::refresh() {
  const std::shared_ptr<const AppL10n> l10nPtr = watcher_.watch(appL10nProvider);
  const AppL10n& l10n = *l10nPtr;
  // Kept loaded for the editor, which offers the employees it holds.
  watcher_.watch(employeesStreamProvider);
  const AsyncValue<QList<PosCashier>>& cashiers = watcher_.watch(posCashiersProvider);
  // A fingerprint of what the rows show: language, loading and error state, then a line such as
  // "c1|Till one|1|e7" for each cashier. Anything new that a row displays must be added here, or a
  // change to it alone will not redraw the list.
  QString key = l10n.localeName() + QString::number(cashiers.isLoading()) + QString::number(cashiers.hasError());
  if (cashiers.hasValue())
    for (const PosCashier& cashier : *cashiers.valueOrNull())
      key += cashier.id + u'|' + cashier.name + u'|' + QString::number(cashier.isActive) + u'|' +
             cashier.employeeId.value_or(QString()) + u'\n';
  // An unchanged fingerprint leaves the existing widgets in place instead of rebuilding them.
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(list_);
  // The error replaces the list when there is no value to show. If a value is held alongside the
  // error, its rows stay visible.
  if (cashiers.hasError() && !cashiers.hasValue()) {
    auto* failed = new ErrorView(watcher_.container(), cashiers.error());
    failed->setRetry([this] { watcher_.container().invalidate(posCashiersProvider); });
    list_->addWidget(failed);
    return;
  }
  if (!cashiers.hasValue()) {
    auto* waiting = new QLabel(QStringLiteral("…"));
    setTone(waiting, QStringLiteral("muted"));
    list_->addWidget(waiting);
    return;
  }
  if (cashiers.valueOrNull()->isEmpty()) {
    auto* empty = new QLabel(texts::noCashiers.in(l10n));
    empty->setObjectName(QStringLiteral("cashiersEmpty"));
    empty->setWordWrap(true);
    setTextStyle(empty, TextRole::bodyMedium);
    list_->addWidget(empty);
    return;
  }
  for (const PosCashier& cashier : *cashiers.valueOrNull()) {
    // The cashier is captured by value, because the loop variable refers into the provider's list
    // and the tap comes long after this loop has ended.
    auto* tile = new CashierTile([this, cashier] {
      auto* editor = new CashierEditor(this, watcher_.container(), company_, cashier);
      showModal<int>(editor, [](QDialog&, int code) { return code; });
    });
    tile->setObjectName(QStringLiteral("cashierTile"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(4, 6, 4, 6);
    row->setSpacing(12);
    auto* avatar = new CashierAvatar(cashier.name, 40);
    // The effect is applied to the avatar alone, so the switch and the edit button of an inactive
    // cashier keep their full strength.
    if (!cashier.isActive) {
      auto* dim = new QGraphicsOpacityEffect(avatar);
      dim->setOpacity(0.45);
      avatar->setGraphicsEffect(dim);
    }
    row->addWidget(avatar);
    auto* words = new QVBoxLayout;
    words->setSpacing(0);
    auto* name = new QLabel(cashier.name);
    name->setObjectName(QStringLiteral("cashierName"));
    setTextStyle(name, TextRole::titleSmall);
    if (!cashier.isActive) setTone(name, QStringLiteral("muted"));
    words->addWidget(name);
    // Inactive wins over the rest: a switched-off cashier linked to an employee reads "Inactive",
    // not "From payroll". The PIN text is left for active cashiers without a link.
    const InlineText& state = !cashier.isActive   ? texts::inactive
                              : cashier.employeeId ? texts::fromPayroll
                                                   : texts::withPin;
    auto* status = new QLabel(state.in(l10n));
    status->setObjectName(QStringLiteral("cashierStatus"));
    setTextStyle(status, TextRole::bodySmall);
    words->addWidget(status);
    row->addLayout(words, 1);
    auto* active = new AppSwitch(cashier.isActive, [this, cashier](bool value) { setActive(cashier, value); });
    active->setObjectName(QStringLiteral("cashierActive"));
    row->addWidget(active);
    auto* edit = new QToolButton;
    edit->setObjectName(QStringLiteral("cashierEdit"));
    edit->setIcon(AppIcon{0xe3c9}.toIcon(20, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }));
    connect(edit, &QToolButton::clicked, this, [this, cashier] {
      auto* editor = new CashierEditor(this, watcher_.container(), company_, cashier);
      showModal<int>(editor, [](QDialog&, int code) { return code; });
    });
    row->addWidget(edit);
    list_->addWidget(tile);
  }
}

// The cashier is taken by value so that the coroutine keeps its own copy while it waits. The
// repository pointer is held for the same reason.
Future<void> CashiersDialog::setActive(PosCashier cashier, bool active) {
  QPointer<CashiersDialog> self(this);
  const std::shared_ptr<EntityRepository<PosCashier>> repository =
      watcher_.container().read(posCashiersRepositoryProvider);
  error_->hide();
  std::optional<QString> failure;
  try {
    Future<void> saving = repository->upsert(cashier.copyWith(active));
    co_await saving;
  } catch (...) {
    // The exception is turned into text here because std::current_exception() has it only while
    // the handler runs.
    failure = errorMessage(std::current_exception());
  }
  // `self` is tested before any member is used, as the dialog may have been closed during the
  // wait. Success also ends here.
  if (!self || !failure) co_return;
  error_->setText(*failure);
  error_->show();
  // The stored data has not changed, so its fingerprint would match and refresh() would return
  // early. An empty key matches no fingerprint, since each holds at least the two state digits.
  shownKey_.clear();  // the switch goes back to the stored state
  refresh();
}

// `employeeId_` is read from the member `cashier_`, not from the parameter, which has been moved
// from by then. This relies on `cashier_` being declared before `employeeId_` in the class.
CashierEditor::CashierEditor(QWidget* parent, ProviderContainer& container, Company company,
                             std::optional<PosCashier> cashier)
    : QDialog(parent),
      container_(container),
      l10n_(container.read(appL10nProvider)),
      company_(std::move(company)),
      cashier_(std::move(cashier)),
      employeeId_(cashier_ ? cashier_->employeeId : std::nullopt) {
  setObjectName(QStringLiteral("cashierEditor"));
  const AppL10n& l10n = *l10n_;
  const QString titleText = cashier_ ? cashier_->name : texts::addCashier.in(l10n);
  setWindowTitle(titleText);
  setMinimumWidth(380);
  // Read once and not watched: the choice of employees stays fixed while the editor is open. If
  // the employees have not loaded, none are offered and the hint takes the place of the box.
  const AsyncValue<QList<Employee>>& employees = container.read(employeesStreamProvider);
  if (employees.hasValue())
    for (const Employee& employee : *employees.valueOrNull())
      if (employee.isActive) offered_.append(employee);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(12);
  auto* title = new QLabel(titleText);
  setTextStyle(title, TextRole::titleLarge);
  column->addWidget(title);

  name_ = new QLineEdit(cashier_ ? cashier_->name : QString());
  name_->setObjectName(QStringLiteral("cashierNameField"));
  name_->addAction(AppIcon{0xe7fd}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }),
                   QLineEdit::LeadingPosition);
  if (!offered_.isEmpty()) {
    employee_ = new QComboBox;
    employee_->setObjectName(QStringLiteral("cashierEmployee"));
    // Index 0 carries no id and stands for a typed name; linkEmployee() relies on it being first.
    employee_->addItem(texts::typeName.in(l10n));
    // Employees start at index 1, so 0 still standing after the loop means that the linked
    // employee was not among them.
    int current = 0;
    for (const Employee& employee : offered_) {
      employee_->addItem(employee.name, employee.id);
      if (employeeId_ && employee.id == *employeeId_) current = employee_->count() - 1;
    }
    // A linked employee no longer offered keeps the link until another entry is chosen.
    if (employeeId_ && current == 0) {
      // The extra entry shows the cashier's stored name. With two employees offered at 1 and 2, it
      // lands at 3 and is selected.
      employee_->addItem(name_->text(), *employeeId_);
      current = employee_->count() - 1;
    }
    employee_->setCurrentIndex(current);
    // `activated` is sent for the user's choice and not for setCurrentIndex(), so the preselection
    // above does not overwrite the name field.
    connect(employee_, &QComboBox::activated, this, [this](int index) { linkEmployee(index); });
    auto* caption = new QLabel(texts::pickEmployee.in(l10n));
    column->addWidget(labelledField(caption, employee_));
  } else {
    auto* hint = new QLabel(texts::noEmployees.in(l10n));
    hint->setObjectName(QStringLiteral("cashierNoEmployees"));
    hint->setWordWrap(true);
    setTextStyle(hint, TextRole::bodySmall);
    column->addWidget(hint);
  }
  // While a link is set the name comes from the chosen entry and cannot be typed over.
  name_->setReadOnly(employeeId_.has_value());
  nameError_ = errorLine(QStringLiteral("cashierNameError"));
  column->addWidget(labelledField(new QLabel(texts::name.in(l10n)), name_, nameError_));

  pin_ = new QLineEdit;
  pin_->setObjectName(QStringLiteral("cashierPin"));
  pin_->setEchoMode(QLineEdit::Password);
  pin_->setInputMethodHints(Qt::ImhDigitsOnly);
  pin_->setMaxLength(4);
  pin_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), pin_));
  pin_->addAction(AppIcon{0xe8d0}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }),
                  QLineEdit::LeadingPosition);
  pin_->setPlaceholderText(texts::pinHint.in(l10n));
  pinError_ = errorLine(QStringLiteral("cashierPinError"));
  auto* pinBox = new QWidget;
  auto* pinColumn = new QVBoxLayout(pinBox);
  pinColumn->setContentsMargins(0, 0, 0, 0);
  pinColumn->setSpacing(4);
  pinColumn->addWidget(labelledField(new QLabel((cashier_ ? texts::newPin : texts::pin).in(l10n)), pin_, pinError_));
  auto* hint = new QLabel(texts::pinHint.in(l10n));
  setTextStyle(hint, TextRole::bodySmall);
  pinColumn->addWidget(hint);
  column->addWidget(pinBox);

  error_ = errorLine(QStringLiteral("cashierError"));
  error_->setWordWrap(true);
  column->addWidget(error_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* dismiss = new QPushButton(texts::cancel.in(l10n));
  dismiss->setObjectName(QStringLiteral("cashierCancel"));
  dismiss->setProperty("variant", "text");
  connect(dismiss, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(dismiss);
  save_ = new QPushButton(texts::save.in(l10n));
  save_->setObjectName(QStringLiteral("cashierSave"));
  save_->setProperty("variant", "filled");
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  buttons->addWidget(save_);
  column->addLayout(buttons);
  if (offered_.isEmpty()) name_->setFocus();
}

// Going back to entry 0 drops the link but leaves the last name in the field, now open for
// editing.
void CashierEditor::linkEmployee(int index) {
  if (index <= 0) {
    employeeId_.reset();
  } else {
    employeeId_ = employee_->itemData(index).toString();
    name_->setText(employee_->itemText(index));
  }
  name_->setReadOnly(employeeId_.has_value());
}

// Checks the fields, writes the row and then the PIN, and closes the editor when both have
// succeeded. A second call during the wait returns at once through `busy_`.
Future<void> CashierEditor::save() {
  if (busy_) co_return;
  const AppL10n& l10n = *l10n_;
  const QString name = name_->text().trimmed();
  const QString pin = pin_->text();
  const bool nameOk = !name.isEmpty();
  // An empty PIN passes when editing and fails for a new cashier; "123" fails in both cases,
  // "1234" passes in both.
  const bool pinOk = (cashier_ && pin.isEmpty()) || kFourDigits.match(pin).hasMatch();
  nameError_->setText(texts::name.in(l10n));
  nameError_->setVisible(!nameOk);
  name_->setProperty("error", !nameOk);
  pinError_->setText(texts::pinError.in(l10n));
  pinError_->setVisible(!pinOk);
  pin_->setProperty("error", !pinOk);
  // Qt does not re-evaluate style sheet rules when a dynamic property changes. Taking the style
  // off and putting it on again makes the "error" property show.
  for (QWidget* field : {static_cast<QWidget*>(name_), static_cast<QWidget*>(pin_)}) {
    field->style()->unpolish(field);
    field->style()->polish(field);
  }
  if (!nameOk || !pinOk) co_return;

  // The row carries the PIN digest it was listed with (none on the hosted
  // backend); a new PIN goes to the PIN store alone.
  PosCashier saved = cashier_.value_or(PosCashier{.id = newId(), .isActive = true});
  // An edited cashier keeps its id and active state from the copy above; a new one starts active
  // under a fresh id. The company, name and link are set in both cases.
  saved.companyId = company_.id;
  saved.name = name;
  saved.employeeId = employeeId_;
  const std::shared_ptr<EntityRepository<PosCashier>> repository = container_.read(posCashiersRepositoryProvider);
  const std::shared_ptr<PosPinStore> pins = container_.read(posPinStoreProvider);
  // Set before the first wait, so that a second click cannot start another write.
  busy_ = true;
  save_->setEnabled(false);
  error_->hide();
  QPointer<CashierEditor> self(this);
  std::optional<QString> failure;
  try {
    Future<void> writing = repository->upsert(saved);
    co_await writing;
    // The PIN follows the row: if writing the row throws, the PIN is not sent. An empty field
    // skips the PIN store.
    if (!pin.isEmpty()) {
      Future<void> storing = pins->setPin(saved, pin);
      co_await storing;
    }
  } catch (...) {
    failure = errorMessage(std::current_exception());
  }
  if (!self) co_return;
  // Released after failure as well, so that the user can correct the input and save again.
  busy_ = false;
  save_->setEnabled(true);
  if (failure) {
    error_->setText(*failure);
    error_->show();
    co_return;
  }
  accept();
}

// The wait lasts as long as the dialog is open; its result code is dropped, because changes have
// been saved from within.
Future<void> showCashiersDialog(QWidget* context, ProviderContainer& container, Company company) {
  auto* dialog = new CashiersDialog(context, container, std::move(company));
  Future<int> closed = showModal<int>(dialog, [](QDialog&, int code) { return code; });
  co_await closed;
}

}  // namespace vt
