/*
 * Turns the fields of one accounting operation into journal lines, previews them and posts them as
 * an entry. build() creates only the widgets the operation needs and leaves the other pointers
 * null, which later code tests. An edit or a provider change runs refresh(), which stores the
 * journal, derives the lines with lines() and updates message, preview and button. post() derives
 * the lines the same way, writes the entry and, for a compensation with a known partner, settles
 * its documents. journal_, posting_ and unsettled_ carry the state between these steps.
 */
#include "features/ledger/presentation/operation_form.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>

#include "features/invoices/data/invoices_controller.h"
#include "features/ledger/data/journal_repository.h"
#include "features/ledger/domain/account_codes.h"
#include "features/ledger/domain/kosovo_chart.h"
#include "features/ledger/ledger_texts.h"
#include "features/ledger/presentation/ledger_controller.h"
#include "features/partners/data/partners_repository.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/error_view.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = ledger_texts::operations;
namespace {

constexpr int kFieldGap = 12;

QLabel* monoLabel(const QString& text, bool strong = false) {
  auto* label = new QLabel(text);
  const AppTheme& theme = AppTheme::current();
  label->setFont(strong ? MonoTextStyle::monoStrong(theme).font : MonoTextStyle::mono(theme).font);
  return label;
}

// The till and the bank, as the account drop-downs offer them.
QComboBox* moneyAccountChoice(const QString& chosen) {
  auto* box = new QComboBox;
  // An item shows code and name but carries the bare code as data, which is what lines() reads.
  // findData() gives -1 for a code not offered here, and the box would then start without a
  // choice, so the chosen code must be one of these two.
  for (const QString& code : {accounts::kCash, accounts::kBank}) box->addItem(code + u' ' + chartNameOf(code), code);
  box->setCurrentIndex(box->findData(chosen));
  return box;
}

QLineEdit* openingField(const char* name) {
  auto* field = new QLineEdit;
  field->setObjectName(QString::fromUtf8(name));
  field->setFixedWidth(120);
  field->setAlignment(Qt::AlignRight);
  field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  return field;
}

bool usesPartner(AccountingOperation operation) {
  return operation == AccountingOperation::compensation || operation == AccountingOperation::advanceIn ||
         operation == AccountingOperation::advanceOut;
}

}  // namespace

// Accounts that can carry an opening balance: assets, liabilities and equity, in the chart's
// order; other classes are left out. The list is built on the first call and lives until the
// program ends, so the returned reference stays valid.
const std::vector<Account>& balanceAccounts() {
  static const std::vector<Account> accounts = [] {
    std::vector<Account> kept;
    for (const Account& account : KosovoChart::postingAccounts()) {
      if (account.accountClass == AccountClass::asset || account.accountClass == AccountClass::liability ||
          account.accountClass == AccountClass::equity) {
        kept.push_back(account);
      }
    }
    return kept;
  }();
  return accounts;
}

// From January to March the previous year is offered: 31 March 2025 gives 2024, while 1 April 2025
// gives 2025.
int defaultCloseYear(const QDate& today) { return today.month() >= 4 ? today.year() : today.year() - 1; }

