/*
 * Lets the user pick a form, a period, default values and clients, then builds and stores a
 * declaration for each chosen client. Input handlers write to fields, and most end in refresh(),
 * which redraws the dialog from those fields and the watched lists. run() is a coroutine: it
 * awaits the firm's lists, then takes the clients one by one, copying the fields again before
 * each, asking through askReplace() about submitted declarations and awaiting each write. The
 * dialog may be destroyed during a wait, so after one its members are touched only once a QPointer
 * to it has been checked.
 */
#include "features/declarations/presentation/new_declaration_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <optional>
#include <tuple>

#include "features/declarations/declarations_texts.h"
#include "features/declarations/domain/declaration_builder.h"
#include "features/declarations/domain/declaration_list.h"
#include "features/declarations/new_declaration.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/reports/data/firm_balances.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/app_locale.h"
#include "platform/state/latest_list.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "ui/action_dialog.h"
#include "ui/app_icon.h"
#include "ui/app_switch.h"
#include "ui/clear_layout.h"
#include "ui/filter_chips.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = declarations_texts;
namespace {

// Decides whether the month menu is shown for a form, as quarterly() does for the quarter menu. A
// form for which both are false leaves only the year to choose.
bool monthly(DeclarationType type) {
  return type == DeclarationType::wm || type == DeclarationType::wr || type == DeclarationType::tv;
}

// Shares no type with monthly(), so the month and quarter menus, which both write month_, are not
// shown together.
bool quarterly(DeclarationType type) { return type == DeclarationType::il || type == DeclarationType::ql; }

QLabel* label(TextRole role, const char* name = nullptr) {
  auto* text = new QLabel;
  setTextStyle(text, role);
  if (name) text->setObjectName(QString::fromLatin1(name));
  return text;
}

// A round badge with the first two letters of the name.
class Avatar : public QLabel {
 public:
  // A name of one letter gives that letter alone, and an empty name leaves the disc blank, since
  // left() takes no more than there is.
  explicit Avatar(const QString& name) : QLabel(name.left(2).toUpper()) {
    setFixedSize(36, 36);
    setAlignment(Qt::AlignCenter);
    setTextStyle(this, TextRole::labelLarge);
  }

 protected:
  // Draws the disc first and lets QLabel paint the letters over it. The painter is ended before
  // the base call because Qt allows only one active painter on a widget at a time.
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(AppTheme::of(this).colors().primary, 0.14));
    painter.drawEllipse(QRectF(rect()));
    painter.end();
    QLabel::paintEvent(event);
  }
};

// Asks once before declarations marked submitted are prepared again:
// 1 replace them, 2 leave them and prepare the others, 0 stop.
Future<int> askReplace(QWidget* context, const AppL10n& l10n, const QStringList& names) {
  auto* dialog = new QDialog(context);
  dialog->setObjectName(QStringLiteral("replaceSubmittedDialog"));
  dialog->setWindowTitle(texts::replaceTitle.in(l10n));
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(24, 24, 24, 20);
  column->setSpacing(12);
  QLabel* title = label(TextRole::titleLarge);
  title->setText(texts::replaceTitle.in(l10n));
  column->addWidget(title);
  QLabel* message = label(TextRole::bodyMedium);
  message->setWordWrap(true);
  message->setText(texts::replaceMessage.in(l10n));
  column->addWidget(message);
  QLabel* list = label(TextRole::bodyMedium, "replaceSubmittedNames");
  list->setWordWrap(true);
  list->setText(names.join(QStringLiteral("\n")));
  column->addWidget(list);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* cancel = new QPushButton(texts::cancel.in(l10n));
  cancel->setProperty("variant", "text");
  auto* keep = new QPushButton(texts::keepSubmitted.in(l10n));
  keep->setObjectName(QStringLiteral("keepSubmitted"));
  keep->setProperty("variant", "outlined");
  auto* replace = new QPushButton(texts::replace.in(l10n));
  replace->setObjectName(QStringLiteral("replaceSubmitted"));
  replace->setProperty("variant", "filled");
  buttons->addWidget(cancel);
  buttons->addWidget(keep);
  buttons->addWidget(replace);
  column->addLayout(buttons);
  // Escape ends a QDialog with Rejected, which is also 0, so dismissing the question stops the run
  // just as the cancel button does.
  QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(0); });
  QObject::connect(replace, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
  QObject::connect(keep, &QPushButton::clicked, dialog, [dialog] { dialog->done(2); });
  return showModal<int>(dialog, [](QDialog&, int code) { return code; });
}

