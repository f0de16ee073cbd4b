/*
 * Builds a scrolling page with six operation cards above a list of the journal entries that such
 * operations produced. The constructor creates the widgets once with empty texts; refresh() then
 * fills in the wording and the rows, and runs again as the watcher's callback. Tapping a card goes
 * through open(), which puts an OperationForm in a sheet. The page never inserts a posted entry
 * itself: the list is derived from the watched journal stream alone. Card placement is separate
 * and follows the width of the card area.
 */
#include "features/ledger/presentation/operations_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "features/companies/data/selected_company.h"
#include "features/ledger/data/journal_repository.h"
#include "features/ledger/ledger_texts.h"
#include "features/ledger/presentation/operation_form.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/error_view.h"
#include "ui/form_sheet.h"
#include "ui/page_body.h"
#include "ui/page_header.h"
#include "ui/section_title.h"
#include "ui/skeleton.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = ledger_texts::operations;
namespace {

constexpr int kGap = 12;
// Applied after sorting, so the cut drops the oldest entries and not the last ones in journal
// order.
constexpr int kMostPosted = 30;

// An icon on a square tinted with the primary colour.
class TintedIcon : public QWidget {
 public:
  explicit TintedIcon(AppIcon icon, QWidget* parent = nullptr) : QWidget(parent), icon_(icon) { setFixedSize(40, 40); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath square;
    square.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(square, withOpacity(theme.colors().primary, 0.14));
    icon_.paint(painter, QRectF(rect()), 22, theme.colors().primary);
  }

 private:
  AppIcon icon_;
};

// An entry from any other source stays out of the posted list, so an operation that writes a new
// source has to be added here to be listed.
bool isOperationSource(JournalSource source) {
  return source == JournalSource::opening || source == JournalSource::compensation ||
         source == JournalSource::transfer || source == JournalSource::advance || source == JournalSource::yearClose;
}

// The font is taken from the current theme once, when the label is made, because the label has no
// parent yet to look a theme up from.
QLabel* monoLabel(const QString& text, bool strong) {
  auto* label = new QLabel(text);
  const AppTheme& theme = AppTheme::current();
  label->setFont(strong ? MonoTextStyle::monoStrong(theme).font : MonoTextStyle::mono(theme).font);
  return label;
}

// The description has the only stretch, so it takes the spare width and is the part that gets
// elided, while date and amount keep their own size. The debit total stands for the whole entry,
// since debits equal credits in a balanced one.
QWidget* postedRow(const JournalEntry& entry) {
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("posted:") + entry.id);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 6, 0, 6);
  line->setSpacing(16);
  line->addWidget(monoLabel(formatDate(entry.date), false));
  auto* description = new ElidedLabel(entry.description);
  description->setObjectName(QStringLiteral("postedDescription"));
  line->addWidget(description, 1);
  QLabel* total = monoLabel(formatMoney(cents(entry.totalDebit())), true);
  total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  line->addWidget(total);
  return row;
}

}  // namespace

QList<JournalEntry> postedOperations(const QList<JournalEntry>& journal) {
  QList<JournalEntry> posted;
  for (const JournalEntry& entry : journal)
    if (isOperationSource(entry.source)) posted.append(entry);
  // The sort is stable, so entries of one day keep their journal order. With A on 3 May, B on 5
  // May and C on 3 May, the result is B, A, C.
  std::stable_sort(posted.begin(), posted.end(),
                   [](const JournalEntry& a, const JournalEntry& b) { return a.date > b.date; });
  if (posted.size() > kMostPosted) posted.resize(kMostPosted);
  return posted;
}

