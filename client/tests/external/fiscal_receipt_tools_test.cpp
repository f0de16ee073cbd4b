// Reads fiscal receipts as other programs do: fonts, page size and text with
// the poppler tools, the QR code with zbar from a rendering of the page.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "features/demo/domain/demo_seed.h"
#include "features/fiscal/presentation/fiscal_log_pdf.h"
#include "features/fiscal/presentation/fiscal_receipt_pdf.h"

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

Company shop() {
  return Company{.id = "c1",
                 .name = "Drini Market SH.P.K.",
                 .nui = "811234567",
                 .fiscalNumber = "600123456",
                 .address = "Rr. Agim Ramadani 15",
                 .city = "Prishtinë",
                 .phone = "044 123 456",
                 .invoiceFooter = "Mirë se vini sërish!",
                 .tradeName = "Drini"};
}

class FiscalReceiptTools : public ::testing::Test {
 protected:
  // The receipt's text, line by line as laid out, blanks squeezed.
  QString text(const QByteArray& pdf, const QString& name) {
    const QString path = write(pdf, name);
    QStringList lines;
    for (const QString& line : run("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"}).split('\n')) {
      const QString squeezed = line.simplified();
      if (!squeezed.isEmpty()) lines << squeezed;
    }
    return lines.join('\n');
  }
  QString write(const QByteArray& pdf, const QString& name) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    return path;
  }
  static void expectInOrder(const QString& text, const QStringList& expected) {
    qsizetype at = 0;
    for (const QString& piece : expected) {
      const qsizetype found = text.indexOf(piece, at);
      EXPECT_GE(found, 0) << piece.toStdString() << " after position " << at << "\n" << text.toStdString();
      if (found >= 0) at = found + piece.size();
    }
  }
  QTemporaryDir folder_;
  const FiscalCoupon demo_ = DemoSeed::fiscalCoupons().front();
  const FiscalDevice till_ = DemoSeed::fiscalDevices().front();
};

}  // namespace

TEST_F(FiscalReceiptTools, TheDemonstrationCouponPrintsEveryFigureInOrder) {
  const QByteArray pdf = FiscalReceiptPdf::render(shop(), true, demo_, till_);
  const QString path = write(pdf, "demo.pdf");
  const QStringList fonts = run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString& font : fonts) {
    const QStringList columns = font.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 7);
    EXPECT_EQ(columns[columns.size() - 5], "yes") << font.toStdString();
    EXPECT_TRUE(columns[0].contains("JetBrainsMono")) << font.toStdString();
  }
  const QString info = run("pdfinfo", {path});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\n"))) << info.toStdString();
  // 80 mm; the PDF writer keeps page sizes in whole points.
  const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info);
  ASSERT_TRUE(size.hasMatch()) << info.toStdString();
  EXPECT_NEAR(size.captured(1).toDouble(), 226.77, 0.5);
  EXPECT_GT(size.captured(2).toDouble(), 400) << "one page as long as the receipt";

  const QString printed = text(pdf, "demo.pdf");
  expectInOrder(printed, {"TATIMPAGUESI: Drini Market SH.P.K.", "EMRI I NJËSISË: Drini", "NUMRI I NJËSISË: 1",
                          "ADRESA E NJËSISË: Rr. Agim Ramadani 15", "VENDI: Prishtinë", "TELEFONI: 044 123 456",
                          "NF-NUI: 600123456", "EMRI I PUNËTORIT: Arben", "KUPON FISKAL", "KOPJE E KUPONIT",
                          "ARTIKULLI SASIA X ÇMIMI SHUMA", "MIELL 25 KG", "60 X 15.12 907.20 D", "TRANSPORT",
                          "1 X 29.50 29.50 E", "TOTALI PËR PAGESË 936.70 €", "MËNYRA E PAGESËS KARTELË",
                          "TVSH D 8% 67.20 €", "TVSH E 18% 4.50 €", "TOTALI PA TVSH 865.00 €", "ARTIKUJ - 2",
                          "0000001000", "DATA DHE ORA 22/09/2026 11:42:00", "NR. IDENTIFIKUES I SEF 1-811234567-1",
                          "NUIKF: DEMO4K7Q2M9XR3TB", "TRANSAKSIONI ATK 100001000", "KUPON FISKAL DITOR NR. 0001",
                          "e-kuponi", "Ju faleminderit!", "Mirë se vini sërish!"});
  EXPECT_FALSE(printed.contains("ZBRITJA"));
  EXPECT_FALSE(printed.contains("OFFLINE"));
  EXPECT_FALSE(printed.contains("KARTELË 936.70")) << "a single payment prints no amount";
  EXPECT_FALSE(printed.contains("NUMRI I TVSH-SË")) << "no VAT number, no line";
}

TEST_F(FiscalReceiptTools, TheQrCodeReadsBackExactlyAsStored) {
  FiscalCoupon coupon = demo_;
  coupon.qrCode = QStringLiteral("QmFzZTY0LWJsb2NrLW9uZQ==|U2Vjb25kLWJsb2NrLTEyMzQ1Njc4OTA=");
  const QString path = write(FiscalReceiptPdf::render(shop(), false, coupon, till_), "qr.pdf");
  run("pdftoppm", {"-r", "300", "-png", "-singlefile", path, folder_.filePath("qr")});
  const QString decoded = run("zbarimg", {"--quiet", "--raw", folder_.filePath("qr.png")});
  EXPECT_EQ(decoded.trimmed(), coupon.qrCode);
}

