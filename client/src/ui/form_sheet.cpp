#include "ui/form_sheet.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/state/state.h"
#include "platform/theme/app_theme.h"
#include "platform/theme/responsive_context.h"
#include "ui/window_scrim.h"

namespace vt {
namespace {

constexpr int kDialogInset = 24;
constexpr int kSheetTopGap = 48;

// The panel's fill, shape and, on a sheet, the drag handle.
class SheetPanel : public QWidget {
 public:
  SheetPanel(bool sheet, QWidget* parent) : QWidget(parent), sheet_(sheet) {
    setObjectName(QStringLiteral("formSheetPanel"));
  }

  QPainterPath shape() const {
    QPainterPath path;
    const QRectF area = rect();
    if (!sheet_) {
      path.addRoundedRect(area, 16, 16);
      return path;
    }
    // Rounded at the top only.
    path.addRoundedRect(area.adjusted(0, 0, 0, 22), 22, 22);
    QPainterPath bounds;
    bounds.addRect(area);
    return path.intersected(bounds);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const AppTheme& theme = AppTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape(), theme.colors().surfaceContainerLowest);
    if (sheet_) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(withOpacity(theme.colors().onSurfaceVariant, 0.4));
      painter.drawRoundedRect(QRectF(width() / 2.0 - 16, 10, 32, 4), 2, 2);
    }
  }
  void resizeEvent(QResizeEvent*) override {
    // Clips the form to the rounded shape.
    setMask(QRegion(shape().toFillPolygon().toPolygon()));
  }

 private:
  bool sheet_;
};

// The widget an object belongs to: itself, or the nearest widget above it
// (a shortcut's or an action's owner).
const QWidget* widgetOf(const QObject* object) {
  for (; object; object = object->parent())
    if (object->isWidgetType()) return static_cast<const QWidget*>(object);
  return nullptr;
}

// Keeps the window beneath an open sheet from being used, as a modal dialog
// would, while the window's own scrim still takes the clicks that close the
// sheet (a modal dialog would block those too). Keys, clicks, wheels, drops
// and shortcuts aimed at the window are dropped; when the window itself is
// activated (a click on its title bar, a window switch) the sheet takes the
// focus back, so Tab and Escape work on the sheet again.
class PageGuard : public QObject {
 public:
  PageGuard(FormSheet* sheet, QWidget* window) : QObject(sheet), sheet_(sheet), window_(window) {
    qApp->installEventFilter(this);
  }

  void setScrim(QWidget* scrim) { scrim_ = scrim; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (!blocked(type) || !window_ || !sheet_->isVisible()) return false;
    if (type == QEvent::WindowActivate) {
      if (watched == window_) giveFocusBackLater();
      return false;
    }
    if (type == QEvent::Shortcut) return onPage(watched) || actionOnPage(watched);
    if (!watched->isWidgetType()) return false;
    if (watched == scrim_ && isClick(type)) return false;
    if (!onPage(watched)) return false;
    if (type == QEvent::ShortcutOverride) event->accept();  // no shortcut for this key
    return true;
  }

 private:
  static bool isClick(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
  }

  static bool blocked(QEvent::Type type) {
    switch (type) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::InputMethod:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
      case QEvent::WindowActivate:
        return true;
      default:
        return false;
    }
  }

  // Once the window's activation is done.
  void giveFocusBackLater() {
    QTimer::singleShot(0, sheet_, [sheet = QPointer<FormSheet>(sheet_)] {
      if (!sheet || !sheet->isVisible()) return;
      sheet->raise();
      sheet->activateWindow();
    });
  }

  bool onPage(const QObject* object) const {
    const QWidget* widget = widgetOf(object);
    return widget && widget->window() == window_;
  }

  bool actionOnPage(const QObject* object) const {
    const auto* action = qobject_cast<const QAction*>(object);
    if (!action) return false;
    const QList<QObject*> owners = action->associatedObjects();
    return std::any_of(owners.begin(), owners.end(), [this](const QObject* owner) { return onPage(owner); });
  }

  FormSheet* sheet_;
  QPointer<QWidget> window_;
  QPointer<QWidget> scrim_;
};

}  // namespace