OperationForm::OperationForm(ProviderContainer& container, AccountingOperation operation, QString title,
                             QString companyId, std::function<void()> onPosted, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      operation_(operation),
      title_(std::move(title)),
      companyId_(std::move(companyId)),
      onPosted_(std::move(onPosted)) {
  setObjectName(QStringLiteral("operationForm"));
  // refresh() writes to post_, message_ and the preview without a null test, so build() has to run
  // first.
  build();
  refresh();
}

void OperationForm::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);
  // Takes the caption pointer by reference so that the member itself is set. The label stays empty
  // here: refresh() fills it in the current language and skips captions that were not made. The
  // layout gives both widgets their parent.
  const auto addField = [column](QLabel*& caption, QWidget* field) {
    caption = makeLabel(QString(), TextRole::labelMedium);
    setTone(caption, QStringLiteral("muted"));
    column->addWidget(caption);
    column->addSpacing(4);
    column->addWidget(field);
    column->addSpacing(kFieldGap);
  };
  const auto changed = [this] { refresh(); };

  heading_ = makeLabel(title_, TextRole::titleLarge);
  column->addWidget(heading_);
  column->addSpacing(16);

  const QDate today = QDate::currentDate();
  if (operation_ == AccountingOperation::yearClose) {
    year_ = new QComboBox;
    year_->setObjectName(QStringLiteral("operationYear"));
    // Seven years, newest first: 2025 down to 2019 when opened in 2025. defaultCloseYear() gives
    // this year or the one before, so findData() finds it. The signal is connected after the
    // choice is set, since a refresh() at this point would reach widgets not yet built.
    for (int year = today.year(); year >= today.year() - 6; --year) year_->addItem(QString::number(year), year);
    year_->setCurrentIndex(year_->findData(defaultCloseYear(today)));
    connect(year_, &QComboBox::currentIndexChanged, this, changed);
    addField(yearLabel_, year_);
  } else {
    // An opening starts on 1 January of the current year, so 14 May 2025 offers 01.01.2025; the
    // other operations with a date start on today.
    date_ = new QDateEdit(operation_ == AccountingOperation::opening ? QDate(today.year(), 1, 1) : today);
    date_->setObjectName(QStringLiteral("operationDate"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    date_->setDateRange(QDate(2015, 1, 1), QDate(2100, 1, 1));
    connect(date_, &QDateEdit::dateChanged, this, changed);
    addField(dateLabel_, date_);
  }

  // The fields follow the operation: a compensation has partner and amount, an advance also the
  // account paid through, a transfer two accounts and an amount, an opening the table of accounts.
  // lines() relies on the same conditions where it uses a pointer without testing it, so the two
  // must change together.
  if (usesPartner(operation_)) {
    partner_ = new QLineEdit;
    partner_->setObjectName(QStringLiteral("operationPartner"));
    partnerNames_ = new QStringListModel(this);
    auto* completer = new QCompleter(partnerNames_, partner_);
    // Finds the typed text anywhere in a name, ignoring case. This only helps the typing: lines()
    // needs the whole name to find a partner's id.
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    partner_->setCompleter(completer);
    connect(partner_, &QLineEdit::textChanged, this, changed);
    addField(partnerLabel_, partner_);
  }
  if (operation_ == AccountingOperation::transfer) {
    // The two defaults differ because equal accounts give no lines and show an error.
    from_ = moneyAccountChoice(accounts::kCash);
    from_->setObjectName(QStringLiteral("operationFrom"));
    to_ = moneyAccountChoice(accounts::kBank);
    to_->setObjectName(QStringLiteral("operationTo"));
    connect(from_, &QComboBox::currentIndexChanged, this, changed);
    connect(to_, &QComboBox::currentIndexChanged, this, changed);
    addField(fromLabel_, from_);
    addField(toLabel_, to_);
  }
  if (operation_ == AccountingOperation::advanceIn || operation_ == AccountingOperation::advanceOut) {
    paidThrough_ = moneyAccountChoice(accounts::kBank);
    paidThrough_->setObjectName(QStringLiteral("operationPaidThrough"));
    connect(paidThrough_, &QComboBox::currentIndexChanged, this, changed);
    addField(paidThroughLabel_, paidThrough_);
  }
  if (usesPartner(operation_) || operation_ == AccountingOperation::transfer) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    amount_ = new QLineEdit;
    amount_->setObjectName(QStringLiteral("operationAmount"));
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(amount_, &QLineEdit::textChanged, this, changed);
    line->addWidget(amount_, 1);
    line->addWidget(new QLabel(QStringLiteral("€")));
    addField(amountLabel_, row);
  }
  if (operation_ == AccountingOperation::opening) {
    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    int at = 0;
    for (const Account& account : balanceAccounts()) {
      QLineEdit* debit = openingField("openingDebit");
      QLineEdit* credit = openingField("openingCredit");
      // The fields of one side share an object name; this property tells them apart.
      debit->setProperty("account", account.code);
      credit->setProperty("account", account.code);
      connect(debit, &QLineEdit::textChanged, this, changed);
      connect(credit, &QLineEdit::textChanged, this, changed);
      grid->addWidget(monoLabel(account.code), at, 0);
      auto* name = new ElidedLabel(account.name);
      grid->addWidget(name, at, 1);
      grid->addWidget(debit, at, 2);
      grid->addWidget(credit, at, 3);
      openingFields_.append({account.code, {debit, credit}});
      ++at;
    }
    column->addWidget(rows);
    column->addSpacing(kFieldGap);
  }

  message_ = makeLabel(QString(), TextRole::bodyMedium);
  message_->setObjectName(QStringLiteral("operationMessage"));
  message_->setWordWrap(true);
  column->addWidget(message_);
  column->addSpacing(kFieldGap);

  journalFailed_ = new ErrorView(watcher_.container());
  journalFailed_->setObjectName(QStringLiteral("operationJournalFailed"));
  journalFailed_->setRetry([this] { watcher_.container().invalidate(journalStreamProvider); });
  column->addWidget(journalFailed_);

  auto* previewBody = new QWidget;
  previewRows_ = new QGridLayout(previewBody);
  previewRows_->setContentsMargins(0, 0, 0, 0);
  previewRows_->setHorizontalSpacing(12);
  previewRows_->setVerticalSpacing(6);
  previewRows_->setColumnStretch(1, 1);
  preview_ = new AppCard(previewBody);
  preview_->setObjectName(QStringLiteral("operationPreview"));
  column->addWidget(preview_);
  column->addSpacing(kFieldGap);

  failure_ = makeLabel(QString(), TextRole::bodyMedium);
  failure_->setObjectName(QStringLiteral("operationFailure"));
  failure_->setWordWrap(true);
  setTone(failure_, QStringLiteral("error"));
  failure_->hide();
  column->addWidget(failure_);
  column->addSpacing(kFieldGap);

  post_ = new QPushButton;
  post_->setObjectName(QStringLiteral("operationPost"));
  post_->setProperty("variant", "filled");
  connect(post_, &QPushButton::clicked, this, [this] { post(); });
  column->addWidget(post_);
}

