/*
 * Shows one client's declaration presets in a folding section, with the searchable history of its
 * declarations below. The widgets are built once; refresh() then rereads the providers and updates
 * texts, switches, counts and the visible page of the history. A switched preset goes into
 * pending_ and shows at once, while savePresets() writes it one save at a time. refresh() drops
 * pending_ when the companies stream has caught up. showHistory() filters the declarations and
 * rebuilds the rows only when its key has changed.
 */
#include "features/workspace/presentation/declarations_tab.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "features/companies/data/companies_controller.h"
#include "features/compliance/data/list_gate.h"
#include "features/declarations/domain/declaration_list.h"
#include "features/declarations/download_declaration.h"
#include "features/firm/data/firm_lists.h"
#include "features/firm/data/firm_repository.h"
#include "features/payroll/staff_list_import.h"
#include "features/rent/rent_module.h"
#include "features/workspace/domain/count_phrases.h"
#include "features/workspace/presentation/history_row.h"
#include "features/workspace/workspace_texts.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/app_pill.h"
#include "ui/app_switch.h"
#include "ui/clear_layout.h"
#include "ui/error_view.h"
#include "ui/skeleton.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"
#include "ui/weighted_table.h"

namespace vt {
namespace {

namespace texts = workspace_texts::client_page;

constexpr AppIcon kTune{0xe429};
constexpr AppIcon kExpandMore{0xe5cf};
constexpr AppIcon kUpload{0xf09b};
constexpr AppIcon kAddHomeWork{0xe8ed};
constexpr AppIcon kSearch{0xe8b6};
constexpr AppIcon kDownload{0xf090};
constexpr AppIcon kTaskAlt{0xe2e6};
constexpr AppIcon kUndo{0xe166};
// From this width of the tab the two preset cards stand side by side.
constexpr int kSideBySide = 700;

// The form's code on a rounded square of the secondary container colour.
class CodeSquare : public QWidget {
 public:
  explicit CodeSquare(QString code) : code_(std::move(code)) { setFixedSize(40, 40); }

 protected:
  // The colours and the font are taken from the theme at each paint, so a repaint is enough to
  // follow a change of theme.
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.colors().secondaryContainer);
    painter.drawRoundedRect(rect(), 8, 8);
    painter.setPen(theme.colors().onSecondaryContainer);
    painter.setFont(theme.text(TextRole::labelLarge).font);
    painter.drawText(rect(), Qt::AlignCenter, code_);
  }

 private:
  QString code_;
};

// The switch has no default, so compilers can warn when a new flag is left out; the return after
// it serves values outside the enumeration.
QString presetLabel(PresetFlag flag, const AppL10n& l10n) {
  switch (flag) {
    case PresetFlag::zero:
      return texts::declareZero.in(l10n);
    case PresetFlag::zeroWages:
      return texts::declareZeroWages.in(l10n);
    case PresetFlag::voluntary:
      return texts::voluntary.in(l10n);
    case PresetFlag::wrZero:
      return texts::declareWrZero.in(l10n);
  }
  return {};
}

// Untranslated names for use in object names such as "preset:WM:zero", which therefore stay the
// same in every language.
QString flagName(PresetFlag flag) {
  switch (flag) {
    case PresetFlag::zero:
      return QStringLiteral("zero");
    case PresetFlag::zeroWages:
      return QStringLiteral("zeroWages");
    case PresetFlag::voluntary:
      return QStringLiteral("voluntary");
    case PresetFlag::wrZero:
      return QStringLiteral("wrZero");
  }
  return {};
}

}  // namespace

