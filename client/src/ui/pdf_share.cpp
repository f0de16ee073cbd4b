/*
 * Shows a PDF in a preview window and prints PDFs page by page as images. sharePdf takes the
 * container of the current scope and opens a window that deletes itself on closing. Its Save
 * button goes to downloadFile, and its Print button to the function that pdfPrinterProvider
 * supplies, by default a print dialog followed by printPdf. Both run as coroutines, so the window
 * stays responsive while a dialog is open, and both report failures in the window's message line.
 */
#include "ui/pdf_share.h"

#include <QBuffer>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/async/owned_by.h"
#include "platform/l10n/app_l10n_provider.h"
#include "platform/l10n/counted_text.h"
#include "platform/l10n/inline_text.h"
#include "platform/state/provider_container.h"
#include "ui/file_download.h"
#include "ui/modal_dialog.h"
#include "ui/snack_bar.h"
#include "ui/text_label.h"

namespace vt {
namespace {

// The container of the newest living PdfShareScope, not owned; null while there is none.
ProviderContainer* shareContainer = nullptr;

// A document read from bytes it keeps, so the view never reads freed memory.
class HeldPdf : public QPdfDocument {
 public:
  HeldPdf(const QByteArray& pdf, QObject* parent) : QPdfDocument(parent), bytes_(pdf) {
    buffer_.setBuffer(&bytes_);
    buffer_.open(QIODevice::ReadOnly);
    load(&buffer_);
  }
  // Closed while the bytes are still there: the view may be drawing a page
  // from them in another thread, and the base class would close only after
  // they are gone.
  ~HeldPdf() override { close(); }

