#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

#include "features/companies/domain/company.h"
#include "features/fiscal/domain/fiscal_coupon.h"
#include "features/fiscal/domain/fiscal_device.h"
#include "platform/async/future.h"
#include "ui/document/page_flow.h"

namespace vt {

// The fiscal receipt of one coupon on an 80 mm till roll: one page as long as
// its content, in Albanian, in the monospaced document face.
class FiscalReceiptPdf {
 public:
  // The roll's width and the margin on every side, in points.
  static constexpr qreal kWidth = 226.77;
  static constexpr qreal kMargin = 14.17;

  // Completes with the PDF's bytes; fails when the document face is not
  // installed. `copy` marks the receipt as a copy; `referenced` is the sale
  // coupon that a cancel coupon cancels, when known.
  static Future<QByteArray> build(Company company, bool copy, FiscalCoupon coupon, FiscalDevice device,
                                  std::optional<FiscalCoupon> referenced = std::nullopt);
  // The same, at once.
  static QByteArray render(const Company& company, bool copy, const FiscalCoupon& coupon, const FiscalDevice& device,
                           const std::optional<FiscalCoupon>& referenced = std::nullopt);
  // The receipt as a page flow whose one page is as high as its content: for
  // the PDF, the printer and the preview alike.
  static doc::PageFlow flow(const Company& company, bool copy, const FiscalCoupon& coupon, const FiscalDevice& device,
                            const std::optional<FiscalCoupon>& referenced = std::nullopt);

  // The fiscal emblem, read once per run; none when it cannot be loaded.
  static std::optional<QImage> fiscalLogo();
  // The drawn shield that stands for the emblem when it cannot be loaded.
  static doc::BlockPtr shield();
};

}  // namespace vt
