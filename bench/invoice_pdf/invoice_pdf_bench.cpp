// Renders a sale invoice of 20 lines and one of 1,000 lines to PDF in each
// of the three designs (classic, minimal, band), with a fiscal QR code and
// the company's images. The renders of one round alternate between sizes
// and designs; the figures are medians over the rounds: time per document
// and per page, and how many times the 20-line time the 1,000-line time is
// (a cost linear in the lines stays under 60). The fiscal receipt of a
// demonstration coupon is timed in the same rounds, beside the 20-line
// invoice, and reported against it (a receipt stays under 20 ms).
//
//   invoice_pdf_bench [rounds]

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "bench_measure.h"
#include "features/demo/domain/demo_seed.h"
#include "features/fiscal/presentation/fiscal_receipt_pdf.h"
#include "features/invoices/presentation/invoice_document.h"
#include "features/invoices/presentation/invoice_pdf.h"

namespace {

using vt::bench::median;

using vt::AppLanguage;
using vt::Company;
using vt::Invoice;
using vt::InvoiceLine;
using vt::InvoiceSheet;

QString png(QSize size, QColor colour) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QString::fromLatin1(bytes.toBase64());
}

Company company(const char* layout) {
  Company company{.id = "c1",
                  .name = "Shkëlqimi Çarshia SH.P.K.",
                  .nui = "810000001",
                  .fiscalNumber = "600000001",
                  .vatNumber = "330000001",
                  .address = "Rr. Nëna Terezë 5",
                  .city = "Prishtinë",
                  .email = "info@shkelqimi.test",
                  .phone = "044 111 222",
                  .bankName = "Banka Ekonomike",
                  .iban = "XK05 1212 0123 4567 8906",
                  .logoBase64 = png({480, 160}, QColor(20, 90, 160)),
                  .invoiceFooter = "Faleminderit për bashkëpunimin!",
                  .stampBase64 = png({200, 200}, QColor(30, 60, 200, 160)),
                  .signatureBase64 = png({300, 100}, QColor(20, 20, 30, 200))};
  company.invoiceDesign.layout = QString::fromLatin1(layout);
  return company;
}

Invoice invoice(int lines) {
  Invoice invoice{.number = "F-2026-007",
                  .partnerName = "Gjergj Dëshira SH.A.",
                  .date = QDate(2026, 3, 5),
                  .dueDate = QDate(2026, 4, 4),
                  .status = vt::InvoiceStatus::issued};
  for (int i = 0; i < lines; ++i) {
    invoice.lines.push_back(InvoiceLine{.description = QStringLiteral("Artikulli %1 – çokollatë e zezë").arg(i + 1),
                                        .quantity = static_cast<double>(i % 7 + 1),
                                        .unitPrice = 2.5 + (i % 13),
                                        .discountPercent = i % 5 == 0 ? 5.0 : 0.0,
                                        .vatRate = i % 3 == 0 ? vt::VatRate::reduced : vt::VatRate::standard});
  }
  return invoice;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const char* layouts[] = {"classic", "minimal", "band"};
  const int sizes[] = {20, 1000};
  const vt::SheetCoupon coupon{.couponId = 123, .verificationNo = "A1B2C3D4-E5F6",
                               .qrCode = "https://fiskal.test/verify?nuikf=A1B2C3D4-E5F6&c=0000000123"};
  std::map<std::pair<int, int>, std::vector<double>> millis;
  std::map<std::pair<int, int>, int> pages;
  std::map<std::pair<int, int>, InvoiceSheet> sheets;
  for (int s = 0; s < 2; ++s) {
    for (int l = 0; l < 3; ++l) {
      sheets.emplace(std::pair(s, l), InvoiceSheet(invoice(sizes[s]), company(layouts[l]), std::nullopt,
                                                   AppLanguage::sq, coupon));
      pages[{s, l}] = vt::doc::layOut(vt::invoiceFlow(sheets.at({s, l}))).pageCount();
    }
  }
  const vt::FiscalCoupon receipt = vt::DemoSeed::fiscalCoupons().front();
  const vt::FiscalDevice till = vt::DemoSeed::fiscalDevices().front();
  const Company shop = company("classic");
  std::vector<double> receiptMillis;
  // One warm-up render of each, so fonts and caches are loaded.
  for (const auto& [key, sheet] : sheets) (void)vt::InvoicePdf::render(sheet);
  (void)vt::FiscalReceiptPdf::render(shop, true, receipt, till);
  qsizetype checksum = 0;
  for (int round = 0; round < rounds; ++round) {
    {
      const auto start = std::chrono::steady_clock::now();
      const QByteArray pdf = vt::FiscalReceiptPdf::render(shop, true, receipt, till);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (!pdf.startsWith("%PDF-")) return 1;
      checksum += pdf.size();
      receiptMillis.push_back(ms);
    }
    for (int l = 0; l < 3; ++l) {
      for (int s = 0; s < 2; ++s) {
        // Alternate which size goes first from round to round.
        const int size = (round % 2 == 0) ? s : 1 - s;
        const auto start = std::chrono::steady_clock::now();
        const QByteArray pdf = vt::InvoicePdf::render(sheets.at({size, l}));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!pdf.startsWith("%PDF-")) return 1;
        checksum += pdf.size();
        millis[{size, l}].push_back(ms);
      }
    }
  }
  std::printf("invoice PDF, medians of %d interleaved rounds (%lld bytes written)\n", rounds,
              static_cast<long long>(checksum));
  std::printf("%-8s %6s %6s %12s %12s\n", "design", "lines", "pages", "ms/document", "ms/page");
  for (int l = 0; l < 3; ++l) {
    for (int s = 0; s < 2; ++s) {
      const double m = median(millis[{s, l}]);
      std::printf("%-8s %6d %6d %12.2f %12.2f\n", layouts[l], sizes[s], pages[{s, l}], m, m / pages[{s, l}]);
    }
  }
  for (int l = 0; l < 3; ++l) {
    const double ratio = median(millis[{1, l}]) / median(millis[{0, l}]);
    std::printf("%-8s 1000 lines take %.1f times the 20-line time (linear: at most 60); 20 lines %s 50 ms\n",
                layouts[l], ratio, median(millis[{0, l}]) < 50 ? "under" : "OVER");
  }
  const double receiptMs = median(receiptMillis);
  std::printf("fiscal receipt (80 mm roll, 2 items): %.2f ms, %.2f times the 20-line classic invoice; %s 20 ms\n",
              receiptMs, receiptMs / median(millis[{0, 0}]), receiptMs < 20 ? "under" : "OVER");
  return 0;
}
