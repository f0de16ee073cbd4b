/*
 * Builds fixed sample data for invoice sheets: a company, an invoice with a chosen number of
 * lines, a fiscal coupon and a one-colour PNG as base64 text. The values depend on nothing but the
 * arguments, so two calls with the same arguments give equal data. The company and the invoice
 * belong together through the id "c1".
 */
#pragma once

#include <QBuffer>
#include <QImage>

#include "features/invoices/domain/invoice_sheet.h"

namespace vt::test {

// A VAT-registered company with every sender and bank field filled.
inline Company sampleCompany(const QString& layout = QStringLiteral("classic")) {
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
                  .invoiceFooter = "Faleminderit për bashkëpunimin!"};
  // Set after the braces because the layout sits inside the nested design; the rest of the design
  // keeps its defaults.
  company.invoiceDesign.layout = layout;
  return company;
}

inline QString pngBase64(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_ARGB32);
  // A new QImage has undefined pixels until it is filled.
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QString::fromLatin1(bytes.toBase64());
}

// A sale of `lines` lines at two VAT rates, part paid.
inline Invoice sampleInvoice(int lines) {
  Invoice invoice{.companyId = "c1",
                  .number = "F-2026-007",
                  .partnerName = "Gjergj Dëshira SH.A.",
                  .date = QDate(2026, 3, 5),
                  .dueDate = QDate(2026, 4, 4),
                  .status = InvoiceStatus::issued,
                  .note = "Malli dorëzohet në magazinë."};
  // Quantities run 1 to 7 and prices 2.5 to 14.5, then repeat; the first line and each third one
  // after it take the reduced rate. For i = 7 that gives quantity 1, price 9.5, standard rate.
  // Both rates appear from two lines on.
  for (int i = 0; i < lines; ++i) {
    invoice.lines.push_back(InvoiceLine{.description = QStringLiteral("Artikulli %1 – çokollatë e zezë").arg(i + 1),
                                        .quantity = static_cast<double>(i % 7 + 1),
                                        .unit = "copë",
                                        .unitPrice = 2.5 + (i % 13),
                                        .vatRate = i % 3 == 0 ? VatRate::reduced : VatRate::standard});
  }
  // The amount stays 10 whatever the number of lines: three lines come to 2.5 + 7 + 13.5 = 23.
  invoice.payments.push_back(Payment{.date = QDate(2026, 3, 6), .amount = 10});
  return invoice;
}

// The link in the QR code repeats the other fields: the verification number as it is, and the
// coupon id 123 padded to ten digits. Change them together.
inline SheetCoupon sampleCoupon() {
  return SheetCoupon{.couponId = 123,
                     .verificationNo = "A1B2C3D4-E5F6",
                     .transactionNo = QStringLiteral("TX-991"),
                     .qrCode = "https://fiskal.test/verify?nuikf=A1B2C3D4-E5F6&c=0000000123"};
}

}  // namespace vt::test
