#include "features/reports/presentation/statement_data_tab.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "features/ledger/data/journal_repository.h"
#include "features/reports/statements_texts.h"
#include "platform/async/async_errors.h"
#include "platform/async/owned_by.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/state/provider_container.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/money_format.h"
#include "platform/utils/validators.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/date_field.h"
#include "ui/form_field.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = statements_texts;
namespace {

struct KindTexts {
  StatementDataKind kind;
  InlineText title;
  InlineText description;
  InlineText feeds;
  bool needed;
  bool bankOrCash;
};

constexpr InlineText kStockFeeds{"Cost of sales · Gross profit · Net profit",
                                 "Kostoja e mallrave të shitura · Fitimi bruto · Fitimi neto",
                                 "KMSH · Bruto dobit · Neto dobit"};
constexpr InlineText kCapitalFeeds{"Share capital · Retained earnings · Dividends",
                                   "Kapitali fillestar · Fitimi i mbajtur · Dividenda",
                                   "Osnovni kapital · Zadržana dobit · Dividende"};
constexpr InlineText kLoanFeeds{"Loans · Finance costs", "Huazimet · Shpenzimet e kredive",
                                "Krediti · Troškovi kredita"};
constexpr InlineText kOtherDescription{"The two lines for what fits nowhere else.",
                                       "Dy rreshtat për çka nuk hyn askund tjetër.",
                                       "Dva reda za ono što ne ide nigde drugde."};
constexpr InlineText kOtherFeeds{"Other current assets · Other liabilities",
                                 "Pasuri tjera qarkulluese · Detyrimet tjera",
                                 "Ostala obrtna sredstva · Ostale obaveze"};

const QList<KindTexts>& kinds() {
  static const QList<KindTexts> list{
      {StatementDataKind::openingStock,
       {"Opening stock", "Stoku në fillim", "Početne zalihe"},
       {"What the stock was worth the day the period began. Without it, cost of sales and profit are not computed.",
        "Sa vlente stoku ditën që nisi periudha. Pa këtë, KMSH-ja dhe fitimi nuk llogariten.",
        "Koliko su zalihe vredele na dan početka perioda. Bez toga se KMSH i dobit ne računaju."},
       kStockFeeds, true, false},
      {StatementDataKind::closingStock,
       {"Stock count adjustment", "Stoku i numëruar", "Popis zaliha"},
       {"The difference between the counted stock and the books: positive raises stock, negative lowers it against "
        "cost of sales.",
        "Ndryshimi mes stokut të numëruar dhe librave: pozitiv e rrit stokun, negativ e ul kundrejt KMSH-së.",
        "Razlika između popisanih zaliha i knjiga: pozitivna povećava zalihe, negativna ih smanjuje preko KMSH."},
       kStockFeeds, false, false},
      {StatementDataKind::capitalPaid,
       {"Capital", "Kapitali", "Kapital"},
       {"Capital the owner paid in, by bank or cash.", "Kapitali që pronari e pagoi, me bankë ose arkë.",
        "Kapital koji je vlasnik uplatio, preko banke ili gotovine."},
       kCapitalFeeds, true, true},
      {StatementDataKind::dividend,
       {"Dividend", "Dividenda", "Dividenda"},
       {"Profit distributed to the owner.", "Fitimi i shpërndarë pronarit.", "Dobit isplaćena vlasniku."},
       kCapitalFeeds, false, true},
      {StatementDataKind::loanReceived,
       {"Loan received", "Kredi e marrë", "Primljen kredit"},
       {"Loans and overdrafts. The principal is a liability, not income.",
        "Huazimet dhe overdraftet. Principali është detyrim, jo e hyrë.",
        "Krediti i prekoračenja. Glavnica je obaveza, ne prihod."},
       kLoanFeeds, false, true},
      {StatementDataKind::loanPayment,
       {"Loan instalment", "Pagesa e kredisë", "Rata kredita"},
       {"One instalment, split: only the interest part is an expense.",
        "Një këst, i ndarë: vetëm pjesa e interesit është shpenzim.",
        "Jedna rata, podeljena: samo deo kamate je trošak."},
       kLoanFeeds, false, true},
      {StatementDataKind::taxPaid,
       {"Tax paid", "Tatim i paguar", "Plaćen porez"},
       {"Corporate tax or advances paid to ATK, so the liability clears.",
        "Tatimi në fitim ose paradhëniet e paguara ATK-së, që detyrimi të mbyllet.",
        "Porez na dobit ili akontacije plaćene PAK-u, da se obaveza zatvori."},
       {"Taxes payable · Cash", "Tatimet e pagueshme · Paraja", "Porezi · Novac"}, false, true},
      {StatementDataKind::otherAsset,
       {"Other current asset", "Pasuri tjetër qarkulluese", "Ostala obrtna sredstva"},
       kOtherDescription, kOtherFeeds, false, false},
      {StatementDataKind::otherLiability,
       {"Other liability", "Detyrim tjetër", "Ostale obaveze"},
       kOtherDescription, kOtherFeeds, false, false},
  };
  return list;
}

const KindTexts& textsOf(StatementDataKind kind) {
  for (const KindTexts& each : kinds())
    if (each.kind == kind) return each;
  return kinds().first();
}

QLabel* wrapped(const QString& text, TextRole role, const char* tone = nullptr) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  setTextStyle(label, role);
  if (tone) label->setProperty("tone", tone);
  return label;
}