QList<std::pair<QString, OpeningAmount>> OperationForm::openingAmounts() const {
  QList<std::pair<QString, OpeningAmount>> amounts;
  for (const auto& [code, fields] : openingFields_) {
    // Untouched accounts are passed on too, with 0.0 for a blank or unreadable side. Typing 250 as
    // the debit of one account gives {250.0, 0.0} there and {0.0, 0.0} for the untouched ones.
    amounts.append({code,
                    {parseAmountOrNull(fields.first->text()).value_or(0.0),
                     parseAmountOrNull(fields.second->text()).value_or(0.0)}});
  }
  return amounts;
}

// The one source of the lines for preview and posting alike. An empty result means there is
// nothing to post yet: refresh() then hides the preview and disables the button, and post()
// returns at once. Amount and partner fall back to zero and empty where the operation has no such
// field.
QList<JournalLine> OperationForm::lines() const {
  const double amount = amount_ ? parseAmount(amount_->text()) : 0.0;
  const QString partner = partner_ ? partner_->text().trimmed() : QString();
  // A typed name that is one of the company's partners puts its id on the lines.
  const QString partnerId = partnerIds_.value(partner.toCaseFolded());
  QList<JournalLine> lines;
  switch (operation_) {
    case AccountingOperation::opening:
      lines = Operations::opening(openingAmounts());
      break;
    case AccountingOperation::compensation:
      if (!partner.isEmpty() && amount > 0) lines = Operations::compensation(partnerId, partner, amount);
      break;
    case AccountingOperation::transfer:
      if (amount > 0 && from_->currentData() != to_->currentData())
        lines = Operations::transfer(from_->currentData().toString(), to_->currentData().toString(), amount);
      break;
    case AccountingOperation::advanceIn:
      if (!partner.isEmpty() && amount > 0)
        lines = Operations::advanceReceived(partnerId, partner, paidThrough_->currentData().toString(), amount);
      break;
    case AccountingOperation::advanceOut:
      if (!partner.isEmpty() && amount > 0)
        lines = Operations::advanceGiven(partnerId, partner, paidThrough_->currentData().toString(), amount);
      break;
    case AccountingOperation::yearClose:
      // Works on the journal as the last refresh() stored it, so a year close changes with each
      // new state of the journal.
      lines = Operations::yearClose(journal_, year_->currentData().toInt());
      break;
  }
  // A name that is no partner's leaves the lines without one.
  for (JournalLine& line : lines)
    if (line.partnerId && line.partnerId->isEmpty()) line.partnerId.reset();
  return lines;
}

