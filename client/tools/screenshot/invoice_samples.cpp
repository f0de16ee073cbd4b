/*
 * Builds one fixed sample invoice with its company, partner and coupon, and turns it into pictures
 * in two ways. The company, with a logo drawn in memory, and the invoice lines are joined into an
 * InvoiceSheet, which both public functions take as their source. One writes the sheet to a PDF
 * and rasterises it through an outside tool, or paints the page itself when that yields no image.
 * The other lays real widgets around the sheet and grabs them once the event loop has run for a
 * while. Nothing is read from or written to a repository here; the container is used for the
 * language and handed to the letterhead card.
 */
#include "invoice_samples.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "features/companies/letterhead_card.h"
#include "features/companies/presentation/invoice_design_panel.h"
#include "features/invoices/presentation/invoice_document.h"
#include "features/invoices/presentation/invoice_pdf.h"
#include "features/invoices/presentation/widgets/invoice_paper.h"
#include "platform/async/wait_for.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/theme/app_theme.h"

namespace vt {

namespace {

QString logo() {
  QImage image(360, 120, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so it is cleared before anything is drawn. The inner
  // block then ends the painter before the image is saved.
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x08, 0x7F, 0x75));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0, 0, 120, 120), 26, 26);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(64);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 120, 120), Qt::AlignCenter, QStringLiteral("SH"));
    painter.setPen(QColor(0x17, 0x21, 0x1C));
    // The painter keeps its own copy of the font, so the new size counts only after the second
    // setFont. The name starts at x 136, 16 pixels right of the 120 pixel badge, and its box of
    // 224 ends at the image's edge, 360.
    font.setPixelSize(40);
    painter.setFont(font);
    painter.drawText(QRectF(136, 0, 224, 120), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Shkëlqimi"));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // Base64 text is plain ASCII, so reading it as Latin-1 loses nothing.
  return QString::fromLatin1(bytes.toBase64());
}

Company sampleCompany(const QString& layout) {
  Company company{.id = "sample",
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
                  .logoBase64 = logo(),
                  .invoiceFooter = "Faleminderit për bashkëpunimin!"};
  // Only "minimal" and "band" get an accent of their own; any other layout keeps the design's
  // default. The colours are ARGB with full alpha, and the one for "band" is the green of the
  // logo's badge.
  company.invoiceDesign.layout = layout;
  if (layout == u"minimal") company.invoiceDesign.accent = 0xFF2454DA;
  if (layout == u"band") company.invoiceDesign.accent = 0xFF087F75;
  return company;
}

InvoiceSheet sampleSheet(const QString& layout, AppLanguage language) {
  Invoice invoice{.number = "F-2026-007",
                  .partnerName = "Gjergj Dëshira SH.A.",
                  .date = QDate(2026, 3, 5),
                  .dueDate = QDate(2026, 4, 4),
                  .status = InvoiceStatus::issued,
                  .note = "Malli dorëzohet në magazinë brenda tri ditëve."};
  const char* items[] = {"Kafe e bluar 1 kg", "Çokollatë e zezë 100 g", "Ujë mineral 0,5 l (paketë 12)",
                         "Vaj ulliri ekstra i virgjër 1 l"};
  // The index varies the lines so that several cases show at once. Quantities come out as 2, 5,
  // 2.5 and 11, and unit prices as 1.20, 3.55, 5.90 and 8.25. The second line alone has a discount
  // (5 × 3.55 = 17.75, less 5 percent), the first alone a batch, and the VAT rates alternate
  // between standard and reduced.
  for (int i = 0; i < 4; ++i) {
    invoice.lines.push_back(InvoiceLine{.description = QString::fromUtf8(items[i]),
                                        .quantity = i == 2 ? 2.5 : static_cast<double>(i * 3 + 2),
                                        .unitPrice = 1.2 + i * 2.35,
                                        .discountPercent = i == 1 ? 5.0 : 0.0,
                                        .vatRate = i % 2 == 0 ? VatRate::standard : VatRate::reduced,
                                        .batch = i == 0 ? QStringLiteral("K-24") : QString()});
  }
  const Partner partner{.name = "Gjergj Dëshira SH.A.", .nui = "811222333", .address = "Rr. Agim Ramadani 12",
                        .city = "Prizren"};
  // The QR link repeats the coupon's own values: the verification number, and the coupon id 123
  // padded to ten digits. Change them together.
  const SheetCoupon coupon{.couponId = 123, .verificationNo = "A1B2C3D4-E5F6", .transactionNo = QStringLiteral("TX-991"),
                           .qrCode = "https://fiskal.test/verify?nuikf=A1B2C3D4-E5F6&c=0000000123"};
  return InvoiceSheet(invoice, sampleCompany(layout), partner, language, coupon);
}

}  // namespace

