/*
 * Draws strokes on a SignatureController by hand and checks the PNG it exports and the signals it
 * sends. Points go in at the pad's scale and come out doubled, with a margin round the ink.
 * Exporting needs a pad size as well as a stroke.
 */
#include "features/settings/presentation/signature_pad.h"

#include <gtest/gtest.h>

#include <QImage>

#include "features/settings/domain/ink_image.h"
#include "platform/async/wait_for.h"

namespace vt {

namespace {

// No PNG becomes a null image, so a test can check both results in one way.
QImage exported(const SignatureController& controller) {
  const std::optional<QByteArray> png = waitFor(controller.toPng());
  return png ? QImage::fromData(*png) : QImage();
}

}  // namespace

TEST(SignaturePad, AClickIsADotInTheMiddleOfA48PixelImage) {
  SignatureController controller;
  controller.start({50, 60});
  EXPECT_TRUE(exported(controller).isNull()) << "never laid out";
  // The stroke begun before the size was known is kept, and now exports.
  controller.setSize({400, 220});
  const QImage dot = exported(controller);
  // A dot has no extent, so only the margin counts: (0 + 24) × 2 = 48 each way.
  ASSERT_EQ(dot.size(), QSize(48, 48));
  EXPECT_EQ(dot.pixelColor(24, 24).rgb(), QColor::fromRgba(InkImage::kInk).rgb());
  EXPECT_GT(dot.pixelColor(24, 24).alpha(), 200);
  EXPECT_EQ(dot.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(dot.pixelColor(12, 24).alpha(), 0);
}

TEST(SignaturePad, TwoFarStrokesMakeOneImageWithItsMargins) {
  SignatureController controller;
  controller.setSize({400, 220});
  controller.start({10, 10});
  controller.extend({30, 20});
  controller.start({300, 200});
  controller.extend({310, 205});
  const QImage both = exported(controller);
  // (300 + 24) × 2 by (195 + 24) × 2, the strokes 24 pixels from each edge.
  EXPECT_EQ(both.size(), QSize(648, 438));
  EXPECT_EQ(both.pixelColor(18, 18).alpha(), 0);  // beyond the pen's round cap
  // Just along the first stroke, which runs two across for each one down.
  EXPECT_GT(both.pixelColor(24 + 2, 24 + 1).alpha(), 0);
  // The last stroke ends at (624, 414) in the image, one pixel on from here.
  EXPECT_GT(both.pixelColor(648 - 25, 438 - 25).alpha(), 0);
}

TEST(SignaturePad, UndoAndClearTellTheirListeners) {
  SignatureController controller;
  int told = 0;
  QObject::connect(&controller, &SignatureController::changed, [&] { ++told; });
  controller.undo();
  EXPECT_EQ(told, 0) << "nothing to undo";
  controller.clear();
  EXPECT_EQ(told, 1) << "clear always tells";
  controller.extend({5, 5});  // a first move starts a stroke
  controller.extend({9, 9});
  controller.start({20, 20});
  EXPECT_EQ(controller.strokes().size(), 2);
  EXPECT_EQ(controller.strokes().first().size(), 2);
  controller.undo();
  EXPECT_EQ(controller.strokes().size(), 1);
  controller.clear();
  EXPECT_TRUE(controller.isEmpty());
  // One for the first clear, two moves, one start, one undo and the last clear. The undo with
  // nothing to take back adds none.
  EXPECT_EQ(told, 6);
}

}  // namespace vt
