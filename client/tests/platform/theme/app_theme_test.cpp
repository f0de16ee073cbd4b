#include <QApplication>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/app.h"
#include "platform/async/wait_for.h"
#include "platform/preferences/preferences_service.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/responsive_context.h"
#include "platform/theme/theme_mode_controller.h"
#include "support/temporary_preferences.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/brand_mark.h"
#include "ui/text_label.h"

namespace vt {
namespace {

TEST(ResponsiveContextTest, ACompactWindowIsNarrowerThan760) {
  for (const auto& [width, compact] : {std::pair{759, true}, {760, false}, {320, true}, {1280, false}}) {
    QWidget window;
    auto* child = new QWidget(&window);
    window.resize(width, 600);
    EXPECT_EQ(ResponsiveContext::isCompact(child), compact) << width;
  }
}

QColor centreOf(QWidget& widget) {
  const QImage image = widget.grab().toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST(AppThemeTest, ApplyingALookRestylesExistingWidgetsAtOnce) {
  QWidget page;
  QLabel* secondary = makeLabel(QStringLiteral("Secondary"), TextRole::bodySmall, &page);
  auto* card = new AppCard(nullptr, {}, &page);
  card->setGeometry(0, 40, 200, 80);
  page.resize(300, 200);
  page.show();

  AppTheme::apply(AppTheme::light());
  EXPECT_EQ(secondary->palette().color(QPalette::WindowText), AppTheme::light().colors().onSurfaceVariant);
  EXPECT_EQ(centreOf(*card), AppTheme::light().colors().surfaceContainerLowest);
  EXPECT_EQ(page.palette().color(QPalette::Window), AppTheme::light().colors().surface);

  AppTheme::apply(AppTheme::dark());
  EXPECT_EQ(secondary->palette().color(QPalette::WindowText), AppTheme::dark().colors().onSurfaceVariant);
  EXPECT_EQ(centreOf(*card), AppTheme::dark().colors().surfaceContainerLowest);
  EXPECT_EQ(page.palette().color(QPalette::Window), AppTheme::dark().colors().surface);
}

TEST(AppThemeTest, ThePinnedLookHoldsWhateverTheApplicationShows) {
  AppTheme::apply(AppTheme::light());
  QWidget frame;
  AppTheme::pinTo(&frame, AppTheme::dark());
  auto* card = new AppCard(nullptr, {}, &frame);
  card->resize(120, 60);
  EXPECT_TRUE(AppTheme::of(card).isDark());
  EXPECT_EQ(centreOf(*card), AppTheme::dark().colors().surfaceContainerLowest);
  AppTheme::apply(AppTheme::dark());
}

// The drop-down of a date-time field lies inside the field's rounded border,
// on the field's own fill, in both looks (not as a bar beside the border).
TEST(AppThemeTest, ADateTimeFieldsDropDownLiesOnTheFieldsOwnFill) {
  for (const AppTheme* look : {&AppTheme::light(), &AppTheme::dark()}) {
    AppTheme::apply(*look);
    QWidget page;
    auto* field = new QDateTimeEdit(QDateTime(QDate(2026, 12, 16), QTime(7, 23)), &page);
    field->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    field->setCalendarPopup(true);
    field->setGeometry(QRect(QPoint(10, 10), field->sizeHint()));
    page.resize(field->width() + 20, field->height() + 20);
    page.show();
    const QImage image = field->grab().toImage();
    const int middle = image.height() / 2;
    // Inside the border before the text: the field's fill.
    const QColor fill = image.pixelColor(5, middle);
    for (const int x : {image.width() - 16, image.width() - 5})
      EXPECT_EQ(image.pixelColor(x, middle), fill) << (look->isDark() ? "dark" : "light") << " at " << x;
  }
  AppTheme::apply(AppTheme::dark());
}

// A button that opens a menu ("⋮") shows its icon alone: it draws exactly
// as the same button without a menu.
TEST(AppThemeTest, AButtonThatOpensAMenuShowsNoArrow) {
  for (const AppTheme* look : {&AppTheme::light(), &AppTheme::dark()}) {
    AppTheme::apply(*look);
    QWidget page;
    QImage drawn[2];
    for (int i = 0; i < 2; ++i) {
      auto* button = new QToolButton(&page);
      button->setIcon(AppIcon{0xe5d4}.toIcon(20, [](const AppTheme& theme) { return theme.muted(); }));
      button->setAutoRaise(true);
      button->setPopupMode(QToolButton::InstantPopup);
      if (i == 1) button->setMenu(new QMenu(button));
      button->setGeometry(10 + 50 * i, 10, 36, 36);
      page.resize(120, 60);
      page.show();
      drawn[i] = button->grab().toImage();
    }
    EXPECT_EQ(drawn[1], drawn[0]) << (look->isDark() ? "dark" : "light");
  }
  AppTheme::apply(AppTheme::dark());
}

TEST(AppThemeTest, TheRootWindowFollowsTheThemeModeController) {
  test::TemporaryPreferences preferences;
  ProviderContainer container({sharedPreferencesProvider.overrideWithValue(preferences.store())});
  MirovaldApp window(container);
  drainEvents();
  EXPECT_TRUE(AppTheme::current().isDark());  // nothing stored: dark

  Future<void> saved = container.notifier(themeModeControllerProvider).set(ThemeMode::light);
  waitFor(saved);
  ASSERT_TRUE(runEventsUntil([] { return !AppTheme::current().isDark(); }));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), AppTheme::light().colors().surface);

