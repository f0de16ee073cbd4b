#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <functional>

class QPainter;

namespace vt {

class AppTheme;

// A colour of the applied theme, such as its muted text colour.
using ThemeColour = std::function<QColor(const AppTheme&)>;

// An icon of the Material icon font, by its code point; drawn as a glyph, so
// it takes any colour and size. Where the font is missing, nothing is drawn.
struct AppIcon {
  char16_t codepoint = 0;

  bool isNull() const { return codepoint == 0; }
  // Draws the icon `size` pixels high, centred in `area`.
  void paint(QPainter& painter, const QRectF& area, qreal size, const QColor& colour) const;
  // The icon as a QIcon for Qt's buttons and menus.
  QIcon toIcon(int size, const QColor& colour) const;
  // The icon as a QIcon drawn each time in `colour` of the theme applied
  // then, so it follows a switch of the theme.
  QIcon toIcon(int size, ThemeColour colour) const;

  bool operator==(const AppIcon&) const = default;
};

// The icons the shared views use; screens name others by code point.
namespace icons {
inline constexpr AppIcon arrowBack{0xe5c4};
inline constexpr AppIcon cloudOff{0xe2c1};
inline constexpr AppIcon uploadFile{0xe9fc};
inline constexpr AppIcon inbox{0xe156};
}  // namespace icons

}  // namespace vt
