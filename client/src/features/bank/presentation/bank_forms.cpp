/*
 * Builds the bank page's entry dialogs and the sheet that matches a statement line. The three
 * entry dialogs share one frame: each builder adds its fields and sets a `write` function, which
 * on Save reads the fields and returns a command to run on the bank controller, or none. The frame
 * runs that command, then closes or shows the error. The match sheet works the other way round: it
 * loads the invoices first, closes as soon as something is picked, and runs the picked command
 * afterwards. Everything that continues after an await first checks that its widget still exists.
 */
#include "features/bank/presentation/bank_forms.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <memory>

#include "features/auth/domain/current_user.h"
#include "features/bank/bank_texts.h"
#include "features/bank/domain/statement_matching.h"
#include "features/bank/presentation/bank_controller.h"
#include "features/invoices/data/invoices_repository.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/id.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"
#include "ui/app_icon.h"
#include "ui/form_sheet.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = bank_texts;
namespace {

constexpr AppIcon kSparkle{0xe65f};

struct Bank {
  const char* code;
  const char* name;
};
// The code serves just the text in the list of banks. The name is also kept as the entry's data
// and is what ends up in the account's bank name. Both are read as UTF-8, which the letters
// outside ASCII need.
const Bank kBanks[] = {
    {"RBKO", "Raiffeisen Bank Kosovo"}, {"NLB", "NLB Banka"},     {"PCB", "ProCredit Bank"},
    {"BKT", "Banka Kombëtare Tregtare"}, {"TEB", "TEB Bank"},      {"BE", "Banka Ekonomike"},
    {"ISH", "IS Bank (İşbank)"},         {"BPB", "Banka për Biznes"},
};

// A dialog's frame: title, fields in two columns (caption above field), the
// failure of the last save, and Cancel and Save. Save runs `save`, whose
// answer closes the dialog on success; on failure the controller's error is
// shown and the fields stay as typed.
class BankForm : public QWidget {
 public:
  // `close` receives no value on Cancel and true after a write that succeeded, so a caller can
  // tell the two apart. The failure label is created hidden and takes up no room until trySave()
  // fills it. The fields are added later by the builder, through add(), into the grid placed here
  // above the buttons.
  BankForm(ProviderContainer& container, const QString& title, CloseForm<bool> close)
      : container_(container), close_(std::move(close)) {
    const AppL10n& l10n = *container.read(appL10nProvider);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(12);
    column->addWidget(makeLabel(title, TextRole::headlineSmall, this));
    fields_ = new QGridLayout;
    fields_->setHorizontalSpacing(12);
    fields_->setVerticalSpacing(4);
    column->addLayout(fields_);
    failure_ = makeLabel(QString(), TextRole::bodyMedium, this);
    failure_->setObjectName(QStringLiteral("bankFormFailure"));
    failure_->setWordWrap(true);
    setTone(failure_, QStringLiteral("error"));
    failure_->hide();
    column->addWidget(failure_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(texts::cancel.in(l10n), this);
    cancel->setObjectName(QStringLiteral("bankFormCancel"));
    cancel->setProperty("variant", "text");
    connect(cancel, &QPushButton::clicked, this, [this] { close_(std::nullopt); });
    save_ = new QPushButton(texts::save.in(l10n), this);
    save_->setObjectName(QStringLiteral("bankFormSave"));
    save_->setProperty("variant", "filled");
    connect(save_, &QPushButton::clicked, this, [this] { trySave(); });
    buttons->addWidget(cancel);
    buttons->addWidget(save_);
    column->addLayout(buttons);
  }

  // A field under its caption: across the form, or in one of two halves
  // (two halves in a row share a line).
  void add(const QString& caption, QWidget* field, bool half = false) {
    // Each field takes two grid rows, its caption in `row` and the widget in `row + 1`, so
    // nextRow_ moves in steps of two. Two halves followed by a full field: the first half gets row
    // 0, column 0 and moves nextRow_ to 2; the second goes back to row 0, column 1; the full field
    // then starts at row 2 and spans both columns.
    int row = nextRow_;
    int column = 0;
    if (half && halfOpen_) {
      // The first half already moved nextRow_ past its pair of rows, so the second steps back by
      // two and leaves nextRow_ alone.
      row -= 2;
      column = 1;
      halfOpen_ = false;
    } else {
      nextRow_ += 2;
      // A full field also ends a half still waiting for its partner. The next half then starts a
      // new line instead of landing beside the wrong field.
      halfOpen_ = half;
    }
    const int span = half ? 1 : 2;
    // Without a caption the caption row stays empty, but it is still counted, so the rows that
    // follow keep their places.
    if (!caption.isEmpty()) fields_->addWidget(makeLabel(caption, TextRole::labelMedium, this), row, column, 1, span);
    fields_->addWidget(field, row + 1, column, 1, span);
  }

  // Builds the write; none when the fields hold nothing to save yet.
  std::function<std::optional<std::function<Future<bool>(BankController&)>>()> write;

 private:
  // Runs one save from the click to the answer. It returns quietly when no `write` is set or when
  // `write` gives no command; the button stays enabled then and no message appears. Otherwise the
  // fields are read once, before the await, and typing during the write does not change what is
  // being saved.
  Future<void> trySave() {
    if (!write) co_return;
    const auto command = write();
    if (!command) co_return;
    // The form can be deleted while the write runs. After the await no member may be touched, not
    // even container_, until this pointer has been checked.
    QPointer<BankForm> alive(this);
    // Keeps a second click from starting the same write again while the first is under way. It is
    // enabled again before the outcome is looked at, so a failed save can be repeated.
    save_->setEnabled(false);
    // The subscription lives until this coroutine ends. It keeps a listener on the controller
    // during the write and while the error is read from its state below.
    auto holding = container_.listen(bankControllerProvider, {});
    Future<bool> running = (*command)(container_.notifier(bankControllerProvider));
    const bool done = co_await running;
    if (!alive) co_return;
    save_->setEnabled(true);
    if (done) {
      close_(true);
      co_return;
    }
    const AsyncValue<void>& state = container_.read(bankControllerProvider);
    // The write answers just true or false; the reason comes from the controller's state. When
    // that state carries no error, the general text stands alone. A later failure replaces this
    // text.
    failure_->setText(texts::notSaved.in(*container_.read(appL10nProvider)) +
                      (state.hasError() ? state.errorText() : QString()));
    failure_->show();
  }

  ProviderContainer& container_;
  CloseForm<bool> close_;
  QGridLayout* fields_ = nullptr;
  QLabel* failure_ = nullptr;
  QPushButton* save_ = nullptr;
  int nextRow_ = 0;
  bool halfOpen_ = false;
};

// Starts at today's date. The range limits what can be typed or picked to 1 January 2015 through 1
// January 2100. The object name is the same in each dialog that uses this field, so a lookup by
// name has to start from the form.
QDateEdit* dateField(QWidget* parent) {
  auto* date = new QDateEdit(QDate::currentDate(), parent);
  date->setObjectName(QStringLiteral("bankFormDate"));
  date->setCalendarPopup(true);
  date->setDateRange(QDate(2015, 1, 1), QDate(2100, 1, 1));
  date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  return date;
}

QLineEdit* textField(const char* name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromUtf8(name));
  return field;
}

// Shows the built widget as a sheet and finishes when the sheet has closed. The answer is dropped,
// because the form has already written and reported by then. The container is held by reference
// and must outlive the sheet.
Future<void> present(QWidget* context, ProviderContainer& container,
                     std::function<QWidget*(CloseForm<bool>)> build, int maxWidth = 520) {
  Future<std::optional<bool>> shown = showFormSheet<bool>(context, container, std::move(build), maxWidth);
  co_await shown;
}

}  // namespace

