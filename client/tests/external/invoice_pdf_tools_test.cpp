// Reads invoice PDFs as other programs do: the fonts and text with the
// poppler tools, the QR code with zbar from a rendering of the page. Needs
// pdffonts, pdftotext, pdfinfo, pdftoppm (poppler-utils) and zbarimg
// (zbar-tools); `scripts/test -LE external` leaves these tests out.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "features/invoices/presentation/invoice_pdf.h"
#include "support/sample_invoice.h"

namespace vt {

namespace {

QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

class InvoicePdfTools : public ::testing::Test {
 protected:
  QString write(const QByteArray& pdf, const QString& name) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    return path;
  }
  QTemporaryDir folder_;
};

}  // namespace

TEST_F(InvoicePdfTools, FontsEmbeddedAndTextExtractableInOrder) {
  for (const char* layout : {"classic", "minimal", "band"}) {
    const QByteArray pdf = InvoicePdf::render(
        InvoiceSheet(test::sampleInvoice(4), test::sampleCompany(layout), std::nullopt, AppLanguage::sq,
                     test::sampleCoupon()));
    const QString path = write(pdf, QStringLiteral("%1.pdf").arg(layout));
    const QStringList fonts = run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty()) << layout;
    for (const QString& font : fonts) {
      // Columns: name, type, encoding, emb, sub, uni, object, generation.
      const QStringList columns = font.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
      ASSERT_GE(columns.size(), 7);
      EXPECT_EQ(columns[columns.size() - 5], "yes") << layout << ": " << font.toStdString();
      EXPECT_TRUE(columns[0].contains("Inter")) << font.toStdString();
    }
    const QString text = run("pdftotext", {"-enc", "UTF-8", path, "-"});
    const QStringList inOrder{"Shkëlqimi Çarshia SH.P.K.", "FATURË F-2026-007", "BLERËSI", "Gjergj Dëshira SH.A.",
                              "Artikulli 1 – çokollatë e zezë", "Artikulli 4 – çokollatë e zezë", "Gjithsej",
                              "Kupon fiskal 0000000123", "NUIKF A1B2C3D4-E5F6", "Malli dorëzohet në magazinë.",
                              "Faturuesi", "Faqe 1/1"};
    qsizetype at = 0;
    for (const QString& expected : inOrder) {
      const qsizetype found = text.indexOf(expected, at);
      EXPECT_GE(found, 0) << layout << ": " << expected.toStdString() << " after position " << at << "\n"
                          << text.toStdString();
      if (found >= 0) at = found + expected.size();
    }
    const QString info = run("pdfinfo", {"-enc", "UTF-8", path});
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+FATURË F-2026-007\n"))) << layout << info.toStdString();
  }
}

TEST_F(InvoicePdfTools, QrCodeReadsBackAsTheVerificationText) {
  const SheetCoupon coupon = test::sampleCoupon();
  const QString path = write(InvoicePdf::render(InvoiceSheet(test::sampleInvoice(2), test::sampleCompany("band"),
                                                             std::nullopt, AppLanguage::en, coupon)),
                             "qr.pdf");
  run("pdftoppm", {"-r", "200", "-png", "-singlefile", path, folder_.filePath("qr")});
  const QString decoded = run("zbarimg", {"--quiet", "--raw", folder_.filePath("qr.png")});
  EXPECT_EQ(decoded.trimmed(), coupon.qrCode);
}

TEST_F(InvoicePdfTools, LongInvoiceCountsItsPagesInEveryFooter) {
  const QString path = write(InvoicePdf::render(InvoiceSheet(test::sampleInvoice(200), test::sampleCompany(),
                                                             std::nullopt, AppLanguage::sq)),
                             "long.pdf");
  const QRegularExpression pagesLine("Pages:\\s+(\\d+)");
  const int pages = pagesLine.match(run("pdfinfo", {path})).captured(1).toInt();
  ASSERT_GE(pages, 5);
  for (int page = 1; page <= pages; ++page) {
    const QString number = QString::number(page);
    const QString text = run("pdftotext", {"-enc", "UTF-8", "-f", number, "-l", number, path, "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("Faqe %1/%2").arg(page).arg(pages))) << "page " << page;
    EXPECT_EQ(text.contains("Pranuesi i faturës"), page == pages) << "page " << page;
  }
  const QString all = run("pdftotext", {"-enc", "UTF-8", path, "-"});
  EXPECT_TRUE(all.contains("Artikulli 1 – çokollatë e zezë"));
  EXPECT_TRUE(all.contains("Artikulli 200 – çokollatë e zezë"));
}

}  // namespace vt
