#include "ui/app_icon.h"

#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/theme/app_theme.h"

namespace vt {
namespace {

// The colour of the icon's most opaque pixel: the glyph's inside, free of
// its smoothed edge.
QColor inkOf(const QIcon& icon, QIcon::Mode mode) {
  const QImage image = icon.pixmap(24, mode).toImage();
  QColor ink(Qt::transparent);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).alpha() > ink.alpha()) ink = image.pixelColor(x, y);
  return ink;
}

bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
         std::abs(a.blue() - b.blue()) <= 3 && std::abs(a.alpha() - b.alpha()) <= 3;
}

// A disabled icon is drawn in the theme's disabled colour, as its button's
// text is, whatever its enabled colour: on the dark theme a dark enabled
// colour faded would be a blot on the disabled fill.
TEST(AppIconTest, ADisabledIconTakesTheThemesDisabledColour) {
  const AppIcon upload{0xf09b};
  for (const AppTheme& theme : {AppTheme::light(), AppTheme::dark()}) {
    AppTheme::apply(theme);
    const QIcon fixed = upload.toIcon(24, QColor(0x24, 0x27, 0x2B));
    const QIcon themed = upload.toIcon(24, [](const AppTheme& look) { return look.colors().onPrimary; });
    EXPECT_TRUE(near(inkOf(fixed, QIcon::Normal), QColor(0x24, 0x27, 0x2B))) << theme.isDark();
    EXPECT_TRUE(near(inkOf(themed, QIcon::Normal), theme.colors().onPrimary)) << theme.isDark();
    EXPECT_TRUE(near(inkOf(fixed, QIcon::Disabled), theme.disabled())) << theme.isDark();
    EXPECT_TRUE(near(inkOf(themed, QIcon::Disabled), theme.disabled())) << theme.isDark();
  }
  AppTheme::apply(AppTheme::light());
}

}  // namespace
}  // namespace vt