// The clients from `from` on, among `selection`, whose declaration of `type`
// and `period` is stored marked submitted and not answered for yet: their
// names as the question lists them, and the declarations' ids.
struct Unanswered {
  // Both lists grow together, so the same index means the same declaration in each.
  QStringList names;
  QStringList ids;
};

// Companies before `from` have had their turn in the run and are not asked about again. An id
// counts as answered whatever the answer was, because contains() is tested and not the value; a
// declaration the user chose to keep is therefore not listed twice. Drafts and clients with
// nothing stored need no question and are passed over.
Unanswered unanswered(const QList<Company>& companies, qsizetype from, const QSet<QString>& selection,
                      DeclarationType type, const QString& period, const QHash<QString, Declaration>& stored,
                      const QHash<QString, bool>& answered) {
  Unanswered found;
  for (qsizetype i = from; i < companies.size(); ++i) {
    const Company& company = companies[i];
    if (!selection.contains(company.id)) continue;
    const QString id = Declaration::idFor(company.id, type, period);
    const auto earlier = stored.constFind(id);
    if (earlier == stored.constEnd() || earlier->status != DeclarationStatus::submitted || answered.contains(id))
      continue;
    found.names.append(company.name + QStringLiteral(" · ") + codeOf(type) + QLatin1Char(' ') + period);
    found.ids.append(id);
  }
  return found;
}

}  // namespace

// Words the count for both the closing snack bar and the messages of a run that stopped early.
// English leaves the switch and returns below it, so a language without a case of its own would
// get English too.
QString preparedText(const AppL10n& l10n, int count) {
  const QString n = QString::number(count);
  switch (l10n.appLanguage()) {
    case AppLanguage::sq:
      return count == 1 ? QString::fromUtf8("1 deklaratë u përgatit") : n + QString::fromUtf8(" deklarata u përgatitën");
    case AppLanguage::sr: {
      if (count == 1) return QStringLiteral("1 prijava pripremljena");
      const int last = count % 10;
      const int lastTwo = count % 100;
      // The last digit picks the form, except that 12 to 14 go with the larger numbers: 3 and 23
      // give "prijave pripremljene", while 5, 13 and 0 fall through to "prijava pripremljeno".
      if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return n + QStringLiteral(" prijave pripremljene");
      return n + QStringLiteral(" prijava pripremljeno");
    }
    case AppLanguage::en:
      break;
  }
  return count == 1 ? QStringLiteral("1 declaration prepared") : n + QStringLiteral(" declarations prepared");
}