// The account is copied into the builder, so the line keeps the company and account the dialog was
// opened for, whatever is selected on the page in the meantime.
Future<void> openAddLine(QWidget* context, ProviderContainer& container, BankAccount account) {
  return present(context, container, [&container, account](CloseForm<bool> close) -> QWidget* {
    const AppL10n& l10n = *container.read(appL10nProvider);
    auto* form = new BankForm(container, texts::addLine.in(l10n), std::move(close));
    form->setObjectName(QStringLiteral("addLineForm"));
    QDateEdit* date = dateField(form);
    QLineEdit* amount = textField("lineAmount", form);
    QLineEdit* counterparty = textField("lineCounterparty", form);
    QLineEdit* description = textField("lineDescription", form);
    form->add(texts::date.in(l10n), date, true);
    form->add(texts::amount.in(l10n) + QStringLiteral(" (+/−)"), amount, true);
    form->add(texts::counterparty.in(l10n), counterparty);
    form->add(texts::description.in(l10n), description);
    // One identifier for the dialog: saving again after a failure writes the
    // same line, not a second one.
    const QString id = newId();
    // Captures the field pointers by value. They stay valid for as long as the function can be
    // called, since the fields are children of the form that owns it. The text is read when Save
    // is clicked, not when the dialog is built.
    form->write = [=]() -> std::optional<std::function<Future<bool>(BankController&)>> {
      const double value = parseAmount(amount->text());
      // With an amount of zero there is nothing to book: no command is returned and the dialog
      // stays open as it is. Negative values pass, because here the sign tells money out from
      // money in.
      if (value == 0) return std::nullopt;
      const BankTransaction line{.id = id,
                                 .companyId = account.companyId,
                                 .bankAccountId = account.id,
                                 .date = date->date(),
                                 .amount = cents(value),
                                 .description = description->text().trimmed(),
                                 .counterparty = counterparty->text().trimmed()};
      return [line](BankController& controller) { return controller.addTransaction(line); };
    };
    amount->setFocus();
    return form;
  });
}

