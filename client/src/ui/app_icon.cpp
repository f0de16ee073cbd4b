/*
 * Draws glyphs of an icon font, directly or behind a QIcon. Both toIcon() forms end in a
 * ThemedIconEngine, which asks its colour function anew at each paint and hands the drawing to
 * AppIcon::paint(); requests for a pixmap take the same path onto a transparent one.
 */
#include "ui/app_icon.h"

#include <QFontDatabase>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"

namespace vt {
namespace {

const QString kIconFamily = QStringLiteral("Material Icons");

bool iconFontAvailable() {
  // The static loads the fonts and looks up the family once, at the first icon painted. A negative
  // answer is kept as well.
  static const bool available = [] {
    loadAppFonts();
    return QFontDatabase::hasFamily(kIconFamily);
  }();
  return available;
}

// Draws the glyph in the applied theme's colour when asked, never from a
// cached picture. Disabled, it takes the theme's disabled colour, as the
// button's text does: the enabled colour faded would be a dark blot on a
// dark theme's disabled fill.
class ThemedIconEngine : public QIconEngine {
 public:
  ThemedIconEngine(AppIcon icon, int size, ThemeColour colour) : icon_(icon), size_(size), colour_(std::move(colour)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const AppTheme& theme = AppTheme::current();
    const QColor colour = mode == QIcon::Disabled ? theme.disabled() : colour_(theme);
    // The glyph shrinks to fit but does not grow past size_: with 16, a 40 by 20 area gives 16 and
    // a 12 by 20 area gives 12.
    const qreal size = std::min({rect.width(), rect.height(), size_});
    icon_.paint(*painter, QRectF(rect), size, colour);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    QPixmap pixmap(size * scale);
    // Lets paint() work in logical units: size 16 at scale 2 makes 32 pixels, painted through a 16
    // by 16 rectangle.
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return size.boundedTo(QSize(size_, size_));
  }
  QIconEngine* clone() const override { return new ThemedIconEngine(icon_, size_, colour_); }
  QString key() const override { return QStringLiteral("vt-themed"); }

 private:
  AppIcon icon_;
  int size_;
  ThemeColour colour_;
};

}  // namespace

void AppIcon::paint(QPainter& painter, const QRectF& area, qreal size, const QColor& colour) const {
  if (isNull() || !iconFontAvailable()) return;
  QFont font(kIconFamily);
  // QFont does not accept a pixel size of zero or less.
  font.setPixelSize(qMax(1, qRound(size)));
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(area, Qt::AlignCenter, QString(QChar(codepoint)));
  painter.restore();
}

QIcon AppIcon::toIcon(int size, const QColor& colour) const {
  // A fixed colour goes through the engine too, so a disabled button still gets the theme's
  // disabled colour.
  return toIcon(size, [colour](const AppTheme&) { return colour; });
}

QIcon AppIcon::toIcon(int size, ThemeColour colour) const {
  return QIcon(new ThemedIconEngine(*this, size, std::move(colour)));
}

}  // namespace vt
