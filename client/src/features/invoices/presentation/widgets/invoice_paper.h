#pragma once

#include <QWidget>
#include <memory>

#include "features/invoices/domain/invoice_sheet.h"
#include "platform/async/future.h"

namespace vt {

namespace doc {
struct PageFlow;
struct PagedLayout;
}  // namespace doc

// The printed invoice on screen: one white A4 sheet drawn by the same
// renderer as the PDF, scaled to the width it is given (between a fifth and
// 1.4 times its size in points). A body longer than the page is cut where
// the page's footer begins; the PDF flows it onto further pages.
class InvoicePaper : public QWidget {
  Q_OBJECT
 public:
  explicit InvoicePaper(InvoiceSheet sheet, QWidget* parent = nullptr);
  ~InvoicePaper() override;

  void setSheet(InvoiceSheet sheet);
  const InvoiceSheet& sheet() const { return sheet_; }
  // The sheet's scale for a width in pixels.
  qreal scaleFor(int width) const;
  // The viewer lets the sheet grow past its usual 1.4 times.
  void setMaxScale(qreal scale);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  InvoiceSheet sheet_;
  std::unique_ptr<doc::PageFlow> flow_;
  std::unique_ptr<doc::PagedLayout> layout_;
  qreal maxScale_ = 1.4;
};

// Opens the sheet in a dialog over the whole screen, zoomable from half to
// four times its fitted size and panned by dragging; completes when it is
// closed with its close button (or Escape).
Future<void> showInvoiceFullScreen(QWidget* context, InvoiceSheet sheet);

}  // namespace vt
