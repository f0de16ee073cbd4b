#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTextStream>

#include "features/rentacar/presentation/rent_timeline.h"
#include "platform/async/wait_for.h"
#include "screenshot/rental_samples.h"
#include "screenshot/scene.h"
#include "support/shown_whole.h"
#include "ui/report_grid.h"
#include "ui/text_label.h"

namespace vt {
namespace {

constexpr int kWidth = 420;

// One page of the screenshot list as it opens: its user, company, data and
// tab, without the clicks, typing and dialogs a picture shows over it; a tab
// chip clicked is a page of its own, and so is a dialog of the rent-a-car
// desk.
struct ListedPage {
  QString route;
  QString user;
  QStringList options;

  QString name() const { return route + u' ' + user + u' ' + options.join(u' '); }
};

// The words of `text` as a shell reads them: a text in double quotes is one.
QStringList shellWords(const QString& text) {
  QStringList words;
  QString word;
  bool quoted = false;
  bool any = false;
  for (const QChar c : text) {
    if (c == u'"') {
      quoted = !quoted;
      any = true;
    } else if (c.isSpace() && !quoted) {
      if (any) words.append(word);
      word.clear();
      any = false;
    } else {
      word.append(c);
      any = true;
    }
  }
  if (any) words.append(word);
  return words;
}

// The options of a line that choose what the page is; those that act on it
// or draw over it are left out.
QStringList pageOptions(const QStringList& words) {
  static const QStringList valued{"--company", "--tab", "--applications"};
  static const QStringList flags{"--clients", "--apply", "--collapsed"};
  static const QStringList dataSamples{"closings", "declarations", "books", "documents", "forms"};
  QStringList kept;
  for (qsizetype i = 0; i < words.size(); ++i) {
    const QString& word = words[i];
    const QString value = i + 1 < words.size() ? words[i + 1] : QString();
    if (flags.contains(word)) {
      kept << word;
      continue;
    }
    if (word.startsWith(u"--") && !flags.contains(word)) ++i;
    const bool tabChip = word == u"--click" && (value.contains(u"Tab") || value.startsWith(u"sectionChip:"));
    const bool deskDialog = word == u"--dialog" && value.startsWith(u"rent:");
    if (valued.contains(word) || tabChip || deskDialog || (word == u"--sample" && dataSamples.contains(value)))
      kept << word << value;
  }
  return kept;
}

QList<ListedPage> listedPages() {
  QFile file(QStringLiteral(VANTOREL_SCREENSHOT_LIST));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QList<ListedPage> pages;
  QSet<QString> seen;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#')) continue;
    const QStringList words = shellWords(line);
    if (words.size() < 6) continue;
    const QStringList rest = words.mid(6);
    // A picture drawn instead of the page, and dialogs other than the desk's.
    if (rest.contains(u"--dialog") && !pageOptions(rest).contains(u"--dialog")) continue;
    if (rest.contains(u"--sample") && !pageOptions(rest).contains(u"--sample")) {
      const QString sample = rest.value(rest.indexOf(u"--sample") + 1);
      if (sample != u"assistant" && sample != u"ink" && !sample.startsWith(u"documents")) continue;
    }
    const ListedPage page{words[1], words[2], pageOptions(rest)};
    if (!seen.contains(page.name())) {
      seen.insert(page.name());
      pages.append(page);
    }
  }
  return pages;
}

// The widget's place for a message: its class, name and text, and the named
// widgets it lies in.
QString describe(const QWidget* widget) {
  QStringList path;
  for (const QWidget* up = widget->parentWidget(); up && path.size() < 3; up = up->parentWidget())
    if (!up->objectName().isEmpty()) path.prepend(up->objectName());
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
  return path.join(u'/') + u'/' + QString::fromLatin1(widget->metaObject()->className()) + u' ' +
         widget->objectName() + (text.isEmpty() ? QString() : QStringLiteral(" \"") + text.left(40) + u'"');
}

// A table's grid, which scrolls its columns sideways by design: an item
// view, a report grid in a scroll area of its own, the desk's calendar.
bool isGrid(const QWidget* widget) {
  if (qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const RentTimeline*>(widget)) return true;
  const auto* area = qobject_cast<const QScrollArea*>(widget);
  return area && qobject_cast<const ReportGrid*>(area->widget());
}

bool insideGrid(const QWidget* widget, const QWidget* top) {
  for (const QWidget* up = widget->parentWidget(); up && up != top; up = up->parentWidget())
    if (isGrid(up)) return true;
  return false;
}

// A widget the shell keeps out of sight, off the window, until it is its turn.
bool parkedAway(const QWidget* widget, const QWidget* top) {
  for (const QWidget* up = widget; up && up != top; up = up->parentWidget())
    if (up->property("shellHidden").toBool()) return true;
  return false;
}

// What of `top` (the window or a dialog) is wider than it or cut sideways:
// a scroll area that scrolls sideways or holds content wider than its view,
// a widget reaching past its edge or out of its scroll area's view, a text
// or action cut short, a name elided to nothing or given no room. Grids
// scroll their columns sideways by design; what they hold is theirs.
QStringList faultsOf(const QWidget* top) {
  QStringList faults;
  QList<QWidget*> widgets = top->findChildren<QWidget*>();
  QSet<const QWidget*> reported;
  for (const QWidget* widget : widgets) {
    if (!widget->isVisible() || widget->isWindow() || insideGrid(widget, top) || parkedAway(widget, top)) continue;
    if (const auto* area = qobject_cast<const QScrollArea*>(widget); area && !isGrid(area)) {
      if (area->horizontalScrollBar()->isVisible())
        faults << describe(widget) + QStringLiteral(": scrolls sideways");
      else if (area->widget() && area->widget()->width() > area->viewport()->width())
        faults << describe(widget) + QStringLiteral(": holds %1 in %2").arg(area->widget()->width()).arg(area->viewport()->width());
    }
    bool under = false;
    for (const QWidget* up = widget->parentWidget(); up && !under; up = up->parentWidget()) under = reported.contains(up);
    if (under) continue;
    // A text given no room at all shows nothing.
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && widget->width() == 0) {
      if (!label->text().trimmed().isEmpty()) faults << describe(widget) + QStringLiteral(": no room");
      continue;
    }
    if (widget->width() == 0) continue;
    const auto [left, right] = test::shownColumns(widget, top);
    const int x = widget->mapTo(top, QPoint(0, 0)).x();
    if (x < left || x + widget->width() > right) {
      reported.insert(widget);
      faults << describe(widget) + QStringLiteral(": %1 to %2 beyond %3 to %4").arg(x).arg(x + widget->width()).arg(left).arg(right);
      continue;
    }
    // A text that cuts itself short with an ellipsis may, as long as some
    // of it shows.
    if (const auto* elided = qobject_cast<const ElidedLabel*>(widget)) {
      const QString shown = elided->fontMetrics().elidedText(elided->text(), Qt::ElideRight, elided->contentsRect().width());
      if (shown != elided->text() && shown.size() <= 1) faults << describe(widget) + QStringLiteral(": elided to nothing");
      continue;
    }
    // A date or number field narrower than its longest value cuts it.
    if (qobject_cast<const QAbstractSpinBox*>(widget) && widget->width() < widget->sizeHint().width())
      faults << describe(widget) + QStringLiteral(": cut");
    if (const QString cut = test::cutOf(widget, top); !cut.isEmpty()) faults << describe(widget) + QStringLiteral(": cut");
  }
  return faults;
}