void OperationForm::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<JournalEntry>>& journal = watcher_.watch(journalStreamProvider);
  const bool controllerBusy = watcher_.watch(ledgerControllerProvider).isLoading();
  journalRead_ = journal.hasValue();
  // journalRead_ tells an empty journal from one not yet read; journal_ is an empty list in both
  // cases.
  journal_ = journalRead_ ? *journal.valueOrNull() : QList<JournalEntry>{};
  if (partner_) {
    // Suggestions only: without the partners the name is typed in full.
    const AsyncValue<QList<Partner>>& partners = watcher_.watch(partnersStreamProvider);
    QStringList names;
    // Rebuilt from scratch, so a partner archived since the last run leaves no id behind.
    partnerIds_.clear();
    if (partners.hasValue()) {
      for (const Partner& partner : *partners.valueOrNull()) {
        if (partner.isArchived || partner.companyId != companyId_) continue;
        names << partner.name;
        partnerIds_.insert(partner.name.trimmed().toCaseFolded(), partner.id);
      }
    }
    // refresh() runs while the user types, and setStringList() resets the model; skipping an
    // unchanged list leaves an open suggestion popup undisturbed.
    if (names != partnerNames_->stringList()) partnerNames_->setStringList(names);
  }

  if (dateLabel_) dateLabel_->setText(texts::date.in(l10n));
  if (yearLabel_) yearLabel_->setText(texts::year.in(l10n));
  if (partnerLabel_) partnerLabel_->setText(texts::partner.in(l10n));
  if (fromLabel_) fromLabel_->setText(texts::from.in(l10n));
  if (toLabel_) toLabel_->setText(texts::to.in(l10n));
  if (paidThroughLabel_) paidThroughLabel_->setText(texts::paidThrough.in(l10n));
  if (amountLabel_) amountLabel_->setText(texts::amount.in(l10n));
  for (const auto& [code, fields] : openingFields_) {
    fields.first->setPlaceholderText(texts::debit.in(l10n));
    fields.second->setPlaceholderText(texts::credit.in(l10n));
  }
  post_->setText(texts::post.in(l10n));

  // Without the journal an entry would be numbered, and a year closed, from
  // nothing: the form waits for it and offers to read it again.
  journalFailed_->setVisible(!journalRead_ && journal.hasError());
  // An error beside a value that is still held is not shown; the form goes on with that value.
  if (journal.hasError() && !journalRead_) journalFailed_->setError(journal.error());

  const QList<JournalLine> shown = journalRead_ ? lines() : QList<JournalLine>{};
  QString message;
  bool isError = false;
  if (operation_ == AccountingOperation::transfer && from_->currentData() == to_->currentData()) {
    message = texts::sameAccounts.in(l10n);
    isError = true;
  } else if (operation_ == AccountingOperation::yearClose && journalRead_) {
    const QString closeId = Operations::yearCloseId(companyId_, year_->currentData().toInt());
    // The id is derived from company and year, so an earlier close is found by comparing ids. The
    // message it leads to does not block posting: as long as there are lines, the button can stay
    // enabled.
    const bool closedBefore =
        std::any_of(journal_.begin(), journal_.end(), [&](const JournalEntry& entry) { return entry.id == closeId; });
    if (shown.isEmpty()) {
      message = texts::nothingToClose.in(l10n);
    } else if (closedBefore) {
      message = texts::closedBefore.in(l10n);
    }
  }
  message_->setText(message);
  setTone(message_, isError ? QStringLiteral("error") : QString());
  message_->setVisible(!message.isEmpty());

  showPreview(shown);
  // posting_ is needed beside controllerBusy because it also covers the settling step, which runs
  // in the invoices controller and not in the ledger's.
  post_->setEnabled(journalRead_ && !controllerBusy && !posting_ && !shown.isEmpty());
}

