#include "features/rentacar/presentation/rent_calendar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "features/assets/data/assets_repository.h"
#include "features/rentacar/data/rental_days.h"
#include "features/rentacar/data/rentals_repository.h"
#include "features/rentacar/desk_texts.h"
#include "features/rentacar/presentation/desk_clock.h"
#include "features/rentacar/presentation/desk_gate.h"
#include "features/rentacar/presentation/rent_timeline.h"
#include "features/rentacar/presentation/vehicle_card.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "platform/utils/date_format.h"
#include "ui/app_card.h"
#include "ui/empty_state.h"
#include "ui/flow_layout.h"
#include "ui/text_label.h"

namespace vt {

namespace texts = desk_texts;

namespace {

constexpr AppIcon kCalendar{0xe935};
constexpr AppIcon kLeft{0xe5cb};
constexpr AppIcon kRight{0xe5cc};
constexpr int kSpans[] = {14, 21, 35};
const QColor kServiceFill{0xE0, 0xA2, 0x4A};

enum class Swatch { reserved, out, overdue, closed, service };

// A legend's small coloured box.
class SwatchBox : public QWidget {
 public:
  SwatchBox(Swatch kind, QWidget* parent) : QWidget(parent), kind_(kind) { setFixedSize(14, 10); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    switch (kind_) {
      case Swatch::reserved:
        painter.setPen(QPen(kDeskGold, 1.5));
        painter.drawRoundedRect(box, 3, 3);
        return;
      case Swatch::out:
        painter.setBrush(kDeskGold);
        break;
      case Swatch::overdue:
        painter.setBrush(theme.colors().error);
        break;
      case Swatch::closed:
        painter.setBrush(theme.colors().surfaceContainerHighest);
        break;
      case Swatch::service: {
        QColor fill = kServiceFill;
        fill.setAlphaF(0.7);
        painter.setBrush(fill);
        break;
      }
    }
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(box, 3, 3);
  }

 private:
  Swatch kind_;
};

}  // namespace

RentCalendar::RentCalendar(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }), start_(QDate::currentDate().addDays(-2)) {
  setObjectName(QStringLiteral("RentCalendar"));
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  empty_ = new EmptyState(kCalendar, QString(), QString());
  empty_->setObjectName(QStringLiteral("calendarNoVehicles"));
  column->addWidget(empty_);

  body_ = new QWidget(content);
  auto* bodyColumn = new QVBoxLayout(body_);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->setSpacing(0);
  auto* controls = new QWidget(body_);
  auto* flow = new FlowLayout(controls, 12);
  auto* navigation = new QWidget(controls);
  auto* navRow = new QHBoxLayout(navigation);
  navRow->setContentsMargins(0, 0, 0, 0);
  navRow->setSpacing(4);
  const auto chevron = [&](AppIcon icon, const char* name, int step) {
    auto* button = new QToolButton(navigation);
    button->setObjectName(QString::fromUtf8(name));
    button->setIcon(icon.toIcon(20, [](const AppTheme& look) { return look.colors().onSurface; }));
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, step] { setWindow(start_.addDays(step), span_); });
    return button;
  };
  navRow->addWidget(chevron(kLeft, "calendarBack", -7));
  today_ = new QPushButton(navigation);
  today_->setObjectName(QStringLiteral("calendarToday"));
  today_->setProperty("variant", "text");
  connect(today_, &QPushButton::clicked, this, [this] { setWindow(QDate::currentDate().addDays(-2), span_); });
  navRow->addWidget(today_);
  navRow->addWidget(chevron(kRight, "calendarForward", 7));
  range_ = makeLabel(QString(), TextRole::titleSmall, navigation);
  range_->setObjectName(QStringLiteral("calendarRange"));
  navRow->addWidget(range_);
  flow->addWidget(navigation);

  auto* segments = new QWidget(controls);
  segments->setObjectName(QStringLiteral("calendarSpans"));
  auto* segmentRow = new QHBoxLayout(segments);
  segmentRow->setContentsMargins(0, 0, 0, 0);
  segmentRow->setSpacing(0);
  for (const int span : kSpans) {
    auto* button = new QPushButton(segments);
    button->setObjectName(QStringLiteral("calendarSpan%1").arg(span));
    button->setCheckable(true);
    button->setProperty("variant", "outlined");
    connect(button, &QPushButton::clicked, this, [this, span] { setWindow(start_, span); });
    segmentRow->addWidget(button);
    spans_.append(button);
  }
  flow->addWidget(segments);

  const Swatch swatches[] = {Swatch::reserved, Swatch::out, Swatch::overdue, Swatch::closed, Swatch::service};
  for (const Swatch swatch : swatches) {
    auto* item = new QWidget(controls);
    auto* itemRow = new QHBoxLayout(item);
    itemRow->setContentsMargins(0, 0, 0, 0);
    itemRow->setSpacing(6);
    itemRow->addWidget(new SwatchBox(swatch, item));
    QLabel* label = makeLabel(QString(), TextRole::bodySmall, item);
    itemRow->addWidget(label);
    legend_.append(label);
    flow->addWidget(item);
  }
  bodyColumn->addWidget(controls);
  bodyColumn->addSpacing(8);
  hint_ = makeLabel(QString(), TextRole::bodySmall, body_);
  hint_->setObjectName(QStringLiteral("calendarHint"));
  hint_->setWordWrap(true);
  setTone(hint_, QStringLiteral("muted"));
  bodyColumn->addWidget(hint_);
  bodyColumn->addSpacing(12);
  timeline_ = new RentTimeline(container, false);
  auto* card = new AppCard(timeline_, {0, 0, 0, 0}, body_);
  card->setObjectName(QStringLiteral("calendarCard"));
  bodyColumn->addWidget(card);
  column->addWidget(body_);

  gate_ = new DeskGate(
      container, QStringLiteral("calendar"),
      [this] {
        watcher_.container().invalidate(rentalsStreamProvider);
        watcher_.container().invalidate(assetsStreamProvider);
      },
      content, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(gate_);
  refresh();
}