// refresh() uses widgets from both sections, so it may run only after buildPresets() and
// buildHistory().
DeclarationsTab::DeclarationsTab(ProviderContainer& container, AppRouter& router, Company company, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router), company_(std::move(company)) {
  setObjectName(QStringLiteral("clientDeclarationsTab"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildPresets());
  column->addSpacing(24);
  column->addWidget(buildHistory());
  refresh();
}

QWidget* DeclarationsTab::buildPresets() {
  auto* section = new QWidget;
  section->setObjectName(QStringLiteral("presetsSection"));
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  // The header is a tool button with a layout of its own, so the whole strip is clickable.
  presetsHeader_ = new QToolButton;
  presetsHeader_->setObjectName(QStringLiteral("presetsHeader"));
  presetsHeader_->setAutoRaise(true);
  presetsHeader_->setCursor(Qt::PointingHandCursor);
  presetsHeader_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* header = new QHBoxLayout(presetsHeader_);
  header->setContentsMargins(8, 8, 8, 8);
  header->setSpacing(16);
  auto* icon = new QLabel;
  icon->setPixmap(kTune.toIcon(22, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; })
                      .pixmap(22, 22));
  header->addWidget(icon);
  // From here to the end of the method this local hides the texts namespace; the wording is set in
  // refresh() anyway.
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  presetsTitle_ = makeLabel({}, TextRole::titleMedium);
  presetsNote_ = makeLabel({}, TextRole::bodySmall);
  setTone(presetsNote_, QStringLiteral("muted"));
  presetsNote_->setWordWrap(true);
  texts->addWidget(presetsTitle_);
  texts->addWidget(presetsNote_);
  header->addLayout(texts, 1);
  presetsChevron_ = new QLabel;
  header->addWidget(presetsChevron_);
  // Labels would otherwise take the clicks meant for the button beneath them.
  for (QLabel* label : {icon, presetsTitle_, presetsNote_, presetsChevron_})
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(presetsHeader_);

  presetsBody_ = new QWidget;
  presetsBody_->setObjectName(QStringLiteral("presetsBody"));
  cards_ = new QBoxLayout(QBoxLayout::LeftToRight, presetsBody_);
  cards_->setContentsMargins(0, 0, 0, 0);
  cards_->setSpacing(12);
  // buildCard() stores the widgets it makes in wm_ and wr_, which is how refresh() reaches them
  // later. The zero flag is on both cards: they are two switches for one stored value.
  QWidget* wm = buildCard(QStringLiteral("WM"), wm_, {PresetFlag::zero, PresetFlag::zeroWages, PresetFlag::voluntary});
  wm->setObjectName(QStringLiteral("presetCard:WM"));
  QWidget* wr = buildCard(QStringLiteral("WR"), wr_, {PresetFlag::zero, PresetFlag::wrZero});
  wr->setObjectName(QStringLiteral("presetCard:WR"));
  // Top alignment lets each card keep its own height, as the first has one switch more than the
  // second.
  cards_->addWidget(wm, 1, Qt::AlignTop);
  cards_->addWidget(wr, 1, Qt::AlignTop);
  // The section starts folded.
  presetsBody_->setVisible(false);
  column->addWidget(presetsBody_);

  // Unfolding changes only the visibility; refresh() then turns the arrow to match.
  connect(presetsHeader_, &QToolButton::clicked, this, [this] {
    presetsBody_->setVisible(!presetsBody_->isVisible());
    refresh();
  });
  // These connections have to follow buildCard(), which creates the two buttons.
  connect(wm_.upload, &QPushButton::clicked, this, [this] { importEmployees(); });
  connect(wr_.upload, &QPushButton::clicked, this, [this] { router_.goNamed(routes::rent); });
  return section;
}

