// The receipt on screen and on paper (features/fiscal/receipt_views.h).

#include <QDialog>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "features/fiscal/data/fiscal_repository.h"
#include "features/fiscal/presentation/fiscal_print_texts.h"
#include "features/fiscal/presentation/fiscal_receipt_pdf.h"
#include "features/fiscal/receipt_views.h"
#include "platform/async/async_errors.h"
#include "platform/async/first_value.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"
#include "ui/app_icon.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"

namespace vt {
namespace texts = fiscal_print_texts;
namespace {

// The receipt's one page, as wide as the view allows up to twice its size,
// on white paper.
class ReceiptPaper : public QWidget {
 public:
  explicit ReceiptPaper(doc::PageFlow flow, QWidget* parent = nullptr)
      : QWidget(parent), flow_(std::move(flow)), layout_(doc::layOutOnOnePage(flow_)) {
    setObjectName(QStringLiteral("receiptPaper"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    return qRound(flow_.pageSize.height() * scaleFor(width)) + 2 * kDesk;
  }
  QSize sizeHint() const override {
    return {qRound(flow_.pageSize.width() * 1.6), qRound(flow_.pageSize.height() * 1.6)};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The paper on a grey desk, so that it stands out in either theme.
    painter.fillRect(rect(), QColor(128, 128, 128, 56));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal scale = scaleFor(width());
    const QSizeF page = flow_.pageSize;
    painter.translate((width() - page.width() * scale) / 2, kDesk);
    painter.scale(scale, scale);
    painter.fillRect(QRectF(QPointF(0, 0), page), Qt::white);
    doc::paintPage(painter, flow_, layout_, 0);
  }

 private:
  static constexpr int kDesk = 12;
  qreal scaleFor(int width) const { return std::clamp((width - 2 * kDesk) / flow_.pageSize.width(), 0.5, 2.0); }

  doc::PageFlow flow_;
  doc::PagedLayout layout_;
};

QPushButton* button(const QString& name, const char* variant, const QString& text) {
  auto* made = new QPushButton(text);
  made->setObjectName(name);
  made->setProperty("variant", variant);
  return made;
}

Future<void> printFromPreview(QPointer<QDialog> dialog, Company company, FiscalCoupon coupon, FiscalDevice device) {
  try {
    Future<void> printing = printFiscalReceipt(dialog, std::move(company), true, std::move(coupon), std::move(device));
    co_await printing;
  } catch (...) {
    if (dialog) showSnackBar(dialog, errorMessage(std::current_exception()));
  }
}

}  // namespace

Future<void> printFiscalReceipt(QWidget* context, Company company, bool copy, FiscalCoupon coupon,
                                FiscalDevice device, std::optional<FiscalCoupon> referenced) {
  if (!context) co_return;
  const doc::PageFlow flow = FiscalReceiptPdf::flow(company, copy, coupon, device, referenced);
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(QStringLiteral("kupon-") + QString::number(coupon.couponId) + QStringLiteral(".pdf"));
  printer->setPageLayout(QPageLayout(QPageSize(flow.pageSize, QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
  printer->setFullPage(true);
  auto* dialog = new QPrintDialog(printer.get(), context);
  dialog->setObjectName(QStringLiteral("receiptPrintDialog"));
  Future<bool> asked = showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
  const bool confirmed = co_await asked;
  if (!confirmed) co_return;
  const doc::PagedLayout layout = doc::layOutOnOnePage(flow);
  QPainter painter;
  if (!painter.begin(printer.get())) throw std::runtime_error("The printer could not be started");
  // The flow is laid out in points.
  const qreal scale = printer->resolution() / 72.0;
  painter.scale(scale, scale);
  doc::paintPage(painter, flow, layout, 0);
  painter.end();
}

Future<void> showCouponPreview(QWidget* context, ProviderContainer& container, FiscalCoupon coupon, Company company) {
  QPointer<QWidget> view(context);
  if (!view) co_return;
  const std::shared_ptr<EntityRepository<FiscalDevice>> devices = container.read(fiscalDevicesRepositoryProvider);
  Future<QList<FiscalDevice>> reading = firstValue(devices->watch(company.id));
  const QList<FiscalDevice> tills = co_await reading;
  if (!view) co_return;
  std::optional<FiscalDevice> till;
  for (const FiscalDevice& candidate : tills)
    if (candidate.id == coupon.deviceId) till = candidate;
  if (!till) co_return;
  const AppL10n& l10n = *container.read(appL10nProvider);

  auto* dialog = new QDialog(view->window());
  dialog->setObjectName(QStringLiteral("couponPreview"));
  dialog->setWindowTitle(QStringLiteral("kupon-") + QString::number(coupon.couponId));
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(16, 16, 16, 12);
  column->setSpacing(12);
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("couponPreviewScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* paper = new ReceiptPaper(FiscalReceiptPdf::flow(company, true, coupon, *till));
  scroll->setWidget(paper);
  column->addWidget(scroll, 1);

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  auto* close = button(QStringLiteral("couponPreviewClose"), "text", texts::close.in(l10n));
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
  auto* print = button(QStringLiteral("couponPreviewPrint"), "filled", texts::printCoupon.in(l10n));
  print->setIcon(AppIcon{0xe8ad}.toIcon(18, [](const AppTheme& theme) { return theme.colors().onPrimary; }));
  QObject::connect(print, &QPushButton::clicked, dialog, [dialog, company, coupon, device = *till] {
    (void)printFromPreview(dialog, company, coupon, device);
  });
  actions->addWidget(close);
  actions->addWidget(print);
  column->addLayout(actions);
  dialog->resize(440, std::min(760, view->window()->height() > 0 ? view->window()->height() - 40 : 760));
  Future<bool> closed = showModal<bool>(dialog, [](QDialog&, int) { return true; });
  co_await closed;
}

}  // namespace vt
