/*
 * Shows the bank page with two tabs: the statement of one selected bank account and the cash book.
 * build() creates the widgets once, mostly without texts; refresh() then fills them from the
 * watched providers and runs again on changes, tab switches and chip clicks. Each refresh stores
 * the rows it hands to the grids, and a tap uses its row number as an index into those stored
 * rows, so the two must stay in the same order. Writes go through the bank controller, and the
 * page reports those that fail in a snack bar.
 */
#include "features/bank/presentation/bank_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "features/bank/bank_texts.h"
#include "features/bank/data/bank_accounts_repository.h"
#include "features/bank/data/bank_transactions_repository.h"
#include "features/bank/data/cash_movements_repository.h"
#include "features/bank/presentation/bank_controller.h"
#include "features/bank/presentation/bank_forms.h"
#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/invoices_module.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/empty_state.h"
#include "ui/error_view.h"
#include "ui/file_download.h"
#include "ui/flow_layout.h"
#include "ui/icon_view.h"
#include "ui/import_dialog.h"
#include "ui/table_texts.h"
#include "ui/left_out_rows.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/report_grid.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = bank_texts;
namespace {

constexpr AppIcon kBankIcon{0xe84f};
constexpr AppIcon kTill{0xe8a1};
constexpr AppIcon kAdd{0xe145};
constexpr AppIcon kUpload{0xe2c6};
constexpr AppIcon kDownload{0xe2c4};
constexpr AppIcon kReceipt{0xe8b0};

// A line counts as matched as soon as it has either an invoice or an account. The filter, the
// count on the chip and the reaction to a tap all rest on this test.
bool isUnmatched(const BankTransaction& line) { return !line.matchedInvoiceId && !line.matchedAccount; }

// The button gets no text here; refresh() sets it, so a change of language reaches it. The icon's
// colour is asked from the theme through a callback, which keeps its own copy of `filled`.
QPushButton* actionButton(const char* name, AppIcon icon, bool filled = false) {
  auto* button = new QPushButton;
  button->setObjectName(QString::fromUtf8(name));
  if (filled) button->setProperty("variant", "filled");
  button->setIcon(icon.toIcon(18, [filled](const AppTheme& look) {
    return filled ? look.colors().onPrimary : look.colors().onSurface;
  }));
  return button;
}

// The account is tested first, so its code is shown even if an invoice is set as well. A line with
// neither gets the invitation to match it.
QString matchText(const BankTransaction& line, const AppL10n& l10n) {
  if (line.matchedAccount) return QStringLiteral("✓ ") + *line.matchedAccount;
  if (line.matchedInvoiceId) return QStringLiteral("✓ ") + texts::matched.in(l10n);
  return texts::matchTo.in(l10n);
}

// Makes one row per line in the order given. lineTapped() relies on that order to find the line
// behind a tapped row.
ReportTable statementTable(const QList<BankTransaction>& lines, const AppL10n& l10n) {
  ReportTable table{.title = texts::bankCash.in(l10n),
                    .columns = {{texts::date.in(l10n), ColumnKind::date, 12},
                                {texts::counterparty.in(l10n), ColumnKind::text, 26},
                                {texts::description.in(l10n), ColumnKind::text, 30},
                                {texts::amount.in(l10n), ColumnKind::money, 14},
                                {QString(), ColumnKind::text, 14}}};
  table.rows.reserve(lines.size());
  for (const BankTransaction& line : lines) {
    // The second column falls back to the description when there is no counterparty, and the third
    // is then left blank so the same text does not appear twice. A line with just the description
    // "Provizion" shows it under the counterparty heading and nothing under the description.
    const bool both = !line.counterparty.isEmpty() && !line.description.isEmpty();
    table.rows.append({line.date, line.counterparty.isEmpty() ? line.description : line.counterparty,
                       both ? line.description : QString(), line.amount, matchText(line, l10n)});
  }
  return table;
}

// Describes what an import did, every row left out included.
QString importSummary(const StatementOutcome& outcome, const AppL10n& l10n) {
  QStringList parts{texts::linesImported.of(l10n, outcome.imported)};
  // The number imported is always stated, even when it is 0, while lines already stored are
  // mentioned just when there are some.
  if (outcome.alreadyStored > 0) parts << texts::alreadyThere.of(l10n, outcome.alreadyStored);
  parts << leftOutTexts(outcome.problems, l10n);
  return parts.join(QStringLiteral(" · "));
}

// The sample sheet offered in the import dialog. Its two rows show the expected date form and the
// sign rule: money received is positive, as 979.40, and a charge is negative, as -3.00.
XlsxSheet statementTemplate() {
  return XlsxSheet{.name = QStringLiteral("Ekstrakti"),
                   .rows = {{QStringLiteral("Data"), QStringLiteral("Përshkrimi"), QStringLiteral("Shuma")},
                            {QStringLiteral("04.03.2025"), QStringLiteral("Pagesë F-2025-012"), 979.40},
                            {QStringLiteral("05.03.2025"), QStringLiteral("Provizion"), -3.0}},
                   .headerRows = 1,
                   .colWidths = {{1, 14}, {2, 40}, {3, 14}}};
}

}  // namespace