// Only the width of `size` is used; the height follows from the page's proportions.
QImage invoicePdfPicture(const QString& layout, QSize size, ProviderContainer& container) {
  const InvoiceSheet sheet = sampleSheet(layout, container.read(appL10nProvider)->appLanguage());
  const QByteArray pdf = InvoicePdf::render(sheet);
  QTemporaryDir folder;
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (!tool.isEmpty()) {
    QFile file(folder.filePath(QStringLiteral("page.pdf")));
    // The file must be written in full and closed before the tool starts, since the tool opens it
    // by name and would miss bytes still in the buffer.
    if (file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size()) {
      file.close();
      // A height of -1 keeps the page's proportions, and "-singlefile" makes the output name
      // exactly page.png. The exit code is not looked at: whether page.png loads decides between
      // this picture and the fallback below.
      QProcess::execute(tool, {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-scale-to-x"),
                               QString::number(size.width()), QStringLiteral("-scale-to-y"), QStringLiteral("-1"),
                               file.fileName(), folder.filePath(QStringLiteral("page"))});
      QImage page(folder.filePath(QStringLiteral("page.png")));
      if (!page.isNull()) return page;
    }
  }
  const doc::PageFlow flow = invoiceFlow(sheet);
  // One scale serves both directions: a page 600 units wide drawn 1200 pixels wide gives 2, and a
  // height of 850 becomes 1700.
  const qreal scale = size.width() / flow.pageSize.width();
  QImage page(size.width(), qRound(flow.pageSize.height() * scale), QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  doc::paintPage(painter, flow, doc::layOut(flow), 0);
  return page;
}

QImage invoiceDesignPicture(QSize size, ProviderContainer& container) {
  const AppL10n& l10n = *container.read(appL10nProvider);
  QWidget page;
  page.setAutoFillBackground(true);
  QPalette palette = page.palette();
  palette.setColor(QPalette::Window, AppTheme::current().colors().surface);
  page.setPalette(palette);
  page.resize(size);
  auto* row = new QHBoxLayout(&page);
  row->setContentsMargins(28, 24, 28, 24);
  row->setSpacing(28);
  auto* side = new QVBoxLayout;
  side->setSpacing(22);
  const InvoiceSheet sheet = sampleSheet(QStringLiteral("band"), l10n.appLanguage());
  // The card, the panel and the paper are children of `page`, which lives on the stack and deletes
  // them on return.
  side->addWidget(new LetterheadCard(container, sheet.company(), &page));
  // The callback drops every edit, so the paper keeps showing the sheet it was built with.
  side->addWidget(new InvoiceDesignPanel(sheet.company().invoiceDesign, [](InvoiceDesign) {}, true, l10n, &page), 1);
  // The stretch factors share the width 5 to 4 as far as the widgets' minimum sizes allow. At 1200
  // pixels, 1116 remain after margins and spacing, about 620 for the side and 496 for the paper.
  row->addLayout(side, 5);
  auto* paper = new InvoicePaper(sheet, &page);
  row->addWidget(paper, 4, Qt::AlignTop);
  page.show();
  // The condition is never true, so events run for the whole 200 ms and layout and painting can
  // settle before the grab.
  runEventsUntil([] { return false; }, std::chrono::milliseconds(200));
  return page.grab().toImage();
}

}  // namespace vt
