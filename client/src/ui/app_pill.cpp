/*
 * Paints a short text, after an icon if there is one, on a rounded fill coloured by its tone. The
 * size hints and paintEvent() use the same padding and icon constants and must stay in step, or
 * the text is cut. Setters that can change the width call updateGeometry() as well as update(); a
 * tone changes colours alone.
 */
#include "ui/app_pill.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"

namespace vt {
namespace {

constexpr int kPaddingX = 8;
constexpr int kPaddingY = 3;
constexpr int kIconSize = 13;
constexpr int kIconGap = 5;

}  // namespace

AppPill::AppPill(const QString& text, PillTone tone, AppIcon icon, QWidget* parent)
    : QWidget(parent), text_(text), tone_(tone), icon_(icon) {
  setFont(interFont(12, 600, 0.2));
  // The hint is the widest the pill gets; a layout may narrow it down to minimumSizeHint(), and
  // the text is then elided.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void AppPill::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

void AppPill::setTone(PillTone tone) {
  tone_ = tone;
  update();
}

void AppPill::setIcon(AppIcon icon) {
  icon_ = icon;
  updateGeometry();
  update();
}

AppPill::Colours AppPill::coloursOf(PillTone tone, const AppTheme& theme) {
  const ColorScheme& c = theme.colors();
  switch (tone) {
    case PillTone::neutral:
      return {c.surfaceContainerHigh, theme.muted()};
    case PillTone::accent:
      return {c.secondaryContainer, c.onSecondaryContainer};
    case PillTone::success:
      return {c.tertiaryContainer, c.onTertiaryContainer};
    case PillTone::warning:
      return theme.isDark() ? Colours{QColor(0x3A, 0x2A, 0x0C), QColor(0xFB, 0xBF, 0x24)}
                            : Colours{QColor(0xFF, 0xF1, 0xDB), QColor(0x9A, 0x4B, 0x00)};
    case PillTone::danger:
      // Danger shares the return after the switch, which also gives a result for a value outside
      // the enumerators.
      break;
  }
  return {c.errorContainer, c.onErrorContainer};
}

QSize AppPill::sizeHint() const {
  const QFontMetrics metrics(font());
  // Rounded up: a width rounded down would make the painting elide the text.
  int width = 2 * kPaddingX + qCeil(QFontMetricsF(font()).horizontalAdvance(text_)) + 1;
  // For a text 40.3 wide the sum so far is 16 + 41 + 1 = 58; an icon adds 13 + 5 and makes it 76.
  if (!icon_.isNull()) width += kIconSize + kIconGap;
  return {width, std::max(metrics.height(), kIconSize) + 2 * kPaddingY};
}

QSize AppPill::minimumSizeHint() const {
  const int iconWidth = icon_.isNull() ? 0 : kIconSize + kIconGap;
  // Leaves room for the paddings, the icon and a lone ellipsis.
  return {2 * kPaddingX + iconWidth + QFontMetrics(font()).horizontalAdvance(QStringLiteral("…")), sizeHint().height()};
}

void AppPill::paintEvent(QPaintEvent*) {
  const Colours colours = coloursOf(tone_, AppTheme::of(this));
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours.background);
  painter.drawRoundedRect(rect(), 8, 8);
  QRectF content = QRectF(rect()).adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
  if (!icon_.isNull()) {
    icon_.paint(painter, QRectF(content.left(), content.top(), kIconSize, content.height()), kIconSize,
                colours.foreground);
    content.setLeft(content.left() + kIconSize + kIconGap);
  }
  painter.setFont(font());
  painter.setPen(colours.foreground);
  // Rounded down, so the text is never given more room than there is. At the hinted width of 58,
  // 42 remain for the 40.3 and nothing is elided.
  const QString shown = painter.fontMetrics().elidedText(text_, Qt::ElideRight, qFloor(content.width()));
  painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
}

}  // namespace vt
