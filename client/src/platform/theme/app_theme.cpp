/*
 * Holds the two looks as single objects and decides which one applies. forMode turns a mode into a
 * look, apply records its address in appliedTheme and dresses the application, and pinTo marks one
 * widget through a property. Self-painting code asks of, which looks for that property up the
 * parents and falls back to current, so apply must store the new look before Qt sends its change
 * events.
 */
#include "platform/theme/app_theme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "platform/theme/app_fonts.h"
#include "platform/theme/theme_palette.h"

namespace vt {
namespace {

const char* const kPinnedThemeProperty = "vtPinnedTheme";

// Not owned: the look given to apply must outlive its use here, as the statics of light and dark
// do.
const AppTheme* appliedTheme = nullptr;

}  // namespace

const AppTheme& AppTheme::light() {
  static const AppTheme theme(ColorScheme::light());
  return theme;
}

const AppTheme& AppTheme::dark() {
  static const AppTheme theme(ColorScheme::dark());
  return theme;
}

const AppTheme& AppTheme::forMode(ThemeMode mode) {
  // The desktop is asked only for system, and only at this call; a later change there needs
  // another forMode and apply.
  const bool isDarkMode = mode == ThemeMode::dark || (mode == ThemeMode::system && desktopPrefersDark());
  return isDarkMode ? dark() : light();
}

const AppTheme& AppTheme::current() { return appliedTheme ? *appliedTheme : dark(); }

const AppTheme& AppTheme::of(const QWidget* widget) {
  // The nearest pin wins; a null widget skips the loop and gets the current look.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant pinned = w->property(kPinnedThemeProperty);
    if (pinned.isValid()) return pinned.toString() == QLatin1String("light") ? light() : dark();
  }
  return current();
}

void AppTheme::apply(const AppTheme& theme) {
  loadAppFonts();
  // Fusion draws from the palette alone, so both looks come out the same on
  // every desktop.
  if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  }
  appliedTheme = &theme;
  QApplication::setPalette(theme.palette());
  // The general font comes first, as setting it clears the fonts set for single classes.
  QApplication::setFont(theme.text(TextRole::bodyMedium).font);
  const QFont buttonFont = interFont(13.5, 600);
  QApplication::setFont(buttonFont, "QAbstractButton");
  QApplication::setFont(interFont(14, 500), "QTabBar");
  QApplication::setFont(interFont(14), "QToolTip");
  qApp->setStyleSheet(theme.styleSheet());
}

void AppTheme::pinTo(QWidget* widget, const AppTheme& theme) {
  // The mark goes on first, so that change events from the next two calls already find the pinned
  // look.
  widget->setProperty(kPinnedThemeProperty, theme.isDark() ? QStringLiteral("dark") : QStringLiteral("light"));
  widget->setPalette(theme.palette());
  widget->setStyleSheet(theme.styleSheet());
}

QColor AppTheme::inputFill() const { return isDark() ? QColor(0x2C, 0x30, 0x34) : QColor(Qt::white); }

QColor AppTheme::snackBackground() const { return isDark() ? QColor(0x2C, 0x30, 0x34) : QColor(0x1E, 0x21, 0x24); }

QColor AppTheme::snackText() const { return isDark() ? QColor(0xED, 0xED, 0xEA) : QColor(Qt::white); }

QPalette AppTheme::palette() const {
  const ColorScheme& c = colors_;
  QPalette p;
  p.setColor(QPalette::Window, c.surface);
  p.setColor(QPalette::WindowText, c.onSurface);
  p.setColor(QPalette::Base, c.surfaceContainerLowest);
  p.setColor(QPalette::AlternateBase, c.surfaceContainer);
  p.setColor(QPalette::Text, c.onSurface);
  p.setColor(QPalette::Button, c.surfaceContainerLowest);
  p.setColor(QPalette::ButtonText, c.onSurface);
  p.setColor(QPalette::BrightText, c.onError);
  p.setColor(QPalette::Highlight, c.primary);
  p.setColor(QPalette::HighlightedText, c.onPrimary);
  p.setColor(QPalette::Link, c.secondary);
  p.setColor(QPalette::LinkVisited, c.secondary);
  p.setColor(QPalette::PlaceholderText, c.onSurfaceVariant);
  p.setColor(QPalette::ToolTipBase, c.inverseSurface);
  p.setColor(QPalette::ToolTipText, c.onInverseSurface);
  p.setColor(QPalette::Light, c.surfaceContainerLowest);
  p.setColor(QPalette::Midlight, c.surfaceContainer);
  p.setColor(QPalette::Mid, c.outline);
  p.setColor(QPalette::Dark, c.outline);
  p.setColor(QPalette::Shadow, c.shadow);
  // setColor without a group has filled all groups, so the disabled texts must be set after it.
  const QColor disabledText = disabled();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, role, disabledText);
  }
  return p;
}

QString AppTheme::styleSheet() const { return buildStyleSheet(*this); }

}  // namespace vt