// Builds one preset card and hands its changing parts back through card. Titles, captions and
// counts are left empty for refresh().
QWidget* DeclarationsTab::buildCard(const QString& code, PresetCard& card, const QList<PresetFlag>& flags) {
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  top->addWidget(new CodeSquare(code));
  card.title = makeLabel({}, TextRole::titleMedium);
  top->addWidget(card.title, 1);
  column->addLayout(top);
  column->addSpacing(12);
  // A box of its own height whose label wraps rather than being cut.
  card.upload = new QPushButton;
  card.upload->setObjectName(QStringLiteral("presetUpload:") + code);
  card.upload->setFixedHeight(60);
  // Ignoring the width hint lets the card become narrow; the label then wraps inside the fixed
  // height of 60.
  card.upload->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  auto* inside = new QHBoxLayout(card.upload);
  inside->setContentsMargins(14, 6, 14, 6);
  inside->setSpacing(10);
  auto* icon = new QLabel;
  // Chosen by the card's code: "WM" gets the upload icon, any other code the one for adding a
  // home.
  icon->setPixmap((code == QLatin1String("WM") ? kUpload : kAddHomeWork)
                      .toIcon(20, [](const AppTheme& theme) { return theme.colors().primary; })
                      .pixmap(20, 20));
  inside->addWidget(icon);
  card.uploadText = makeLabel({}, TextRole::labelLarge);
  card.uploadText->setWordWrap(true);
  inside->addWidget(card.uploadText, 1);
  for (QLabel* label : {icon, card.uploadText}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(card.upload);
  column->addSpacing(4);
  card.count = makeLabel({}, TextRole::bodySmall);
  card.count->setObjectName(QStringLiteral("presetCount:") + code);
  column->addWidget(card.count);
  column->addSpacing(12);
  card.caption = makeLabel({}, TextRole::labelSmall);
  setTone(card.caption, QStringLiteral("muted"));
  QFont spaced = card.caption->font();
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  card.caption->setFont(spaced);
  column->addWidget(card.caption);
  // Each switch starts from the stored defaults and reports to switchPreset() with its own flag.
  // It is also kept beside its flag, so that refresh() can set its title and value.
  for (PresetFlag flag : flags) {
    auto* toggle = new AppToggleRow({}, {}, isOn(company_.declarationDefaults, flag),
                                    [this, flag](bool on) { switchPreset(flag, on); }, true);
    toggle->setObjectName(QStringLiteral("preset:") + code + u':' + flagName(flag));
    column->addWidget(toggle);
    card.toggles.append({flag, toggle});
  }
  return new AppCard(content);
}

// Builds the filters and a stack of three pages, of which refresh() shows one.
QWidget* DeclarationsTab::buildHistory() {
  auto* history = new QWidget;
  auto* column = new QVBoxLayout(history);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  historyTitle_ = makeLabel({}, TextRole::titleMedium);
  column->addWidget(historyTitle_);
  auto* filters = new QHBoxLayout;
  filters->setSpacing(8);
  search_ = new QLineEdit;
  search_->setObjectName(QStringLiteral("declarationHistorySearch"));
  search_->addAction(kSearch.toIcon(18, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; }),
                     QLineEdit::LeadingPosition);
  // Filtering happens on each keystroke; the key in showHistory() keeps that cheap when the result
  // is the same.
  connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
  filters->addWidget(search_, 1);
  type_ = new QComboBox;
  type_->setObjectName(QStringLiteral("declarationHistoryType"));
  // The value -1 stands for all types. refresh() names this entry by its index 0, so it has to
  // stay first.
  type_->addItem(QString(), -1);
  // Stores the enumeration's number as the item's data, which showHistory() casts back. A negative
  // number would be read as "all types".
  for (DeclarationType type : kDeclarationTypes) type_->addItem(codeOf(type), static_cast<int>(type));
  // Connected after the items are added: the first item changes the current index, and refresh()
  // would then run before the pages below exist.
  connect(type_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  filters->addWidget(type_);
  column->addLayout(filters);

  auto* body = new QWidget;
  historyFaces_ = new QStackedLayout(body);
  auto* loading = new SkeletonList(4, 56);
  loading->setObjectName(QStringLiteral("declarationHistoryLoading"));
  // The order of the pages matters, as refresh() selects them by number: 0 loading, 1 error, 2
  // content.
  historyFaces_->addWidget(loading);
  failed_ = new ErrorView(watcher_.container());
  failed_->setObjectName(QStringLiteral("declarationHistoryError"));
  historyFaces_->addWidget(failed_);
  auto* shown = new QWidget;
  auto* shownColumn = new QVBoxLayout(shown);
  shownColumn->setContentsMargins(0, 0, 0, 0);
  // The card gets an empty widget whose layout showHistory() finds again through child() and fills
  // with rows.
  historyCard_ = new AppCard(new QWidget, {16, 8, 16, 8});
  historyCard_->setObjectName(QStringLiteral("declarationHistory"));
  auto* rows = new QVBoxLayout(historyCard_->child());
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  shownColumn->addWidget(historyCard_);
  empty_ = makeLabel({}, TextRole::bodySmall);
  emptyCard_ = new AppCard(empty_);
  emptyCard_->setObjectName(QStringLiteral("declarationHistoryEmpty"));
  shownColumn->addWidget(emptyCard_);
  // Takes up the spare height, so a short list stays at the top.
  shownColumn->addStretch(1);
  historyFaces_->addWidget(shown);
  column->addWidget(body);
  return history;
}

void DeclarationsTab::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeCards();
}