const Provider<FormSheetGate> formSheetGateProvider(
    [](Ref&) -> FormSheetGate { return [](QWidget*, ProviderContainer&) { return Future<bool>::value(true); }; },
    {.name = "formSheetGateProvider", .keepAlive = true});

const Provider<QString> formSheetScopeProvider([](Ref&) { return QString(); },
                                               {.name = "formSheetScopeProvider", .keepAlive = true});

FormSheet::FormSheet(QWidget* context, int maxWidth)
    : QDialog(context->window(), Qt::FramelessWindowHint | Qt::Dialog),
      window_(context->window()),
      maxWidth_(maxWidth),
      presentation_(ResponsiveContext::isCompact(context) ? Presentation::bottomSheet : Presentation::dialog) {
  setObjectName(QStringLiteral("formSheet"));
  // No translucent window: without a compositor its clear parts turn black.
  // The sheet shows its panel alone (a mask, see place) and the window
  // beneath carries the scrim, which takes the clicks beside the panel; the
  // scrim keeps the page from being used meanwhile.
  setAttribute(Qt::WA_DeleteOnClose);
  panel_ = new SheetPanel(presentation_ == Presentation::bottomSheet, this);
  auto* column = new QVBoxLayout(panel_);
  column->setContentsMargins(0, presentation_ == Presentation::bottomSheet ? 24 : 0, 0, 0);
  scroller_ = new QScrollArea(panel_);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(true);
  column->addWidget(scroller_);
  window_->installEventFilter(this);
  guard_ = new PageGuard(this, window_);
  connect(this, &QDialog::finished, this, [this] { closed_.complete(); });
}

FormSheet::~FormSheet() {
  // Nothing reaches the guard while the sheet comes apart.
  delete guard_;
  closed_.complete();
}

void FormSheet::setForm(QWidget* form) {
  scroller_->setWidget(form);
  // The panel's own fill shows through (setWidget turns filling on).
  scroller_->viewport()->setAutoFillBackground(false);
  if (form) {
    form->setAutoFillBackground(false);
    // A form that grows or shrinks (a message shown, a row added) resizes
    // the panel.
    form->installEventFilter(this);
  }
  place();
}

Future<void> FormSheet::present() {
  if (window_) {
    QPointer<FormSheet> self(this);
    auto* scrim = new WindowScrim(window_, [self] {
      if (self) self->reject();
    });
    scrim->setObjectName(QStringLiteral("formSheetScrim"));
    static_cast<PageGuard*>(guard_)->setScrim(scrim);
    connect(this, &QDialog::finished, scrim, &QObject::deleteLater);
    connect(this, &QObject::destroyed, scrim, &QObject::deleteLater);
  }
  place();
  show();
  activateWindow();
  return closed_.future();
}

void FormSheet::place() {
  if (!window_) return;
  setGeometry(QRect(window_->mapToGlobal(QPoint(0, 0)), window_->size()));
  const QWidget* form = scroller_->widget();
  const int chrome = presentation_ == Presentation::bottomSheet ? 24 : 0;
  const int formHeight = (form ? form->sizeHint().height() : 0) + chrome + 2;
  if (presentation_ == Presentation::bottomSheet) {
    const int h = std::min(formHeight, height() - kSheetTopGap);
    panel_->setGeometry(0, height() - h, width(), h);
  } else {
    const int w = std::min(maxWidth_, width() - 2 * kDialogInset);
    const int h = std::min(formHeight, height() - 2 * kDialogInset);
    panel_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
  }
  setMask(QRegion(static_cast<SheetPanel*>(panel_)->shape().toFillPolygon().toPolygon()).translated(panel_->pos()));
}

// Only the panel shows; the scrim is the window's own (present).
void FormSheet::paintEvent(QPaintEvent*) {}

void FormSheet::mousePressEvent(QMouseEvent* event) {
  if (!panel_->geometry().contains(event->position().toPoint())) {
    reject();
    return;
  }
  QDialog::mousePressEvent(event);
}

bool FormSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) place();
  if (watched == scroller_->widget() && event->type() == QEvent::LayoutRequest) place();
  return QDialog::eventFilter(watched, event);
}

}  // namespace vt
