#include "ui/form_sheet.h"

#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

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

}  // namespace

const Provider<FormSheetGate> formSheetGateProvider(
    [](Ref&) -> FormSheetGate { return [](QWidget*, ProviderContainer&) { return Future<bool>::value(true); }; },
    {.name = "formSheetGateProvider", .keepAlive = true});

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
  connect(this, &QDialog::finished, this, [this] { closed_.complete(); });
}

FormSheet::~FormSheet() { closed_.complete(); }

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
