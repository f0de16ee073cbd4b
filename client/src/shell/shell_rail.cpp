/*
 * Builds the side navigation, either as a wide column with labels and headings or as a narrow
 * column of icons, and also the version placed inside the drawer. Rail holds both columns in a
 * stack and fills only the one in use. Its refresh() is the single path for changes: a watched
 * value or a new context leads there, it asks AppShell for the sections, rebuilds the tiles if
 * these or the form changed, then sets the width and marks the active tile. Each tile paints
 * itself and fades its own highlight; a click goes back to Rail::open().
 */
#include "shell/shell_rail.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QtMath>

#include "features/auth/data/staff_flag.h"
#include "features/auth/domain/current_user.h"
#include "features/settings/data/firm_settings_repository.h"
#include "navigation/app_router.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/preferences/rail_state.h"
#include "platform/state/value_or.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/theme_mode_controller.h"
#include "shell/app_shell.h"
#include "ui/brand_mark.h"
#include "ui/clear_layout.h"
#include "ui/rail_toggle.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr int kFullRailWidth = 232;
constexpr int kIconRailWidth = 64;
// The light look's gold, in both looks.
const QColor kBrandGold(0xE6, 0xB4, 0x22);

// A plain widget filled with the lowest surface container colour.
class RailPanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), AppTheme::of(this).colors().surfaceContainerLowest);
  }
};

// Keeps the rows' right margin while the scroll bar is hidden and gives it to
// the bar while it shows, so a long menu's labels keep their room.
class ScrollBarGutter : public QObject {
 public:
  // Being a child of the scroll bar, the filter lives exactly as long as the bar it watches. The
  // layout is not owned and must still exist whenever the bar shows or hides.
  ScrollBarGutter(QScrollBar* bar, QLayout* rows, int margin) : QObject(bar), rows_(rows), margin_(margin) {
    bar->installEventFilter(this);
    // Sets the margin for the present state, since the filter only hears of later changes.
    place(bar->isVisible());
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) place(true);
    if (event->type() == QEvent::Hide) place(false);
    return false;
  }

 private:
  void place(bool shown) {
    // Only the right margin is replaced; the other three keep what the layout had.
    QMargins margins = rows_->contentsMargins();
    margins.setRight(shown ? 0 : margin_);
    rows_->setContentsMargins(margins);
  }

  QLayout* rows_;
  int margin_;
};

// Wraps a column so that it scrolls vertically only and lets the colour of the panel behind it
// show through.
QScrollArea* scrolling(QWidget* content, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidget(content);
  area->viewport()->setAutoFillBackground(false);
  // This has to follow setWidget(), which turns the content's background filling on.
  content->setAutoFillBackground(false);
  return area;
}

}  // namespace

RailBrand::RailBrand(ProviderContainer& container, bool compact, QWidget* parent)
    : QWidget(parent), watcher_(container, [this] { refresh(); }) {
  setObjectName(QStringLiteral("railBrand"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new BrandMark(34, this));
  // The compact form ends here with name_ still null; refresh() relies on that to tell the two
  // forms apart.
  if (compact) {
    setFixedSize(34, 34);
    return;
  }
  auto* words = new QVBoxLayout;
  words->setSpacing(0);
  name_ = new ElidedLabel(QString(), this);
  name_->setObjectName(QStringLiteral("railBrandName"));
  setTextStyle(name_, TextRole::titleMedium);
  QFont nameFont = name_->font();
  nameFont.setWeight(QFont::Bold);
  nameFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
  name_->setFont(nameFont);
  auto* product = makeLabel(QStringLiteral("VANTOREL"), TextRole::labelSmall, this);
  QFont productFont = product->font();
  productFont.setWeight(QFont::Bold);
  productFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
  product->setFont(productFont);
  product->setStyleSheet(QStringLiteral("color: %1;").arg(kBrandGold.name()));
  words->addWidget(name_);
  words->addWidget(product);
  row->addLayout(words, 1);
  refresh();
}

void RailBrand::refresh() {
  if (!name_) return;
  QString name = valueOr(watcher_.watch(firmNameProvider), QString());
  // A firm name that is empty, or not available yet, gives way to the signed-in user's name, and
  // without a user to a fixed word. The user is watched only in this case.
  if (name.isEmpty()) {
    const std::optional<AppUser>& user = watcher_.watch(currentUserProvider);
    name = user ? user->name : QStringLiteral("Vantorel");
  }
  name_->setText(name);
}

NavTile::NavTile(const NavItem& item, bool iconOnly, QWidget* parent)
    : QAbstractButton(parent), item_(item), iconOnly_(iconOnly) {
  setObjectName(QStringLiteral("navTile"));
  setText(item.label);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  if (iconOnly) {
    setToolTip(item.label);
    setFixedSize(44, 40);
  } else {
    setMinimumHeight(40);
    // Layouts ask for heightForWidth() only when the size policy says so; without the flag a
    // wrapped label would not get its extra lines.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  fade_.setDuration(200);
  // The animation drives tint_ from 0 (inactive) to 1 (active), and each step repaints the tile.
  connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    tint_ = value.toReal();
    update();
  });
}

