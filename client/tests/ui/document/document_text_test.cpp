/*
 * Checks justified text by its ink: a two-paragraph text is broken into lines and drawn into an
 * image, and the rightmost dark pixel of each line's band is turned back into points. Lines inside
 * a paragraph must reach the full width, while a line that ends a paragraph keeps the width it has
 * unjustified.
 */
#include "ui/document/document_text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace vt::doc {

TEST(DocumentText, AJustifiedParagraphFillsItsWidthSaveEachParagraphsLastLine) {
  requireDocumentFonts();
  const QString text = QStringLiteral(
      "Punëdhënësi i njofton të punësuarit me shkrim për vendimin e marrë, duke treguar arsyet e tij dhe "
      "afatet e ankesës sipas ligjit në fuqi për marrëdhëniet e punës.\n"
      "Ky vendim hyn në fuqi ditën e nënshkrimit nga të dy palët dhe ruhet në dosjen e të punësuarit.");
  TextStyle plain{.size = 10, .lineHeight = 1.5};
  TextStyle justified = plain;
  justified.justify = true;
  const qreal width = 260;
  const std::vector<SetLine> lines = setLines(text, justified, width);
  ASSERT_GE(lines.size(), 4u);
  // Justifying moves no line break.
  EXPECT_EQ(textHeight(text, justified, width), textHeight(text, plain, width));

  // Drawn at four pixels a point: the rightmost ink of each line.
  const int scale = 4;
  // 10 x 1.5 gives 15 points a line, so at four pixels a point the second line is looked for in
  // pixel rows 60 to 119.
  const qreal lineHeight = justified.size * justified.lineHeight;
  // The 80 spare pixels are 20 points to the right of the width, so ink that overshoots is seen,
  // not cut off.
  QImage image(QSize(int(width) * scale + 80, int(lineHeight * lines.size()) * scale + 8), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.scale(scale, scale);
    drawText(painter, QRectF(0, 0, width, lineHeight * lines.size()), text, justified);
  }
  int paragraphEnds = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int right = -1;
    for (int y = int(i * lineHeight * scale); y < int((i + 1) * lineHeight * scale); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
    const qreal inked = right / qreal(scale);
    SCOPED_TRACE(lines[i].text.toStdString());
    if (lines[i].endsParagraph) {
      ++paragraphEnds;
      EXPECT_NEAR(inked, textWidth(lines[i].text, plain), 1.5);
    } else {
      EXPECT_NEAR(inked, width, 1.5);
    }
  }
  EXPECT_EQ(paragraphEnds, 2);
}

}  // namespace vt::doc
