/*
 * Lays an invoice out once whenever its sheet is set and then only scales that ready layout at
 * each paint. Layout and painting work in page points; scaleFor alone turns a width in pixels into
 * the factor, and heightForWidth and paintEvent both use it so that the reserved height fits what
 * is drawn. The full-screen viewer puts the same widget into a zoomable holder and asks its
 * heightForWidth for the holder's size.
 */
#include "features/invoices/presentation/widgets/invoice_paper.h"

#include <QDialog>
#include <QGridLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

#include "features/invoices/presentation/invoice_document.h"
#include "ui/app_icon.h"
#include "ui/modal_dialog.h"
#include "ui/zoom_pan_view.h"

namespace vt {

namespace {

// A4 in points, 210 x 297 mm at 72 points per inch, rounded.
constexpr qreal kPageWidth = 595;
constexpr qreal kPageHeight = 842;
constexpr AppIcon kClose{0xe5cd};

// Black at 87 % over the whole window.
class FullScreenDialog : public QDialog {
 public:
  explicit FullScreenDialog(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {
    // Without a translucent background the partly transparent fill in paintEvent would not let the
    // window below show through.
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("invoiceFullScreen"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 222));
  }
};

}  // namespace

InvoicePaper::InvoicePaper(InvoiceSheet sheet, QWidget* parent) : QWidget(parent), sheet_(std::move(sheet)) {
  setObjectName(QStringLiteral("invoicePaper"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // The argument is a copy of the member, so setSheet can move it back into sheet_.
  setSheet(sheet_);
}

// Defined here because the header only forward-declares PageFlow and PagedLayout, and unique_ptr
// needs the complete types to delete them.
InvoicePaper::~InvoicePaper() = default;

void InvoicePaper::setSheet(InvoiceSheet sheet) {
  sheet_ = std::move(sheet);
  flow_ = std::make_unique<doc::PageFlow>(invoiceFlow(sheet_, QSizeF(kPageWidth, kPageHeight), InvoiceMedium::paper));
  // The layout is computed from the new flow, and paintPage takes both, so one is not to be
  // replaced without the other.
  layout_ = std::make_unique<doc::PagedLayout>(doc::layOutOnOnePage(*flow_));
  update();
}

// With the usual limit, 1190 pixels give 2.0, held to 1.4, and 100 pixels give 0.17, raised to
// 0.2. maxScale_ must not be below 0.2, as std::clamp needs its bounds in order.
qreal InvoicePaper::scaleFor(int width) const { return std::clamp(width / kPageWidth, 0.2, maxScale_); }

void InvoicePaper::setMaxScale(qreal scale) {
  maxScale_ = scale;
  // The limit changes heightForWidth, so the parent layout has to ask again.
  updateGeometry();
  update();
}

int InvoicePaper::heightForWidth(int width) const { return qRound(kPageHeight * scaleFor(width)); }

QSize InvoicePaper::sizeHint() const { return {qRound(kPageWidth), qRound(kPageHeight)}; }

void InvoicePaper::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const qreal scale = scaleFor(width());
  const QSizeF box(kPageWidth * scale, kPageHeight * scale);
  // Shifted before scaling, so the offset is in pixels: at 1000 wide the sheet takes 833 and
  // starts at 83.5.
  painter.translate((width() - box.width()) / 2, 0);
  painter.scale(scale, scale);
  painter.setClipRect(QRectF(0, 0, kPageWidth, kPageHeight));
  painter.fillRect(QRectF(0, 0, kPageWidth, kPageHeight), Qt::white);
  doc::paintPage(painter, *flow_, *layout_, 0);
}

Future<void> showInvoiceFullScreen(QWidget* context, InvoiceSheet sheet) {
  auto* dialog = new FullScreenDialog(context != nullptr ? context->window() : nullptr);
  auto* holder = new QWidget;
  holder->setObjectName(QStringLiteral("invoiceFullScreenSheet"));
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(8, 56, 8, 56);
  auto* paper = new InvoicePaper(std::move(sheet));
  paper->setMaxScale(100);
  column->addWidget(paper);
  auto* view = new ZoomPanView(
      holder,
      [paper](QSize viewport) {
        // The margins set above add 16 to the width and 112 to the height, and must change
        // together with these numbers. The least width of 135 leaves 119 for the paper, exactly
        // the 0.2 scale. A viewport of 611 leaves 595, so the holder is 842 + 112 = 954 high.
        const int width = std::max(viewport.width(), 135);
        return QSize(width, paper->heightForWidth(width - 16) + 112);
      },
      0.5, 4.0, dialog);
  view->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget, #invoiceFullScreenSheet "
                                     "{ background: transparent; }"));
  auto* close = new QToolButton(dialog);
  close->setObjectName(QStringLiteral("invoiceFullScreenClose"));
  close->setIcon(kClose.toIcon(22, QColor(Qt::white)));
  close->setIconSize(QSize(22, 22));
  close->setAutoRaise(true);
  close->setStyleSheet(QStringLiteral("QToolButton { background: rgba(255,255,255,40); border-radius: 20px; "
                                      "min-width: 40px; min-height: 40px; }"));
  QObject::connect(close, &QToolButton::clicked, dialog, &QDialog::accept);
  auto* layout = new QGridLayout(dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view, 0, 0);
  auto* corner = new QVBoxLayout;
  corner->setContentsMargins(8, 8, 8, 8);
  corner->addWidget(close);
  layout->addLayout(corner, 0, 0, Qt::AlignTop | Qt::AlignRight);
  // The button shares the grid cell with the view and would otherwise depend on creation order to
  // stay on top.
  close->raise();
  if (QWidget* window = dialog->parentWidget()) dialog->resize(window->size());
  Future<bool> closed = showModal<bool>(dialog, [](QDialog&, int) { return true; });
  dialog->showFullScreen();
  co_await closed;
}

}  // namespace vt
