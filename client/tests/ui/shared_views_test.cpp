/*
 * Tests small shared widgets and layouts by giving them exact sizes and checking the geometry, the
 * pixels or the callbacks that result. Layout tests cover the page header, the wrapped label and
 * the flow layout at widths on both sides of a wrap. Painting tests draw into images, so colours
 * and text can be compared without a screen capture. The switch and the button are clicked through
 * QTest to see when their callbacks run, and the skeleton is shown and hidden to see when its
 * animation runs.
 */
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStaticText>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/theme/app_fonts.h"
#include "platform/theme/app_theme.h"
#include "ui/app_switch.h"
#include "ui/elided_line.h"
#include "ui/flow_layout.h"
#include "ui/onboarding_frame.h"
#include "ui/page_header.h"
#include "ui/raised_button.h"
#include "ui/skeleton.h"
#include "ui/wrapped_label.h"

namespace vt {
namespace {

// Stacked or in one row, every action shows whole inside the header's own
// width: narrow, the actions wrap under the title rather than scroll.
TEST(PageHeaderTest, StacksBelow760PixelsOfItsOwnWidthAndStandsInOneRowFrom760) {
  // 759 and 760 sit on either side of the switch, so an error of one pixel in the comparison is
  // caught.
  for (const auto& [width, stacked] : {std::pair{420, true}, {759, true}, {760, false}}) {
    QWidget window;
    window.resize(1400, 800);  // the header's own width decides, not the window's
    QList<QWidget*> actions;
    for (const char* text : {"New vehicle", "Reserve", "Rent out", "Import the fleet list"})
      actions << new QPushButton(QString::fromUtf8(text));
    auto* header = new PageHeader(QStringLiteral("Rent a Car"), {}, [] {}, actions, &window);
    // The height is asked for the same width, so the check that the actions lie inside the header
    // also tests heightForWidth.
    header->resize(width, header->heightForWidth(width));
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(header->isStacked(), stacked) << width;
    EXPECT_EQ(header->findChild<QScrollArea*>(), nullptr) << width;
    const QLabel* title = header->findChild<QLabel*>(QStringLiteral("pageTitle"));
    // Mapped into the header's coordinates, because the title and the actions may sit in different
    // nested widgets.
    const int titleBottom = title->mapTo(header, QPoint(0, title->height())).y();
    for (const QWidget* action : actions) {
      const QRect at(action->mapTo(header, QPoint(0, 0)), action->size());
      EXPECT_TRUE(action->isVisible()) << width;
      // An action squeezed below its size hint would cut its label, even though it still counts as
      // visible.
      EXPECT_GE(action->width(), action->sizeHint().width()) << width;
      EXPECT_TRUE(header->rect().contains(at)) << width << ": " << at.x() << "," << at.y() << " " << at.width();
      if (stacked) {
        EXPECT_GE(at.top(), titleBottom) << width;
      }
    }
  }
}

TEST(PageHeaderTest, AnActionItsPageHidKeepsHiddenWhenTheHeaderStacksOrStandsInOneRow) {
  QWidget window;
  auto* save = new QPushButton(QStringLiteral("Save"));
  auto* remove = new QPushButton(QStringLiteral("Delete"));
  auto* header = new PageHeader(QStringLiteral("Reports"), {}, [] {}, {save, remove}, &window);
  header->resize(1000, 120);
  window.resize(1400, 800);
  window.show();
  // Hidden by the page after the header is on screen. Each change of arrangement has to place the
  // actions again without showing this one.
  remove->hide();
  // 700 stacks the header and 1000 puts it back in one row, so the hidden action goes through both
  // changes.
  for (const int width : {700, 1000}) {
    header->resize(width, 120);
    EXPECT_TRUE(save->isVisible()) << width;
    EXPECT_FALSE(remove->isVisible()) << width;
  }
}

TEST(PageHeaderTest, ATitleWrappedBesideTheActionsShowsAllItsLines) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  QList<QWidget*> actions;
  for (const char* text : {"Record payment", "Return", "PDF", "Send by email", "Issue fiscal coupon"})
    actions << new QPushButton(QString::fromUtf8(text));
  // Short enough for one line in the header's size hint; beside these
  // actions it takes two.
  auto* header = new PageHeader(QStringLiteral("F-2026-043 · Demo Grup"), {}, [] {}, actions, &window);
  column->addWidget(header);
  column->addStretch(1);
  window.resize(800, 600);
  window.show();
  // The title's height depends on the width it gets, so one layout pass can ask for another;
  // several rounds let the sizes settle.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  auto* title = header->findChild<QLabel*>(QStringLiteral("pageTitle"));
  const int needed = title->heightForWidth(title->width());
  // More than one and a half lines means at least two. Without this the test would prove nothing
  // if the title happened to fit on one line.
  ASSERT_GT(needed, title->fontMetrics().lineSpacing() * 3 / 2);  // two lines at this width
  EXPECT_GE(title->height(), needed);
  EXPECT_GE(header->height(), title->geometry().bottom());
}

TEST(WrappedLabelTest, MeasuresAgainAfterItsTextFontOrMarginsChange) {
  WrappedLabel label(QStringLiteral("Short"));
  const int oneLine = label.heightForWidth(120);
  // The width stays at 120, so a height remembered from the short text would be wrong here.
  label.setText(QStringLiteral("A sentence long enough to take several lines at this width"));
  const int lines = label.heightForWidth(120);
  EXPECT_GT(lines, oneLine);
  EXPECT_EQ(label.heightForWidth(2000), oneLine) << "another width, measured on its own";
  QFont larger = label.font();
  // A font is sized either in pixels or in points, and pixelSize() is -1 when points were used, so
  // whichever is set gets doubled.
  if (larger.pixelSize() > 0)
    larger.setPixelSize(larger.pixelSize() * 2);
  else
    larger.setPointSizeF(larger.pointSizeF() * 2);
  label.setFont(larger);
  EXPECT_GT(label.heightForWidth(120), lines);
  const int before = label.heightForWidth(2000);
  label.setContentsMargins(0, 10, 0, 0);
  // At 2000 the text takes one line before and after, so the top margin of 10 is the whole
  // difference.
  EXPECT_EQ(label.heightForWidth(2000), before + 10);
}

// The line is drawn exactly as the font metrics' elided text in a static
// text at the same place: the same characters kept, the same pixels.
TEST(ElidedLineTest, DrawsWhatTheElidedTextWouldDrawForEveryWidth) {
  loadAppFonts();
  const QString text = QStringLiteral("Klientja Ë. Dukagjini · QV-2026-000123");
  for (const QFont& font : {AppTheme::current().text(TextRole::labelSmall).font, monoFont(11)}) {
    const QFontMetrics metrics(font);
    const int whole = metrics.horizontalAdvance(text);
    // The widths run from nothing, through cuts after a few characters, to one pixel short of the
    // text, an exact fit and room to spare.
    for (const int width : {0, 4, 12, 20, 37, 80, 121, whole - 1, whole, whole + 30}) {
      const QRect box(10, 4, width, 24);
      for (const Qt::Alignment align : {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignBottom}) {
        QImage drawn(whole + 60, 32, QImage::Format_ARGB32_Premultiplied);
        // Copied before either is filled, so both images share size and format; filling then
        // detaches them from each other.
        QImage expected = drawn;
        drawn.fill(Qt::white);
        expected.fill(Qt::white);
        // A new line for each case, so nothing shaped for an earlier width or font can be reused.
        ElidedLine line;
        {
          QPainter painter(&drawn);
          painter.setFont(font);
          painter.setPen(Qt::black);
          line.draw(painter, [&] { return text; }, box, align);
        }
        const QString cut = metrics.elidedText(text, Qt::ElideRight, width);
        {
          // The painter lives in its own block, so it has finished with the image before the two
          // are compared.
          QPainter painter(&expected);
          painter.setFont(font);
          painter.setPen(Qt::black);
          QStaticText laid(cut);
          laid.setTextFormat(Qt::PlainText);
          laid.prepare(painter.transform(), font);
          const QSizeF size = laid.size();
          const qreal x = align & Qt::AlignHCenter ? box.left() + (box.width() - size.width()) / 2 : box.left();
          // QRect's bottom() is the last row inside the box: top 4 and height 24 give 27, so one
          // is added to reach the edge at 28.
          const qreal y = align & Qt::AlignBottom ? box.bottom() + 1 - size.height()
                                                  : box.top() + (box.height() - size.height()) / 2;
          painter.drawStaticText(QPointF(x, y), laid);
        }
        // Equal counts mean the same cut: one glyph for each UTF-16 unit of the elided string,
        // with the ellipsis counted as one.
        EXPECT_EQ(line.glyphCount(), cut.size()) << font.family().toStdString() << " at " << width;
        EXPECT_LE(line.drawnWidth(), std::max(width, 0) + 1) << width;  // a kerned cut may be a fraction wider
        EXPECT_EQ(drawn, expected) << font.family().toStdString() << " at " << width << ": " << cut.toStdString();
      }
    }
  }
}

TEST(ElidedLineTest, ShapesAgainOnlyForANewWidthFontOrAfterClear) {
  QImage image(200, 30, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  ElidedLine line;
  int asked = 0;
  // The text is passed as a callback, so counting its calls shows when the line is shaped anew and
  // when it is drawn from what it kept.
  const auto text = [&] {
    ++asked;
    return QStringLiteral("Klient 12 · QV-2026-000012");
  };
  line.draw(painter, text, QRect(0, 0, 120, 30), Qt::AlignLeft);
  line.draw(painter, text, QRect(40, 0, 120, 30), Qt::AlignLeft);  // moved, same width
  EXPECT_EQ(asked, 1);
  line.draw(painter, text, QRect(0, 0, 60, 30), Qt::AlignLeft);
  EXPECT_EQ(asked, 2);
  QFont bold = painter.font();
  bold.setBold(true);
  painter.setFont(bold);
  // Same width and text as before; only the painter's font differs, so the font has to be part of
  // what the line compares.
  line.draw(painter, text, QRect(0, 0, 60, 30), Qt::AlignLeft);
  EXPECT_EQ(asked, 3);
  // The line cannot notice by itself that the text has changed, as it does not ask for it again.
  // An owner with new text has to call clear().
  line.clear();
  line.draw(painter, text, QRect(0, 0, 60, 30), Qt::AlignLeft);
  EXPECT_EQ(asked, 4);
}

TEST(FlowLayoutTest, ACentredFlowCentresEachRowAndAPlainOneStartsItAtTheLeft) {
  struct Case {
    int width;
    bool centred;
    int firstX;
    int secondX;
    int secondY;
  };
  // Two boxes of 100 with 10 between them: 210 wide in one row, else one per row.
  for (const Case& c : {Case{300, true, 45, 155, 0}, Case{300, false, 0, 110, 0}, Case{150, true, 25, 25, 50},
                        Case{150, false, 0, 0, 50}}) {
    QWidget area;
    auto* flow = new FlowLayout(&area, 10);
    flow->setCentred(c.centred);
    QWidget* boxes[2];
    for (QWidget*& box : boxes) {
      box = new QWidget(&area);
      box->setFixedSize(100, 40);
      flow->addWidget(box);
    }
    // No event loop is needed: setting the layout's geometry places the boxes at once.
    flow->setGeometry(QRect(0, 0, c.width, flow->heightForWidth(c.width)));
    EXPECT_EQ(boxes[0]->x(), c.firstX) << c.width << c.centred;
    EXPECT_EQ(boxes[1]->x(), c.secondX) << c.width << c.centred;
    EXPECT_EQ(boxes[1]->y(), c.secondY) << c.width << c.centred;
  }
}

// A box of 100, then two of 60 held at the right (the first added so, the
// second after it): at the right end of the row they stand in, where they
// fit beside the box or on a row of their own.
TEST(FlowLayoutTest, ItemsHeldAtTheRightStandAtTheRightEndOfTheirRow) {
  struct Case {
    int width;
    QPoint first;
    QPoint second;
  };
  // At 400 all stand in one row: 400 - 60 = 340 for the last, 70 less for the one before. At 200
  // the first ends at 170 and fits, the second would need 240 and wraps. At 150 neither fits
  // beside the box, and the pair, 130 wide, starts at 20 on the next row.
  for (const Case& c : {Case{400, {270, 0}, {340, 0}}, Case{200, {140, 0}, {140, 50}}, Case{150, {20, 50}, {90, 50}}}) {
    QWidget area;
    auto* flow = new FlowLayout(&area, 10);
    auto* left = new QWidget(&area);
    left->setFixedSize(100, 40);
    flow->addWidget(left);
    QWidget* held[2];
    for (QWidget*& box : held) {
      box = new QWidget(&area);
      box->setFixedSize(60, 40);
      flow->addWidget(box);
    }
    // Only the first is aligned; the item added after it is carried to the right along with it.
    flow->setAlignment(held[0], Qt::AlignRight);
    flow->setGeometry(QRect(0, 0, c.width, flow->heightForWidth(c.width)));
    EXPECT_EQ(left->pos(), QPoint(0, 0)) << c.width;
    EXPECT_EQ(held[0]->pos(), c.first) << c.width;
    EXPECT_EQ(held[1]->pos(), c.second) << c.width;
  }
}

// An item wider than the row that may be narrower gets the row's width
// rather than running past its end; one that may not keeps its width.
TEST(FlowLayoutTest, AnItemWiderThanTheRowTakesTheRowsWidthWhenItMayShrink) {
  QWidget area;
  auto* flow = new FlowLayout(&area, 10);
  auto* shrinks = new QLabel(QStringLiteral("A text much longer than the row it stands in"), &area);
  // An explicit minimum far below the hint is what lets the layout shrink this label.
  shrinks->setMinimumWidth(20);
  auto* fixed = new QWidget(&area);
  fixed->setFixedSize(250, 30);
  flow->addWidget(shrinks);
  flow->addWidget(fixed);
  // Makes sure the text is wider than the row in the font in use; otherwise nothing would have to
  // shrink.
  ASSERT_GT(shrinks->sizeHint().width(), 150);
  flow->setGeometry(QRect(0, 0, 150, flow->heightForWidth(150)));
  // Only the width is cut to the row's 150; the height stays that of the size hint.
  EXPECT_EQ(shrinks->geometry(), QRect(0, 0, 150, shrinks->sizeHint().height()));
  EXPECT_EQ(fixed->width(), 250);
}

TEST(OnboardingChipTest, AChipAtItsOwnSizeShowsItsWholeLabel) {
  for (const char* text : {"Dyqani", "Dyqani qendror", "Depoja", "Njësia 2"}) {
    const QString label = QString::fromUtf8(text);
    OnboardingChip chip(label, AppIcon{0xea12});
    // The painting's text area: 12 on either side and the icon with its gap.
    const int room = chip.sizeHint().width() - 24 - 20;
    // elidedText returns its input unchanged only when it fits, so equality means that the size
    // hint leaves room for the whole label.
    EXPECT_EQ(QFontMetrics(chip.font()).elidedText(label, Qt::ElideRight, room), label) << text;
  }
}

TEST(AppSwitchTest, ATapAsksForTheOppositeValueAndTheOwnerSetsIt) {
  std::vector<bool> asked;
  AppSwitch toggle(false, [&](bool value) { asked.push_back(value); });
  toggle.show();
  QTest::mouseClick(&toggle, Qt::LeftButton);
  // One click gives one request, for the opposite of false.
  EXPECT_EQ(asked, std::vector<bool>{true});
  EXPECT_FALSE(toggle.value());  // unchanged until the owner says so
  toggle.setValue(true);
  // The request follows the value the owner has set: now that it is true, the click asks for
  // false.
  QTest::mouseClick(&toggle, Qt::LeftButton);
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

// The colour in the middle of the knob of a switch that is off.
QColor knobColour(AppSwitch& toggle) {
  QImage image(toggle.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // Rendered without the window background flag, so pixels the switch does not paint stay
  // transparent. This works for a switch that was never shown.
  toggle.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image.pixelColor(11, 10);
}

TEST(AppSwitchTest, WithoutACallbackTapsDoNothingAndTheKnobIsHalfTransparent) {
  // The theme is set through a static call and outlasts this test, so another is applied at the
  // end. The expectations do not stop the test, so that line is reached even when one fails.
  AppTheme::apply(AppTheme::light());
  AppSwitch live(false, [](bool) {});
  AppSwitch idle(false);
  // The sampled pixel has fixed coordinates, so both switches must have exactly this size for it
  // to fall inside the knob.
  live.resize(38, 22);
  idle.resize(38, 22);
  idle.show();
  QTest::mouseClick(&idle, Qt::LeftButton);
  EXPECT_FALSE(idle.value());
  // Having no callback disables the switch, which is why the click above changes nothing.
  EXPECT_FALSE(idle.isEnabled());
  // The white knob shows the track through it when the switch is disabled.
  EXPECT_EQ(knobColour(live), QColor(Qt::white));
  EXPECT_NE(knobColour(idle), QColor(Qt::white));
  AppTheme::apply(AppTheme::dark());
}

TEST(RaisedButton3DTest, ABusyButtonIgnoresTapsEvenWithACallback) {
  int presses = 0;
  // Starts out busy, with a callback already set, so it is the busy state alone that holds back
  // the first click.
  RaisedButton3D button(QStringLiteral("Sign in"), [&] { ++presses; }, {}, true);
  button.resize(240, 54);
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(presses, 0);
  button.setBusy(false);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(presses, 1);
  // An empty callback must be accepted and must not be called on the next click; the count stays
  // at 1.
  button.setOnPressed({});
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(presses, 1);
}

TEST(SkeletonTest, APageWithNoCardsHasNoCardRowAndSkeletonsSweepOnlyWhileShown) {
  // With zero cards the row itself is left out, not merely left empty, so it takes no space in the
  // layout.
  SkeletonPage bare(0);
  EXPECT_EQ(bare.findChild<QWidget*>(QStringLiteral("skeletonCardRow")), nullptr);
  SkeletonPage page(3);
  EXPECT_EQ(page.findChildren<SkeletonCard*>().size(), 3);

  page.show();
  auto* line = page.findChild<Skeleton*>();
  // Showing or hiding the page reaches the skeletons inside it, so the animation uses no time
  // while the page is out of sight.
  EXPECT_TRUE(line->isAnimating());
  page.hide();
  EXPECT_FALSE(line->isAnimating());
}

}  // namespace
}  // namespace vt