// Creates and wires the widgets, most of them without text. The refresh() at the end fills in the
// words, as it does again when a watched value changes, so every widget it touches must exist by
// then. `today` comes from the caller and sets both the proposed period and the range of years.
NewDeclarationDialog::NewDeclarationDialog(ProviderContainer& container, const QDate& today, QWidget* parent)
    : ActionDialog(parent), watcher_(container, [this] { refresh(); }), today_(today) {
  setObjectName(QStringLiteral("newDeclarationDialog"));
  closeButton()->setObjectName(QStringLiteral("newDeclarationClose"));
  message()->setObjectName(QStringLiteral("newDeclarationMessage"));
  cancelButton()->setObjectName(QStringLiteral("newDeclarationCancel"));
  actionButton()->setObjectName(QStringLiteral("newDeclarationStart"));
  connect(actionButton(), &QPushButton::clicked, this, [this] { run(); });
  const ProposedPeriod proposed = proposedPeriod(today);
  year_ = proposed.year;
  month_ = proposed.month;
  setMaximumSize(1180, 760);
  // The dialog is still hidden, so Qt holds the resize event back until it is shown; resizeEvent()
  // can therefore rely on body_ and both panels, which are created further down.
  resize(1100, 720);

  // Settings.
  auto* settings = new QWidget;
  auto* form = new QVBoxLayout(settings);
  // Inside the settings panel, clear of its edges.
  form->setContentsMargins(12, 12, 12, 12);
  form->setSpacing(10);
  typeLabel_ = label(TextRole::labelSmall, "declarationTypeCaption");
  form->addWidget(typeLabel_);
  QList<std::pair<int, QString>> typeOptions;
  for (const DeclarationType type : kDeclarationTypes) typeOptions.append({static_cast<int>(type), codeOf(type)});
  auto* chips = new FilterChips<int>(typeOptions, static_cast<int>(type_), [this](const int& chosen) {
    setType(static_cast<DeclarationType>(chosen));
  });
  chips->setObjectName(QStringLiteral("declarationTypes"));
  typeChips_ = chips;
  form->addWidget(chips);
  auto* period = new QHBoxLayout;
  period->setSpacing(12);
  monthMenu_ = new QComboBox;
  monthMenu_->setObjectName(QStringLiteral("declarationMonth"));
  // The items start empty and carry the month number as data; fillPeriodMenus() writes the names
  // in the current language.
  for (int m = 1; m <= 12; ++m) monthMenu_->addItem(QString(), m);
  // activated fires only when the user chooses an item. With currentIndexChanged, the
  // setCurrentIndex() calls in fillPeriodMenus() would lead back into refresh().
  connect(monthMenu_, &QComboBox::activated, this, [this](int index) {
    month_ = monthMenu_->itemData(index).toInt();
    refresh();
  });
  quarterMenu_ = new QComboBox;
  quarterMenu_->setObjectName(QStringLiteral("declarationQuarter"));
  // The data is the first month of the quarter, so month_ serves both menus: T1 gives 1, T2 gives
  // 4, T3 gives 7 and T4 gives 10.
  for (int q = 1; q <= 4; ++q) quarterMenu_->addItem(QStringLiteral("T%1").arg(q), 3 * q - 2);
  connect(quarterMenu_, &QComboBox::activated, this, [this](int index) {
    month_ = quarterMenu_->itemData(index).toInt();
    refresh();
  });
  yearMenu_ = new QComboBox;
  yearMenu_->setObjectName(QStringLiteral("declarationYear"));
  // Runs from next year down to five years back: with today in 2025 that is 2026 to 2020, seven
  // entries.
  for (int y = today.year() + 1; y >= today.year() - 5; --y) yearMenu_->addItem(QString::number(y), y);
  connect(yearMenu_, &QComboBox::activated, this, [this](int index) {
    year_ = yearMenu_->itemData(index).toInt();
    refresh();
  });
  period->addWidget(monthMenu_, 1);
  period->addWidget(quarterMenu_, 1);
  period->addWidget(yearMenu_, 1);
  form->addLayout(period);
  defaultsLabel_ = label(TextRole::labelSmall);
  form->addWidget(defaultsLabel_);
  // Both toggles only store their value without a refresh(), since no other widget shows it. run()
  // picks it up before the next client.
  zeroRow_ = new AppToggleRow(QString(), QString(), false, [this](bool on) { zero_ = on; });
  zeroRow_->setObjectName(QStringLiteral("declareZero"));
  form->addWidget(zeroRow_);
  zeroWagesRow_ = new AppToggleRow(QString(), QString(), false, [this](bool on) { zeroWages_ = on; });
  zeroWagesRow_->setObjectName(QStringLiteral("declareZeroWages"));
  form->addWidget(zeroWagesRow_);
  rateRow_ = new QWidget;
  auto* rates = new QHBoxLayout(rateRow_);
  rates->setContentsMargins(0, 8, 0, 0);
  services_ = new QPushButton;
  services_->setObjectName(QStringLiteral("rateServices"));
  trade_ = new QPushButton;
  trade_->setObjectName(QStringLiteral("rateTrade"));
  for (QPushButton* segment : {services_, trade_}) {
    segment->setCheckable(true);
    segment->setProperty("variant", "outlined");
    rates->addWidget(segment);
  }
  // The two buttons are not an exclusive group. A click on the one already checked would uncheck
  // it, but refresh() sets both again from rate_, so the chosen rate stays marked.
  connect(services_, &QPushButton::clicked, this, [this] {
    rate_ = 0.09;
    refresh();
  });
  connect(trade_, &QPushButton::clicked, this, [this] {
    rate_ = 0.03;
    refresh();
  });
  form->addWidget(rateRow_);
  note_ = label(TextRole::bodySmall);
  note_->setWordWrap(true);
  form->addWidget(note_);
  auto* tally = new QFrame;
  tally->setObjectName(QStringLiteral("selectedTally"));
  // HexArgb keeps the alpha in the colour's name; the default format of name() drops it and would
  // give a solid primary background instead of an 8% tint.
  tally->setStyleSheet(QStringLiteral("#selectedTally { background: %1; border-radius: 12px; }")
                           .arg(withOpacity(AppTheme::current().colors().primary, 0.08).name(QColor::HexArgb)));
  auto* tallyLine = new QHBoxLayout(tally);
  tallyLine->setContentsMargins(16, 12, 16, 12);
  selectedLabel_ = label(TextRole::bodyMedium);
  selectedCount_ = label(TextRole::headlineSmall, "selectedCount");
  selectedCount_->setFont(MonoTextStyle::monoStrong(AppTheme::current()).font);
  tallyLine->addWidget(selectedLabel_, 1);
  tallyLine->addWidget(selectedCount_);
  form->addWidget(tally);
  form->addStretch(1);
  auto* settingsScroll = new QScrollArea;
  settingsScroll->setFrameShape(QFrame::NoFrame);
  settingsScroll->setWidgetResizable(true);
  settingsScroll->setWidget(settings);
  settingsScroll->setFixedWidth(380);

  // Clients.
  auto* clientsPanel = new QWidget;
  auto* clientsColumn = new QVBoxLayout(clientsPanel);
  clientsColumn->setContentsMargins(0, 0, 0, 0);
  clientsColumn->setSpacing(8);
  auto* searchLine = new QHBoxLayout;
  searchLine->setSpacing(8);
  search_ = new QLineEdit;
  search_->setObjectName(QStringLiteral("clientSearch"));
  search_->addAction(AppIcon{0xe8b6}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }),
                     QLineEdit::LeadingPosition);
  connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
  selectAll_ = new QPushButton;
  selectAll_->setObjectName(QStringLiteral("selectAll"));
  selectAll_->setProperty("variant", "outlined");
  // Works on the clients that the form and the search text leave in the list, worked out from the
  // same inputs as in refresh(). A search therefore narrows what the button changes. Employees or
  // rents that have no value yet count as empty lists.
  connect(selectAll_, &QPushButton::clicked, this, [this] {
    ProviderContainer& office = watcher_.container();
    const QList<Employee>* employees = office.read(firmEmployeesProvider).valueOrNull();
    const QList<RentContract>* rents = office.read(firmRentsProvider).valueOrNull();
    selection_ = toggledSelection(
        selection_, declarationClients(type_, office.read(firmCompaniesProvider),
                                       employees ? *employees : QList<Employee>{},
                                       rents ? *rents : QList<RentContract>{}, search_->text()));
    refresh();
  });
  searchLine->addWidget(search_, 1);
  searchLine->addWidget(selectAll_);
  clientsColumn->addLayout(searchLine);
  auto* list = new QWidget;
  clients_ = new QVBoxLayout(list);
  clients_->setContentsMargins(0, 0, 0, 0);
  clients_->setSpacing(2);
  // The rows get a layout of their own inside this column. refresh() empties clients_ to rebuild
  // them, and the "no client" label must outlive that, so it stands beside the rows and not among
  // them.
  auto* listColumn = new QWidget;
  auto* listLayout = new QVBoxLayout(listColumn);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->addWidget(list);
  noClients_ = label(TextRole::bodySmall, "noClientNeeds");
  noClients_->setAlignment(Qt::AlignCenter);
  listLayout->addWidget(noClients_);
  listLayout->addStretch(1);
  auto* clientsScroll = new QScrollArea;
  clientsScroll->setFrameShape(QFrame::NoFrame);
  clientsScroll->setWidgetResizable(true);
  clientsScroll->setWidget(listColumn);
  clientsColumn->addWidget(clientsScroll, 1);

  // A QBoxLayout rather than a QHBoxLayout, because resizeEvent() turns its direction.
  body_ = new QBoxLayout(QBoxLayout::LeftToRight);
  body_->setSpacing(24);
  body_->addWidget(settingsScroll);
  body_->addWidget(clientsPanel, 1);
  settingsPanel_ = settingsScroll;
  clientsPanel_ = clientsPanel;
  setBody(body_);
  refresh();
}

