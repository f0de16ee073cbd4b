/*
 * Provides the narrow-window navigation: a bottom bar of icon-and-label buttons and a drawer that
 * slides no page aside but covers its parent. The bar keeps its last entries and rebuilds its
 * buttons only when they or the menu label change, while the selection is applied on every call.
 * Taps are passed to the two callbacks given at construction, so the bar itself knows nothing of
 * routes. The drawer must be given content with setContent(); open() then fits it to the parent
 * and raises it above its siblings.
 */
#include "shell/shell_compact.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>
#include <QVBoxLayout>

#include "platform/theme/app_theme.h"

namespace vt::shell {
namespace {

constexpr int kDrawerWidth = 300;
constexpr AppIcon kMenuIcon{0xe5d2};

}  // namespace

BottomEntry::BottomEntry(AppIcon icon, const QString& label, QWidget* parent) : QAbstractButton(parent), icon_(icon) {
  setObjectName(QStringLiteral("bottomEntry"));
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BottomEntry::setSelected(bool selected) {
  selected_ = selected;
  update();
}

void BottomEntry::paintEvent(QPaintEvent*) {
  const AppTheme& theme = AppTheme::of(this);
  const ColorScheme& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Centred across the button from y 8 to 38, whether or not it is drawn, as the icon is placed
  // inside it. The label starts at y 40.
  const QRectF pill(width() / 2.0 - 28, 8, 56, 30);
  if (selected_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.secondaryContainer);
    painter.drawRoundedRect(pill, 15, 15);
  }
  icon_.paint(painter, pill, 22, selected_ ? colors.onSecondaryContainer : colors.onSurfaceVariant);
  QFont font = theme.text(TextRole::labelMedium).font;
  const QRectF labelArea(1, pill.bottom() + 2, width() - 2, height() - pill.bottom() - 4);
  // A long label is set a little smaller before it is cut.
  const qreal fullSize = font.pointSizeF();
  // Steps of a quarter point down to about 80 percent: 11 points may shrink to 8.75, the first
  // step not above 8.8. A font sized in pixels reports -1 points, for which the second condition
  // is false at once, so it keeps its size.
  while (QFontMetricsF(font).horizontalAdvance(text()) > labelArea.width() && font.pointSizeF() > fullSize * 0.8)
    font.setPointSizeF(font.pointSizeF() - 0.25);
  painter.setFont(font);
  painter.setPen(selected_ ? colors.onSurface : colors.onSurfaceVariant);
  painter.drawText(labelArea, Qt::AlignHCenter | Qt::AlignTop,
                   painter.fontMetrics().elidedText(text(), Qt::ElideRight, qFloor(labelArea.width())));
}

BottomBar::BottomBar(std::function<void(const NavItem&)> onEntry, std::function<void()> onMenu, QWidget* parent)
    : QWidget(parent), onEntry_(std::move(onEntry)), onMenu_(std::move(onMenu)) {
  setObjectName(QStringLiteral("bottomBar"));
  setFixedHeight(68);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(4, 1, 4, 4);
  row_->setSpacing(0);
}

void BottomBar::setEntries(const QList<NavItem>& entries, int selected, const QString& menuLabel) {
  // Keeping the buttons when only the selection moved avoids rebuilding the row at each change of
  // page.
  if (entries != entries_ || menuLabel != menuLabel_) {
    entries_ = entries;
    menuLabel_ = menuLabel;
    // Deletion is deferred because a tap on one of these buttons may have led here, and its signal
    // is still being delivered.
    for (BottomEntry* destination : destinations_) destination->deleteLater();
    destinations_.clear();
    for (const NavItem& entry : entries) {
      auto* destination = new BottomEntry(entry.icon, entry.label, this);
      // The entry is captured by value, as the list it comes from may be gone by the time of the
      // tap.
      connect(destination, &QAbstractButton::clicked, this, [this, entry] { onEntry_(entry); });
      row_->addWidget(destination);
      destinations_ << destination;
    }
    auto* menu = new BottomEntry(kMenuIcon, menuLabel, this);
    menu->setObjectName(QStringLiteral("bottomMenu"));
    connect(menu, &QAbstractButton::clicked, this, [this] { onMenu_(); });
    row_->addWidget(menu);
    // The menu button goes last in the same list, so with 4 entries index 4 selects it.
    destinations_ << menu;
  }
  // An index outside the list, such as -1, leaves every button unselected.
  for (int i = 0; i < destinations_.size(); ++i) destinations_[i]->setSelected(i == selected);
}

void BottomBar::paintEvent(QPaintEvent*) {
  const ColorScheme& colors = AppTheme::of(this).colors();
  QPainter painter(this);
  painter.fillRect(rect(), colors.surfaceContainerLowest);
  painter.fillRect(QRect(0, 0, width(), 1), colors.outline);
}

Drawer::Drawer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("shellDrawer"));
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("shellDrawerPanel"));
  panel_->setAutoFillBackground(false);
  panelColumn_ = new QVBoxLayout(panel_);
  panelColumn_->setContentsMargins(0, 0, 0, 0);
  // The parent's resizes are the drawer's only cue to follow its size, so the parent must not be
  // null.
  parent->installEventFilter(this);
  hide();
}

void Drawer::setContent(QWidget* content) {
  // Without this check the same widget would be scheduled for deletion and then shown again.
  if (content_ == content) return;
  if (content_) content_->deleteLater();
  content_ = content;
  // The layout makes the content a child of the panel, which then owns it.
  panelColumn_->addWidget(content_);
}

void Drawer::open() {
  setGeometry(parentWidget()->rect());
  // On a parent narrower than 300 the panel takes the full width, leaving no dimmed strip to tap.
  panel_->setGeometry(0, 0, qMin(kDrawerWidth, width()), height());
  show();
  raise();
}

void Drawer::close() { hide(); }

void Drawer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, qRound(255 * 0.54)));
  painter.fillRect(panel_->geometry(), AppTheme::of(this).colors().surfaceContainerLowest);
}

void Drawer::mousePressEvent(QMouseEvent* event) {
  if (!panel_->geometry().contains(event->position().toPoint())) close();
}

bool Drawer::eventFilter(QObject* watched, QEvent* event) {
  // Opening again recomputes both geometries. A closed drawer is skipped, as it would otherwise
  // appear on a resize; open() measures the parent anyway.
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) open();
  // False lets the parent handle its own event as usual.
  return false;
}

}  // namespace vt::shell