void OperationForm::showPreview(const QList<JournalLine>& lines) {
  preview_->setVisible(!lines.isEmpty());
  clearLayout(previewRows_);
  int row = 0;
  for (const JournalLine& line : lines) {
    // A code that the chart does not know is shown with the line's own description instead of an
    // account name.
    const std::optional<Account> account = KosovoChart::byCode(line.account);
    QLabel* code = monoLabel(line.account);
    code->setFixedWidth(52);
    previewRows_->addWidget(code, row, 0);
    previewRows_->addWidget(new ElidedLabel(account ? account->name : line.description), row, 1);
    // Side 0 puts the debit in column 2, side 1 the credit in column 3. An amount of zero leaves
    // its label empty, so a line with a debit of 50 shows nothing under credit.
    for (int side = 0; side < 2; ++side) {
      const double amount = side == 0 ? line.debit : line.credit;
      QLabel* figure = monoLabel(amount > 0 ? formatMoney(amount) : QString());
      figure->setObjectName(side == 0 ? QStringLiteral("previewDebit") : QStringLiteral("previewCredit"));
      figure->setFixedWidth(100);
      figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      previewRows_->addWidget(figure, row, 2 + side);
    }
    ++row;
  }
}

Future<void> OperationForm::post() {
  const QList<JournalLine> posted = lines();
  if (posting_ || !journalRead_ || posted.isEmpty()) co_return;
  ProviderContainer& container = watcher_.container();
  OperationPosting what{.operation = operation_,
                        .companyId = companyId_,
                        .title = title_,
                        .date = date_ ? date_->date() : QDate(),
                        .year = year_ ? year_->currentData().toInt() : 0,
                        .partnerName = partner_ ? partner_->text().trimmed() : QString(),
                        .fromAccount = from_ ? from_->currentData().toString() : QString(),
                        .toAccount = to_ ? to_->currentData().toString() : QString(),
                        .lines = posted};
  // An offset whose documents were not settled is settled again, not
  // posted twice.
  const bool settleOnly = unsettled_.has_value();
  // The entry is fixed before the first wait, so edits made meanwhile do not reach it. After a
  // failed settling the stored entry is taken with its old id, and no new one is built.
  const JournalEntry entry = settleOnly ? *unsettled_ : operationEntry(what, journal_);
  // Set before refresh() so that the button is off during both waits. On failure it is cleared
  // before the next refresh(), or the button would stay off.
  posting_ = true;
  failure_->hide();
  refresh();
  // Starts true so that a repeat, which skips the write, goes straight on to settling.
  bool written = true;
  if (!settleOnly) {
    Future<bool> writing = container.notifier(ledgerControllerProvider).post(entry);
    written = co_await writing;
  }
  // Partner and amount are taken from the first line, so a compensation's first line has to carry
  // both, the amount as its debit. A name that is no partner's has no id: settling is skipped and
  // the entry counts as posted.
  const QString partnerId = entry.lines.isEmpty() ? QString() : entry.lines.first().partnerId.value_or(QString());
  if (written && operation_ == AccountingOperation::compensation && !partnerId.isEmpty()) {
    // The documents the offset sets off follow the ledger.
    Future<bool> settling =
        container.notifier(invoicesControllerProvider)
            .settleOffset(companyId_, partnerId, entry.lines.first().debit, entry.date, entry.id);
    written = co_await settling;
    if (!written) {
      // The entry is in the ledger by now and only its settling failed. Keeping it makes the next
      // press of the button skip the write and call settleOffset() again with the same id and
      // amount. onPosted_ is not called until that succeeds.
      unsettled_ = entry;
      posting_ = false;
      const AppL10n& l10n = *container.read(appL10nProvider);
      const AsyncValue<void>& state = container.read(invoicesControllerProvider);
      failure_->setText(texts::notSettled.in(l10n) + (state.hasError() ? errorMessage(state.error()) : QString()));
      failure_->show();
      refresh();
      co_return;
    }
  }
  posting_ = false;
  if (written) {
    unsettled_.reset();
    onPosted_();
    co_return;
  }
  const AppL10n& l10n = *container.read(appL10nProvider);
  const AsyncValue<void>& state = container.read(ledgerControllerProvider);
  // Reached when the ledger controller did not write the entry. Its error is quoted only if the
  // entry balances and the controller holds one; otherwise the entry is reported as unbalanced.
  failure_->setText(!entry.isBalanced() || !state.hasError() ? texts::unbalanced.in(l10n)
                                                             : texts::notPosted.in(l10n) + errorMessage(state.error()));
  failure_->show();
  refresh();
}

}  // namespace vt