// At least 720 wide the settings stand in a column of 380 beside the
// clients; narrower they stand above the clients, whose list keeps 360.
void NewDeclarationDialog::resizeEvent(QResizeEvent* event) {
  ActionDialog::resizeEvent(event);
  const bool wide = sideBySide();
  body_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  // setFixedWidth() and setFixedHeight() set the minimum and the maximum together, so each branch
  // must first undo what the other one fixed. Without that the clients would stay 360 high after
  // widening, and the settings 380 wide after narrowing.
  if (wide) {
    settingsPanel_->setFixedWidth(380);
    clientsPanel_->setMinimumHeight(0);
    clientsPanel_->setMaximumHeight(QWIDGETSIZE_MAX);
  } else {
    settingsPanel_->setMinimumWidth(0);
    settingsPanel_->setMaximumWidth(QWIDGETSIZE_MAX);
    clientsPanel_->setFixedHeight(360);
  }
}

// The selection belongs to one form, as the list of clients depends on the type, so it is emptied
// before the redraw. Going back to the earlier form does not bring it back.
void NewDeclarationDialog::setType(DeclarationType type) {
  type_ = type;
  selection_.clear();
  refresh();
}

void NewDeclarationDialog::fillPeriodMenus(const AppL10n& l10n) {
  const QLocale locale = localeFor(l10n.localeName());
  // The standalone form is the one for a month named by itself; some languages inflect it inside a
  // full date. Month m sits at index m - 1.
  for (int m = 1; m <= 12; ++m) monthMenu_->setItemText(m - 1, locale.standaloneMonthName(m, QLocale::LongFormat));
  monthMenu_->setCurrentIndex(month_ - 1);
  // Integer division finds the quarter for any of its months: 4, 5 and 6 all give index 1, which
  // is T2. A month chosen under a monthly form thus still shows the right quarter after a switch.
  quarterMenu_->setCurrentIndex((month_ - 1) / 3);
  yearMenu_->setCurrentIndex(yearMenu_->findData(year_));
  monthMenu_->setVisible(monthly(type_));
  quarterMenu_->setVisible(quarterly(type_));
  monthMenu_->setToolTip(texts::month.in(l10n));
  quarterMenu_->setToolTip(texts::quarter.in(l10n));
  yearMenu_->setToolTip(texts::year.in(l10n));
}