TEST_F(FiscalReceiptTools, CancelReturnAndPaymentVariants) {
  FiscalCoupon cancel = demo_;
  cancel.type = "cancel";
  cancel.referenceNo = 1000;
  cancel.reason = "Çmim i gabuar";
  cancel.status = "offline";
  cancel.transactionNo.reset();
  cancel.payments = {{1, 1000}, {2, 550}, {6, 100}};
  cancel.totalDiscount = 250;
  const QString unknown = text(FiscalReceiptPdf::render(shop(), true, cancel, till_), "cancel.pdf");
  expectInOrder(unknown, {"KUPON FISKAL I ANULUAR", "KOPJE E KUPONIT", "OFFLINE", "KUPON FISKAL NR. 1000",
                          "ARSYEJA E ANULIMIT: Çmim i gabuar", "MËNYRA E PAGESËS KESH 10.00 €",
                          "MËNYRA E PAGESËS KARTELË 5.50 €", "MËNYRA E PAGESËS TJETËR 1.00 €", "ZBRITJA -2.50 €"});
  EXPECT_FALSE(unknown.contains("DATË")) << "no referenced coupon, no date";
  EXPECT_FALSE(unknown.contains("TRANSAKSIONI ATK"));

  FiscalCoupon sale = demo_;
  sale.dailyNo = 7;
  sale.issuedAt = QDateTime(QDate(2026, 9, 21), QTime(9, 5, 3));
  const QString known = text(FiscalReceiptPdf::render(shop(), false, cancel, till_, sale), "known.pdf");
  EXPECT_TRUE(known.contains("KUPON FISKAL NR. 0007 DATË: 21/09/2026 09:05:03")) << known.toStdString();
  EXPECT_FALSE(known.contains("KOPJE E KUPONIT"));

  FiscalCoupon back = demo_;
  back.type = "return";
  back.referenceNo = 1000;
  expectInOrder(text(FiscalReceiptPdf::render(shop(), false, back, till_), "return.pdf"),
                {"KUPON FISKAL I KTHIMIT", "KTHEN KUPONIN FISKAL NR. 0000001000"});
  back.referenceNo = 0;
  EXPECT_FALSE(text(FiscalReceiptPdf::render(shop(), false, back, till_), "return0.pdf").contains("KTHEN"));

  Company bare{.id = "c2", .name = "Bare", .nui = "811000000"};
  const QString plain = text(FiscalReceiptPdf::render(bare, false, demo_, till_), "bare.pdf");
  expectInOrder(plain, {"TATIMPAGUESI: Bare", "EMRI I NJËSISË: Bare", "NF-NUI: 811000000"});
  for (const char* absent : {"ADRESA", "VENDI", "TELEFONI", "NUMRI I TVSH"})
    EXPECT_FALSE(plain.contains(absent)) << absent;
}

TEST_F(FiscalReceiptTools, TheSefLogIsALandscapeTableWithDecimalPoints) {
  const QDateTime from(QDate(2026, 3, 1), QTime(0, 0));
  const QDateTime to(QDate(2026, 3, 31), QTime(23, 59, 59));
  FiscalCoupon sale = demo_;
  sale.issuedAt = QDateTime(QDate(2026, 3, 4), QTime(10, 15, 30));
  sale.total = 1250;
  const AuditEntry insert{.id = 1, .tableName = "fiscal_devices", .rowId = till_.id, .action = "insert",
                          .at = QDateTime(QDate(2026, 3, 2), QTime(8, 0)), .after = Json{{"status", "active"}}};
  const QString path =
      write(FiscalLogPdf::render({sale}, "Drini Market", till_, {insert}, from, to), "log.pdf");
  const QString info = run("pdfinfo", {path});
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842 x 595"))) << info.toStdString();
  for (const QString& font : run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts).mid(2))
    EXPECT_TRUE(font.contains("Inter")) << font.toStdString();
  const QString printed = text(FiscalLogPdf::render({sale}, "Drini Market", till_, {insert}, from, to), "log.pdf");
  expectInOrder(printed, {"Log-u i SEF: kuponët fiskalë", "Drini Market · SEF 1-811234567-1 · 01.03.2026 – 31.03.2026 · 1 kupon",
                          "Kërkesat teknike për SEF", "fc-demo-1", "12.50", "Raportuar",
                          "Log-u i SEF: ndryshimet e konfigurimit të arkës", "Regjistrim", "sistemi", "status: active"});
  EXPECT_FALSE(printed.contains("12,50"));

  const QString empty = text(FiscalLogPdf::render({}, "Drini Market", till_, {}, from, to), "empty.pdf");
  expectInOrder(empty, {"0 kuponë", "Nuk ka kuponë në këtë periudhë.", "Nuk ka ndryshime të regjistruara."});
}

}  // namespace vt