// The closing refresh() must stay last, because it uses the header, the card views and the list
// widgets without checking them for null.
OperationsScreen::OperationsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("OperationsScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->setSpacing(16);

  header_ = new PageHeader(QString(), QString(), {}, {}, content);
  header_->setObjectName(QStringLiteral("operationsHeader"));
  column->addWidget(header_);

  cardArea_ = new QWidget(content);
  // Watching the card area itself means the columns follow the width the page layout really gives
  // it, not the size of the window.
  cardArea_->installEventFilter(this);
  cardGrid_ = new QGridLayout(cardArea_);
  cardGrid_->setContentsMargins(0, 0, 0, 0);
  cardGrid_->setSpacing(kGap);
  // The views are null here and are filled in by the loop below, which must finish before
  // placeCards() or refresh() touches them.
  cards_ = {
      {AccountingOperation::opening, nullptr, texts::openingTitle, texts::openingSubtitle},
      {AccountingOperation::compensation, nullptr, texts::offsetTitle, texts::offsetSubtitle},
      {AccountingOperation::transfer, nullptr, texts::transferTitle, texts::transferSubtitle},
      {AccountingOperation::advanceIn, nullptr, texts::advanceInTitle, texts::advanceInSubtitle},
      {AccountingOperation::advanceOut, nullptr, texts::advanceOutTitle, texts::advanceOutSubtitle},
      {AccountingOperation::yearClose, nullptr, texts::yearCloseTitle, texts::yearCloseSubtitle},
  };
  // Icons and names are matched to cards_ by index, so all three lists need the same order and
  // length.
  const AppIcon icons[] = {AppIcon{0xe153}, AppIcon{0xe915}, AppIcon{0xe8d4},
                           AppIcon{0xf1e3}, AppIcon{0xf1e1}, AppIcon{0xe614}};
  const char* names[] = {"opening", "compensation", "transfer", "advanceIn", "advanceOut", "yearClose"};
  for (int i = 0; i < cards_.size(); ++i) {
    // A reference is needed, as the view assigned at the end of the loop has to land in cards_ and
    // not in a copy.
    Card& card = cards_[i];
    auto* body = new QWidget;
    auto* line = new QHBoxLayout(body);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(14);
    line->addWidget(new TintedIcon(icons[i]), 0, Qt::AlignTop);
    auto* words = new QVBoxLayout;
    words->setSpacing(4);
    QLabel* title = makeLabel(QString(), TextRole::titleSmall);
    // refresh() finds the two labels by these object names to set their texts, so a rename has to
    // be made in both places.
    title->setObjectName(QStringLiteral("cardTitle"));
    QLabel* subtitle = makeLabel(QString(), TextRole::bodySmall);
    subtitle->setObjectName(QStringLiteral("cardSubtitle"));
    subtitle->setWordWrap(true);
    setTone(subtitle, QStringLiteral("muted"));
    words->addWidget(title);
    words->addWidget(subtitle);
    words->addStretch(1);
    line->addLayout(words, 1);
    auto* view = new AppCard(body);
    view->setObjectName(QStringLiteral("operation:") + QString::fromUtf8(names[i]));
    // Operation and title are captured by value because the handler runs long after the loop's
    // reference is gone.
    view->setOnTap([this, operation = card.operation, text = card.title] { open(operation, text); });
    card.view = view;
  }
  column->addWidget(cardArea_);

  postedTitle_ = new SectionTitle(QString(), nullptr, content);
  postedTitle_->setObjectName(QStringLiteral("postedTitle"));
  column->addWidget(postedTitle_);
  loading_ = new SkeletonList(3, 40, content);
  column->addWidget(loading_);
  failed_ = new ErrorView(container, {}, content);
  failed_->setObjectName(QStringLiteral("operationsFailed"));
  // Invalidating the stream provider discards its failed state, so the journal is read anew.
  failed_->setRetry([this] { watcher_.container().invalidate(journalStreamProvider); });
  column->addWidget(failed_);
  postedList_ = new QWidget(content);
  postedRows_ = new QVBoxLayout(postedList_);
  postedRows_->setContentsMargins(0, 0, 0, 0);
  postedRows_->setSpacing(0);
  column->addWidget(postedList_);
  column->addStretch(1);

  setScrollingPage(this, content, 1180);
  placeCards();
  refresh();
}

bool OperationsScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cardArea_ && event->type() == QEvent::Resize) placeCards();
  return QWidget::eventFilter(watched, event);
}

