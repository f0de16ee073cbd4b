#include "shell/shell_rail.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vt {
namespace {

// The side menu's labels show whole: one too long for the tile takes a second
// line and the tile grows by it; a short one keeps the tile's one-line height.
TEST(NavTileTest, ALongLabelWrapsAndTheTileGrowsToHoldIt) {
  struct Case {
    const char* label;
    bool wraps;
  };
  for (const Case& c : {Case{"Panel", false}, Case{"Librat e shitjes dhe blerjeve të TVSH-së", true},
                        Case{"Knjige prodaje i nabavke za PDV", true}}) {
    QWidget column;
    column.setFixedWidth(208);
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tile = new NavTile(NavItem{.icon = AppIcon{0xe88a}, .label = QString::fromUtf8(c.label)}, false);
    layout->addWidget(tile);
    layout->addStretch(1);
    column.resize(208, 400);
    column.show();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(tile->height() > 40, c.wraps) << c.label;
    EXPECT_EQ(tile->height(), tile->heightForWidth(tile->width())) << c.label;
  }
  NavTile icon(NavItem{.icon = AppIcon{0xe88a}, .label = QStringLiteral("Librat e shitjes dhe blerjeve")}, true);
  EXPECT_EQ(icon.sizeHint(), QSize(44, 40)) << "the collapsed rail keeps its icons";
}

}  // namespace
}  // namespace vt
