/*
 * Lets the user find a client by name or NUI and opens that client's page. ClientSearchField, the
 * button in the top bar, starts showClientSearch(), which shows the dialog, waits for a choice,
 * selects the company and then navigates. Inside the dialog refresh() takes in language and
 * company changes, and showMatches() rebuilds the list from the stored companies and the typed
 * text. The dialog itself just records the chosen id; selecting and navigating happen after it has
 * closed.
 */
#include "shell/client_search.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include "features/companies/data/companies_repository.h"
#include "features/companies/data/selected_company.h"
#include "features/workspace/workspace_module.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/inline_text.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "ui/app_icon.h"
#include "ui/error_view.h"
#include "ui/icon_view.h"
#include "ui/modal_dialog.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr int kMostMatches = 12;
constexpr AppIcon kSearchIcon{0xe8b6};
constexpr AppIcon kBusinessIcon{0xe0af};

QString searchHint(const AppL10n& l10n) {
  return tr3(l10n, "Search clients…", "Kërko klientë…", "Pretraži klijente…");
}

// One match: the business icon, the name and, at the end, the NUI in figures.
class MatchRow : public QWidget {
 public:
  // The name takes all the spare width and is shortened when it is too long, so the NUI at the end
  // keeps its full width.
  MatchRow(const Company& company, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    row->addWidget(new IconView(kBusinessIcon, 20, this));
    auto* name = new ElidedLabel(company.name, this);
    setTextStyle(name, TextRole::bodyMedium);
    row->addWidget(name, 1);
    auto* nui = new QLabel(company.nui, this);
    TextStyle mono = MonoTextStyle::mono(AppTheme::of(this));
    // Converts 12.5 pixels at 96 per inch into points: 12.5 * 72 / 96 = 9.375.
    mono.font.setPointSizeF(12.5 * 72.0 / 96.0);
    nui->setFont(mono.font);
    setTone(nui, QStringLiteral("muted"));
    row->addWidget(nui);
  }
};

}  // namespace

// Only the text of the hint; it has to agree with the shortcuts that AppShell registers.
QString clientSearchKeys() {
#ifdef Q_OS_MACOS
  return QStringLiteral("⌘ K");
#else
  return QStringLiteral("Ctrl K");
#endif
}

// Keeps the order of `companies` and stops at the limit. The query is trimmed and lowered, so "
// KaFe " finds "Kafeteria". An empty query is contained in every name and thus gives the first
// twelve companies that are not archived.
QList<Company> clientSearchMatches(const QList<Company>& companies, const QString& query) {
  const QString wanted = query.trimmed().toLower();
  QList<Company> matches;
  for (const Company& company : companies) {
    if (company.isArchived) continue;
    if (company.name.toLower().contains(wanted) || company.nui.contains(wanted)) matches << company;
    if (matches.size() == kMostMatches) break;
  }
  return matches;
}

// The first refresh() comes after all the widgets exist, because it fills the input, the list, the
// empty text and the error view.
ClientSearchDialog::ClientSearchDialog(ProviderContainer& container, QWidget* parent)
    : QDialog(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("clientSearchDialog"));
  setFixedWidth(560);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);

  input_ = new QLineEdit(this);
  input_->setObjectName(QStringLiteral("clientSearchInput"));
  input_->addAction(kSearchIcon.toIcon(18, [](const AppTheme& look) { return look.muted(); }),
                    QLineEdit::LeadingPosition);
  column->addWidget(input_);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("clientSearchMatches"));
  list_->setMaximumHeight(420);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setStyleSheet(QStringLiteral("QListWidget { border: none; background: transparent; }"));
  column->addWidget(list_);

  empty_ = makeLabel(QString(), TextRole::bodySmall, this);
  empty_->setObjectName(QStringLiteral("clientSearchEmpty"));
  column->addWidget(empty_);
  failure_ = new ErrorView(container, {}, this);
  // Drops the failed result so that the companies are loaded again; the new state arrives through
  // refresh().
  failure_->setRetry([this] { watcher_.container().invalidate(companiesStreamProvider); });
  column->addWidget(failure_);

  connect(input_, &QLineEdit::textChanged, this, [this] { showMatches(); });
  // Enter takes the first match; with none the dialog stays open.
  connect(input_, &QLineEdit::returnPressed, this, [this] {
    if (!matches_.isEmpty()) choose(matches_.first().id);
  });
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { choose(item->data(Qt::UserRole).toString()); });
  refresh();
  input_->setFocus();
}

void ClientSearchDialog::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  setWindowTitle(searchHint(l10n));
  input_->setPlaceholderText(searchHint(l10n));
  empty_->setText(tr3(l10n, "No client matches", "Asnjë klient nuk përputhet", "Nijedan klijent ne odgovara"));
  const AsyncValue<QList<Company>>& companies = watcher_.watch(companiesStreamProvider);
  // An error counts as a failure only when there are no companies to show. If an earlier value is
  // still held, the search goes on with it.
  failed_ = companies.hasError() && !companies.hasValue();
  if (failed_) failure_->setError(companies.error());
  companies_ = companies.valueOrNull() ? *companies.valueOrNull() : QList<Company>();
  showMatches();
}