// The limits are exclusive: a width of 900 gives two columns and 901 gives three, while 560 still
// gives one. Cards fill row by row, so with three columns the card at index 4 goes to row 1,
// column 1.
void OperationsScreen::placeCards() {
  const int width = cardArea_->width();
  const int columns = width > 900 ? 3 : width > 560 ? 2 : 1;
  // Most resizes stay within one range and end here. As columns_ starts at 0, the first call
  // always places the cards.
  if (columns == columns_) return;
  columns_ = columns;
  // removeWidget() only takes the card out of the grid; the widget stays alive and is added again
  // at its new cell.
  for (const Card& card : cards_) cardGrid_->removeWidget(card.view);
  for (int i = 0; i < cards_.size(); ++i) cardGrid_->addWidget(cards_[i].view, i / columns, i % columns);
  // Columns no longer used are reset to 0, otherwise going from three to two would leave an empty
  // third column taking its share of the width.
  for (int c = 0; c < 3; ++c) cardGrid_->setColumnStretch(c, c < columns ? 1 : 0);
}

// Both providers are watched here, so a change of language or of the journal brings control back
// to this method.
void OperationsScreen::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const AsyncValue<QList<JournalEntry>>& journal = watcher_.watch(journalStreamProvider);

  header_->setTitle(texts::pageTitle.in(l10n));
  header_->setSubtitle(texts::pageSubtitle.in(l10n));
  for (const Card& card : cards_) {
    card.view->findChild<QLabel*>(QStringLiteral("cardTitle"))->setText(card.title.in(l10n));
    card.view->findChild<QLabel*>(QStringLiteral("cardSubtitle"))->setText(card.subtitle.in(l10n));
  }
  postedTitle_->setTitle(texts::posted.in(l10n));

  // A value wins over an error: if the stream fails after delivering entries, they stay on screen
  // and the error view stays hidden.
  const bool waiting = !journal.hasValue() && !journal.hasError();
  const bool failed = !journal.hasValue() && journal.hasError();
  const QList<JournalEntry> posted =
      journal.hasValue() ? postedOperations(*journal.valueOrNull()) : QList<JournalEntry>{};
  loading_->setVisible(waiting);
  failed_->setVisible(failed);
  if (failed) failed_->setError(journal.error());
  // The title disappears only when the journal was read and holds no operations; while waiting or
  // failed it heads the skeleton or the error.
  postedTitle_->setVisible(waiting || failed || !posted.isEmpty());
  postedList_->setVisible(!posted.isEmpty());

  // The key holds the id and everything a row displays, so rows are rebuilt only when something
  // visible changed. An empty list gives an empty key, which equals the initial shownKey_ and
  // needs no work; after a filled list it differs and clears the rows. Anything new shown in a row
  // has to join the key.
  QString key;
  for (const JournalEntry& entry : posted)
    key += entry.id + u'|' + entry.description + u'|' + formatDate(entry.date) + u'|' +
           QString::number(entry.totalDebit()) + u'\n';
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(postedRows_);
  for (const JournalEntry& entry : posted) postedRows_->addWidget(postedRow(entry));
}

// Company and title are read once, at the tap, so the form keeps both even if the selection or the
// language changes while the sheet is open. With no company selected, nothing opens.
void OperationsScreen::open(AccountingOperation operation, const InlineText& title) {
  ProviderContainer& container = watcher_.container();
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId) return;
  const QString shownTitle = title.in(*container.read(appL10nProvider));
  // The sheet's callback may run after this screen is destroyed; the QPointer is null by then and
  // the message is skipped.
  QPointer<OperationsScreen> screen(this);
  showFormSheet<bool>(
      this, container,
      [&container, operation, shownTitle, companyId, screen](CloseForm<bool> close) -> QWidget* {
        return new OperationForm(container, operation, shownTitle, *companyId, [close, screen, &container] {
          close(true);
          if (screen) showSnackBar(screen, texts::entryPosted.in(*container.read(appL10nProvider)));
        });
      },
      operation == AccountingOperation::opening ? 760 : 560);
}

}  // namespace vt
