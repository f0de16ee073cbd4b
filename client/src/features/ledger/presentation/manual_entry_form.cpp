/*
 * Builds the sheet for a manual journal entry and takes it from typed text to a posted entry. The
 * fields themselves hold the input: draft() reads them afresh whenever totals, checks or an entry
 * are needed, so no second copy can fall behind. A change in a row's text or in a watched provider
 * leads to refresh(), which redoes texts, totals and the state of Save. save() marks rows without
 * an account or builds the entry, waits for the ledger controller, and then closes the sheet or
 * explains the failure; saving_ blocks a second post meanwhile.
 */
#include "features/ledger/presentation/manual_entry_form.h"

#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QStyle>
#include <QVBoxLayout>

#include "features/ledger/data/journal_repository.h"
#include "features/ledger/ledger_texts.h"
#include "features/ledger/presentation/ledger_controller.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"
#include "ui/app_icon.h"
#include "ui/text_label.h"

namespace vt {

namespace {

constexpr AppIcon kAdd{0xe145};
constexpr int kAmountWidth = 130;

// Style sheet rules that depend on a property are evaluated when a widget is polished, so the
// field is unpolished and polished again after a change. Returning early on an unchanged value
// spares that work while typing, since the form's refresh() comes here again and again.
void markError(QWidget* field, bool error) {
  const QString value = error ? QStringLiteral("true") : QStringLiteral("false");
  if (field->property("error").toString() == value) return;
  field->setProperty("error", value);
  field->style()->unpolish(field);
  field->style()->polish(field);
}

// An account field that offers the chart's posting accounts matching what is
// typed, each as code and name.
void offerAccounts(QLineEdit* field) {
  auto* suggestions = new QStringListModel(field);
  auto* completer = new QCompleter(suggestions, field);
  // accountSuggestions() has already chosen the matches, so the completer must not filter them
  // again: its default keeps items that begin with the typed text, and these begin with the code.
  completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer->setMaxVisibleItems(8);
  field->setCompleter(completer);
  // textEdited fires for typing but not when a chosen suggestion is set as text, so picking one
  // does not open the list again. The choice still reaches refresh() through textChanged,
  // connected in addRow().
  QObject::connect(field, &QLineEdit::textEdited, field, [field, suggestions, completer](const QString& text) {
    QStringList items;
    for (const Account& account : accountSuggestions(text.trimmed())) items << account.code + u' ' + account.name;
    suggestions->setStringList(items);
    if (field->hasFocus() && !items.isEmpty()) completer->complete();
  });
}

}  // namespace

ManualEntryForm::ManualEntryForm(ProviderContainer& container, QString companyId, CloseForm<bool> close,
                                 QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), companyId_(std::move(companyId)),
      close_(std::move(close)) {
  setObjectName(QStringLiteral("manualEntryForm"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 8, 24, 24);
  column->setSpacing(12);

  title_ = makeLabel(QString(), TextRole::headlineSmall, this);
  column->addWidget(title_);

  auto* head = new QGridLayout;
  head->setHorizontalSpacing(12);
  head->setVerticalSpacing(4);
  descriptionCaption_ = makeLabel(QString(), TextRole::labelMedium, this);
  dateCaption_ = makeLabel(QString(), TextRole::labelMedium, this);
  description_ = new QLineEdit(this);
  description_->setObjectName(QStringLiteral("entryDescription"));
  date_ = new QDateEdit(QDate::currentDate(), this);
  date_->setObjectName(QStringLiteral("entryDate"));
  date_->setCalendarPopup(true);
  date_->setDateRange(QDate(2015, 1, 1), QDate(2100, 1, 1));
  date_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  date_->setFixedWidth(160);
  head->addWidget(descriptionCaption_, 0, 0);
  head->addWidget(dateCaption_, 0, 1);
  head->addWidget(description_, 1, 0);
  head->addWidget(date_, 1, 1);
  head->setColumnStretch(0, 1);
  column->addLayout(head);

  rowsGrid_ = new QGridLayout;
  rowsGrid_->setHorizontalSpacing(8);
  rowsGrid_->setVerticalSpacing(8);
  rowsGrid_->setColumnStretch(0, 1);
  accountCaption_ = makeLabel(QString(), TextRole::labelMedium, this);
  debitCaption_ = makeLabel(QString(), TextRole::labelMedium, this);
  creditCaption_ = makeLabel(QString(), TextRole::labelMedium, this);
  rowsGrid_->addWidget(accountCaption_, 0, 0);
  rowsGrid_->addWidget(debitCaption_, 0, 1);
  rowsGrid_->addWidget(creditCaption_, 0, 2);
  column->addLayout(rowsGrid_);
  // An entry starts with two rows. Neither call refreshes: the totals and buttons that refresh()
  // writes to are made further down, so it has to wait for the end of the constructor.
  addRow();
  addRow();

  addLine_ = new QPushButton(this);
  addLine_->setObjectName(QStringLiteral("entryAddLine"));
  addLine_->setProperty("variant", "text");
  addLine_->setIcon(kAdd.toIcon(18, [](const AppTheme& theme) { return theme.colors().primary; }));
  connect(addLine_, &QPushButton::clicked, this, [this] {
    addRow();
    refresh();
  });
  column->addWidget(addLine_, 0, Qt::AlignLeft);

  totals_ = new QLabel(this);
  totals_->setObjectName(QStringLiteral("entryTotals"));
  totals_->setFont(monoFont(13.5));
  column->addWidget(totals_, 0, Qt::AlignRight);

  warning_ = makeLabel(QString(), TextRole::bodyMedium, this);
  warning_->setObjectName(QStringLiteral("entryUnbalanced"));
  setTone(warning_, QStringLiteral("error"));
  column->addWidget(warning_, 0, Qt::AlignRight);

  failure_ = makeLabel(QString(), TextRole::bodyMedium, this);
  failure_->setObjectName(QStringLiteral("entryFailure"));
  failure_->setWordWrap(true);
  setTone(failure_, QStringLiteral("error"));
  failure_->hide();
  column->addWidget(failure_);

  save_ = new QPushButton(this);
  save_->setObjectName(QStringLiteral("entrySave"));
  save_->setProperty("variant", "filled");
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  column->addWidget(save_, 0, Qt::AlignRight);

  connect(description_, &QLineEdit::textEdited, this, [this] { failure_->hide(); });
  refresh();
}

void ManualEntryForm::addRow() {
  // Grid row 0 holds the captions, so the first entry row goes to grid row 1 while its object
  // names end in 0; the third goes to 3 and ends in 2.
  const int at = static_cast<int>(rows_.size()) + 1;
  const QString suffix = QString::number(at - 1);
  RowFields row{new QLineEdit(this), new QLineEdit(this), new QLineEdit(this)};
  row.account->setObjectName(QStringLiteral("entryAccount") + suffix);
  row.debit->setObjectName(QStringLiteral("entryDebit") + suffix);
  row.credit->setObjectName(QStringLiteral("entryCredit") + suffix);
  offerAccounts(row.account);
  for (QLineEdit* amount : {row.debit, row.credit}) {
    amount->setFixedWidth(kAmountWidth);
    amount->setAlignment(Qt::AlignRight);
    amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  }
  for (QLineEdit* field : {row.account, row.debit, row.credit}) {
    connect(field, &QLineEdit::textChanged, this, [this] {
      failure_->hide();
      refresh();
    });
  }
  rowsGrid_->addWidget(row.account, at, 0);
  rowsGrid_->addWidget(row.debit, at, 1);
  rowsGrid_->addWidget(row.credit, at, 2);
  rows_.append(row);
}

ManualEntryDraft ManualEntryForm::draft() const {
  ManualEntryDraft draft{.description = description_->text(), .date = date_->date(), .rows = {}};
  // Blank rows are passed on too, and in order: the indexes from rowsWithoutAccount() are used on
  // rows_, so leaving a row out here would mark the wrong field.
  for (const RowFields& row : rows_) draft.rows.append({row.account->text(), row.debit->text(), row.credit->text()});
  return draft;
}

void ManualEntryForm::refresh() {
  // Watching instead of reading makes a change of language run this again, which is why the texts
  // are set here and not in the constructor.
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  // Kept alive while the form is open, so the outcome of a post is there to
  // read when it ends.
  watcher_.watch(ledgerControllerProvider);

  title_->setText(ledger_texts::manualEntry.in(l10n));
  descriptionCaption_->setText(ledger_texts::description.in(l10n));
  dateCaption_->setText(ledger_texts::date.in(l10n));
  accountCaption_->setText(ledger_texts::account.in(l10n));
  debitCaption_->setText(ledger_texts::debit.in(l10n));
  creditCaption_->setText(ledger_texts::credit.in(l10n));
  addLine_->setText(ledger_texts::addLine.in(l10n));
  save_->setText(ledger_texts::save.in(l10n));

  const ManualEntryDraft typed = draft();
  totals_->setText(ledger_texts::debit.in(l10n) + u' ' + formatMoney(typed.debitTotal()) + QStringLiteral(" · ") +
                   ledger_texts::credit.in(l10n) + u' ' + formatMoney(typed.creditTotal()));
  warning_->setText(ledger_texts::unbalanced.in(l10n));
  warning_->setVisible(!typed.isBalanced());
  save_->setEnabled(typed.canSave() && !saving_);

  const QList<int> missing = typed.rowsWithoutAccount();
  for (int i = 0; i < rows_.size(); ++i) {
    // Marked only once a save has pointed at it, not while the row is typed.
    if (!missing.contains(i)) markError(rows_[i].account, false);
  }
}

void ManualEntryForm::showFailure(const QString& text) {
  failure_->setText(text);
  failure_->show();
}

Future<void> ManualEntryForm::save() {
  const ManualEntryDraft typed = draft();
  // save() is public and can be called without the button, so it repeats the conditions that
  // enable it. saving_ stays true over the wait below and turns a second call away.
  if (saving_ || !typed.canSave()) co_return;
  ProviderContainer& container = watcher_.container();
  const AppL10n& l10n = *container.read(appL10nProvider);

  const QList<int> missing = typed.rowsWithoutAccount();
  if (!missing.isEmpty()) {
    // With rows 1 and 2 lacking an account, both are marked and row 1 takes the focus; refresh()
    // lifts a mark once that row is no longer missing its account.
    for (int i : missing) markError(rows_[i].account, true);
    rows_[missing.first()].account->setFocus();
    showFailure(ledger_texts::lineWithoutAccount.in(l10n));
    co_return;
  }

  const AsyncValue<QList<JournalEntry>>& journal = container.read(journalStreamProvider);
  const int count = journal.valueOrNull() ? static_cast<int>(journal.valueOrNull()->size()) : 0;
  // The entry is built before the wait, so typing during the post does not change what is written.
  // A journal of 12 entries gives 13 as the last argument.
  const JournalEntry entry = typed.toEntry(newId(), companyId_, count + 1);

  // Set before refresh(), which reads it to disable Save for the time of the post.
  saving_ = true;
  failure_->hide();
  refresh();
  Future<bool> posting = container.notifier(ledgerControllerProvider).post(entry);
  const bool posted = co_await posting;
  saving_ = false;
  // Closing ends the form's work, so no member is touched after it.
  if (posted) {
    close_(true);
    co_return;
  }
  refresh();
  const AsyncValue<void>& state = container.read(ledgerControllerProvider);
  // Read again because the language may have changed during the wait.
  const AppL10n& now = *container.read(appL10nProvider);
  // A false result is either an error kept in the controller's state, which is quoted, or a
  // refusal without one, which is reported as an unbalanced entry.
  if (state.hasError()) {
    showFailure(ledger_texts::entryNotSaved.in(now) + QStringLiteral(": ") + errorMessage(state.error()));
  } else {
    showFailure(ledger_texts::entryNotSaved.in(now) + QStringLiteral(": ") + ledger_texts::unbalanced.in(now));
  }
}

}  // namespace vt