// Sets the direction only when it changes, so most steps of a resize leave the layout alone. A
// width of 700 gives a row, 699 a column.
void DeclarationsTab::placeCards() {
  const QBoxLayout::Direction direction = width() >= kSideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
  if (cards_->direction() != direction) cards_->setDirection(direction);
}

// Runs for provider changes, filter input, folding and preset switches. The presets are updated
// before the lists are judged, so they stay current even when the history is loading or has
// failed.
void DeclarationsTab::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  // The newest stored copy of the client.
  for (const Company& each : watcher_.watch(firmCompaniesProvider))
    if (each.id == company_.id) company_ = each;
  // Once saved, what the companies stream brings is the truth.
  if (pending_ && !saving_ && (company_.declarationDefaults == *pending_ || company_ != savedOver_))
    pending_.reset();
  // The switches show the user's choice while it is unsaved, and also after the save until the
  // stream brings a new copy. Say zero was off and is switched on: when the save ends first,
  // company_ still equals savedOver_ and its defaults still say off, so pending_ stays and the
  // switch does not flick back.
  const DeclarationDefaults shown = pending_.value_or(company_.declarationDefaults);

  // Collects the state of the three lists below, so one failure() and one ready() speak for them
  // together.
  ListGate gate(watcher_);
  const QList<Employee> employees = gate.take(firmEmployeesProvider);
  const QList<RentContract> rents = gate.take(firmRentsProvider);
  const QList<Declaration> declarations = gate.take(firmDeclarationsProvider);

  presetsTitle_->setText(texts::presets.in(l10n));
  presetsNote_->setText(texts::presetsNote.in(l10n));
  // isHidden() looks at the widget's own flag. isVisible() would also be false while the tab
  // itself is not on screen.
  const bool open = !presetsBody_->isHidden();
  presetsChevron_->setPixmap(kExpandMore.toIcon(24, [](const AppTheme& theme) { return theme.colors().onSurfaceVariant; })
                                 .pixmap(24, 24)
                                 .transformed(QTransform().rotate(open ? 180 : 0)));
  wm_.title->setText(texts::wmSetup.in(l10n));
  wr_.title->setText(texts::wrSetup.in(l10n));
  wm_.uploadText->setText(texts::registerEmployees.in(l10n));
  wr_.uploadText->setText(texts::addRentContract.in(l10n));
  // Capitals follow the rules of the language shown, which QString::toUpper() does not take into
  // account.
  const QString caption = QLocale(l10n.localeName()).toUpper(texts::presetBoxes.in(l10n));
  for (PresetCard* card : {&wm_, &wr_}) {
    card->caption->setText(caption);
    // Also brings the two zero switches into line after one of them was used.
    for (const auto& [flag, toggle] : card->toggles) {
      toggle->setTitle(presetLabel(flag, l10n));
      toggle->setValue(isOn(shown, flag));
    }
  }
  if (gate.ready()) {
    const QString& id = company_.id;
    // Works for employees and rent contracts alike, since it needs only companyId and isActive.
    const auto active = [&id](const auto& row) { return row.companyId == id && row.isActive; };
    wm_.count->setText(employeesOnFile(l10n, static_cast<int>(std::count_if(employees.begin(), employees.end(), active))));
    wr_.count->setText(rentContractsOnFile(l10n, static_cast<int>(std::count_if(rents.begin(), rents.end(), active))));
  } else {
    // A blank is shown until the lists are there, because a 0 would look like a real count.
    wm_.count->clear();
    wr_.count->clear();
  }

  historyTitle_->setText(texts::history.in(l10n));
  search_->setPlaceholderText(texts::searchDeclarations.in(l10n));
  // Renaming the entry leaves the current index as it is, so this does not call refresh() again.
  type_->setItemText(0, texts::allTypes.in(l10n));
  empty_->setText(texts::noDeclarations.in(l10n));
  // A failure is looked at before readiness, so the error with its retry wins over the loading
  // page.
  if (gate.failure()) {
    failed_->setError(gate.failure());
    failed_->setRetry(gate.retry());
    historyFaces_->setCurrentIndex(1);
    return;
  }
  if (!gate.ready()) {
    historyFaces_->setCurrentIndex(0);
    return;
  }
  historyFaces_->setCurrentIndex(2);
  showHistory(declarations, l10n);
}

