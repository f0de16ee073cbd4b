/*
 * Shows the batches that are expired or soon will be, with a tick for those already checked, both
 * as a card and as a page of its own. Everything visible comes from refresh, which runs at
 * construction, on changes of the watched providers, on the toggle and after a tick was written. A
 * tick goes from the row's checkbox through setChecked to the preferences, per company, and comes
 * back by reading them again. Rows are rebuilt only when their combined key changes.
 */
#include "features/items/expiry_card.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "features/companies/data/selected_company.h"
#include "features/invoices/data/invoices_repository.h"
#include "features/invoices/invoices_module.h"
#include "features/items/items_texts.h"
#include "navigation/app_router.h"
#include "platform/async/async_errors.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/preferences_service.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/mono_text_style.h"
#include "platform/utils/date_format.h"
#include "platform/utils/money_format.h"
#include "platform/utils/price_format.h"
#include "ui/app_card.h"
#include "ui/clear_layout.h"
#include "ui/icon_view.h"
#include "ui/page_body.h"
#include "ui/section_title.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace texts = items_texts;
namespace {

// Limits the rows built, not the count in the title.
constexpr int kMostRows = 30;

// One batch: tick, description and its facts, expiry date and days left. A
// click outside the tick opens the purchase.
class BatchRow : public QWidget {
 public:
  // The row is fixed once built: the strike-out follows the checked state given here, so a changed
  // tick shows it only after refresh makes a new row.
  BatchRow(const ExpiringBatch& batch, bool checked, const AppL10n& l10n, std::function<void(bool)> onTick,
           std::function<void()> onTap)
      : onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("expiry:") + batch.key());
    setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(12);
    auto* tick = new QCheckBox;
    tick->setObjectName(QStringLiteral("expiryTick"));
    tick->setChecked(checked);
    // Connected after the initial state is set, so building a checked row does not call onTick and
    // write the preferences.
    connect(tick, &QCheckBox::toggled, this, [onTick = std::move(onTick)](bool on) { onTick(on); });
    line->addWidget(tick);
    auto* words = new QVBoxLayout;
    words->setSpacing(0);
    auto* description = new ElidedLabel(batch.line.description);
    description->setObjectName(QStringLiteral("expiryDescription"));
    setTextStyle(description, TextRole::bodyMedium);
    if (checked) {
      QFont struck = description->font();
      struck.setStrikeOut(true);
      description->setFont(struck);
    }
    // The quantity and invoice number are there for each batch; lot and partner are left out when
    // empty, so no separator stands alone.
    QStringList facts;
    if (!batch.line.batch.isEmpty()) facts << QStringLiteral("Lot ") + batch.line.batch;
    facts << formatQuantity(batch.line.quantity) + u' ' + batch.line.unit;
    facts << batch.invoice.number;
    if (!batch.invoice.partnerName.isEmpty()) facts << batch.invoice.partnerName;
    auto* detail = new ElidedLabel(facts.join(QStringLiteral(" · ")));
    setTextStyle(detail, TextRole::bodySmall);
    words->addWidget(description);
    words->addWidget(detail);
    line->addLayout(words, 1);
    // Needs a batch with an expiry date, which the entries from Expiry::alerts have.
    auto* date = new QLabel(formatDate(*batch.line.expiryDate));
    date->setFont(MonoTextStyle::mono(AppTheme::current()).font);
    line->addWidget(date);
    const auto [text, tone] = expiryPill(batch.daysLeft, l10n);
    auto* pill = new AppPill(text, tone);
    pill->setObjectName(QStringLiteral("expiryPill"));
    line->addWidget(pill);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Acts on release inside the row, so a press that is dragged off the row before release opens
    // nothing. The checkbox handles its own clicks.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

// Turns days left into text and tone: -3 reads as expired by 3 days, 0 as today, 30 is still a
// warning and 31 is neutral.
std::pair<QString, PillTone> expiryPill(int daysLeft, const AppL10n& l10n) {
  if (daysLeft < 0) return {texts::expired.of(l10n, -daysLeft), PillTone::danger};
  if (daysLeft == 0) return {texts::expiresToday.in(l10n), PillTone::warning};
  return {texts::expiresIn.of(l10n, daysLeft), daysLeft <= 30 ? PillTone::warning : PillTone::neutral};
}

// Builds the fixed widgets once with empty texts; refresh fills them. It comes last because it
// uses all the widgets made before it.
ExpiryCard::ExpiryCard(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), router_(router) {
  setObjectName(QStringLiteral("expiryCard"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  toggle_ = new QPushButton;
  toggle_->setObjectName(QStringLiteral("expiryToggle"));
  toggle_->setProperty("variant", "text");
  connect(toggle_, &QPushButton::clicked, this, [this] {
    // Kept in the card only, so a new card starts from the member's default.
    showChecked_ = !showChecked_;
    refresh();
  });
  title_ = new SectionTitle(QString(), toggle_);
  title_->setObjectName(QStringLiteral("expiryTitle"));
  column->addWidget(title_);
  auto* body = new QWidget;
  auto* inside = new QVBoxLayout(body);
  inside->setContentsMargins(0, 0, 0, 0);
  inside->setSpacing(8);
  hint_ = makeLabel(QString(), TextRole::bodySmall);
  hint_->setWordWrap(true);
  setTone(hint_, QStringLiteral("muted"));
  inside->addWidget(hint_);
  // Stands in for the list when no row is shown; refresh makes exactly one of the two visible.
  nothing_ = new QWidget;
  auto* nothingLine = new QHBoxLayout(nothing_);
  nothingLine->setContentsMargins(0, 6, 0, 6);
  auto* mark = new IconView(AppIcon{0xe86c}, 20);
  mark->setThemeColour([](const AppTheme& theme) { return theme.colors().primary; });
  nothingLine->addWidget(mark);
  nothingText_ = makeLabel(QString(), TextRole::bodyMedium);
  nothingText_->setObjectName(QStringLiteral("expiryNothing"));
  nothingLine->addWidget(nothingText_, 1);
  inside->addWidget(nothing_);
  list_ = new QWidget;
  rows_ = new QVBoxLayout(list_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  inside->addWidget(list_);
  card_ = new AppCard(body);
  column->addWidget(card_);
  refresh();
}

// Brings the whole card in line with the company, invoices, language and stored ticks. Safe to
// repeat: texts are set again, and unchanged rows are left alone.
void ExpiryCard::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  const std::optional<QString>& companyId = watcher_.watch(selectedCompanyIdProvider);
  const AsyncValue<QList<Invoice>>& invoices = watcher_.watch(invoicesStreamProvider);
  // Without a company there are no stored ticks to look up, so the card hides and keeps its old
  // content until one is selected.
  setVisible(companyId.has_value());
  if (!companyId) return;
  // Read, not watched: a stored tick does not by itself cause a refresh, so setChecked asks for
  // one.
  const QSet<QString> checked = watcher_.container().read(preferencesServiceProvider)->readExpiryChecked(*companyId);
  // As long as the stream has no value, the alerts are made from an empty list.
  const QList<ExpiringBatch> alerts =
      Expiry::alerts(invoices.hasValue() ? *invoices.valueOrNull() : QList<Invoice>{}, QDate::currentDate());
  QList<ExpiringBatch> unchecked;
  bool anyChecked = false;
  for (const ExpiringBatch& batch : alerts) {
    if (checked.contains(batch.key()))
      anyChecked = true;
    else
      unchecked.append(batch);
  }
  QList<ExpiringBatch> shown = showChecked_ ? alerts : unchecked;
  // The alerts come soonest first, so the cut drops the latest dates. With 45 unchecked batches
  // the title says 45 and 30 rows are shown.
  if (shown.size() > kMostRows) shown.resize(kMostRows);

  QString title = texts::expiryTitle.in(l10n);
  if (!unchecked.isEmpty()) title += QStringLiteral(" · ") + QString::number(unchecked.size());
  title_->setTitle(title);
  // Without a checked batch among the alerts both lists are the same, and the toggle would change
  // nothing.
  toggle_->setVisible(anyChecked);
  toggle_->setText(showChecked_ ? texts::checked.in(l10n) : texts::showChecked.in(l10n));
  hint_->setText(texts::expiryHint.in(l10n));
  nothingText_->setText(texts::nothingExpires.in(l10n));
  nothing_->setVisible(shown.isEmpty());
  list_->setVisible(!shown.isEmpty());

  // Sums up the language and, for each row, batch, tick, description and days left. The days left
  // make the rows change at the first refresh on a new day.
  QString key = l10n.localeName();
  for (const ExpiringBatch& batch : shown)
    key += batch.key() + u'|' + QString::number(checked.contains(batch.key())) + u'|' + batch.line.description +
           QString::number(batch.daysLeft) + u'\n';
  // An equal key keeps the existing row widgets instead of replacing them on each provider change.
  if (key == shownKey_) return;
  shownKey_ = key;
  clearLayout(rows_);
  for (const ExpiringBatch& batch : shown) {
    // The callbacks hold their own copies of the key and the invoice id, because the local lists
    // are gone once refresh returns.
    const QString batchKey = batch.key();
    rows_->addWidget(new BatchRow(
        batch, checked.contains(batchKey), l10n, [this, batchKey](bool on) { setChecked(batchKey, on); },
        [this, id = batch.invoice.id] { router_.goNamed(routes::purchaseDetail, {{QStringLiteral("invoiceId"), id}}); }));
  }
}

// Stores or removes one tick for the selected company. The set is read afresh and written back
// whole, so the other ticks stay. The key refers to the text held by the row's callback and is
// used only before the await, since the row may be gone afterwards.
Future<void> ExpiryCard::setChecked(const QString& key, bool on) {
  ProviderContainer& container = watcher_.container();
  const std::optional<QString> companyId = container.read(selectedCompanyIdProvider);
  if (!companyId) co_return;
  // The shared pointer held here keeps the service alive until the write is done, even if the card
  // goes away.
  std::shared_ptr<PreferencesService> preferences = container.read(preferencesServiceProvider);
  QSet<QString> keys = preferences->readExpiryChecked(*companyId);
  if (on)
    keys.insert(key);
  else
    keys.remove(key);
  // Becomes null when the card is destroyed during the write; members may be touched after the
  // await only once it has been tested.
  QPointer<ExpiryCard> self(this);
  try {
    Future<void> writing = preferences->writeExpiryChecked(*companyId, keys);
    co_await writing;
  } catch (...) {
    // The tick stays as it was stored; say so instead of showing it set.
    if (self) {
      showSnackBar(self, texts::checkNotStored.in(*container.read(appL10nProvider)) +
                             errorMessage(std::current_exception()));
      // The stored ticks did not change, so the key would be equal and refresh would leave the
      // checkbox as the user set it. Clearing the key forces new rows with the stored state.
      self->shownKey_.clear();
      self->refresh();
    }
    co_return;
  }
  if (!self) co_return;
  // Rows are rebuilt later: the checkbox that called is still in its signal.
  QMetaObject::invokeMethod(
      self,
      [self] {
        if (self) self->refresh();
      },
      Qt::QueuedConnection);
}

// Places the same card on a scrolling page; it holds no state and refreshes nothing itself.
ExpiryWatchScreen::ExpiryWatchScreen(ProviderContainer& container, AppRouter& router, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ExpiryWatchScreen"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 32);
  column->addWidget(new ExpiryCard(container, router));
  // Takes up the spare height, so a short card stays at the top.
  column->addStretch(1);
  setScrollingPage(this, content, 1180);
}

}  // namespace vt