 private:
  // Declared before buffer_ and so destroyed after it: the buffer points at these bytes.
  QByteArray bytes_;
  QBuffer buffer_;
};

Future<bool> printThroughDialog(QWidget* context, const QByteArray& pdf, const QString& title) {
  // Held by the coroutine across the wait for the dialog. The dialog writes the user's choices
  // into this same printer, which printPdf then uses.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(title);
  auto* dialog = new QPrintDialog(printer.get(), context ? context->window() : nullptr);
  Future<bool> chosen = showModal<bool>(dialog, [](QDialog&, int code) { return code == QDialog::Accepted; });
  const bool accepted = co_await chosen;
  if (!accepted) co_return false;
  printPdf(pdf, *printer);
  co_return true;
}

// Keeps a reference to the container, which therefore has to outlive the window. pdf_ serves Save
// and Print, while document_ holds its own QByteArray for the view.
class PdfShareWindow : public QDialog {
 public:
  PdfShareWindow(ProviderContainer& container, const QByteArray& pdf, const QString& fileName, QWidget* parent)
      : QDialog(parent), container_(container), pdf_(pdf), fileName_(fileName) {
    setObjectName(QStringLiteral("pdfShareWindow"));
    // sharePdf keeps no pointer to the window, so closing it has to free it, together with the
    // document, which is its child.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(fileName);
    const AppL10n& l10n = *container.read(appL10nProvider);
    document_ = new HeldPdf(pdf, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(10);
    auto* bar = new QHBoxLayout;
    // A long name ends with an ellipsis where the buttons leave no room.
    auto* title = new ElidedLabel(fileName);
    title->setObjectName(QStringLiteral("pdfShareTitle"));
    setTextStyle(title, TextRole::titleMedium);
    pages_ = new QLabel;
    pages_->setObjectName(QStringLiteral("pdfSharePages"));
    setTextStyle(pages_, TextRole::bodySmall);
    auto* save = new QPushButton(tr3(l10n, QStringLiteral("Save"), QStringLiteral("Ruaj"), QStringLiteral("Sačuvaj")));
    save->setObjectName(QStringLiteral("pdfShareSave"));
    save->setProperty("variant", "filled");
    auto* print =
        new QPushButton(tr3(l10n, QStringLiteral("Print"), QStringLiteral("Printo"), QStringLiteral("Štampaj")));
    print->setObjectName(QStringLiteral("pdfSharePrint"));
    auto* close = new QPushButton(tr3(l10n, QStringLiteral("Close"), QStringLiteral("Mbyll"), QStringLiteral("Zatvori")));
    close->setObjectName(QStringLiteral("pdfShareClose"));
    close->setProperty("variant", "text");
    bar->addWidget(title, 1);
    bar->addSpacing(8);
    bar->addWidget(pages_);
    bar->addWidget(close);
    bar->addWidget(print);
    bar->addWidget(save);
    layout->addLayout(bar);

    message_ = new QLabel;
    message_->setObjectName(QStringLiteral("pdfShareMessage"));
    message_->setWordWrap(true);
    message_->setProperty("tone", "error");
    message_->hide();
    layout->addWidget(message_);

    auto* view = new QPdfView(this);
    view->setObjectName(QStringLiteral("pdfShareView"));
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view->setDocument(document_);
    layout->addWidget(view, 1);

    connect(save, &QPushButton::clicked, this, [this] { save_(); });
    connect(print, &QPushButton::clicked, this, [this] { print_(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(document_, &QPdfDocument::statusChanged, this, [this] { showStatus(); });
    // The document began loading in its constructor, before the connection above existed, so a
    // status reached by then would send no signal here.
    showStatus();
    // As tall as a page wants, within the window it comes from.
    const int room = parent ? parent->window()->height() - 40 : 900;
    // From a window 700 high the preview gets 660; from one 400 high it gets 480 and not 360;
    // without a parent it gets 900.
    resize(760, std::clamp(room, 480, 900));
  }

 private:
  const AppL10n& l10n() const { return *container_.read(appL10nProvider); }

  // Runs once at construction and again on each status change. A count of zero or less leaves the
  // page label empty.
  void showStatus() {
    const int count = document_->pageCount();
    static constexpr CountedText pages{{"%n page", "%n faqe", "%n strana"}, {"%n pages", "%n faqe", "%n strana"},
                                       "%n strane"};
    pages_->setText(count > 0 ? pages.of(l10n(), count) : QString());
    if (document_->status() == QPdfDocument::Status::Error)
      fail(tr3(l10n(), QStringLiteral("The document cannot be shown."), QStringLiteral("Dokumenti nuk mund të shfaqet."),
               QString::fromUtf8("Dokument ne može da se prikaže.")));
  }

  void fail(const QString& text) {
    message_->setText(text);
    message_->show();
  }

  Future<void> save_() {
    co_await ownedBy(*this);
    try {
      Future<bool> saved = downloadFile(this, container_, pdf_, DownloadKind::pdf, fileName_);
      // False means that nothing was saved, and then no message appears.
      if (co_await saved) showSnackBar(this, downloadedText(l10n(), fileName_ + QStringLiteral(".pdf")));
    } catch (const Cancelled&) {
      // Caught ahead of the general handler, so that a cancelled task is passed on and not shown
      // as a failed save.
      throw;
    } catch (const std::exception& error) {
      fail(notSavedText(l10n(), QString::fromUtf8(error.what())));
    }
  }

  Future<void> print_() {
    co_await ownedBy(*this);
    try {
      Future<bool> printed = container_.read(pdfPrinterProvider)(this, pdf_, fileName_);
      // The answer is dropped: a cancelled print dialog needs no message. The await is still
      // needed, as it brings a printing failure into the handlers below.
      co_await printed;
    } catch (const Cancelled&) {
      throw;
    } catch (const std::exception& error) {
      fail(tr3(l10n(), QStringLiteral("The document could not be printed. "),
               QStringLiteral("Dokumenti nuk u printua dot. "), QString::fromUtf8("Dokument nije odštampan. ")) +
           QString::fromUtf8(error.what()));
    }
  }

  ProviderContainer& container_;
  QByteArray pdf_;
  QString fileName_;
  QPdfDocument* document_ = nullptr;
  QLabel* pages_ = nullptr;
  QLabel* message_ = nullptr;
};

}  // namespace

const Provider<PdfPrinter> pdfPrinterProvider([](Ref&) -> PdfPrinter { return printThroughDialog; },
                                              {.name = "pdfPrinterProvider", .keepAlive = true});

PdfShareScope::PdfShareScope(ProviderContainer& container) : previous_(shareContainer) {
  shareContainer = &container;
}

// Puts back what the constructor found, so nested scopes have to end in the reverse order of their
// making.
PdfShareScope::~PdfShareScope() { shareContainer = previous_; }

void sharePdf(QWidget* parent, const QByteArray& pdf, const QString& fileName) {
  if (!shareContainer) {
    qWarning("sharePdf: no share scope; nothing shown");
    return;
  }
  auto* window = new PdfShareWindow(*shareContainer, pdf, fileName, parent ? parent->window() : nullptr);
  window->setWindowFlag(Qt::Window);
  window->show();
}

void printPdf(const QByteArray& pdf, QPrinter& printer) {
  // QBuffer takes a pointer to a non-const array, hence the local copy.
  QByteArray bytes = pdf;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  // Declared after the buffer and so destroyed before it, while its source is still there.
  QPdfDocument document;
  document.load(&buffer);
  // Checked before the painter begins, so an unreadable document throws without starting a print
  // job.
  if (document.status() != QPdfDocument::Status::Ready || document.pageCount() <= 0)
    throw std::runtime_error("not a readable PDF document");
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("the printer cannot be started");
  const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
  for (int page = 0; page < document.pageCount(); ++page) {
    // begin has already opened the first page; a call for it as well would put out a blank sheet.
    if (page > 0) printer.newPage();
    const QSizeF points = document.pagePointSize(page);
    // The smaller ratio makes both sides fit. A page of 595 by 842 points on an area of 4800 by
    // 6800 pixels has ratios of about 8.07 and 8.08; the first wins, the image becomes 4800 by
    // about 6793, and the rest of the height is halved above and below.
    const double scale = std::min(area.width() / points.width(), area.height() / points.height());
    const QSizeF size(points.width() * scale, points.height() * scale);
    // Pages are drawn at 300 dpi at most: more costs time and memory and no
    // printer shows it.
    const double dpi = std::min(300.0, double(printer.resolution()));
    // A point is 1/72 inch, so 595 by 842 points at 300 dpi give 2479 by 3508 pixels. This sets
    // only the detail of the image; drawImage stretches it to the size worked out above.
    const QSize pixels(int(std::lround(points.width() / 72.0 * dpi)), int(std::lround(points.height() / 72.0 * dpi)));
    const QImage image = document.render(page, pixels);
    painter.drawImage(QRectF(QPointF((area.width() - size.width()) / 2.0, (area.height() - size.height()) / 2.0), size),
                      image);
  }
  painter.end();
}

}  // namespace vt