Future<void> openNewAccount(QWidget* context, ProviderContainer& container, QString companyId) {
  return present(context, container, [&container, companyId](CloseForm<bool> close) -> QWidget* {
    const AppL10n& l10n = *container.read(appL10nProvider);
    auto* form = new BankForm(container, texts::newBankAccount.in(l10n), std::move(close));
    form->setObjectName(QStringLiteral("newAccountForm"));
    auto* banks = new QComboBox(form);
    banks->setObjectName(QStringLiteral("accountBank"));
    // The blank first entry means no bank is chosen at the start. It has no data, so the bank name
    // reads as empty while it is selected.
    banks->addItem(QString());
    for (const Bank& bank : kBanks)
      banks->addItem(QString::fromUtf8(bank.code) + QStringLiteral(" · ") + QString::fromUtf8(bank.name),
                     QString::fromUtf8(bank.name));
    QLineEdit* name = textField("accountName", form);
    QLineEdit* iban = textField("accountIban", form);
    QLineEdit* opening = textField("accountOpening", form);
    // Picking a bank suggests its name as the account's name, but just while that field is blank,
    // so a name already there is kept. `activated` reacts to the user's choice and not to changes
    // made in code.
    QObject::connect(banks, &QComboBox::activated, form, [banks, name](int index) {
      if (name->text().trimmed().isEmpty()) name->setText(banks->itemData(index).toString());
    });
    form->add(texts::bank.in(l10n), banks);
    form->add(texts::accountName.in(l10n), name);
    form->add(QStringLiteral("IBAN"), iban, true);
    form->add(texts::openingBalance.in(l10n), opening, true);
    const QString id = newId();
    form->write = [=]() -> std::optional<std::function<Future<bool>(BankController&)>> {
      const QString bankName = banks->currentData().toString();
      const QString typed = name->text().trimmed();
      // A typed name wins, and the bank's name fills in for a blank one. With neither, no command
      // is returned and Save does nothing.
      const QString shown = typed.isEmpty() ? bankName : typed;
      if (shown.isEmpty()) return std::nullopt;
      const BankAccount account{.id = id,
                                .companyId = companyId,
                                .name = shown,
                                .bankName = bankName,
                                .iban = iban->text().trimmed(),
                                .isCash = false,
                                .ledgerAccount = QStringLiteral("1100"),
                                .openingBalance = cents(parseAmount(opening->text()))};
      return [account](BankController& controller) { return controller.saveAccount(account); };
    };
    return form;
  });
}