// Picks the lines of one account, leaves out the matched ones if asked, and puts the newest first.
// The list passed in is not changed.
QList<BankTransaction> statementLinesShown(const QList<BankTransaction>& lines, const QString& accountId,
                                           bool unmatchedOnly) {
  QList<BankTransaction> shown;
  for (const BankTransaction& line : lines)
    if (line.bankAccountId == accountId && (!unmatchedOnly || isUnmatched(line))) shown.append(line);
  // A stable sort keeps lines of the same day in the order they came in, so rows do not swap
  // places between refreshes.
  std::stable_sort(shown.begin(), shown.end(),
                   [](const BankTransaction& a, const BankTransaction& b) { return a.date > b.date; });
  return shown;
}

// Serves both the grid on the page and the Excel export, so the two show the same columns and
// totals. `openingBalance` matters just when there are no rows.
ReportTable cashBookTable(const QList<CashBookRow>& rows, double openingBalance, const AppL10n& l10n) {
  ReportTable table{.title = texts::cashBook.in(l10n),
                    .columns = {{texts::date.in(l10n), ColumnKind::date, 12},
                                {texts::transaction.in(l10n), ColumnKind::text, 14},
                                {texts::subject.in(l10n), ColumnKind::text, 28},
                                {texts::reference.in(l10n), ColumnKind::text, 14},
                                {texts::paidVia.in(l10n), ColumnKind::text, 10},
                                {texts::cashier.in(l10n), ColumnKind::text, 14},
                                {texts::moneyIn.in(l10n), ColumnKind::money, std::nullopt},
                                {texts::moneyOut.in(l10n), ColumnKind::money, std::nullopt},
                                {texts::balance.in(l10n), ColumnKind::money, std::nullopt}}};
  double in = 0;
  double out = 0;
  table.rows.reserve(rows.size());
  for (const CashBookRow& row : rows) {
    in += row.moneyIn;
    out += row.moneyOut;
    // A side without money gets an empty value instead of 0, so a deposit leaves the money-out
    // cell blank and a withdrawal the money-in cell.
    table.rows.append({row.date, row.transaction, row.subject, row.reference, row.paidVia, row.cashier,
                       row.moneyIn != 0 ? QVariant(row.moneyIn) : QVariant(),
                       row.moneyOut != 0 ? QVariant(row.moneyOut) : QVariant(), row.balance});
  }
  // The closing figure is the balance of the last row, not in minus out, because the balance also
  // contains the opening amount. With no rows and an opening balance of 100, the totals read 0, 0
  // and 100.
  const double closing = rows.isEmpty() ? openingBalance : rows.last().balance;
  // One entry per column, nine in all: the label, five blanks and three sums. A column added above
  // needs an entry here and in each row as well.
  table.totals = QVariantList{texts::total.in(l10n), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                              cents(in), cents(out), closing};
  return table;
}