class ListedPagesAt420 : public testing::TestWithParam<const char*> {};

// Every page of the screenshot list, narrowed to a phone's width, lays its
// content out within the window: no scroll bar sideways, nothing past the
// edge, no text or action cut. The desk's dialogs fit it too.
TEST_P(ListedPagesAt420, FitTheWindowWithNothingCutOrScrolledSideways) {
  const QList<ListedPage> pages = listedPages();
  ASSERT_GT(pages.size(), 50) << "the screenshot list was not read";
  for (const ListedPage& page : pages) {
    SCOPED_TRACE(page.name().toStdString());
    QCommandLineParser parser;
    addSceneOptions(parser);
    QStringList arguments{QStringLiteral("scene"), QStringLiteral("--route"), page.route,
                          QStringLiteral("--user"), page.user, QStringLiteral("--size"),
                          QStringLiteral("%1x900").arg(kWidth), QStringLiteral("--theme"), QStringLiteral("light"),
                          QStringLiteral("--lang"), QString::fromLatin1(GetParam())};
    const qsizetype dialogAt = page.options.indexOf(u"--dialog");
    QStringList options = page.options;
    if (dialogAt >= 0) options.remove(dialogAt, 2);
    ASSERT_TRUE(parser.parse(arguments + options)) << parser.errorText().toStdString();
    QString error;
    const std::unique_ptr<Scene> scene = openScene(parser, error);
    ASSERT_TRUE(scene) << error.toStdString();
    MirovaldApp& window = *scene->window;
    // Measured once the window has laid out what it was last given.
    drainEvents();
    EXPECT_EQ(window.width(), kWidth) << "the page holds the window wider";
    EXPECT_EQ(faultsOf(&window).join(u'\n').toStdString(), "");
    if (dialogAt >= 0) {
      QDialog* dialog = openRentDialog(window, *scene->container, page.options[dialogAt + 1]);
      ASSERT_TRUE(dialog);
      drainEvents();
      EXPECT_LE(dialog->width(), kWidth);
      EXPECT_EQ(faultsOf(dialog).join(u'\n').toStdString(), "");
      dialog->reject();
    }
    // Every other window of the scene goes with it.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != &window && top->isWindow() && top->isVisible()) top->close();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ListedPagesAt420, testing::Values("sq", "en", "sr"),
                         [](const testing::TestParamInfo<const char*>& language) { return std::string(language.param); });

}  // namespace
}  // namespace vt