// Redraws everything from the fields and the watched lists, and is also the callback of watcher_.
// The texts are set each time, while the client rows are rebuilt only when their key differs. It
// must not change the selection or the period, since it runs after every input.
void NewDeclarationDialog::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const QList<Company> companies = watcher_.watch(firmCompaniesProvider);
  const QList<Employee>* employees = watcher_.watch(firmEmployeesProvider).valueOrNull();
  const QList<RentContract>* rents = watcher_.watch(firmRentsProvider).valueOrNull();

  setTexts(texts::newDeclaration.in(l10n), texts::pickClients.in(l10n), texts::cancel.in(l10n),
           texts::start.in(l10n) + QStringLiteral(" (") + QString::number(selection_.size()) + QLatin1Char(')'));
  typeLabel_->setText(texts::type.in(l10n).toUpper());
  // Passes the enum value as the chip's index, which holds only while kDeclarationTypes lists the
  // types in the order of their values, starting at zero.
  typeChips_->setSelectedIndex(static_cast<int>(type_));
  fillPeriodMenus(l10n);
  defaultsLabel_->setText(texts::boxDefaults.in(l10n).toUpper());
  zeroRow_->setTitle(texts::declareZero.in(l10n));
  zeroWagesRow_->setTitle(texts::declareZeroWages.in(l10n));
  // Hiding a row does not reset its value: zeroWages_ and rate_ keep what was chosen and are still
  // handed to the builder for other forms.
  zeroWagesRow_->setVisible(type_ == DeclarationType::wm);
  rateRow_->setVisible(type_ == DeclarationType::il);
  services_->setText(texts::services9.in(l10n));
  trade_->setText(texts::trade3.in(l10n));
  // Comparing doubles exactly works here because the click handlers store these very literals and
  // no arithmetic touches rate_.
  services_->setChecked(rate_ == 0.09);
  trade_->setChecked(rate_ == 0.03);
  note_->setText(texts::appliesToAll.in(l10n));
  selectedLabel_->setText(texts::selected.in(l10n));
  selectedCount_->setText(QString::number(selection_.size()));
  search_->setPlaceholderText(texts::searchClients.in(l10n));
  selectAll_->setText(texts::selectAll.in(l10n));
  noClients_->setText(texts::noClientNeeds.in(l10n));
  actionButton()->setEnabled(!selection_.isEmpty() && !running());

  const QList<DeclarationClient> shown =
      declarationClients(type_, companies, employees ? *employees : QList<Employee>{},
                         rents ? *rents : QList<RentContract>{}, search_->text());
  noClients_->setVisible(shown.isEmpty());
  // Holds all that the rows show, so equal keys mean equal rows. Each client adds its id, name and
  // number, then one digit for needing the form and one for being selected: a needed client not
  // yet selected ends in 10, and in 11 once it is switched on.
  QString key = l10n.localeName() + codeOf(type_);
  for (const DeclarationClient& client : shown) {
    key += client.company.id + u'|' + client.company.name + u'|' + client.company.nui + u'|' +
           (client.needs ? u'1' : u'0') + (selection_.contains(client.company.id) ? u'1' : u'0') + u'\n';
  }
  // Leaves the rows alone when nothing in them changed, for instance when only the year did.
  // Anything new shown in a row must also go into the key, or it would stay out of date.
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(clients_);
  const QFont mono = MonoTextStyle::mono(AppTheme::current()).font;
  for (const DeclarationClient& client : shown) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("declarationClient"));
    row->setProperty("companyId", client.company.id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(4, 6, 4, 6);
    line->setSpacing(12);
    line->addWidget(new Avatar(client.company.name));
    auto* words = new QVBoxLayout;
    words->setSpacing(0);
    auto* name = new ElidedLabel(client.company.name);
    setTextStyle(name, TextRole::titleSmall);
    words->addWidget(name);
    // A client that does not need the form says so here, but its switch works like the others.
    auto* detail = new ElidedLabel(client.needs ? client.company.nui
                                                : client.company.nui + QStringLiteral(" · ") + codeOf(type_) +
                                                      QStringLiteral(": ") + texts::notNeeded.in(l10n));
    detail->setFont(mono);
    setTextStyle(detail, TextRole::bodySmall);
    // Set again after the text style, so that a font the style brings along does not replace the
    // mono one.
    detail->setFont(mono);
    words->addWidget(detail);
    line->addLayout(words, 1);
    const QString id = client.company.id;
    // The id is captured by value because `client` lives only as long as this loop. The refresh()
    // changes this client's digit in the key, so the rows are rebuilt from within this callback.
    auto* toggle = new AppSwitch(selection_.contains(id), [this, id](bool on) {
      if (on) {
        selection_.insert(id);
      } else {
        selection_.remove(id);
      }
      refresh();
    });
    toggle->setObjectName(QStringLiteral("clientSwitch"));
    line->addWidget(toggle);
    clients_->addWidget(row);
  }
}