  Future<void> back = container.notifier(themeModeControllerProvider).set(ThemeMode::dark);
  waitFor(back);
  ASSERT_TRUE(runEventsUntil([] { return AppTheme::current().isDark(); }));
}

// Paints the mark into a transparent image of `size` and reads the colour at
// a point of the 100 by 100 grid.
// Edges are antialiased: a probe matches within a few steps per channel.
bool near(const QColor& actual, const QColor& expected) {
  return std::abs(actual.red() - expected.red()) <= 16 && std::abs(actual.green() - expected.green()) <= 16 &&
         std::abs(actual.blue() - expected.blue()) <= 16 && std::abs(actual.alpha() - expected.alpha()) <= 16;
}

struct MarkProbe {
  QPointF grid;
  QColor expected;
};

TEST(BrandMarkTest, ShapesStandWhereTheGridPutsThemAtTheShorterSidesScale) {
  const QColor gold(0xE6, 0xB4, 0x22);
  const QColor dark(0x1B, 0x1D, 0x20);
  const QColor none(0, 0, 0, 0);
  const std::vector<MarkProbe> probes = {
      {{34, 60}, gold},  // the vertical bar
      {{50, 20}, gold},  // the upper triangle
      {{80, 60}, gold},  // the lower quadrilateral
      {{80, 42}, dark},  // the slit between them
      {{15, 45}, gold},  // the rounded tab
      {{26, 41}, dark},  // the ring around (22, 41), radius 4
      {{22, 41}, gold},  // the ring is not filled
      {{20, 80}, none},
      {{95, 10}, none},
  };
  // Square and non-square areas: the scale is the shorter side over 100 and
  // the mark starts at the top-left corner.
  for (const QSize size : {QSize(200, 200), QSize(300, 100), QSize(100, 250)}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintBrandMark(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    const qreal unit = std::min(size.width(), size.height()) / 100.0;
    for (const MarkProbe& probe : probes) {
      const QPoint at = (probe.grid * unit).toPoint();
      EXPECT_TRUE(near(image.pixelColor(at), probe.expected)) << size.width() << "x" << size.height() << " at grid "
                                                       << probe.grid.x() << "," << probe.grid.y();
    }
    // Nothing is drawn past the grid in a wide area.
    if (size.width() > size.height()) {
      EXPECT_EQ(image.pixelColor(size.width() - 2, size.height() / 2), none);
    }
  }
}

}  // namespace
}  // namespace vt