// Builds the rows anew on every keystroke and every refresh; with at most twelve of them this
// stays cheap. `matches_` is kept because Enter takes its first entry.
void ClientSearchDialog::showMatches() {
  matches_ = clientSearchMatches(companies_, input_->text());
  list_->clear();
  for (const Company& company : matches_) {
    auto* item = new QListWidgetItem(list_);
    // The click handler reads the id back from this role, so the row widget needs no handling of
    // its own.
    item->setData(Qt::UserRole, company.id);
    // The row widget draws the name; display text on the item would be
    // drawn beneath it as well.
    item->setData(Qt::AccessibleTextRole, company.name);
    auto* row = new MatchRow(company, list_);
    // An item does not take its size from the widget set on it; without this hint the row would
    // not get the height it needs.
    item->setSizeHint(row->sizeHint());
    list_->setItemWidget(item, row);
  }
  list_->setVisible(!matches_.isEmpty());
  // A failure leaves no companies and therefore no matches, so the empty text must give way to the
  // error view explicitly.
  empty_->setVisible(matches_.isEmpty() && !failed_);
  failure_->setVisible(failed_);
  if (!matches_.isEmpty()) {
    // Fits the list to its rows up to the limit. Three rows of 36 pixels give 108 + 4 = 112;
    // twelve give 436, which is cut to 420 and scrolls.
    int height = 0;
    for (int i = 0; i < list_->count(); ++i) height += list_->sizeHintForRow(i);
    list_->setFixedHeight(qMin(420, height + 4));
  }
  adjustSize();
}

void ClientSearchDialog::choose(const QString& companyId) {
  // Stored before accept(), as the dialog's result is read from chosen() once it closes. A dialog
  // that is dismissed never gets here and yields no company.
  chosen_ = companyId;
  accept();
}

// The dialog's result code is ignored: an empty choice already says that the user gave up, and
// then nothing changes.
Future<void> showClientSearch(QWidget& from, ProviderContainer& container, AppRouter& router) {
  auto* dialog = new ClientSearchDialog(container, from.window());
  Future<std::optional<QString>> answer = showModal<std::optional<QString>>(
      dialog, [](QDialog& shown, int) { return static_cast<ClientSearchDialog&>(shown).chosen(); });
  const std::optional<QString> chosen = co_await answer;
  if (!chosen) co_return;
  Future<void> selecting = container.notifier(selectedCompanyIdProvider).select(*chosen);
  // Waits until the selection is done, so the client's page does not open while the previous
  // company is still selected.
  co_await selecting;
  router.goNamed(routes::clientPage, {{QStringLiteral("companyId"), *chosen}});
}

// The click handler keeps references to the container and the router, so both must outlive the
// field. WA_Hover brings a repaint when the pointer enters or leaves, which paintEvent() needs for
// its hover colour.
ClientSearchField::ClientSearchField(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QAbstractButton(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("clientSearchField"));
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  connect(this, &QAbstractButton::clicked, this, [this, &container, &router] { showClientSearch(*this, container, router); });
  refresh();
}

void ClientSearchField::refresh() {
  hint_ = searchHint(*watcher_.watch(appL10nProvider));
  update();
}

void ClientSearchField::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::of(this);
  const ColorScheme& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.outline, 1));
  painter.setBrush(underMouse() ? theme.hover() : Qt::transparent);
  // A line one pixel wide is centred on its path; moving the path in by half a pixel keeps the
  // whole border inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  kSearchIcon.paint(painter, QRectF(12, 0, 18, height()), 18, colors.onSurfaceVariant);

  // The key hint in its small box at the right end.
  QFont hintFont = theme.text(TextRole::labelSmall).font;
  painter.setFont(hintFont);
  const QString keys = clientSearchKeys();
  // The extra 12 pixels leave 6 on each side of the keys. The box's left edge, found from this
  // width, also limits the text below.
  const int hintWidth = painter.fontMetrics().horizontalAdvance(keys) + 12;
  const QRectF hintBox(width() - 10 - hintWidth, (height() - 20) / 2.0, hintWidth, 20);
  painter.setPen(QPen(colors.outline, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(hintBox, 6, 6);
  painter.setPen(colors.onSurfaceVariant);
  painter.drawText(hintBox, Qt::AlignCenter, keys);

  painter.setFont(theme.text(TextRole::bodyMedium).font);
  // Starts after the icon at 12 + 18 + 10 = 40 and ends 8 pixels before the key box. With the box
  // at 220 the text has 220 - 8 - 40 = 172 pixels, and a longer hint is shortened to fit.
  const QRectF textArea(12 + 18 + 10, 0, hintBox.left() - 8 - (12 + 18 + 10), height());
  painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                   painter.fontMetrics().elidedText(hint_, Qt::ElideRight, qRound(textArea.width())));
}

}  // namespace vt
