#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTextStream>
#include <QToolButton>

#include "features/rentacar/presentation/rent_timeline.h"
#include "platform/async/wait_for.h"
#include "screenshot/document_samples.h"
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
    // A dialog over the window is measured on its own.
    if (!widget->isVisible() || widget->window() != top || insideGrid(widget, top) || parkedAway(widget, top)) continue;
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
    // A strip of tabs wider than its room scrolls them, cutting the ends.
    if (const auto* bar = qobject_cast<const QTabBar*>(widget); bar && bar->count() > 0) {
      bool scrolls = bar->tabRect(0).left() < 0 || bar->tabRect(bar->count() - 1).right() >= bar->width();
      for (const QToolButton* arrow : bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        scrolls = scrolls || arrow->isVisible();
      if (scrolls) faults << describe(widget) + QStringLiteral(": tabs cut");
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

// A dialog, a sheet or a state of a page as a user reaches it: the page it
// starts from (route, user and the options of the screenshot tool that
// choose it) and the clicks made on it. A click names the widget clicked,
// first found in the dialog opened last, "menu/entry" for an entry of a
// button's menu or "file:entry" for one of the menu of the first file
// listed; a click waits for its widget to show. The last click opens a
// dialog or sheet, unless `shows` names what the page shows once it is done.
struct Opening {
  const char* route;
  const char* user;
  QStringList options;
  QStringList clicks;
  const char* shows = nullptr;

  QString name() const { return QString::fromLatin1(route) + u' ' + options.join(u' ') + u' ' + clicks.join(u' '); }
};

QList<Opening> openings() {
  const QStringList trade{"--company", "co-trade"};
  return {
      // The office's home, its clients and their pages.
      {"/", "office", {"--clients"}, {"homeNewClient"}},
      {"/klientet/demo-market", "office", {"--clients"}, {"clientHeaderMore/more:access"}},
      {"/klientet/co-trade/cilesimet", "office", {}, {"inviteAccountant"}},
      {"/klientet/co-trade/cilesimet", "office", {}, {"segment:ink", "inkAdd"}},
      {"/zyra", "office", {"--clients", "--sample", "closings"}, {"cardClosing"}},
      {"/zyra", "office", {}, {"assistantFab"}},
      {"/zyra", "office", {"--sample", "assistant"}, {"assistantFab", "assistantHistoryButton"}},
      {"/klienti", "office", trade, {"todayAction"}},
      // Declarations and books.
      {"/deklarimet", "office", {"--sample", "declarations"}, {"newDeclaration"}},
      {"/deklarimet", "office", {"--sample", "declarations"}, {"declarationRow"}},
      {"/librat-atk", "office", {"--sample", "books"}, {"produceBook"}},
      {"/deadlines", "office", trade, {"newAgreement"}},
      // Sales, the till and the fiscal coupons.
      {"/sales", "office", trade, {"summaryInvoice"}},
      {"/sales/s1", "office", trade, {"invoiceSend"}},
      {"/sales/s1", "office", trade, {"invoicePdf"}},
      {"/sales/s4", "office", trade, {"invoiceViewCoupon"}},
      {"/sales/s4", "office", trade, {"invoiceReturn"}},
      {"/sales/s4", "office", trade, {"invoiceMenu/invoiceCancel"}},
      // Registers.
      {"/items", "office", trade, {"item:i-1"}},
      {"/items", "office", trade, {"itemStockCard"}},
      {"/partners", "office", trade, {"partner:p-grup"}},
      {"/partners", "office", trade, {"partnerImport", "importChooseFile"}},
      {"/assets", "owner", trade, {"assetsNew"}},
      {"/payroll", "office", trade, {"payrollNewEmployee"}},
      {"/payroll", "office", trade, {"payrollCalculator"}},
      {"/rent", "owner", trade, {"rentNew"}},
      {"/rent", "owner", trade, {"leaseCard:rent-1"}},
      {"/kartelat", "office", trade, {"cardsChooseDates"}},
      {"/ledger", "office", trade, {"ledgerManualEntry"}},
      // Reports.
      {"/reports", "office", trade, {"reportsForm"}},
      {"/reports", "office", trade, {"reportsPdf"}},
      {"/reports", "office", QStringList(trade) << "--tab" << "reportsTabs:6", {"statementDataAdd_loanPayment"}},
      // The entries of a document's menu.
      {"/klientet/co-trade/dokumentet", "office", QStringList(trade) << "--sample" << "documents",
       {"folderCard:kontrata", "file:rename"}},
      {"/klientet/co-trade/dokumentet", "office", QStringList(trade) << "--sample" << "documents",
       {"folderCard:tjera", "file:move"}},
      // Pages that change under a click.
      {"/importo", "office", trade, {"importDropArea"}, "importStaged"},
      {"/foto-ne-excel", "office", trade, {"photoAdd"}, "photoRow"},
      {"/capture/Kq7mZt4RwX9pLc?kind=both", "visitor", {}, {"captureTake"}, "captureSend"},
      {"/purchases/new", "office", trade, {"purchaseKind:purchaseLocal", "docType:purchaseImport"}, "importCostingCard"},
      {"/settings", "office", {}, {"sectionChip:stamp"}, "companyInkPanel"},
      {"/settings", "office", {}, {"sectionChip:account", "deleteAccount"}},
  };
}

// The dialogs and sheets shown now, the one opened last at the end.
QList<QWidget*> shownDialogs(const QWidget& window) {
  QList<QWidget*> shown;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != &window && top->isVisible() && qobject_cast<QDialog*>(top)) shown.append(top);
  const auto depth = [](const QWidget* top) {
    int levels = 0;
    for (const QWidget* up = top->parentWidget(); up; up = up->parentWidget()) ++levels;
    return levels;
  };
  std::stable_sort(shown.begin(), shown.end(), [&](QWidget* a, QWidget* b) { return depth(a) < depth(b); });
  return shown;
}

// The first visible widget named `name`, in the dialog opened last first.
QWidget* shownWidget(QWidget& window, const QString& name) {
  QList<QWidget*> places = shownDialogs(window);
  std::reverse(places.begin(), places.end());
  places.append(&window);
  for (QWidget* place : places) {
    if (place->objectName() == name) return place;
    for (QWidget* widget : place->findChildren<QWidget*>(name))
      if (widget->isVisible()) return widget;
  }
  return nullptr;
}

// Makes the click `step` names once its widget shows; false when it never
// does.
bool click(QWidget& window, const QString& step) {
  // An entry of the menu of the first file listed, once a file is.
  if (step.startsWith(u"file:"))
    return runEventsUntil([&] { return runFileAction(window, step.mid(5)); }, std::chrono::seconds(60));
  const QString target = step.section(u'/', 0, 0);
  const QString entry = step.section(u'/', 1);
  QWidget* widget = nullptr;
  runEventsUntil(
      [&] {
        widget = shownWidget(window, target);
        return widget && widget->isEnabled();
      },
      std::chrono::seconds(60));
  if (!widget || !widget->isEnabled()) return false;
  if (!entry.isEmpty()) {
    QMenu* menu = nullptr;
    if (auto* button = qobject_cast<QPushButton*>(widget)) menu = button->menu();
    if (auto* button = qobject_cast<QToolButton*>(widget)) menu = button->menu();
    if (!menu) return false;
    // As the menu fills itself when it opens.
    emit menu->aboutToShow();
    for (QAction* action : menu->actions())
      if (action->objectName() == entry && action->isEnabled()) {
        action->trigger();
        return true;
      }
    return false;
  }
  const QPointF centre = QRectF(widget->rect()).center();
  QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
  return true;
}

class DialogsAt420 : public testing::TestWithParam<const char*> {};

// Every dialog and sheet of the program, opened at a phone's width by the
// clicks a user makes, takes no more than the window's width and lays its
// content out within it, nothing cut or scrolled sideways; so do the pages
// whose content a click changes.
TEST_P(DialogsAt420, FitTheWindowWithNothingCutOrScrolledSideways) {
  for (const Opening& opening : openings()) {
    SCOPED_TRACE(opening.name().toStdString());
    QCommandLineParser parser;
    addSceneOptions(parser);
    const QStringList arguments{QStringLiteral("scene"), QStringLiteral("--route"), QString::fromLatin1(opening.route),
                                QStringLiteral("--user"), QString::fromLatin1(opening.user), QStringLiteral("--size"),
                                QStringLiteral("%1x900").arg(kWidth), QStringLiteral("--theme"), QStringLiteral("light"),
                                QStringLiteral("--lang"), QString::fromLatin1(GetParam())};
    ASSERT_TRUE(parser.parse(arguments + opening.options)) << parser.errorText().toStdString();
    QString error;
    const std::unique_ptr<Scene> scene = openScene(parser, error);
    ASSERT_TRUE(scene) << error.toStdString();
    MirovaldApp& window = *scene->window;
    // Followed by guarded pointers: a dialog the click closed may leave its
    // address to the one it opens.
    QList<QPointer<QWidget>> before;
    bool clicked = true;
    for (const QString& step : opening.clicks) {
      before.clear();
      for (QWidget* dialog : shownDialogs(window)) before.append(dialog);
      clicked = click(window, step);
      if (!clicked) {
        ADD_FAILURE() << "nothing to click: " << step.toStdString();
        break;
      }
      // What the click started and posted is done before the next looks
      // for its widget.
      drainEvents();
    }
    if (!clicked) continue;
    QWidget* opened = nullptr;
    if (opening.shows) {
      EXPECT_TRUE(runEventsUntil([&] { return shownWidget(window, QString::fromLatin1(opening.shows)); },
                                 std::chrono::seconds(60)))
          << "the page never shows " << opening.shows;
    } else {
      runEventsUntil([&] {
        const QList<QWidget*> shown = shownDialogs(window);
        opened = shown.isEmpty() || std::ranges::any_of(before, [&](const QPointer<QWidget>& was) { return was == shown.last(); }) ? nullptr : shown.last();
        return opened != nullptr;
      }, std::chrono::seconds(60));
      EXPECT_TRUE(opened) << "no dialog or sheet opened";
    }
    // Measured once what the clicks started has been laid out.
    drainEvents();
    EXPECT_EQ(window.width(), kWidth) << "the page holds the window wider";
    EXPECT_EQ(faultsOf(&window).join(u'\n').toStdString(), "");
    for (QWidget* dialog : shownDialogs(window)) {
      SCOPED_TRACE(dialog->metaObject()->className());
      EXPECT_LE(dialog->width(), kWidth);
      EXPECT_EQ(faultsOf(dialog).join(u'\n').toStdString(), "");
    }
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != &window && top->isWindow() && top->isVisible()) top->close();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogsAt420, testing::Values("sq", "en", "sr"),
                         [](const testing::TestParamInfo<const char*>& language) { return std::string(language.param); });

INSTANTIATE_TEST_SUITE_P(Languages, ListedPagesAt420, testing::Values("sq", "en", "sr"),
                         [](const testing::TestParamInfo<const char*>& language) { return std::string(language.param); });

}  // namespace
}  // namespace vt