// The watcher calls refresh() when something it watches changes. build() has to come first,
// because refresh() uses the widgets without checking that they exist.
BankScreen::BankScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("BankScreen"));
  build();
  refresh();
}

// Creates both tabs and connects the actions. Widgets made without a parent get one when they are
// put into a layout or container. Most texts are left empty here, since refresh() sets them and is
// also what runs when the language changes.
void BankScreen::build() {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(16);

  newAccount_ = actionButton("bankNewAccount", kAdd);
  connect(newAccount_, &QPushButton::clicked, this, [this] {
    ProviderContainer& container = watcher_.container();
    // The company is read at the moment of the click, so the dialog works for the one selected
    // then. Without a company the click does nothing.
    if (const std::optional<QString> companyId = container.read(selectedCompanyIdProvider))
      openNewAccount(this, container, *companyId);
  });
  import_ = actionButton("bankImport", kUpload);
  connect(import_, &QPushButton::clicked, this, [this] { importStatement(); });
  addLine_ = actionButton("bankAddLine", kAdd, true);
  connect(addLine_, &QPushButton::clicked, this, [this] {
    // Looks the account up by id in the latest list, so the dialog gets the account's current
    // data. If nothing is selected, no dialog opens.
    for (const BankAccount& account : accounts_)
      if (selectedAccount_ && account.id == *selectedAccount_) openAddLine(this, watcher_.container(), account);
  });
  export_ = actionButton("cashExport", kDownload);
  connect(export_, &QPushButton::clicked, this, [this] { exportCashBook(); });
  movement_ = actionButton("cashMovement", kAdd, true);
  connect(movement_, &QPushButton::clicked, this, [this] {
    ProviderContainer& container = watcher_.container();
    if (const std::optional<QString> companyId = container.read(selectedCompanyIdProvider))
      openCashMovement(this, container, *companyId);
  });
  // The header receives the buttons of both tabs; refresh() shows those of the active one and
  // hides the rest.
  header_ = new PageHeader(QString(), QString(), {}, {newAccount_, import_, addLine_, export_, movement_}, content);
  column->addWidget(header_);

  auto* tabRow = new QWidget;
  auto* tabLine = new QHBoxLayout(tabRow);
  tabLine->setContentsMargins(0, 0, 0, 0);
  tabLine->setSpacing(0);
  tabs_ = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    auto* tab = new QPushButton;
    tab->setObjectName(i == 0 ? QStringLiteral("bankTabStatement") : QStringLiteral("bankTabCashBook"));
    tab->setProperty("variant", "segment");
    tab->setCheckable(true);
    // The id is 0 for the statement and 1 for the cash book, the same numbers as the pages'
    // positions in the stack below. The pages must therefore be added in this order.
    tabs_->addButton(tab, i);
    tabLine->addWidget(tab);
  }
  tabLine->addStretch(1);
  tabs_->button(0)->setChecked(true);
  // `idClicked` reacts to the user's clicks and not to setChecked(), so the call to setChecked()
  // in refresh() does not start another refresh.
  connect(tabs_, &QButtonGroup::idClicked, this, [this](int id) {
    cashBook_ = id == 1;
    refresh();
  });
  column->addWidget(tabRow);

  pages_ = new QStackedWidget;
  // The statement tab.
  auto* statement = new QWidget;
  auto* statementColumn = new QVBoxLayout(statement);
  statementColumn->setContentsMargins(0, 0, 0, 0);
  statementColumn->setSpacing(12);
  chips_ = new QWidget;
  chipFlow_ = new FlowLayout(chips_, 8);
  statementColumn->addWidget(chips_);

  auto* balanceBody = new QWidget;
  auto* balanceLine = new QHBoxLayout(balanceBody);
  balanceLine->setContentsMargins(0, 0, 0, 0);
  balanceLine->setSpacing(12);
  balanceIcon_ = new IconView(kBankIcon, 26);
  balanceLine->addWidget(balanceIcon_);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  accountName_ = makeLabel(QString(), TextRole::titleMedium);
  accountName_->setObjectName(QStringLiteral("bankAccountName"));
  accountIban_ = makeLabel(QString(), TextRole::bodySmall);
  setTone(accountIban_, QStringLiteral("muted"));
  names->addWidget(accountName_);
  names->addWidget(accountIban_);
  balanceLine->addLayout(names, 1);
  auto* figures = new QVBoxLayout;
  figures->setSpacing(2);
  balanceCaption_ = makeLabel(QString(), TextRole::labelMedium);
  setTone(balanceCaption_, QStringLiteral("muted"));
  balance_ = new QLabel;
  balance_->setObjectName(QStringLiteral("bankBalance"));
  balance_->setFont(MonoTextStyle::monoStrong(AppTheme::current()).font);
  figures->addWidget(balanceCaption_, 0, Qt::AlignRight);
  figures->addWidget(balance_, 0, Qt::AlignRight);
  balanceLine->addLayout(figures);
  balanceCard_ = new AppCard(balanceBody);
  balanceCard_->setObjectName(QStringLiteral("bankBalanceCard"));
  statementColumn->addWidget(balanceCard_);

  linesFailed_ = new ErrorView(watcher_.container());
  linesFailed_->setObjectName(QStringLiteral("bankLinesFailed"));
  // Either of the two reads may be the one that failed, so both are invalidated and read afresh.
  linesFailed_->setRetry([this] {
    watcher_.container().invalidate(bankAccountsStreamProvider);
    watcher_.container().invalidate(bankTransactionsStreamProvider);
  });
  statementColumn->addWidget(linesFailed_);
  noLines_ = new EmptyState(kBankIcon, QString(), QString());
  noLines_->setObjectName(QStringLiteral("bankNoLines"));
  statementColumn->addWidget(noLines_);
  // The grid reports the tapped row's number, which lineTapped() resolves against the lines last
  // shown.
  lines_ = new ReportGrid({}, [this](int row) { lineTapped(row); });
  lines_->setObjectName(QStringLiteral("bankLines"));
  statementColumn->addWidget(lines_, 1);
  pages_->addWidget(statement);

  // The cash book tab.
  auto* book = new QWidget;
  auto* bookColumn = new QVBoxLayout(book);
  bookColumn->setContentsMargins(0, 0, 0, 0);
  bookColumn->setSpacing(12);
  bookFailed_ = new ErrorView(watcher_.container());
  bookFailed_->setObjectName(QStringLiteral("cashBookFailed"));
  // The cash book is put together from invoices and cash movements, so a retry has to reload both.
  bookFailed_->setRetry([this] {
    watcher_.container().invalidate(invoicesStreamProvider);
    watcher_.container().invalidate(cashMovementsStreamProvider);
  });
  bookColumn->addWidget(bookFailed_);
  noBook_ = new EmptyState(kTill, QString(), QString());
  noBook_->setObjectName(QStringLiteral("cashBookEmpty"));
  bookColumn->addWidget(noBook_);
  book_ = new ReportGrid({}, [this](int row) { cashRowTapped(row); });
  book_->setObjectName(QStringLiteral("cashBook"));
  bookColumn->addWidget(book_, 1);
  pages_->addWidget(book);
  column->addWidget(pages_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new PageBody(content, 1180));
}