QSize NavTile::sizeHint() const { return iconOnly_ ? QSize(44, 40) : QSize(200, heightForWidth(200)); }

QFont NavTile::labelFont() const {
  QFont font = AppTheme::of(this).text(TextRole::bodyMedium).font;
  font.setWeight(active_ ? QFont::DemiBold : QFont::Medium);
  return font;
}

// The part left for the label: 12 margin, 17 icon and 12 gap on the left, 12 margin on the right,
// and 20 more when an outside address needs its arrow. A tile 208 wide leaves 155, or 135 with the
// arrow. Measuring and painting both use this, so the lines break at the same places. The width
// never drops below zero.
QRectF NavTile::labelArea(int width, int height) const {
  const qreal left = 12 + 17 + 12;
  const qreal right = width - 12 - (item_.url ? 12 + 8 : 0);
  return {left, 0, std::max<qreal>(0, right - left), static_cast<qreal>(height)};
}

int NavTile::heightForWidth(int width) const {
  if (iconOnly_) return 40;
  const QFontMetrics metrics(labelFont());
  // The rectangle of height 1000 only gives the text room to wrap while it is measured.
  const QRect text =
      metrics.boundingRect(QRect(0, 0, qFloor(labelArea(width, 40).width()), 1000), Qt::TextWordWrap, item_.label);
  // One line fits the basic 40; only the height beyond the first line is added.
  return 40 + std::max(0, text.height() - metrics.height());
}

void NavTile::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  updateGeometry();  // the label's weight changes with it
  // A fade still running is stopped first, so that it can't overwrite the tint set below.
  fade_.stop();
  // A hidden tile jumps to its final look, so a rail that appears later doesn't start with a fade.
  if (!isVisible()) {
    tint_ = active ? 1 : 0;
    update();
    return;
  }
  // Starting from the present tint makes a change in mid-fade turn back smoothly: at 0.4 it
  // returns from 0.4, not from 1.
  fade_.setStartValue(tint_);
  fade_.setEndValue(active ? 1.0 : 0.0);
  fade_.start();
}

void NavTile::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::of(this);
  const ColorScheme& colors = theme.colors();
  // Blends each channel in proportion to the tint: 0 gives the first colour, 1 the second, 0.5 the
  // point halfway.
  const auto mix = [this](const QColor& from, const QColor& to) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * tint_,
                            from.greenF() + (to.greenF() - from.greenF()) * tint_,
                            from.blueF() + (to.blueF() - from.blueF()) * tint_,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * tint_);
  };
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // The tint serves as the opacity here, so an inactive tile has a fully transparent background.
  QColor background = withOpacity(colors.secondaryContainer, tint_);
  painter.setBrush(background);
  painter.drawRoundedRect(QRectF(rect()), 12, 12);
  // The hover colour is left off the active tile, which already has its own background.
  if (underMouse() && !active_) {
    painter.setBrush(theme.hover());
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
  }
  const QColor foreground = mix(colors.onSurfaceVariant, colors.onSecondaryContainer);
  if (iconOnly_) {
    item_.icon.paint(painter, rect(), 19, foreground);
    return;
  }
  const QRectF iconArea(12, 0, 17, height());
  item_.icon.paint(painter, iconArea, 17, foreground);
  if (item_.url) {
    const AppIcon northEast{0xf1e1};
    northEast.paint(painter, QRectF(width() - 12 - 12, 0, 12, height()), 12, colors.onSurfaceVariant);
  }
  painter.setFont(labelFont());
  painter.setPen(colors.onSurface);
  // Wrapped at spaces; a single word too long for the tile is still cut.
  const QRectF area = labelArea(width(), height());
  // Word wrap can't break a label without spaces, so that one is shortened with an ellipsis
  // instead.
  const QString label = item_.label.contains(u' ')
                            ? item_.label
                            : painter.fontMetrics().elidedText(item_.label, Qt::ElideRight, qFloor(area.width()));
  painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, label);
}