Future<void> openCashMovement(QWidget* context, ProviderContainer& container, QString companyId) {
  return present(context, container, [&container, companyId](CloseForm<bool> close) -> QWidget* {
    const AppL10n& l10n = *container.read(appL10nProvider);
    auto* form = new BankForm(container, texts::cashMovement.in(l10n), std::move(close));
    form->setObjectName(QStringLiteral("cashMovementForm"));
    auto* kinds = new QWidget(form);
    auto* kindLine = new QHBoxLayout(kinds);
    kindLine->setContentsMargins(0, 0, 0, 0);
    kindLine->setSpacing(0);
    // The group is exclusive, so checking one button unchecks the other. The ids 0 and 1 are what
    // the save reads to tell a deposit from a withdrawal.
    auto* group = new QButtonGroup(kinds);
    const InlineText kindTexts[] = {texts::depositIntoTill, texts::withdrawalFromTill};
    for (int i = 0; i < 2; ++i) {
      auto* button = new QPushButton(kindTexts[i].in(l10n), kinds);
      button->setObjectName(i == 0 ? QStringLiteral("movementIn") : QStringLiteral("movementOut"));
      button->setProperty("variant", "segment");
      button->setCheckable(true);
      group->addButton(button, i);
      kindLine->addWidget(button);
    }
    group->button(0)->setChecked(true);
    QDateEdit* date = dateField(form);
    QLineEdit* amount = textField("movementAmount", form);
    QLineEdit* description = textField("movementDescription", form);
    QLineEdit* cashier = textField("movementCashier", form);
    // Suggests the signed-in user as cashier. The field stays editable, and the text in it at the
    // time of saving is what gets stored.
    if (const std::optional<AppUser>& user = container.read(currentUserProvider)) cashier->setText(user->name);
    form->add(QString(), kinds);
    form->add(texts::date.in(l10n), date, true);
    form->add(texts::amount.in(l10n), amount, true);
    form->add(texts::description.in(l10n), description);
    form->add(texts::cashier.in(l10n), cashier);
    const QString id = newId();
    // Taken once per dialog, like the id, so a repeated save sends the same creation time and not
    // a newer one.
    const QDateTime createdAt = QDateTime::currentDateTime();
    form->write = [=]() -> std::optional<std::function<Future<bool>(BankController&)>> {
      // The direction comes from the two buttons, so a typed sign is dropped: -25 with the
      // withdrawal button checked becomes 2500 cents with kind "out".
      const double value = std::abs(parseAmount(amount->text()));
      // Rounds instead of cutting off, because 19.99 * 100.0 is slightly below 1999 in a double
      // and a plain cast would give 1998. The zero check comes after the rounding, so 0.004 counts
      // as nothing to save.
      const auto inCents = static_cast<qint64>(std::llround(value * 100.0));
      if (inCents == 0) return std::nullopt;
      const CashMovement movement{.id = id,
                                  .companyId = companyId,
                                  .date = date->date(),
                                  .kind = group->checkedId() == 0 ? QStringLiteral("in") : QStringLiteral("out"),
                                  .amount = inCents,
                                  .description = description->text().trimmed(),
                                  .cashier = cashier->text().trimmed(),
                                  .createdAt = createdAt};
      return [movement](BankController& controller) { return controller.addCashMovement(movement); };
    };
    amount->setFocus();
    return form;
  });
}