// Stores the entry and closes the dialog; a failure says why and keeps it.
Future<void> storeEntry(QDialog& dialog, ProviderContainer& container, JournalEntry entry, QPushButton* save,
                        QLabel* message, std::shared_ptr<const AppL10n> l10n) {
  try {
    Future<void> storing = container.read(journalRepositoryProvider)->upsert(entry);
    co_await storing;
    dialog.accept();
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    message->setText(texts::entryNotSaved.in(*l10n) + errorMessage(std::current_exception()));
    message->show();
    save->setEnabled(true);
  }
}

}  // namespace

QString statementDataTitle(const AppL10n& l10n, StatementDataKind kind) { return textsOf(kind).title.in(l10n); }

QList<JournalEntry> statementEntriesOf(const QList<JournalEntry>& journal, StatementDataKind kind) {
  QList<JournalEntry> entries;
  for (const JournalEntry& entry : journal)
    if (entry.source == JournalSource::statement && entry.sourceId == toName(kind)) entries.append(entry);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const JournalEntry& a, const JournalEntry& b) { return a.date > b.date; });
  return entries;
}

StatementDataTab::StatementDataTab(ProviderContainer& container, QString companyId, QDate today, QWidget* parent)
    : QWidget(parent), container_(container), companyId_(std::move(companyId)), today_(today) {
  setObjectName(QStringLiteral("statementDataTab"));
  cards_ = new QVBoxLayout(this);
  cards_->setContentsMargins(0, 0, 0, 0);
  cards_->setSpacing(12);
}

void StatementDataTab::setJournal(const QList<JournalEntry>& journal) {
  const AppL10n& l10n = *container_.read(appL10nProvider);
  clearLayout(cards_);
  cards_->addWidget(wrapped(texts::dataIntro.in(l10n), TextRole::bodyMedium, "muted"));
  const ColorScheme& colors = AppTheme::current().colors();
  for (const KindTexts& kind : kinds()) {
    const QList<JournalEntry> entries = statementEntriesOf(journal, kind.kind);
    const bool missing = kind.needed && entries.isEmpty();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    if (missing) {
      auto* dot = new QLabel(QStringLiteral("●"));
      dot->setObjectName(QStringLiteral("statementDataMissing"));
      dot->setStyleSheet(QStringLiteral("color: %1;").arg(colors.error.name()));
      head->addWidget(dot);
    }
    head->addWidget(wrapped(kind.title.in(l10n), TextRole::titleMedium), 1);
    auto* add = new QPushButton(QStringLiteral("+ ") + texts::add.in(l10n));
    add->setObjectName(QStringLiteral("statementDataAdd_") + toName(kind.kind));
    add->setProperty("variant", "text");
    connect(add, &QPushButton::clicked, this, [this, kind = kind.kind] { this->add(kind); });
    head->addWidget(add);
    column->addLayout(head);
    column->addWidget(wrapped(kind.description.in(l10n), TextRole::bodySmall, "muted"));
    column->addWidget(wrapped(texts::feeds.in(l10n) + QStringLiteral(": ") + kind.feeds.in(l10n), TextRole::bodySmall));
    if (entries.isEmpty()) {
      auto* note = wrapped(missing ? texts::waiting.in(l10n) : texts::noEntry.in(l10n), TextRole::bodySmall);
      note->setObjectName(QStringLiteral("statementDataNote"));
      if (missing) note->setStyleSheet(QStringLiteral("color: %1;").arg(colors.error.name()));
      column->addWidget(note);
    }
    for (const JournalEntry& entry : entries) {
      auto* row = new QHBoxLayout;
      auto* date = new QLabel(entry.date.toString(QStringLiteral("dd.MM.yyyy")));
      date->setFont(MonoTextStyle::mono(AppTheme::current()).font);
      row->addWidget(date);
      auto* what = new QLabel(entry.description);
      what->setObjectName(QStringLiteral("statementDataEntry"));
      row->addWidget(what, 1);
      auto* amount = new QLabel(formatMoney(entry.totalDebit()));
      amount->setFont(MonoTextStyle::monoStrong(AppTheme::current()).font);
      row->addWidget(amount);
      auto* remove = new QPushButton(QStringLiteral("✕"));
      remove->setObjectName(QStringLiteral("statementDataDelete"));
      remove->setToolTip(texts::deleteForm.in(l10n));
      remove->setProperty("variant", "text");
      connect(remove, &QPushButton::clicked, this, [this, id = entry.id] { this->remove(id); });
      row->addWidget(remove);
      column->addLayout(row);
    }
    auto* card = new AppCard(content);
    card->setObjectName(QStringLiteral("statementDataCard_") + toName(kind.kind));
    card->setProperty("missing", missing);
    // The card draws its own border: a style sheet never reaches it.
    if (missing) card->setBorderColor(withOpacity(colors.error, 0.5));
    cards_->addWidget(card);
  }
}