// Sets the texts, settles which account is selected, shows the active tab's buttons and page, and
// then fills that tab. The selection has to be settled before the tab is filled, because
// refreshStatement() takes it as given. The other tab is filled when the user switches to it,
// which calls this again.
void BankScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  newAccount_->setText(texts::newBankAccount.in(l10n));
  import_->setText(texts::importStatement.in(l10n));
  addLine_->setText(texts::addLine.in(l10n));
  export_->setText(texts::exportToExcel.in(l10n));
  movement_->setText(texts::cashMovement.in(l10n));
  tabs_->button(0)->setText(texts::bank.in(l10n));
  tabs_->button(1)->setText(texts::cashBook.in(l10n));
  tabs_->button(cashBook_ ? 1 : 0)->setChecked(true);
  noLines_->setTitle(texts::noLines.in(l10n));
  noBook_->setTitle(texts::noLines.in(l10n));
  balanceCaption_->setText(texts::balance.in(l10n));

  const AsyncValue<QList<BankAccount>>& accounts = watcher_.watch(bankAccountsStreamProvider);
  // Without a value, for instance during the first load, the list is empty, and the code below
  // then clears the selection.
  accounts_ = accounts.valueOrNull() ? *accounts.valueOrNull() : QList<BankAccount>{};
  if (!accounts_.isEmpty()) {
    // Keeps the user's choice for as long as that account is in the list. If it has disappeared,
    // or nothing was chosen yet, the first account is selected.
    const bool listed = selectedAccount_ && std::any_of(accounts_.begin(), accounts_.end(), [this](const BankAccount& a) {
                          return a.id == *selectedAccount_;
                        });
    if (!listed) selectedAccount_ = accounts_.first().id;
  } else {
    selectedAccount_.reset();
  }

  for (QPushButton* statementAction : {newAccount_, import_, addLine_}) statementAction->setVisible(!cashBook_);
  export_->setVisible(cashBook_);
  movement_->setVisible(cashBook_);
  pages_->setCurrentIndex(cashBook_ ? 1 : 0);
  if (cashBook_) {
    refreshCashBook(l10n);
  } else {
    refreshStatement(l10n);
  }
}