// Narrows the declarations to this client, the chosen type and the search text, then rebuilds the
// rows if needed. An empty result shows the same message whether nothing exists or nothing
// matches.
void DeclarationsTab::showHistory(const QList<Declaration>& all, const AppL10n& l10n) {
  const int typeValue = type_->currentData().toInt();
  const QList<Declaration> listed =
      clientHistory(all, company_.id,
                    typeValue < 0 ? std::nullopt : std::optional(static_cast<DeclarationType>(typeValue)),
                    search_->text());
  historyCard_->setVisible(!listed.isEmpty());
  emptyCard_->setVisible(listed.isEmpty());

  // The key joins the language with the id, number of boxes, total, status and creation time of
  // each listed row, in order. A row with id d1, 3 boxes and a total of 120.5 begins
  // "d1|3|120.50|".
  QString key = l10n.localeName();
  for (const Declaration& d : listed)
    key += d.id + u'|' + QString::number(d.boxes.size()) + u'|' + QString::number(d.total, 'f', 2) + u'|' +
           toName(d.status) + u'|' + (d.createdAt ? d.createdAt->toString(Qt::ISODate) : QString()) + u'\n';
  // With an equal key the existing rows stay, so a refresh for some other reason does not destroy
  // and recreate them.
  if (key == shownKey_) return;
  shownKey_ = key;
  QLayout* rows = historyCard_->child()->layout();
  // The old rows have to go first, as the loop below only appends.
  clearLayout(rows);
  const QString dot = QStringLiteral(" · ");
  for (const Declaration& declaration : listed) {
    QString subtitle = texts::boxes.of(l10n, declaration.boxes.size()) + dot + formatMoney(declaration.total);
    // The date is optional; without it the subtitle ends after the amount and no dot is left
    // hanging.
    if (declaration.createdAt) subtitle += dot + formatDate(declaration.createdAt->date());
    const bool submitted = declaration.status == DeclarationStatus::submitted;
    auto* status = new AppPill((submitted ? texts::submitted : texts::draft).in(l10n),
                               submitted ? PillTone::success : PillTone::neutral);
    status->setObjectName(QStringLiteral("declarationStatus"));
    QToolButton* download = rowAction(QStringLiteral("declarationDownload"), kDownload, texts::excel.in(l10n));
    // Both buttons capture the declaration by value, since the list it comes from ends with this
    // call.
    connect(download, &QToolButton::clicked, this,
            [this, declaration] { downloadDeclaration(this, watcher_.container(), declaration); });
    // The action is the opposite of the present status: a submitted declaration offers the way
    // back to draft, any other the step to submitted.
    QToolButton* toggle = rowAction(QStringLiteral("declarationToggleStatus"), submitted ? kUndo : kTaskAlt,
                                    (submitted ? texts::backToDraft : texts::markSubmitted).in(l10n));
    connect(toggle, &QToolButton::clicked, this, [this, declaration] { toggleStatus(declaration); });
    auto* row = new HistoryRow(codeOf(declaration.type), declaration.period, subtitle, status, {download, toggle});
    row->setProperty("declarationId", declaration.id);
    rows->addWidget(row);
  }
}