void RentCalendar::setWindow(QDate start, int span) {
  start_ = start;
  span_ = span;
  if (!read_) return;
  name();
  if (!cars_.isEmpty()) timeline_->setWindow(start_, span_);
}

void RentCalendar::refresh() {
  const auto& rentalsValue = watcher_.watch(rentalsStreamProvider);
  const auto& assetsValue = watcher_.watch(assetsStreamProvider);
  watcher_.watch(appL10nProvider);
  if (!gate_->settle(rentalsValue, assetsValue)) return;
  read_ = true;
  // The fleet's cars by title in character codes: capitals before small
  // letters, "Š" after "z".
  // Each title is made once, not once per comparison.
  std::vector<std::pair<QString, const FixedAsset*>> titled;
  for (const FixedAsset& asset : *assetsValue.valueOrNull())
    if (asset.category == AssetCategory::vehicles && !asset.isDisposed) titled.emplace_back(asset.title(), &asset);
  std::stable_sort(titled.begin(), titled.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  cars_.clear();
  cars_.reserve(static_cast<qsizetype>(titled.size()));
  for (const auto& [title, asset] : titled) cars_.append(*asset);
  name();
  if (!cars_.isEmpty())
    timeline_->setFleet(watcher_.container().read(appL10nProvider), cars_, watcher_.watch(rentalDaysProvider),
                        start_, span_, watcher_.container().read(deskClockProvider)());
}

// The texts of the controls for the window shown. A step of the window reads
// no list again: the timeline finds the window's rentals in its index.
void RentCalendar::name() {
  const std::shared_ptr<const AppL10n> l10nHeld = watcher_.container().read(appL10nProvider);
  const AppL10n& l10n = *l10nHeld;
  empty_->setTitle(texts::noVehicles.in(l10n));
  empty_->setMessage(texts::noVehiclesMessage.in(l10n));
  empty_->setVisible(cars_.isEmpty());
  body_->setVisible(!cars_.isEmpty());
  today_->setText(texts::today.in(l10n));
  range_->setText(formatDayMonth(start_, l10n.localeName()) + QStringLiteral(" – ") +
                  formatDayMonth(start_.addDays(span_ - 1), l10n.localeName()));
  for (int i = 0; i < spans_.size(); ++i) {
    spans_[i]->setText(texts::days.of(l10n, kSpans[i]));
    spans_[i]->setChecked(kSpans[i] == span_);
  }
  const InlineText* legend[] = {&texts::legendReserved, &texts::legendOut, &texts::legendOverdue,
                                &texts::legendClosed, &texts::legendService};
  for (int i = 0; i < legend_.size(); ++i) legend_[i]->setText(legend[i]->in(l10n));
  hint_->setText(texts::calendarHint.in(l10n));
}

}  // namespace vt
