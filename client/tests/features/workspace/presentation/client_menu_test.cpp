#include "features/workspace/presentation/client_menu.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace vt {
namespace {

// A company's menu shows its labels whole: a long one wraps beside its count
// and the link grows by the extra line.
TEST(ClientTabLinkTest, ALongLabelWrapsBesideItsBadgeAndTheLinkGrows) {
  struct Case {
    const char* label;
    bool nested;
    bool wraps;
  };
  for (const Case& c : {Case{"Shitjet", false, false}, Case{"Punonjësit dhe pagat e muajit", true, true},
                        Case{"Librat e shitjes dhe blerjeve", false, true}}) {
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* link = new ClientTabLink(ClientTab{.icon = AppIcon{0xe88a}, .label = QString::fromUtf8(c.label), .badge = 3},
                                   false, c.nested);
    layout->addWidget(link);
    layout->addStretch(1);
    column.resize(200, 400);
    column.show();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const int line = c.nested ? 32 : 36;
    EXPECT_EQ(link->height() > line, c.wraps) << c.label;
    EXPECT_GE(link->height(), link->heightForWidth(link->width())) << c.label;
  }
}

}  // namespace
}  // namespace vt
