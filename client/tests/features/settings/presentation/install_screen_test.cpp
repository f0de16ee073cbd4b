/*
 * Checks how the install page arranges its cards as the width changes. The row of cards is first
 * tested alone at its exact limit, then the whole page is laid out wide and narrow, looking at
 * both of its rows, its least width and its wrapped labels. Each resize must be followed by a run
 * of events before geometry is read.
 */
#include "features/settings/presentation/install_screen.h"

#include <QLabel>
#include <QCoreApplication>
#include <QPushButton>

#include "platform/config/app_config.h"
#include "support/screen_fixture.h"

namespace vt {
namespace {

using InstallScreenTest = test::ScreenTest;

TEST(InstallCardRow, StandsSideBySideFrom720PixelsAndStacksBelow) {
  InstallCardRow row;
  auto* first = new QWidget;
  auto* second = new QWidget;
  row.addCard(first);
  row.addCard(second);
  row.show();
  // One pixel either side of the limit: 719 stacks the cards and 720 already sets them side by
  // side.
  for (const auto& [width, sideBySide] : {std::pair{719, false}, std::pair{720, true}}) {
    row.resize(width, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(row.isSideBySide(), sideBySide) << width;
    // Compares the real positions as well as the flag: cards share a top edge only when they stand
    // beside each other.
    EXPECT_EQ(first->geometry().top() == second->geometry().top(), sideBySide) << width;
  }
}

TEST_F(InstallScreenTest, OffersBothProgramsInAWideWindowAndStacksThemInANarrowOne) {
  start({});
  InstallScreen screen(*container, *router);
  for (const auto& [width, sideBySide] : {std::pair{1280, true}, std::pair{420, false}}) {
    screen.resize(width, 1100);
    screen.show();
    settle();
    EXPECT_EQ(screen.findChild<InstallCardRow*>("desktopCards")->isSideBySide(), sideBySide) << width;
    EXPECT_EQ(screen.findChild<InstallCardRow*>("phoneCards")->isSideBySide(), sideBySide) << width;
    // Nothing widens a phone-wide window, and no wrapped text is cut short.
    EXPECT_LE(screen.minimumSizeHint().width(), width);
    // A wrapped label needs more height as it gets narrower, so each visible one is measured
    // against the height its present width calls for.
    for (QLabel* label : screen.findChildren<QLabel*>()) {
      if (!label->isVisible() || !label->wordWrap()) continue;
      EXPECT_GE(label->height(), label->heightForWidth(label->width())) << width << ' ' << label->text().toStdString();
    }
  }
  // The loop ended at 420 pixels, so this finds the buttons visible in the narrow layout.
  EXPECT_TRUE(screen.findChild<QPushButton*>("download:windows")->isVisible());
  EXPECT_TRUE(screen.findChild<QPushButton*>("download:mac")->isVisible());
  EXPECT_EQ(screen.findChild<QLabel*>("installFooter")->text(),
            QStringLiteral(u"The same data on the web, Mac and Windows \u00B7 ") + AppConfig::siteHost());
  EXPECT_EQ(AppConfig::windowsDownloadUrl(), AppConfig::siteUrl() + "shkarko/Vantorel-Setup.exe");
}

}  // namespace
}  // namespace vt