// Fills the statement tab for the selected account: balance, chips, card, and either the lines,
// the empty state or the error. accounts_ and selectedAccount_ must already have been brought up
// to date by refresh().
void BankScreen::refreshStatement(const AppL10n& l10n) {
  header_->setTitle(texts::bankCash.in(l10n));
  header_->setSubtitle(texts::subtitle.in(l10n));
  const AsyncValue<QList<BankAccount>>& accounts = watcher_.watch(bankAccountsStreamProvider);
  const AsyncValue<QList<BankTransaction>>& lines = watcher_.watch(bankTransactionsStreamProvider);
  const QList<BankTransaction> all = lines.valueOrNull() ? *lines.valueOrNull() : QList<BankTransaction>{};

  std::optional<BankAccount> selected;
  for (const BankAccount& account : accounts_)
    if (selectedAccount_ && account.id == *selectedAccount_) selected = account;
  // An import or a new line needs an account to belong to, so both buttons are disabled until one
  // is selected.
  import_->setEnabled(selected.has_value());
  addLine_->setEnabled(selected.has_value());

  // The balance is the opening balance plus all of the account's lines, whether or not the filter
  // hides some. With an opening balance of 500.00 and lines of 979.40 and -3.00 it comes to
  // 1476.40. The unmatched lines are counted in the same pass, also regardless of the filter.
  double balance = selected ? selected->openingBalance : 0;
  int unmatchedCount = 0;
  for (const BankTransaction& line : all) {
    if (!selected || line.bankAccountId != selected->id) continue;
    balance += line.amount;
    if (isUnmatched(line)) ++unmatchedCount;
  }

  // The chips are made again only when what they show changes.
  QString key = QString::number(unmatchedOnly_) + u'|' + QString::number(unmatchedCount) + u'|' +
                selectedAccount_.value_or(QString()) + u'|' + texts::unmatched.in(l10n);
  // Ids and names both go into the key, so a renamed, added, removed or reordered account changes
  // it. The translated label is part of it too, which makes a change of language rebuild the
  // chips. Anything new a chip displays has to be added to this key, or the chip will keep showing
  // the old state.
  for (const BankAccount& account : accounts_) key += u'|' + account.id + u'=' + account.name;
  if (key != chipsKey_) {
    chipsKey_ = key;
    while (QLayoutItem* item = chipFlow_->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    for (const BankAccount& account : accounts_) {
      auto* chip = new QPushButton(account.name, chips_);
      chip->setObjectName(QStringLiteral("bankAccountChip:") + account.id);
      chip->setProperty("variant", "segment");
      chip->setCheckable(true);
      chip->setChecked(selectedAccount_ && account.id == *selectedAccount_);
      connect(chip, &QPushButton::clicked, this, [this, id = account.id] {
        selectedAccount_ = id;
        refresh();
      });
      chipFlow_->addWidget(chip);
    }
    auto* filter = new QPushButton(texts::unmatched.in(l10n) + QStringLiteral(" (") + QString::number(unmatchedCount) +
                                       u')',
                                   chips_);
    filter->setObjectName(QStringLiteral("bankUnmatchedChip"));
    filter->setProperty("variant", "segment");
    filter->setCheckable(true);
    filter->setChecked(unmatchedOnly_);
    connect(filter, &QPushButton::clicked, this, [this] {
      unmatchedOnly_ = !unmatchedOnly_;
      refresh();
    });
    chipFlow_->addWidget(filter);
  }

  balanceCard_->setVisible(selected.has_value());
  if (selected) {
    balanceIcon_->setIcon(selected->isCash ? kTill : kBankIcon);
    accountName_->setText(selected->name);
    accountIban_->setText(selected->iban);
    accountIban_->setVisible(!selected->iban.isEmpty());
    // The amounts are added up as doubles, and cents() is applied once to the finished sum before
    // it is formatted.
    balance_->setText(formatMoney(cents(balance)));
  }

  // A failed read is an error with a retry, never "no lines".
  const std::exception_ptr failure = !accounts.hasValue() && accounts.hasError() ? accounts.error()
                                     : !lines.hasValue() && lines.hasError()     ? lines.error()
                                                                                 : std::exception_ptr();
  // An error counts just as long as its provider has no value. If earlier data is still there, the
  // page goes on showing that data. When both reads failed, the accounts' error is the one
  // displayed.
  linesFailed_->setVisible(static_cast<bool>(failure));
  if (failure) linesFailed_->setError(failure);
  // shown_ is exactly the list handed to the grid below, which is what lets lineTapped() use a row
  // number as an index.
  shown_ = selected ? statementLinesShown(all, selected->id, unmatchedOnly_) : QList<BankTransaction>{};
  noLines_->setVisible(!failure && shown_.isEmpty());
  lines_->setVisible(!failure && !shown_.isEmpty());
  if (!shown_.isEmpty()) lines_->setTable(statementTable(shown_, l10n));
}

// Fills the cash book tab. The opening balance comes from the first account marked as cash, or is
// 0 if there is none. The rows are computed from the invoices and movements together and stored
// for taps and for the export.
void BankScreen::refreshCashBook(const AppL10n& l10n) {
  double opening = 0;
  for (const BankAccount& account : accounts_) {
    if (account.isCash) {
      opening = account.openingBalance;
      break;
    }
  }
  const AsyncValue<QList<Invoice>>& invoices = watcher_.watch(invoicesStreamProvider);
  const AsyncValue<QList<CashMovement>>& movements = watcher_.watch(cashMovementsStreamProvider);
  const std::exception_ptr failure = !invoices.hasValue() && invoices.hasError()       ? invoices.error()
                                     : !movements.hasValue() && movements.hasError() ? movements.error()
                                                                                     : std::exception_ptr();
  // Kept alongside the rows, because cashRowTapped() needs the full movement to delete it and a
  // row carries just its id.
  movements_ = movements.valueOrNull() ? *movements.valueOrNull() : QList<CashMovement>{};
  bookRows_ = CashBook::rows(invoices.valueOrNull() ? *invoices.valueOrNull() : QList<Invoice>{}, movements_, opening);
  const double closing = bookRows_.isEmpty() ? opening : bookRows_.last().balance;
  header_->setTitle(texts::cashBook.in(l10n));
  // If one read failed, the rows come from whatever did load and their balance would be
  // misleading. The subtitle is therefore left blank, and the export and the grid are withheld
  // too.
  header_->setSubtitle(failure ? QString() : texts::balance.in(l10n) + QStringLiteral(": ") + formatMoney(closing));
  export_->setEnabled(!failure && !bookRows_.isEmpty());
  bookFailed_->setVisible(static_cast<bool>(failure));
  if (failure) bookFailed_->setError(failure);
  noBook_->setVisible(!failure && bookRows_.isEmpty());
  book_->setVisible(!failure && !bookRows_.isEmpty());
  if (!bookRows_.isEmpty()) book_->setTable(cashBookTable(bookRows_, opening, l10n));
}

// An unmatched line opens the match sheet; a matched one offers a menu to undo the match. The
// bounds check covers a row number that no longer fits the stored list.
void BankScreen::lineTapped(int row) {
  if (row < 0 || row >= shown_.size()) return;
  // A copy, because a refresh can replace shown_ while the sheet or the menu is still open.
  const BankTransaction line = shown_.at(row);
  ProviderContainer& container = watcher_.container();
  if (isUnmatched(line)) {
    openMatchSheet(this, container, line);
    return;
  }
  const AppL10n& l10n = *container.read(appL10nProvider);
  auto* menu = new QMenu(this);
  // popup() returns at once, so the menu has to live on the heap. This attribute deletes it when
  // it closes, instead of leaving one more child on the page for each tap.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* unmatch = menu->addAction(texts::unmatch.in(l10n));
  connect(unmatch, &QAction::triggered, this, [this, line] {
    ProviderContainer& c = watcher_.container();
    // The callback below holds this subscription, so the controller keeps a listener until the
    // write has answered and its error has been read.
    auto holding = std::make_shared<Subscription>(c.listen(bankControllerProvider, {}));
    c.notifier(bankControllerProvider).unmatch(line).then(
        [guard = QPointer<BankScreen>(this), holding, &c](bool done) {
          // Success needs no message. The guard is empty if the page was deleted during the write,
          // and there is then nowhere to show one.
          if (done || !guard) return;
          const AsyncValue<void>& state = c.read(bankControllerProvider);
          showSnackBar(guard, texts::notDone.in(*c.read(appL10nProvider)) + state.errorText());
        },
        [](std::exception_ptr) {});
  });
  menu->popup(QCursor::pos());
}

// A row that stems from an invoice leads to that invoice's page. Other rows stand for a movement
// entered by hand and offer to delete it.
void BankScreen::cashRowTapped(int row) {
  if (row < 0 || row >= bookRows_.size()) return;
  const CashBookRow picked = bookRows_.at(row);
  ProviderContainer& container = watcher_.container();
  if (picked.invoiceId) {
    const AsyncValue<QList<Invoice>>& invoices = container.read(invoicesStreamProvider);
    bool sale = false;
    // The row holds just the invoice's id, so its kind is looked up in the loaded invoices to
    // choose between the sale page and the purchase page.
    if (const QList<Invoice>* list = invoices.valueOrNull())
      for (const Invoice& invoice : *list)
        if (invoice.id == *picked.invoiceId) sale = invoice.kind == InvoiceKind::sale;
    router_.goNamed(sale ? routes::saleDetail : routes::purchaseDetail, {{QStringLiteral("invoiceId"), *picked.invoiceId}});
    return;
  }
  const auto found = std::find_if(movements_.begin(), movements_.end(),
                                  [&](const CashMovement& each) { return each.id == picked.movementId; });
  // The movement may be gone from the latest list, in which case there is nothing to delete and no
  // menu opens.
  if (found == movements_.end()) return;
  // The menu's action can run after a refresh has replaced movements_, so it needs its own copy
  // and not the iterator.
  const CashMovement movement = *found;
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* remove = menu->addAction(texts::deleteText.in(*container.read(appL10nProvider)));
  connect(remove, &QAction::triggered, this, [this, movement] {
    ProviderContainer& c = watcher_.container();
    auto holding = std::make_shared<Subscription>(c.listen(bankControllerProvider, {}));
    c.notifier(bankControllerProvider).deleteCashMovement(movement).then(
        [guard = QPointer<BankScreen>(this), holding, &c](bool done) {
          if (done || !guard) return;
          showSnackBar(guard, texts::notDone.in(*c.read(appL10nProvider)) + c.read(bankControllerProvider).errorText());
        },
        [](std::exception_ptr) {});
  });
  menu->popup(QCursor::pos());
}

// Lets the user pick and check a statement file, then writes the accepted lines and reports the
// result. Without a company or a selected account it ends before any dialog is shown.
Future<void> BankScreen::importStatement() {
  ProviderContainer& container = watcher_.container();
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId || !selectedAccount_) co_return;
  // Fixed before the dialog opens, so the lines go to the account that was selected at the start,
  // even if the selection changes while the dialog is up.
  const QString accountId = *selectedAccount_;
  const AppL10n& l10n = *container.read(appL10nProvider);
  // The dialog's parse result has room just for the number of rows left out. This shared list
  // carries their details past the dialog to the summary at the end.
  auto problems = std::make_shared<QList<LeftOutRow>>();
  // `write` stays empty because the dialog is used here to read and accept lines; storing them
  // happens further down through the controller.
  ImportRequest<BankTransaction> request{
      .title = texts::statementTitle.in(l10n),
      .explanation = texts::statementExplanation.in(l10n),
      .templateSheet = statementTemplate(),
      .templateFileName = QStringLiteral("Ekstrakti-shablloni"),
      .parse =
          [companyId, accountId, problems](const ImportedTable& table) {
            // Each parse replaces the problems of the one before, so after several tries the
            // summary speaks of the last table read.
            StatementRead read = StatementReader::read(table, *companyId, accountId);
            *problems = read.problems;
            return std::pair<QList<BankTransaction>, int>(read.lines, static_cast<int>(read.problems.size()));
          },
      .describe =
          [](const BankTransaction& line) {
            return formatDate(line.date) + QStringLiteral(" · ") + line.description + QStringLiteral(" · ") +
                   formatMoney(line.amount);
          },
      .write = {},
      .matchNote = table_texts::matchLeftAlone.in(l10n),
  };
  QPointer<BankScreen> alive(this);
  Future<std::optional<QList<BankTransaction>>> accepted = showImportDialog(this, container, std::move(request));
  const std::optional<QList<BankTransaction>> lines = co_await accepted;
  // Stops if the dialog was dismissed or the page was deleted meanwhile. In both cases nothing has
  // been written yet.
  if (!lines || !alive) co_return;
  auto outcome = std::make_shared<StatementOutcome>();
  // The rows left out during reading are entered first, so the summary can name them along with
  // what the import itself reports in the same outcome.
  outcome->problems = *problems;
  auto holding = container.listen(bankControllerProvider, {});
  Future<bool> importing = container.notifier(bankControllerProvider).importLines(*lines, *companyId, outcome);
  const bool done = co_await importing;
  if (!alive) co_return;
  // Read again after the awaits, since the language may have changed while the dialog was open.
  const AppL10n& now = *container.read(appL10nProvider);
  showSnackBar(this, done ? importSummary(*outcome, now)
                          : texts::notSaved.in(now) + container.read(bankControllerProvider).errorText());
}

// Exports the rows of the last refresh, so the file matches the grid. The opening balance is found
// the same way as in refreshCashBook(), by taking the first cash account; the two must agree for
// the totals to match.
void BankScreen::exportCashBook() {
  ProviderContainer& container = watcher_.container();
  double opening = 0;
  for (const BankAccount& account : accounts_)
    if (account.isCash) {
      opening = account.openingBalance;
      break;
    }
  const ReportTable table = cashBookTable(bookRows_, opening, *container.read(appL10nProvider));
  Future<bool> saved = downloadTable(this, container, table, QStringLiteral("libri-i-arkes"), DownloadKind::xlsx);
  // A finished download gets no message from here. An error is shown just if the page still
  // exists, which the guard tells.
  saved.then([](bool) {}, [guard = QPointer<BankScreen>(this)](std::exception_ptr error) {
    if (guard) showSnackBar(guard, errorMessage(error));
  });
}

}  // namespace vt