// Has three stages: wait for the invoices, show the sheet and wait for a pick, then run the pick
// on the controller. The line is taken by value because it must survive all these awaits.
// Dismissing the sheet writes nothing.
Future<void> openMatchSheet(QWidget* context, ProviderContainer& container, BankTransaction line) {
  // The invoices as read once they are there: a sheet opened while they
  // load must not say that nothing is open.
  QPointer<QWidget> opener(context);
  const Subscription reading = container.listen(invoicesStreamProvider, {});
  QList<Invoice> listed;
  try {
    Future<QList<Invoice>> read = container.readFuture(invoicesStreamProvider);
    // A failed read is thrown here and lands in the handler below, which reports it if the opening
    // widget still exists. No sheet is shown in that case.
    listed = co_await read;
  } catch (...) {
    if (opener)
      showSnackBar(opener, texts::notDone.in(*container.read(appL10nProvider)) + errorMessage(std::current_exception()));
    co_return;
  }
  if (!opener) co_return;
  const MatchCandidates candidates(listed);
  const QList<Invoice> invoices = candidates.forLine(line);
  QSet<QString> suggested;
  // Just the ids are kept, as the list below needs no more than a quick test of whether an invoice
  // gets the icon.
  for (const Invoice& each : candidates.suggested(line)) suggested.insert(each.id);
  const std::vector<Account> accounts = matchableAccounts();

  // Carries the picked command out of the sheet. The click handlers fill it and this coroutine
  // runs it once the sheet is closed. It is shared because the sheet's handlers and this coroutine
  // both need the same function object.
  auto chosen = std::make_shared<std::function<Future<bool>(BankController&)>>();
  Future<std::optional<bool>> shown = showFormSheet<bool>(
      context, container,
      [&container, line, invoices, suggested, accounts, chosen](CloseForm<bool> close) -> QWidget* {
        const AppL10n& l10n = *container.read(appL10nProvider);
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("matchSheet"));
        auto* column = new QVBoxLayout(sheet);
        column->setContentsMargins(24, 8, 24, 24);
        column->setSpacing(8);
        column->addWidget(makeLabel(formatMoney(line.amount) + QStringLiteral(" · ") +
                                        (line.counterparty.isEmpty() ? line.description : line.counterparty),
                                    TextRole::titleMedium, sheet));
        column->addWidget(makeLabel(texts::anOpenInvoice.in(l10n), TextRole::labelLarge, sheet));
        auto* invoiceList = new QListWidget(sheet);
        invoiceList->setObjectName(QStringLiteral("matchInvoices"));
        invoiceList->setMinimumHeight(120);
        const QIcon sparkle = kSparkle.toIcon(18, [](const AppTheme& look) { return look.colors().primary; });
        for (const Invoice& invoice : invoices) {
          auto* item = new QListWidgetItem(invoice.number + QStringLiteral(" · ") + invoice.partnerName + u'\n' +
                                           texts::outstanding.in(l10n) + QStringLiteral(" ") +
                                           formatMoney(invoice.outstanding()));
          if (suggested.contains(invoice.id)) item->setIcon(sparkle);
          item->setData(Qt::UserRole, invoice.id);
          invoiceList->addItem(item);
        }
        // This placeholder is a clickable entry too, but with no invoices the loop in the click
        // handler finds nothing, so the sheet stays open.
        if (invoices.isEmpty()) invoiceList->addItem(texts::noOpenInvoice.in(l10n));
        column->addWidget(invoiceList, 1);
        auto* divider = new QFrame(sheet);
        divider->setFrameShape(QFrame::HLine);
        column->addWidget(divider);
        column->addWidget(makeLabel(texts::anAccount.in(l10n), TextRole::labelLarge, sheet));
        auto* accountList = new QListWidget(sheet);
        accountList->setObjectName(QStringLiteral("matchAccounts"));
        accountList->setMinimumHeight(160);
        for (const Account& account : accounts) {
          auto* item = new QListWidgetItem(account.code + QStringLiteral("   ") + account.name);
          item->setFont(monoFont(13));
          item->setData(Qt::UserRole, account.code);
          accountList->addItem(item);
        }
        column->addWidget(accountList, 1);
        // The entry carries just the invoice's id, so the whole invoice is looked up again in the
        // captured list. The command is stored before close(true), because the code waiting for
        // the sheet reads it as soon as it continues.
        QObject::connect(invoiceList, &QListWidget::itemClicked, sheet,
                         [invoices, line, chosen, close](QListWidgetItem* item) {
                           const QString id = item->data(Qt::UserRole).toString();
                           for (const Invoice& invoice : invoices) {
                             if (invoice.id != id) continue;
                             *chosen = [line, invoice](BankController& c) { return c.matchInvoice(line, invoice); };
                             close(true);
                             return;
                           }
                         });
        QObject::connect(accountList, &QListWidget::itemClicked, sheet, [line, chosen, close](QListWidgetItem* item) {
          const QString code = item->data(Qt::UserRole).toString();
          *chosen = [line, code](BankController& c) { return c.matchAccount(line, code); };
          close(true);
        });
        return sheet;
      },
      560);
  const std::optional<bool> picked = co_await shown;
  // Dismissing the sheet leaves no answer. The second test guards the call below, since calling an
  // empty std::function throws.
  if (!picked || !*chosen) co_return;
  QPointer<QWidget> asker(context);
  auto holding = container.listen(bankControllerProvider, {});
  Future<bool> matching = (*chosen)(container.notifier(bankControllerProvider));
  const bool done = co_await matching;
  // A successful match needs no message here. A failed one is reported on the page, as the sheet
  // is already closed.
  if (done || !asker) co_return;
  // The line stays unmatched; say why instead of leaving the user guessing.
  const AsyncValue<void>& state = container.read(bankControllerProvider);
  showSnackBar(asker, texts::notDone.in(*container.read(appL10nProvider)) +
                          (state.hasError() ? state.errorText() : QString()));
}

}  // namespace vt
