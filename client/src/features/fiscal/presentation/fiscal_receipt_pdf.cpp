/*
 * Composes a fiscal receipt as a column of blocks and turns it into a single-page PDF. flow checks
 * the fonts, has body lay down the blocks in print order, then measures them to set the page
 * height; render writes that flow and build wraps render in a coroutine. The fonts must be checked
 * first, because body already measures text. The emblem image is kept between calls; when it
 * cannot be loaded, body uses the drawn shield.
 */
#include "features/fiscal/presentation/fiscal_receipt_pdf.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <cmath>
#include <utility>

#include "features/fiscal/domain/receipt_texts.h"
#include "ui/document/document_text.h"

// Q_INIT_RESOURCE declares its function in the namespace it stands in.
static void loadFiscalAssets() { Q_INIT_RESOURCE(fiscal_assets); }

namespace vt {
namespace {

using doc::BlockPtr;
using doc::TextStyle;
using T = ReceiptTexts;

// An inch is 72 points and 25.4 mm, so the emblem's 18 by 9 mm come to 51.02 by 25.51 points.
constexpr qreal kMillimetre = 72.0 / 25.4;

TextStyle style(qreal size, bool bold = false, Qt::Alignment align = Qt::AlignHCenter) {
  TextStyle result;
  result.mono = true;
  result.size = size;
  result.bold = bold;
  result.align = align;
  result.lineHeight = 1.25;
  return result;
}

// The receipt's rule: dashes of 3 pt with gaps of 3 pt, 0.5 pt thick, in a
// band 1 pt high with 3 pt above and below.
class DashedRule : public doc::Block {
 public:
  qreal height(qreal) const override { return 7; }
  void paint(QPainter& painter, const QRectF& box) const override {
    // Centres the 0.5 pt line in its 1 pt band, which puts it 3.25 pt below the top.
    const qreal y = box.top() + 3 + (1 - 0.5) / 2;
    for (qreal x = box.left(); x < box.right(); x += 6) {
      // The last dash is cut at the right edge: on the receipt's 198.43 pt of content it starts at
      // 198 and is 0.43 wide.
      painter.fillRect(QRectF(x, y, std::min<qreal>(3, box.right() - x), 0.5), Qt::black);
    }
  }
};

// The shield of the emblem, filled black with six white dots in an arch.
class ShieldBlock : public doc::Block {
 public:
  static constexpr qreal kWide = 30;
  static constexpr qreal kHigh = 34;
  qreal height(qreal) const override { return kHigh; }
  void paint(QPainter& painter, const QRectF& box) const override {
    const qreal left = box.left() + (box.width() - kWide) / 2;
    const qreal top = box.top();
    const qreal bottom = top + kHigh;
    const qreal right = left + kWide;
    const qreal middle = left + kWide / 2;
    // Heights are measured up from the bottom edge.
    auto above = [bottom](qreal share) { return bottom - share * kHigh; };
    // The sides run straight down to 38% of the height above the bottom, which is 21.08 pt below
    // the top; from there two mirrored curves meet in the point at the bottom middle.
    QPainterPath path;
    path.moveTo(left, top);
    path.lineTo(right, top);
    path.lineTo(right, above(0.38));
    path.cubicTo(right, above(0.12), middle, bottom, middle, bottom);
    path.cubicTo(middle, bottom, left, above(0.12), left, above(0.38));
    path.closeSubpath();
    // restore() below undoes the pen, brush and antialiasing, so they do not carry over to what
    // the painter draws next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, Qt::black);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // Points by which each dot rises above the base line; they are subtracted because y grows
    // downwards. The centres run from 4.2 pt to 25.95 pt across the 30 pt shield.
    const qreal lift[] = {0, 1.6, 3.2, 3.2, 1.6, 0};
    for (int i = 0; i < 6; ++i) {
      const QPointF centre(left + kWide * (0.14 + i * 0.145), above(0.74) - lift[i]);
      painter.drawEllipse(centre, 1.3, 1.3);
    }
    painter.restore();
  }
};

BlockPtr centred(const QString& text, qreal size, bool bold = false) { return doc::text(text, style(size, bold)); }
BlockPtr left(const QString& text, qreal size, bool bold = false) {
  return doc::text(text, style(size, bold, Qt::AlignLeft));
}

// The label on the left taking the free width, the value on the right.
BlockPtr labelLine(const QString& label, const QString& value, qreal size = 7.5, bool bold = false) {
  const TextStyle valueStyle = style(size, bold, Qt::AlignRight);
  // The value is measured in the style it is drawn in, with 1 pt to spare, so that it fits its
  // fixed column; the label gets what is left.
  const qreal valueWidth = doc::textWidth(value, valueStyle) + 1;
  return doc::row({{.block = doc::text(label, style(size, bold, Qt::AlignLeft)), .flex = 1},
                   {.block = doc::text(value, valueStyle), .fixed = valueWidth}},
                  2);
}

// Cells in the columns of the item table, 5 : 4 : 3.
BlockPtr columns(const QString& first, const QString& second, const QString& third, const TextStyle& base) {
  TextStyle a = base, b = base, c = base;
  a.align = Qt::AlignLeft;
  b.align = Qt::AlignHCenter;
  c.align = Qt::AlignRight;
  return doc::row({{.block = doc::text(first, a), .flex = 5},
                   {.block = doc::text(second, b), .flex = 4},
                   {.block = doc::text(third, c), .flex = 3}});
}

QString pair(const QString& key, const QString& value) { return key + QStringLiteral(": ") + value; }

// The company's logo; one that cannot be decoded is left out rather than
// losing the whole receipt.
QImage companyLogo(const Company& company) {
  // No logo and an undecodable one both give a null image, which body() tests for; only the second
  // is logged.
  if (!company.hasLogo()) return {};
  const std::optional<QByteArray> bytes = company.logoBytes();
  QImage image = bytes ? QImage::fromData(*bytes) : QImage();
  if (image.isNull()) qWarning("The company's logo cannot be decoded; the receipt is printed without it");
  return image;
}

std::vector<BlockPtr> body(const Company& company, bool copy, const FiscalCoupon& coupon, const FiscalDevice& device,
                           const std::optional<FiscalCoupon>& referenced) {
  std::vector<BlockPtr> out;
  auto add = [&out](BlockPtr block) { out.push_back(std::move(block)); };
  auto rule = [&add] { add(std::make_shared<DashedRule>()); };

  if (const QImage logo = companyLogo(company); !logo.isNull()) {
    add(doc::image(logo, 120, 36, Qt::AlignHCenter | Qt::AlignTop));
  }
  add(centred(pair(T::taxpayer, company.name), 7.5));
  // This line is printed even without a trade name, with the company's name standing in; the
  // fiscal number below falls back to nui in the same way.
  add(centred(pair(T::unitName, company.tradeName.isEmpty() ? company.name : company.tradeName), 7.5));
  add(centred(pair(T::unitNo, QString::number(device.branchId)), 7.5));
  if (!company.address.isEmpty()) add(centred(pair(T::unitAddress, company.address), 7.5));
  if (!company.city.isEmpty()) add(centred(pair(T::city, company.city), 7.5));
  if (!company.phone.isEmpty()) add(centred(pair(T::phone, company.phone), 7.5));
  add(centred(pair(T::nfNui, company.fiscalNumber.isEmpty() ? company.nui : company.fiscalNumber), 7.5));
  if (!company.vatNumber.isEmpty()) add(centred(pair(T::vatNo, company.vatNumber), 7.5));
  rule();
  if (!device.operatorId.isEmpty()) {
    add(doc::text(pair(T::employee, device.operatorId), style(7, false, Qt::AlignRight)));
  }
  add(doc::space(3));
  const bool isReturn = coupon.type == u"return";
  // Cancelling is tested before returning, here and in the reference lines below, so a coupon
  // takes one heading: cancelled, returned or plain fiscal.
  if (coupon.isCancel()) {
    add(centred(T::cancelled, 10.5, true));
  } else {
    add(centred(isReturn ? T::returned : T::fiscal, 12, true));
  }
  if (copy) add(centred(T::copy, 9, true));
  if (coupon.isOffline()) add(centred(T::offline, 9, true));
  if (coupon.isCancel()) {
    add(doc::space(3));
    // With the cancelled sale at hand, its daily number and date are printed; without it only the
    // coupon's own referenceNo is, and no date.
    QString reference = T::refNo + u' ' +
                        receipt::padded(referenced ? referenced->dailyNo : coupon.referenceNo, 4);
    if (referenced) reference += u' ' + pair(T::refDate, receipt::stamp(referenced->issuedAt));
    add(left(reference, 7, true));
    if (!coupon.reason.isEmpty()) add(left(pair(T::cancelReason, coupon.reason), 7, true));
  } else if (isReturn && coupon.referenceNo > 0) {
    add(centred(T::returns + u' ' + receipt::padded(coupon.referenceNo, 10), 7));
  }

  add(doc::space(4));
  rule();
  add(columns(T::item, T::qtyPrice, T::amount, style(7, true)));
  add(doc::space(2));
  rule();
  // Two lines per item: the name alone, then the figures with the first column left empty, so that
  // they stand under the quantity and amount headings.
  for (const FiscalItem& item : coupon.items) {
    add(left(item.name.toUpper(), 7.5, true));
    add(columns(QString(), receipt::quantity(item.quantity) + QStringLiteral(" X ") + receipt::price(item.price),
                receipt::money(item.total) + u' ' + item.taxRate, style(7.5)));
    add(doc::space(1.5));
  }

  rule();
  add(doc::space(2));
  const QString euro = QStringLiteral(" €");
  add(labelLine(T::totalToPay, receipt::money(coupon.total) + euro, 10.5, true));
  add(doc::space(2));
  // The amount appears beside the means of payment only when the payment is split; with a single
  // payment the line names just the means.
  const bool several = coupon.payments.size() > 1;
  for (const FiscalPayment& payment : coupon.payments) {
    QString value = ReceiptTexts::payment(payment.type);
    if (several) value += u' ' + receipt::money(payment.amount) + euro;
    add(labelLine(T::paymentMethod, value));
  }
  for (const FiscalTaxGroup& group : coupon.taxGroups) {
    add(labelLine(ReceiptTexts::taxGroup(group.taxRate), receipt::money(group.totalTax) + euro));
  }
  add(labelLine(T::totalNoVat, receipt::money(coupon.totalNoTax) + euro));
  if (coupon.totalDiscount > 0) add(labelLine(T::discount, u'-' + receipt::money(coupon.totalDiscount) + euro));

  rule();
  // Counts the item lines, not the quantities: one item with quantity 3 counts as 1.
  add(doc::text(T::items + QStringLiteral(" - ") + QString::number(coupon.items.size()),
                style(7, false, Qt::AlignRight)));
  add(doc::space(2));
  add(left(receipt::padded(coupon.couponId, 10), 7));
  add(labelLine(T::dateTime, receipt::stamp(coupon.issuedAt)));
  add(labelLine(T::sefId, device.sefIdentifier()));
  add(left(QStringLiteral("NUIKF: ") + coupon.verificationNo, 7.5, true));
  if (coupon.transactionNo) add(labelLine(T::atkTx, *coupon.transactionNo, 6.5));
  add(doc::space(3));
  add(centred(T::dailyNo + u' ' + receipt::padded(coupon.dailyNo, 4), 7));
  add(doc::space(5));
  // A coupon that the fiscal system has not answered yet has no QR text;
  // an empty code could not be encoded and would lose the whole receipt.
  if (!coupon.qrCode.isEmpty()) {
    // The low level of error correction needs the fewest modules for a given text, which keeps
    // them larger in the fixed 120 pt.
    add(doc::fixedWidth(doc::qrCode(coupon.qrCode, 120, doc::QrLevel::low), 120, Qt::AlignHCenter));
    add(doc::space(6));
  }

  if (const std::optional<QImage> emblem = FiscalReceiptPdf::fiscalLogo()) {
    add(doc::image(*emblem, 18 * kMillimetre, 9 * kMillimetre, Qt::AlignHCenter | Qt::AlignTop));
  } else {
    add(FiscalReceiptPdf::shield());
    add(doc::space(3));
    add(centred(QStringLiteral("RKS / MF"), 8, true));
  }
  add(centred(QStringLiteral("e-kuponi"), 7));
  add(centred(T::thanks, 7));
  if (!company.invoiceFooter.isEmpty()) {
    add(doc::space(4));
    add(centred(company.invoiceFooter, 6.5));
  }
  add(doc::space(6));
  return out;
}

}  // namespace

std::optional<QImage> FiscalReceiptPdf::fiscalLogo() {
  // A function-local static runs its initialiser once, even with several threads. A failed load is
  // remembered too: the result stays empty for the rest of the run and receipts show the shield.
  static const std::optional<QImage> emblem = []() -> std::optional<QImage> {
    // The resource has to be registered before its path is opened; when resources sit in a static
    // library, Qt does not do this by itself.
    loadFiscalAssets();
    QImage image(QStringLiteral(":/fiscal/logo.png"));
    if (image.isNull()) return std::nullopt;
    return image;
  }();
  return emblem;
}

doc::BlockPtr FiscalReceiptPdf::shield() { return std::make_shared<ShieldBlock>(); }

doc::PageFlow FiscalReceiptPdf::flow(const Company& company, bool copy, const FiscalCoupon& coupon,
                                     const FiscalDevice& device, const std::optional<FiscalCoupon>& referenced) {
  doc::requireMonoDocumentFonts();
  doc::PageFlow flow;
  flow.margins = QMarginsF(kMargin, kMargin, kMargin, kMargin);
  flow.body = body(company, copy, coupon, device, referenced);
  flow.title = QStringLiteral("kupon-") + QString::number(coupon.couponId);
  // The blocks have to be measured at the width they are laid out in: 226.77 - 2 * 14.17 = 198.43.
  const qreal width = kWidth - 2 * kMargin;
  // Starts with the top and bottom margins. Blocks of 471.96 pt give 500.30, and the page becomes
  // ceil(501.30) = 502 pt high.
  qreal height = 2 * kMargin;
  for (const doc::BlockPtr& block : flow.body) height += block->height(width);
  // A hair more than the content, so that rounding never pushes the last
  // block onto a second page.
  flow.pageSize = QSizeF(kWidth, std::ceil(height + 1));
  return flow;
}

QByteArray FiscalReceiptPdf::render(const Company& company, bool copy, const FiscalCoupon& coupon,
                                    const FiscalDevice& device, const std::optional<FiscalCoupon>& referenced) {
  return doc::writePdf(flow(company, copy, coupon, device, referenced));
}

// The arguments are taken by value so that the coroutine owns them, whatever becomes of the
// caller's objects.
Future<QByteArray> FiscalReceiptPdf::build(Company company, bool copy, FiscalCoupon coupon, FiscalDevice device,
                                           std::optional<FiscalCoupon> referenced) {
  co_return render(company, copy, coupon, device, referenced);
}

}  // namespace vt