// Prepares the declarations in two stages: all reading first, where a failure leaves nothing
// written, then one write per client, where a failure keeps those already stored. Does nothing
// when a run is under way or no client is selected.
Future<void> NewDeclarationDialog::run() {
  if (running() || selection_.isEmpty()) co_return;
  // What is needed after the dialog has gone is taken into locals now: its parent for the closing
  // snack bar, the container, and the texts, whose shared pointer keeps them alive and in one
  // language for the whole run.
  QPointer<NewDeclarationDialog> self(this);
  QPointer<QWidget> owner(parentWidget());
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  startRun(texts::waiting.in(*l10n));

  // Every list the run reads, each once it has been read: a run never works
  // from a list that has not arrived yet.
  QList<Invoice> invoices;
  QList<Payslip> payslips;
  QList<Employee> employees;
  QList<RentContract> rents;
  QList<Declaration> stored;
  FirmBalances balances;
  try {
    Future<QList<Invoice>> readInvoices = latestList(container, firmInvoicesProvider);
    invoices = co_await readInvoices;
    Future<QList<Payslip>> readPayslips = latestList(container, firmPayslipsProvider);
    payslips = co_await readPayslips;
    Future<QList<Employee>> readEmployees = latestList(container, firmEmployeesProvider);
    employees = co_await readEmployees;
    Future<QList<RentContract>> readRents = latestList(container, firmRentsProvider);
    rents = co_await readRents;
    Future<QList<Declaration>> readStored = latestList(container, firmDeclarationsProvider);
    stored = co_await readStored;
    // The entries themselves are not used. The journal is awaited so that the balances read next
    // rest on a list that has arrived.
    Future<QList<JournalEntry>> readJournal = latestList(container, firmJournalProvider);
    co_await readJournal;
    const AsyncValue<FirmBalances>& made = container.read(firmBalancesProvider);
    // A provider without a value throws here too, so that missing balances end in the same message
    // as a failed read and never pass for empty ones.
    if (!made.hasValue()) {
      if (made.hasError()) std::rethrow_exception(made.error());
      throw std::runtime_error("the journal has not been read");
    }
    balances = *made.valueOrNull();
  } catch (...) {
    const QString failure = errorMessage(std::current_exception());
    if (self) stopRun(texts::readFailed.in(*l10n) + failure);
    co_return;
  }
  // Nothing has been written yet, so a dialog destroyed during the reads ends the run here. Once
  // the loop has begun, its destruction no longer stops the work.
  if (!self) co_return;

  const QList<Company> companies = container.read(firmCompaniesProvider);
  QHash<QString, Declaration> storedById;
  for (const Declaration& declaration : stored) storedById.insert(declaration.id, declaration);
  showMessage(QString(), false);

  const std::shared_ptr<EntityRepository<Declaration>> repository = container.read(declarationsRepositoryProvider);
  // Local copies, because the loop goes on with the last values it took if the dialog is destroyed
  // between two clients.
  DeclarationType type = type_;
  int year = year_, month = month_;
  bool zero = zero_, zeroWages = zeroWages_;
  double rate = rate_;
  QSet<QString> selection = selection_;
  // The user's answer for each declaration marked submitted that the run
  // would replace: true replaces it. They are named and asked about before
  // the first write, and again whenever a change made during the run (another
  // form, period or choice of clients) brings in ones not asked about; one
  // nobody answered for is left as it is.
  QHash<QString, bool> replace;
  // Empty at first and so unequal to any tuple, which makes the first pass of the loop look
  // through the whole selection before anything is written.
  std::optional<std::tuple<DeclarationType, QString, QSet<QString>>> checked;
  int count = 0;
  for (qsizetype at = 0; at < companies.size(); ++at) {
    const Company& company = companies[at];
    // A change made during the run applies to the clients not done yet.
    if (self) {
      type = type_;
      year = year_;
      month = month_;
      zero = zero_;
      zeroWages = zeroWages_;
      rate = rate_;
      selection = selection_;
    }
    const QString period = DeclarationBuilder::periodKey(type, year, month);
    // Only form, period and selection decide which stored declarations would be replaced, so a new
    // rate or zero setting brings no question. A new month counts only if it gives another period
    // key.
    if (self && checked != std::tuple(type, period, selection)) {
      checked = std::tuple(type, period, selection);
      const Unanswered asked = unanswered(companies, at, selection, type, period, storedById, replace);
      if (!asked.ids.isEmpty()) {
        Future<int> asking = askReplace(this, *l10n, asked.names);
        const int answer = co_await asking;
        if (!self) co_return;
        // Declarations written before the question stay stored, and their number is shown if there
        // are any.
        if (answer == 0) {
          stopRun();
          if (count > 0) showMessage(preparedText(*l10n, count), false);
          co_return;
        }
        // Every id asked about gets an entry, so it is not asked again if the user changes
        // something and later returns to the same choice.
        for (const QString& id : asked.ids) replace.insert(id, answer == 1);
      }
    }
    if (!selection.contains(company.id)) continue;
    // A presumptive rate set on the company wins over the one chosen in the dialog: with 0.03 on
    // the company and 0.09 in the dialog, 0.03 is used, and 0.09 applies to companies without a
    // rate.
    Declaration built = DeclarationBuilder::build({.balances = balances.all().value(company.id),
                                                   .company = company,
                                                   .employees = employees,
                                                   .invoices = invoices,
                                                   .payslips = payslips,
                                                   .rents = rents,
                                                   .type = type,
                                                   .year = year,
                                                   .month = month,
                                                   .zero = zero,
                                                   .zeroWages = zeroWages,
                                                   .presumptiveRate = company.presumptiveRate().value_or(rate)});
    const auto earlier = storedById.constFind(built.id);
    if (earlier != storedById.constEnd()) {
      // An id with no answer reads as false, so a submitted declaration is replaced only after a
      // clear yes. This also covers a run that goes on without its dialog, when nobody can be
      // asked.
      if (earlier->status == DeclarationStatus::submitted && !replace.value(built.id, false)) continue;
      // The new declaration is written under the same id as the earlier one, so the note is
      // carried over to survive the replacement.
      built.note = earlier->note;
    }
    try {
      Future<void> writing = repository->upsert(built);
      co_await writing;
    } catch (...) {
      // The first failed write ends the run. If the third of five fails, the message gives the
      // error and a count of two, and the last two clients are not tried.
      const QString failure = errorMessage(std::current_exception());
      if (self) {
        stopRun(texts::runFailed.in(*l10n) + failure + QStringLiteral(" (") + preparedText(*l10n, count) +
                QLatin1Char(')'));
      }
      co_return;
    }
    // Counts finished writes only; declarations left as submitted are not included.
    ++count;
  }
  // A dialog already closed or destroyed gets no result, and the run ends without a snack bar.
  if (!self || !isVisible()) co_return;
  stopRun();
  accept();
  // Shown on the parent, as the dialog has just been closed; the parent may itself have gone
  // during the run, hence the check.
  if (owner) showSnackBar(owner, preparedText(*l10n, count));
}

// Completes when the dialog closes, whether or not anything was prepared: the mapped result is a
// constant and is dropped.
Future<void> showNewDeclarationDialog(QWidget* context, ProviderContainer& container) {
  auto* dialog = new NewDeclarationDialog(container, QDate::currentDate(), context);
  Future<bool> shown = showModal<bool>(dialog, [](QDialog&, int) { return true; });
  co_await shown;
}

}  // namespace vt
