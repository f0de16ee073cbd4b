#include "ui/document/page_flow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/document/qr_code.h"

namespace vt::doc {

namespace {

// A page whose body holds 100 points below the top margin.
PageFlow flowOf(int blocks, qreal blockHeight, qreal footer, qreal lastFooter) {
  PageFlow flow;
  flow.pageSize = QSizeF(200, 100 + 10 + 10);
  flow.margins = QMarginsF(10, 10, 10, 10);
  for (int i = 0; i < blocks; ++i) flow.body.push_back(space(blockHeight));
  flow.footer = [footer, lastFooter](int page, int count) { return space(page == count ? lastFooter : footer); };
  return flow;
}

std::vector<std::size_t> sizes(const PagedLayout& layout) {
  std::vector<std::size_t> result;
  for (const auto& page : layout.pages) result.push_back(page.size());
  return result;
}

}  // namespace

TEST(PageFlow, FillsPagesLeavingRoomForEachFooter) {
  // 80 of body room per page: four blocks of 20.
  EXPECT_EQ(sizes(layOut(flowOf(10, 20, 20, 20))), (std::vector<std::size_t>{4, 4, 2}));
  // The last page's taller footer (60) leaves 40: the last two of four move on.
  EXPECT_EQ(sizes(layOut(flowOf(8, 20, 20, 60))), (std::vector<std::size_t>{4, 2, 2}));
  // A body that fits with the last footer stays on one page.
  EXPECT_EQ(sizes(layOut(flowOf(2, 20, 20, 60))), (std::vector<std::size_t>{2}));
  // A block taller than the page stands alone.
  EXPECT_EQ(sizes(layOut(flowOf(2, 150, 0, 0))), (std::vector<std::size_t>{1, 1}));
  // No body still makes one page, for its footer.
  EXPECT_EQ(layOut(flowOf(0, 20, 20, 20)).pageCount(), 1);
  const PagedLayout layout = layOut(flowOf(5, 20, 20, 20));
  EXPECT_EQ(layout.pages[1][0].top, 10);
  EXPECT_EQ(layout.pages[0][3].top, 70);
}

TEST(QrCode, PaintedModulesMatchTheMatrix) {
  const QrMatrix matrix = encodeQr(QStringLiteral("https://fiskal.test/verify?c=0000000123&ë"));
  ASSERT_GE(matrix.size, 21);
  EXPECT_EQ((matrix.size - 17) % 4, 0);  // a QR version's size
  const int module = 4;
  QImage image(matrix.size * module, matrix.size * module, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    paintQrCode(painter, QRectF(0, 0, image.width(), image.height()), matrix);
  }
  int wrong = 0;
  for (int y = 0; y < matrix.size; ++y) {
    for (int x = 0; x < matrix.size; ++x) {
      const bool dark = qGray(image.pixel(x * module + module / 2, y * module + module / 2)) < 128;
      if (dark != matrix.at(x, y)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  // The finder pattern's corner.
  EXPECT_TRUE(matrix.at(0, 0));
  EXPECT_TRUE(matrix.at(6, 6));
  EXPECT_FALSE(matrix.at(7, 7));
  EXPECT_THROW(encodeQr(QString(8000, u'x')), std::runtime_error);
}

}  // namespace vt::doc