// Both columns are created up front with their fixed parts, and the closing refresh() adds the
// tiles. The router is kept by reference and must outlive the rail, while the registry is shared.
Rail::Rail(ProviderContainer& container, AppRouter& router, std::shared_ptr<const ModuleRegistry> modules,
           bool inDrawer, std::function<void()> beforeOpen, QWidget* parent)
    : QWidget(parent),
      watcher_(container, [this] { refresh(); }),
      router_(router),
      modules_(std::move(modules)),
      inDrawer_(inDrawer),
      beforeOpen_(std::move(beforeOpen)) {
  setObjectName(inDrawer ? QStringLiteral("drawerRail") : QStringLiteral("sideRail"));
  stack_ = new QStackedLayout(this);

  full_ = new RailPanel(this);
  full_->setObjectName(QStringLiteral("fullRail"));
  auto* fullColumn = new QVBoxLayout(full_);
  fullColumn->setContentsMargins(12, 16, 2, 12);
  fullColumn->setSpacing(12);
  auto* brandRow = new QHBoxLayout;
  brandRow->setContentsMargins(4, 0, 10, 0);
  brandRow->addWidget(new RailBrand(container, false, full_), 1);
  // The drawer is never collapsed to icons, so it gets no toggle.
  if (!inDrawer) brandRow->addWidget(new RailToggle(container, full_), 0, Qt::AlignVCenter);
  fullColumn->addLayout(brandRow);
  auto* fullContent = new QWidget;
  fullEntries_ = new QVBoxLayout(fullContent);
  fullEntries_->setContentsMargins(0, 0, 0, 0);
  fullEntries_->setSpacing(2);
  QScrollArea* fullScroll = scrolling(fullContent, full_);
  // No pointer is kept, because the scroll bar owns this object. The margin of 10 matches the
  // brand row's right margin above.
  new ScrollBarGutter(fullScroll->verticalScrollBar(), fullEntries_, 10);
  fullColumn->addWidget(fullScroll, 1);
  stack_->addWidget(full_);

  icons_ = new RailPanel(this);
  icons_->setObjectName(QStringLiteral("iconRail"));
  auto* iconColumn = new QVBoxLayout(icons_);
  iconColumn->setContentsMargins(0, 16, 0, 8);
  iconColumn->setSpacing(12);
  iconColumn->addWidget(new RailTileWithToggle(container, icons_), 0, Qt::AlignHCenter);
  auto* iconContent = new QWidget;
  iconEntries_ = new QVBoxLayout(iconContent);
  iconEntries_->setContentsMargins(10, 0, 10, 0);
  iconEntries_->setSpacing(4);
  iconColumn->addWidget(scrolling(iconContent, icons_), 1);
  stack_->addWidget(icons_);
  refresh();
}

void Rail::setContext(const RailContext& context) {
  // An equal context changes nothing, so callers may pass it again at no cost.
  if (context == context_) return;
  context_ = context;
  refresh();
}

bool Rail::isIconRail() const { return stack_->currentWidget() == icons_; }

QList<NavTile*> Rail::tiles() const { return tiles_; }

