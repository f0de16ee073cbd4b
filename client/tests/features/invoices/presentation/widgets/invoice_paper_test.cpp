/*
 * Checks the drawn invoice sheet: how it scales to a given width, what its layouts paint, and how
 * the full-screen viewer zooms and closes. The drawing test renders the widget to an image and
 * samples single pixels, so it depends on the sheet being grabbed at scale 1.
 */
#include "features/invoices/presentation/widgets/invoice_paper.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QToolButton>

#include "platform/async/wait_for.h"
#include "support/sample_invoice.h"
#include "ui/zoom_pan_view.h"

namespace vt {

namespace {

InvoiceSheet sheet(const QString& layout = QStringLiteral("band"), int lines = 3) {
  return InvoiceSheet(test::sampleInvoice(lines), test::sampleCompany(layout), std::nullopt, AppLanguage::sq,
                      test::sampleCoupon());
}

// The height is set from the width first, so that the image holds the whole sheet. At width 595
// the scale is 1 and pixel rows match sheet rows.
QImage grabbed(InvoicePaper& paper, int width) {
  paper.resize(width, paper.heightForWidth(width));
  return paper.grab().toImage();
}

}  // namespace

TEST(InvoicePaper, ScalesToItsWidthWithinLimits) {
  InvoicePaper paper(sheet());
  // The scale is width / 595 kept between 0.2 and 1.4: 100 would give 0.168 and is raised to 0.2,
  // 119 gives exactly 0.2, and 2000 is cut to 1.4.
  const std::pair<int, qreal> cases[] = {{100, 0.2}, {119, 0.2}, {595, 1.0}, {297, 297 / 595.0}, {2000, 1.4}};
  for (const auto& [width, scale] : cases) {
    EXPECT_DOUBLE_EQ(paper.scaleFor(width), scale) << width;
    EXPECT_EQ(paper.heightForWidth(width), qRound(842 * scale)) << width;
  }
}

TEST(InvoicePaper, DrawsTheBandOnlyForTheBandLayout) {
  // The top rows of the sheet are the accent colour in "band" and white
  // otherwise; the body always leaves white paper under the footer row.
  for (const char* layout : {"band", "classic", "minimal"}) {
    InvoicePaper paper(sheet(QString::fromLatin1(layout)));
    const QImage image = grabbed(paper, 595);
    const QColor top = image.pixelColor(300, 5);
    // Comparing the two conditions covers both directions: the colour must be there for \"band\"
    // and absent for the others.
    EXPECT_EQ(top == QColor(0xC9, 0xA2, 0x27), QByteArray(layout) == "band") << layout << top.name().toStdString();
    EXPECT_EQ(image.pixelColor(300, 832), QColor(Qt::white)) << layout;
  }
}

TEST(InvoicePaper, FullScreenViewerZoomsWithinLimitsAndCloses) {
  QWidget window;
  window.resize(1000, 800);
  window.show();
  Future<void> closed = showInvoiceFullScreen(&window, sheet("classic", 40));
  drainEvents();
  auto* dialog = qApp->findChild<QDialog*>("invoiceFullScreen");
  // A dialog whose parent is a widget is no child of the application object, so the search above
  // can miss it; it is still listed among the top-level widgets.
  if (dialog == nullptr) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == "invoiceFullScreen") dialog = qobject_cast<QDialog*>(top);
    }
  }
  ASSERT_NE(dialog, nullptr);
  auto* view = dialog->findChild<ZoomPanView*>();
  ASSERT_NE(view, nullptr);
  view->setScale(10);
  EXPECT_EQ(view->scale(), 4.0);
  view->setScale(0.1);
  EXPECT_EQ(view->scale(), 0.5);
  dialog->findChild<QToolButton*>("invoiceFullScreenClose")->click();
  waitFor(closed);  // completes once closed
}

}  // namespace vt