void StatementDataTab::remove(const QString& id) {
  auto run = [this, id]() -> Future<void> {
    co_await ownedBy(*this);
    const std::shared_ptr<const AppL10n> l10n = container_.read(appL10nProvider);
    try {
      Future<void> removing = container_.read(journalRepositoryProvider)->remove(id);
      co_await removing;
    } catch (const Cancelled&) {
      throw;
    } catch (...) {
      showSnackBar(this, texts::entryNotDeleted.in(*l10n) + errorMessage(std::current_exception()));
    }
  };
  run();
}

QWidget* StatementDataTab::add(StatementDataKind kind) {
  const std::shared_ptr<const AppL10n> l10n = container_.read(appL10nProvider);
  const KindTexts& about = textsOf(kind);
  auto* dialog = new QDialog(window());
  dialog->setObjectName(QStringLiteral("statementDataDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(about.title.in(*l10n));
  dialog->setFixedWidth(400);
  auto* column = new QVBoxLayout(dialog);
  column->addWidget(wrapped(about.title.in(*l10n), TextRole::titleMedium));
  auto date = std::make_shared<QDate>(today_);
  auto* dateLabel = wrapped(texts::date.in(*l10n), TextRole::labelMedium, "muted");
  column->addWidget(dateLabel);
  column->addWidget(dateField(QStringLiteral("statementDataDate"), today_, [date](const QDate& day) { *date = day; }));
  auto* amount = new FormField(QStringLiteral("statementDataAmount"));
  amount->setLabel(texts::amount.in(*l10n) + QStringLiteral(" (€)"));
  column->addWidget(amount);
  FormField* interest = nullptr;
  if (kind == StatementDataKind::loanPayment) {
    interest = new FormField(QStringLiteral("statementDataInterest"));
    interest->setLabel(texts::interest.in(*l10n) + QStringLiteral(" (€)"));
    interest->setText(QStringLiteral("0"));
    column->addWidget(interest);
  }
  auto* note = new FormField(QStringLiteral("statementDataNoteField"));
  note->setLabel(texts::note.in(*l10n));
  column->addWidget(note);
  auto* bank = new QCheckBox(texts::bank.in(*l10n));
  bank->setObjectName(QStringLiteral("statementDataBank"));
  bank->setChecked(true);
  connect(bank, &QCheckBox::toggled, bank, [bank, l10n](bool on) {
    bank->setText(on ? texts::bank.in(*l10n) : texts::cash.in(*l10n));
  });
  bank->setVisible(about.bankOrCash);
  column->addWidget(bank);
  auto* message = wrapped(QString(), TextRole::bodySmall);
  message->setObjectName(QStringLiteral("statementDataMessage"));
  message->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::current().colors().error.name()));
  message->hide();
  column->addWidget(message);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(texts::cancel.in(*l10n));
  cancel->setObjectName(QStringLiteral("statementDataCancel"));
  cancel->setProperty("variant", "text");
  auto* save = new QPushButton(texts::save.in(*l10n));
  save->setObjectName(QStringLiteral("statementDataSave"));
  save->setProperty("variant", "filled");
  buttons->addWidget(cancel);
  buttons->addWidget(save);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

  // The interest must lie between 0 and the amount: an entry outside cannot
  // balance, so Save stays off and the field says why.
  auto check = [amount, interest, save, l10n] {
    if (!interest) return;
    const double paid = parseAmount(amount->text());
    const double part = parseAmount(interest->text());
    const bool ok = part >= 0 && part <= paid;
    interest->setError(ok ? std::nullopt : std::optional<QString>(texts::interestRange.in(*l10n)));
    save->setEnabled(ok);
  };
  connect(amount->input(), &QLineEdit::textChanged, dialog, check);
  if (interest) connect(interest->input(), &QLineEdit::textChanged, dialog, check);

  const QString title = about.title.in(*l10n);
  connect(save, &QPushButton::clicked, dialog, [=, this] {
    const Validators validators(l10n);
    const std::optional<QString> fault = validators.amount(amount->text());
    amount->setError(fault);
    if (fault) return;
    check();
    if (!save->isEnabled()) return;
    const QString typed = note->text().trimmed();
    JournalEntry entry;
    try {
      entry = StatementData::post(companyId_, *date, kind, typed.isEmpty() ? title : typed, bank->isChecked(),
                                  parseAmount(amount->text()), interest ? parseAmount(interest->text()) : 0.0);
    } catch (const std::exception& error) {
      message->setText(QString::fromUtf8(error.what()));
      message->show();
      return;
    }
    save->setEnabled(false);
    storeEntry(*dialog, container_, entry, save, message, l10n);
  });
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->show();
  amount->input()->setFocus();
  return dialog;
}

}  // namespace vt