// The order matters here: tiles must be rebuilt before the active one is marked, since new tiles
// start out without the mark.
void Rail::refresh() {
  const AppL10n& l10n = *watcher_.watch(appL10nProvider);
  // Loading or failed flags count as false.
  const bool isOffice = valueOr(watcher_.watch(firmIsOfficeProvider), false);
  const bool isStaff = valueOr(watcher_.watch(isStaffProvider), false);
  const QList<NavSection> sections = context_.ownerLayout
                                         ? AppShell::ownerSections(*modules_, l10n, context_.company, context_.isRentacar)
                                         : AppShell::sections(*modules_, l10n, isStaff, isOffice);
  // In the drawer the test ends at the first operand, so the collapsed setting is neither applied
  // nor watched there.
  const bool iconOnly = !inDrawer_ && watcher_.watch(railCollapsedProvider);
  // Unchanged tiles are kept, which lets the highlight fade from the old entry to the new one when
  // only the location moves.
  if (sections != shownSections_ || shownIconOnly_ != iconOnly) rebuildTiles(sections, iconOnly);
  stack_->setCurrentWidget(iconOnly ? icons_ : full_);
  if (inDrawer_) {
    // In the drawer the width limits are lifted so that the panel decides the width.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
  } else {
    setFixedWidth(iconOnly ? kIconRailWidth : kFullRailWidth);
  }
  const std::optional<RouteName> active = AppShell::activeRoute(router_.routes(), context_.location, sections);
  // The first test is needed because two empty optionals compare equal: with no active route,
  // every tile that leads to an outside address would otherwise light up.
  for (NavTile* tile : tiles_) tile->setActive(tile->item().route && tile->item().route == active);
}

void Rail::rebuildTiles(const QList<NavSection>& sections, bool iconOnly) {
  shownSections_ = sections;
  shownIconOnly_ = iconOnly;
  // Both columns are emptied, since a switch of form leaves the old tiles in the column that is no
  // longer filled.
  clearLayout(fullEntries_);
  clearLayout(iconEntries_);
  tiles_.clear();
  QVBoxLayout* entries = iconOnly ? iconEntries_ : fullEntries_;
  QWidget* content = entries->parentWidget();
  bool first = true;
  for (const NavSection& section : sections) {
    // The gap goes between sections, so none precedes the first. The icon column has neither gaps
    // nor headings.
    if (!iconOnly && !first) entries->addSpacing(10);
    first = false;
    if (!iconOnly && !section.title.isEmpty()) {
      auto* title = makeLabel(section.title.toUpper(), TextRole::labelSmall, content);
      title->setObjectName(QStringLiteral("railSectionTitle"));
      setTone(title, QStringLiteral("muted"));
      title->setContentsMargins(12, 4, 0, 4);
      entries->addWidget(title);
    }
    for (const NavItem& item : section.items) {
      auto* tile = new NavTile(item, iconOnly, content);
      // The item is copied into the handler, because the sections it comes from are local to the
      // caller.
      connect(tile, &QAbstractButton::clicked, this, [this, item] { open(item); });
      entries->addWidget(tile, 0, iconOnly ? Qt::AlignHCenter : Qt::Alignment());
      tiles_ << tile;
    }
  }
  // The stretch takes up the spare height and keeps the tiles at the top.
  entries->addStretch(1);
}

void Rail::open(const NavItem& item) {
  // Runs before the navigation, so the caller's preparation is done by the time the location
  // changes. It may be empty.
  if (beforeOpen_) beforeOpen_();
  item.open(router_);
}

// Places its two children by hand instead of with a layout. The brand mark, 34 square, sits at x 7
// and y (44 - 34) / 2 = 5; the toggle ends 3 short of the right edge, at x 61, and is centred
// vertically. The toggle is created second and so lies on top where the two overlap.
RailTileWithToggle::RailTileWithToggle(ProviderContainer& container, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("railTileWithToggle"));
  setFixedSize(64, 44);
  auto* brand = new RailBrand(container, true, this);
  brand->move(7, (height() - brand->height()) / 2);
  auto* toggle = new RailToggle(container, this);
  toggle->move(width() - 3 - toggle->width(), (height() - toggle->height()) / 2);
}

}  // namespace vt