// Builds on pending_ when there is one, so quick switches add up: zero on, then voluntary on
// before the save ends, gives both. The save starts before refresh() so that saving_ is already
// set; without it, refresh() could take the new choice for settled and drop it.
void DeclarationsTab::switchPreset(PresetFlag flag, bool on) {
  pending_ = withFlag(pending_.value_or(company_.declarationDefaults), flag, on);
  if (!saving_) std::ignore = savePresets();
  refresh();
}

// One save at a time; a switch made meanwhile goes out when the save before
// it is done, carrying every switch so far.
Future<void> DeclarationsTab::savePresets() {
  // Keeps switchPreset() from starting a second save and refresh() from dropping pending_; each
  // way out with the tab still alive clears it.
  saving_ = true;
  ProviderContainer* container = &watcher_.container();
  QPointer<DeclarationsTab> self(this);
  // The tab does not watch the controller itself, so this gives it a listener for the whole loop
  // and for reading the error text.
  const Subscription holding = container->listen(companiesControllerProvider, {});
  while (self && pending_) {
    // A copy, because pending_ may change during the wait; comparing the two afterwards shows
    // whether it did.
    const DeclarationDefaults sending = *pending_;
    // Taken from company_ anew in each round. refresh() keeps that up to date, so a second save
    // builds on the newest copy.
    Future<bool> saving = container->notifier(companiesControllerProvider)
                              .saveCompany(company_.copyWith({.declarationDefaults = sending}));
    const bool saved = co_await saving;
    // The tab may have been deleted during the wait, and members are used from here on.
    if (!self) co_return;
    if (!saved) {
      const std::shared_ptr<const AppL10n> l10n = container->read(appL10nProvider);
      // Gives up every unsaved switch, including those made during this save; the refresh below
      // then shows the stored values again.
      pending_.reset();
      saving_ = false;
      refresh();
      showSnackBar(this, texts::presetsNotSaved.in(*l10n) + container->read(companiesControllerProvider).errorText());
      co_return;
    }
    // Nothing was switched meanwhile, so the work is done. Otherwise the loop goes round: having
    // sent zero alone while voluntary was added, it now sends both.
    if (pending_ == sending) break;
  }
  if (!self) co_return;
  // Notes which copy the tab held when the save ended. refresh() keeps pending_ until the stream
  // brings a different copy or one with the same defaults.
  savedOver_ = company_;
  // Must come before the refresh, which leaves pending_ alone while a save is running.
  saving_ = false;
  refresh();
}

// Changes nothing on screen itself. The status is part of the history key, so the rows are rebuilt
// when the declarations provider delivers the new state; on failure they stay as they were and a
// message appears.
void DeclarationsTab::toggleStatus(const Declaration& declaration) {
  ProviderContainer& container = watcher_.container();
  const std::shared_ptr<const AppL10n> l10n = container.read(appL10nProvider);
  container.read(declarationsRepositoryProvider)
      ->upsert(withStatusToggled(declaration, QDateTime::currentDateTime()))
      .then([] {}, [self = QPointer<DeclarationsTab>(this), l10n](std::exception_ptr error) {
        if (self) showSnackBar(self, texts::statusNotSaved.in(*l10n) + errorMessage(error));
      });
}

// The outcome is ignored here; the count on the card comes from the employees provider in
// refresh().
void DeclarationsTab::importEmployees() { std::ignore = showEmployeeImport(this, watcher_.container(), company_.id); }

}  // namespace vt
